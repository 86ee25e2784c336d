// Whole-file reads and replace-writes, the file lock, and one settings file written by two
// processes at once (copies of text_ini_writer, built beside this test) while it is read.
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/gbk.h"
#include "platform/text/ini.h"
#include "platform/text/system.h"
#include "tests/support/scratch.h"
#include "tests/support/trace_capture.h"

#ifndef _WIN32
// POSIX leaves this declaration to the program; posix_spawn gets the variable so that the child
// inherits our environment.
extern char** environ;
#endif

namespace bn::text {
namespace {

namespace fs = std::filesystem;

// A copy of text_ini_writer with the given arguments.
class Writer {
 public:
  // Starting can fail without an exception: the process member then keeps or regains its "none"
  // value and started() is false, so a test must check started() before it relies on the writer.
  // On Windows each argument is only wrapped in quotes, so it must hold no quote and must not end
  // with a backslash.
  explicit Writer(const std::vector<std::string>& args) {
#ifdef _WIN32
    std::string command = "\"";
    command += executable_folder();
    command += "\\text_ini_writer.exe\"";
    for (const std::string& a : args) command.append(" \"").append(a).append("\"");
    // CreateProcessW may write into its command line, so it needs a buffer of our own that can be
    // changed.
    std::wstring wide = gbk_to_wide(command);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      // Only the process handle is needed later, for waiting and for the exit code; the destructor
      // closes that one.
      CloseHandle(pi.hThread);
      process_ = pi.hProcess;
    }
#else
    const std::string exe = native_path(executable_folder() + "/text_ini_writer").string();
    // The pointers refer to the text in exe and args, which both outlive the posix_spawn call; the
    // list must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // After a failed posix_spawn the pid's content is unspecified, so it is set back to the value
    // that started() reads as "not running".
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
#endif
  }
  // A test that leaves early through a failed ASSERT still has writers running. They are killed
  // and waited for here, before the fixture removes the folder they write in.
  ~Writer() {
    if (!ended()) {
#ifdef _WIN32
      TerminateProcess(process_, 1);
#else
      kill(pid_, SIGKILL);
#endif
      while (!ended()) std::this_thread::yield();
    }
#ifdef _WIN32
    if (process_) CloseHandle(process_);
#endif
  }
  bool started() const {
#ifdef _WIN32
    return process_ != nullptr;
#else
    return pid_ > 0;
#endif
  }
  // Whether it has ended (or never started); exit_code() is then its exit code.
  bool ended() {
    // A known exit code ends the question here: waitpid hands out a child's status only once, and
    // asking again would fail and look like a child still running.
    if (!started() || exit_code_ >= 0) return true;
#ifdef _WIN32
    DWORD code = 0;
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0 || !GetExitCodeProcess(process_, &code)) return false;
    exit_code_ = static_cast<int>(code);
#else
    int status = 0;
    // With WNOHANG the result is 0 while the child runs, so this polls and never blocks the
    // reading loop.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    // A child ended by a signal has no exit code; 128 stands in, so the test's check for 0 fails.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
#endif
    return true;
  }
  int exit_code() const { return exit_code_; }

 private:
#ifdef _WIN32
  HANDLE process_ = nullptr;
#else
  pid_t pid_ = -1;
#endif
  // Stays -1 until ended() has seen the process finish.
  int exit_code_ = -1;
};

class FilesTest : public ::testing::Test {
 protected:
  // Directory order is unspecified, hence the sort. Names come back as GBK so that they compare
  // equal to the literals in the tests.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path())) out.push_back(bn::test::gbk_path(e.path().filename()));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The result of the read is dropped: a file that cannot be read looks like an empty one here.
  std::string content(const std::string& path) const {
    std::string s;
    read_file(path, s);
    return s;
  }
  bn::test::ScratchDir dir_{"files"};
  // Members are initialised in order of declaration, so dir_ must stay above folder_, and folder_
  // above path_.
  const std::string folder_ = dir_.text();
  const std::string path_ = folder_ + "\\设置.ini";
};

