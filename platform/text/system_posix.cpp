// Stand-ins for the native build, where the program never runs for users; the file calls
// (whole-file reads, replace-writes, the lock) are real, as tests rely on them.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/system.h"

namespace bn::text {

std::string executable_folder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return utf8_to_gbk(exe.parent_path().string());
}

std::string temp_folder() {
  const char* dir = std::getenv("TMPDIR");
  std::string d = dir && *dir ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return utf8_to_gbk(d);
}

bool set_system_clock(DateTime) { return false; }

bool set_file_attributes(std::string_view, unsigned) { return false; }

std::string file_version_text(std::string_view) { return {}; }

std::uint64_t clock_milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path) {
  std::error_code ec;
  std::filesystem::rename(native_path(from_gbk_path), native_path(to_gbk_path), ec);
  return !ec;
}

namespace {

std::uint64_t monotonic_milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// "<target>.<pid>.tmp" first, then names with a random part: a name taken (or planted) by
// someone else is passed over, never opened.
std::string temporary_name(const std::filesystem::path& target, int attempt) {
  std::string name = target.native() + "." + std::to_string(::getpid());
  if (attempt > 0) {
    char part[16];
    std::snprintf(part, sizeof part, "-%08x", static_cast<unsigned>(std::random_device{}()));
    name += part;
  }
  return name + ".tmp";
}

// Makes a rename in the folder last (best effort: some file systems refuse to sync folders).
void sync_folder(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool read_file(std::string_view gbk_path, std::string& out) {
  out.clear();
  const int fd = ::open(native_path(gbk_path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  try {
    if (ok && S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (ok) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
  } catch (const std::exception&) {  // no memory for the content
    ok = false;
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

bool write_file_replacing(std::string_view gbk_path, std::string_view bytes) {
  const std::filesystem::path target = native_path(gbk_path);
  if (gbk_path.empty() || !target.has_filename()) return false;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = temporary_name(target, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) return false;
  }
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_folder(target);
  return true;
}

// flock() belongs to the open file, so two openers conflict even within one process. The
// holder removes the lock file before letting go; one who was waiting on that removed file
// sees that the name now leads elsewhere and starts again.
FileLock::FileLock(std::string_view gbk_path, unsigned wait_ms) {
  lock_path_ = native_path(gbk_path);
  lock_path_ += ".lock";
  const std::uint64_t start = monotonic_milliseconds();
  for (;;) {
    if (fd_ < 0) {
      fd_ = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd_ < 0 && errno == EINTR) continue;
      if (fd_ < 0) return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      struct stat mine{}, named{};
      held_ = ::fstat(fd_, &mine) == 0 && ::lstat(lock_path_.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
              mine.st_ino == named.st_ino;
      if (held_) break;
      ::close(fd_);
      fd_ = -1;
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      break;
    }
    if (monotonic_milliseconds() - start >= wait_ms) break;
    if (fd_ >= 0) ::usleep(500);
  }
  if (!held_ && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (held_) ::unlink(lock_path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace bn::text
