// Process-level cases of the database layer: a process killed while it adds saved names
// leaves the table readable with every name whose update had returned; a database file
// the process may not write opens read-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/db/database.h"
#include "scratch.h"

namespace bn::db {
namespace {

std::string name_for(int i) { return "名" + std::to_string(i); }

// The child adds names until it is killed; after each committed update it reports the
// number on the pipe.
[[noreturn]] void writer(const std::string& path, int fd) {
  Connection conn;
  if (!conn.open(path)) _exit(2);
  RecordSet rs(conn);
  if (!rs.open_table("mz")) _exit(3);
  for (int i = 0;; ++i) {
    if (!rs.add_new() || !rs.set_field(1, name_for(i)) || !rs.update()) _exit(4);
    if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
}

TEST(CrashWhileAddingNames, CommittedNamesSurvive) {
  bn::test::ScratchDir dir("db");
  const std::string path = dir.file("data.dll");
  ASSERT_TRUE(testing::copy_image(path));

  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writer(path, fds[1]);
    }
    close(fds[1]);
    // Let it commit a number of names, different each round, then kill it mid-stream.
    std::set<int> committed;
    const int stop_after = 40 + 37 * round;
    int i = 0;
    while (static_cast<int>(committed.size()) < stop_after && read(fds[0], &i, sizeof i) == sizeof i)
      committed.insert(i);
    kill(pid, SIGKILL);
    while (read(fds[0], &i, sizeof i) == sizeof i) committed.insert(i);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with " << WEXITSTATUS(status);
    ASSERT_GE(static_cast<int>(committed.size()), stop_after);

    Connection conn;
    ASSERT_TRUE(conn.open(path)) << conn.last_error();
    RecordSet rs(conn);
    ASSERT_TRUE(rs.open("PRAGMA integrity_check"));
    EXPECT_EQ(rs.field(0), "ok");
    std::set<std::string> present;
    ASSERT_TRUE(rs.open_table("mz"));
    for (rs.move_first(); !rs.eof(); rs.move_next()) present.insert(rs.field(1));
    for (int n : committed) EXPECT_TRUE(present.count(name_for(n))) << "lost " << n;
    // The table is still writable after the crash.
    ASSERT_TRUE(rs.delete_all());
  }
}

// The checks on a read-only file; 0 when all hold, else the number of the first that failed.
int read_only_checks(const std::string& path) {
  Connection conn;
  if (!conn.open(path)) return 1;
  if (!conn.is_read_only()) return 2;
  RecordSet rs(conn);
  if (!rs.open("select count(*) from 诗词") || rs.field(0) != "13427") return 3;
  if (!rs.open_table("mz") || rs.record_count() != 0) return 4;
  if (!rs.add_new() || !rs.set_field(1, "文浩宇")) return 5;
  if (rs.update()) return 6;  // the write must be refused
  rs.cancel_update();
  if (rs.delete_all()) return 7;
  if (conn.execute("delete from 诗词")) return 8;
  if (!rs.open("select count(*) from 诗词") || rs.field(0) != "13427") return 9;
  return 0;
}

TEST(ReadOnlyFile, ReadsWorkAndWritesFail) {
  bn::test::ScratchDir dir("db");
  const std::string path = dir.file("data.dll");
  ASSERT_TRUE(testing::copy_image(path));
  std::filesystem::permissions(dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  if (geteuid() != 0) {
    EXPECT_EQ(read_only_checks(path), 0);
    return;
  }
  // The superuser writes any file: run the checks as an unprivileged user.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(read_only_checks(path));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check";
}

}  // namespace
}  // namespace bn::db