TEST_F(FilesTest, TwoWriterProcessesAndAReaderShareOneSettingsFile) {
  // The file exists before either writer starts, so a failed read in the loop can only come from a
  // replacement in progress.
  ASSERT_TRUE(write_file_replacing(path_, "[Software]\r\nSkinID=3\r\nSkinLx=0\r\n\r\n[编辑框]\r\n编辑框_姓1=李\r\n"));
  constexpr int kWrites = 200;  // by each writer
  Writer a({path_, "甲", std::to_string(kWrites)});
  Writer b({path_, "乙", std::to_string(kWrites)});
  ASSERT_TRUE(a.started() && b.started());

  // Each write adds one key, so a whole file never holds fewer keys than one read before.
  int reads = 0, failed_reads = 0;
  std::size_t keys_seen = 0;
  std::vector<std::string> partial;
  const std::uint64_t start = clock_milliseconds();
  bool ended = false;
  while (!ended) {
    // The single & polls both writers in every round. Because this comes before the read, the last
    // round reads the file after both have ended.
    ended = a.ended() & b.ended();
    ASSERT_LT(clock_milliseconds() - start, 300000u) << "the writers did not end";
    std::string s;
    if (!read_file(path_, s)) {
      ++failed_reads;
      continue;
    }
    ++reads;
    // The keys put in at the start have values without 值, so this counts only what the writers
    // added.
    const std::size_t keys = count_substring(s, "=值");
    if (!s.ends_with("\r\n") || !contains_text(s, "[Software]\r\nSkinID=3\r\nSkinLx=0\r\n") || keys < keys_seen)
      partial.push_back(s);
    keys_seen = std::max(keys_seen, keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(a.exit_code(), 0);
  EXPECT_EQ(b.exit_code(), 0);
  EXPECT_EQ(failed_reads, 0);
  // Without a successful read, the empty list of partial files would prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_TRUE(partial.empty()) << partial.size() << " of " << reads << " reads saw a partial file, the first:\n"
                               << (partial.empty() ? "" : partial.front());

  // Every write reported done is there, once; so is what nobody touched.
  for (const char* name : {"甲", "乙"}) {
    const std::vector<std::string> done = split_text(content(path_ + "." + name + ".done"), "\n");
    EXPECT_EQ(done.size(), std::size_t{kWrites}) << name;
    for (const std::string& n : done) {
      // Odd numbers go to the section both writers share, even ones to the writer's own. For 甲, 3
      // is key 甲_3 with value 值3 in 共同, and 4 is 甲_4 in 写入甲.
      const std::string section = text_to_int(n) % 2 ? std::string("共同") : std::string("写入") + name;
      EXPECT_EQ(ini_read(path_, section, std::string(name) + "_" + n), "值" + n) << name << " " << n;
    }
  }
  const std::string final_content = content(path_);
  // Two writers with 200 keys each make 400. A lost update would lower the count, a key written
  // twice would raise it.
  EXPECT_EQ(count_substring(final_content, "=值"), 2u * kWrites);
  // Both writers may be the first to need this section; a second header would mean that one missed
  // the other's.
  EXPECT_EQ(count_substring(final_content, "[共同]"), 1u);
  EXPECT_EQ(ini_read(path_, "Software", "SkinID"), "3");
  EXPECT_EQ(ini_read(path_, "Software", "SkinLx"), "0");
  EXPECT_EQ(ini_read(path_, "编辑框", "编辑框_姓1"), "李");
  // The order is that of the GBK bytes: 甲 (BC D7) sorts before 乙 (D2 D2). No lock or temporary
  // file may be left.
  EXPECT_EQ(names(), (std::vector<std::string>{"设置.ini", "设置.ini.甲.done", "设置.ini.乙.done"}));
}

TEST_F(FilesTest, TheLockHasOneHolderAtATime) {
  {
    const FileLock first(path_);
    ASSERT_TRUE(first.held());
    // The lock also shuts out a second holder in the same process and thread, so taking it twice
    // in nested calls would fail.
    const FileLock second(path_, 50);
    EXPECT_FALSE(second.held());
  }
  EXPECT_TRUE(names().empty());  // the lock file goes with its holder
  const FileLock again(path_, 0);
  EXPECT_TRUE(again.held());
  EXPECT_FALSE(FileLock(folder_ + "\\missing\\x.ini", 0).held());
}

TEST_F(FilesTest, AFailedReplaceKeepsTheTargetAndLeavesNoTemporaryFile) {
  const std::string keep = folder_ + "\\keep.ini";
  ASSERT_TRUE(write_file_replacing(keep, "old"));
  ASSERT_TRUE(write_file_replacing(keep, "kept"));  // replaces the file
  fs::create_directories(native_path(folder_ + "\\sub\\inside"));
  // In turn: no name, a name ending in a separator, a folder that does not exist, and a folder
  // standing where the file should go.
  for (const std::string& bad : {std::string(), folder_ + "\\", folder_ + "\\missing\\x.ini", folder_ + "\\sub"})
    EXPECT_FALSE(write_file_replacing(bad, "new")) << bad;
  EXPECT_EQ(content(keep), "kept");
  EXPECT_EQ(names(), (std::vector<std::string>{"keep.ini", "sub"}));

  // The old text shows that a failed read empties the output instead of leaving it as it was.
  std::string out = "stale";
  EXPECT_FALSE(read_file(folder_ + "\\sub", out));  // a folder is no file
  EXPECT_EQ(out, "");
  EXPECT_FALSE(read_file(folder_ + "\\missing.ini", out));
  // An empty file and a failed read both give empty text; only the returned bool tells them apart.
  ASSERT_TRUE(write_file_replacing(keep, ""));
  EXPECT_TRUE(read_file(keep, out));
  EXPECT_EQ(out, "");
}

#ifdef _WIN32
// A target marked read-only is refused at once (it will not change while we wait); a
// target held open by a reader is tried again until the reader lets go.
TEST_F(FilesTest, AReadOnlyTargetIsRefusedAtOnceASharedOneWaitedFor) {
  const std::wstring target = native_path(path_).wstring();
  ASSERT_TRUE(write_file_replacing(path_, "old"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  bool written = true;
  // The traced reason shows that the refusal came from the read-only check and not from a wait
  // that ran out.
  const std::string lines = bn::test::trace_of("text", [&] { written = write_file_replacing(path_, "new"); });
  EXPECT_FALSE(written);
  EXPECT_NE(lines.find("not replaced: " + path_ + " (read-only)"), std::string::npos) << lines;
  EXPECT_EQ(content(path_), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"设置.ini"}));
  // The second half replaces the same file, which would be refused again while the mark is set.
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL));

  // Sharing for reading but not for deletion is what blocks the replacement while this handle is
  // open.
  HANDLE reader = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // Ends the loop below if the writer finishes before its temporary file is noticed. The plain
  // bool written is read only after join().
  std::atomic<bool> done = false;
  std::thread writer([&] {
    written = write_file_replacing(path_, "new");
    done = true;
  });
  // The reader lets go once the writer's temporary file is there.
  while (!done && names().size() < 2) std::this_thread::yield();
  CloseHandle(reader);
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(content(path_), "new");
}
#else
TEST_F(FilesTest, LinksPlantedBesideTheFileAreNeverWrittenThrough) {
  const fs::path folder = native_path(folder_), target = native_path(path_);
  const fs::path victim = folder / "victim.txt", absent = folder / "absent.txt";
  ASSERT_TRUE(write_file((folder_ + "\\victim.txt"), "victim"));
  // The names a writer of this process tries first, the fixed name used before, and the lock.
  for (const std::string& suffix : {"." + std::to_string(getpid()) + ".tmp", std::string(".new")})
    fs::create_symlink(victim, target.string() + suffix);
  // The first name tried is already taken by a link, so the write must neither follow it into
  // victim.txt nor give up.
  ASSERT_TRUE(write_file_replacing(path_, "[s]\r\nk=v\r\n"));
  ASSERT_TRUE(ini_write(path_, "s", "k2", "v2"));
  EXPECT_EQ(content(folder_ + "\\victim.txt"), "victim");
  EXPECT_EQ(content(path_), "[s]\r\nk=v\r\nk2=v2\r\n");
  EXPECT_TRUE(fs::is_symlink(target.string() + ".new"));

  // The link's target does not exist, so opening the lock through it would create absent.txt. The
  // lock must fail instead, and the write with it.
  fs::create_symlink(absent, target.string() + ".lock");
  EXPECT_FALSE(ini_write(path_, "s", "k3", "v3"));
  EXPECT_FALSE(fs::exists(absent));
  EXPECT_EQ(content(path_), "[s]\r\nk=v\r\nk2=v2\r\n");
}
#endif

