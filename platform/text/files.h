// Paths as the program builds them (GBK text with '\' separators) on the file system, and
// the whole-file reads, replace-writes and the between-process lock that settings files and
// exported files go through. Failures are results: no call throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bn::text {

// Windows: the path converted from GBK to UTF-16 (so it works whatever the ANSI code page).
// Elsewhere: '\' becomes '/', and the text is converted from GBK to UTF-8.
std::filesystem::path native_path(std::string_view gbk_path);

// The whole content of a file; false (and `out` empty) when it cannot be opened or read,
// a folder included. On Windows the file is opened sharing reads, writes and deletion, so
// a reader never stops write_file_replacing from putting a new file in its place.
bool read_file(std::string_view gbk_path, std::string& out);

// Writes the file in place (created or truncated). A reader may see it half written and a
// crash may leave it cut off: files that must stay whole use write_file_replacing.
bool write_file(std::string_view gbk_path, std::string_view bytes);

// Replaces the file with `bytes` in one step, creating it when missing. The bytes go to a
// temporary file of a unique name beside the target, created exclusively (so nothing
// planted under such a name, a link included, is ever written through), flushed to the
// disk, and then renamed over the target (MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH on Windows, rename natively). While a reader has the target open
// the rename is retried for a short while (Windows).
//
// What it survives: a crash of this process at any point, a concurrent reader (it sees the
// old file or the new one, never a part) and a concurrent replace-writer (one of the two
// files wins whole). On false the target is as it was and no temporary file is left
// (unless the process dies first: a "<name>.<digits>....tmp" file may then stay behind).
// What it does not promise: that the new content survives a power cut or a system crash
// soon after the call (the file system may then bring back the old file); that the
// target keeps its attributes, permissions or hard links (it becomes a new file; a link
// at the target's name is replaced, not followed); that a read-change-write of the
// file by two writers keeps both changes (hold a FileLock around the whole of it).
bool write_file_replacing(std::string_view gbk_path, std::string_view bytes);

// True for an existing regular file (not a folder).
bool file_exists(std::string_view gbk_path);

// An exclusive lock on one file between processes and threads, held while the object
// lives, for a read-change-write of the file. It is a lock file "<file>.lock" beside the
// file, taken when created or opened exclusively and removed again when released; a
// process that dies holding it releases it. Taking it waits while another holder has it,
// for up to `wait_ms` milliseconds; held() is false when that time ran out or the lock
// file cannot be made (missing folder, no rights, a link planted under its name).
// Writers of the file that take no lock are not held back.
class FileLock {
 public:
  explicit FileLock(std::string_view gbk_path, unsigned wait_ms = 10000);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return held_; }

 private:
  std::filesystem::path lock_path_;
  bool held_ = false;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace bn::text
