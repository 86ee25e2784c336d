// A private scratch folder for one test: made fresh under the system's temporary folder
// and removed with everything in it (read-only files included) when the object ends.
//
//   bn::test::ScratchDir dir("xls");          // .../bn-xls-<random>/
//   const std::string file = dir.file("名单.xls");   // GBK path text for the program's APIs
//   dir.write("in.txt", "abc");
//
// Paths are handed out as the program's own GBK text; fs_path turns such a text into a
// std::filesystem path for the test's own file work.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bn::test {

class ScratchDir {
 public:
  // `tag` names the folder (bn-<tag>-<random>) so a stray one tells whose it was.
  explicit ScratchDir(std::string_view tag = "test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder, and a name inside it, as GBK text with the system's separator.
  std::string text() const;
  std::string file(std::string_view name_gbk) const;
  // Writes (replacing) a file of the folder; false when it cannot.
  bool write(std::string_view name_gbk, std::string_view bytes) const;
  // The whole file, empty when it cannot be read.
  std::string read(std::string_view name_gbk) const;

 private:
  std::filesystem::path path_;
};

// The file-system path of a GBK path text (UTF-16 on Windows, UTF-8 elsewhere).
std::filesystem::path fs_path(std::string_view gbk);
// A file-system path as GBK text.
std::string gbk_path(const std::filesystem::path& path);

}  // namespace bn::test