// The program folder a test chooses is where settings go; the empty text gives the
// executable's folder back.
TEST(ProgramFolder, AChosenFolderHoldsTheSettingsUntilItIsReset) {
  bn::test::ScratchDir dir("program-folder");
  const std::string own = executable_folder();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(program_folder(), own);
  // One trailing separator of either kind is dropped, so callers can append "\\data\\..." to any
  // of the three forms.
  for (const std::string& chosen : {dir.text(), dir.text() + "\\", dir.text() + "/"}) {
    set_program_folder(chosen);
    EXPECT_EQ(program_folder(), dir.text()) << chosen;
  }
  // ini_write does not create missing folders, so the subfolder has to be there first.
  ASSERT_TRUE(fs::create_directory(dir.path() / "data"));
  EXPECT_TRUE(ini_write(program_folder() + "\\data\\setsoft.ini", "编辑框", "编辑框_姓1", "李"));
  EXPECT_EQ(ini_read(dir.file("data\\setsoft.ini"), "编辑框", "编辑框_姓1"), "李");
  // The chosen folder outlasts this test's scratch folder unless it is reset, and later tests in
  // the process would get a path that is gone.
  set_program_folder("");
  EXPECT_EQ(program_folder(), own);
}

}  // namespace
}  // namespace bn::text
