// Installing the program's data files from the copies the program carries as resources.
#include "shell/data_install.h"

#include <windows.h>

#include <filesystem>
#include <string_view>
#include <string>
#include <system_error>
#include <vector>

#include "platform/archive/zip.h"
#include "platform/text/files.h"
#include "resources/resource_ids.h"
#include "shell/data_files.h"

namespace bn::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRunsWithout = "\n程序将在没有数据库的情况下继续运行。";
// Where missing skin files are unpacked before they are moved into place; removed after.
constexpr std::string_view kSkinStaging = "\\Dskin.restore";

// The two texts one after the other: a path under a folder, or a message naming a file.
std::string joined(std::string_view head, std::string_view tail) {
  std::string text;
  text.reserve(head.size() + tail.size());
  text.append(head).append(tail);
  return text;
}

// An RCDATA resource of the program, empty when it is not there.
std::string_view embedded_data(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, found)};
}

bool is_folder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(text::native_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Writes the database afresh; a message naming what failed, or empty.
std::string write_database(const std::string& program_folder) {
  const std::string folder = joined(program_folder, kDataFolder);
  const std::string file = joined(program_folder, kDatabaseFile);
  if (!is_folder(folder) && !CreateDirectoryW(text::native_path(folder).c_str(), nullptr))
    return joined("无法创建数据文件夹：", folder);
  const std::string_view image = embedded_data(IDR_MAIN_DATABASE);
  if (image.empty() || !text::write_file_replacing(file, image)) return joined("无法写入数据库文件：", file);
  if (check_database(file) != DatabaseState::sound) return joined("数据库文件无法打开：", file);
  return {};
}

// Temporary files "data.dll.<pid>[-<random>].tmp" left by an install that was cut off.
// One still being written is open without sharing, and stays.
void remove_stale_temporaries(const std::string& program_folder) {
  const fs::path folder = text::native_path(joined(program_folder, kDataFolder));
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::wstring name = it->path().filename().wstring();
    if (name.size() > 13 && name.starts_with(L"data.dll.") && name.ends_with(L".tmp") && it->is_regular_file(ec))
      DeleteFileW(it->path().c_str());
  }
}

// Renames a damaged file to "<name>.damaged", replacing an older one.
bool set_aside(const std::string& file) {
  return MoveFileExW(text::native_path(file).c_str(), text::native_path(joined(file, kDamagedSuffix)).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool install_database(const std::string& program_folder, const std::function<void(const std::string&)>& tell) {
  remove_stale_temporaries(program_folder);
  const std::string file = joined(program_folder, kDatabaseFile);
  const DatabaseState state = check_database(file);
  if (state == DatabaseState::sound) return true;
  std::string message;
  if (state == DatabaseState::damaged) {
    message = joined("数据库文件已损坏：", file);
    if (!set_aside(file)) {
      message += "\n无法将其改名为 data.dll.damaged。";
      message += kRunsWithout;
      tell(message);
      return false;
    }
    message += "\n原文件已改名为 data.dll.damaged";
  }
  const std::string failure = write_database(program_folder);
  if (failure.empty()) {
    if (!message.empty()) tell(joined(message, "，数据库已重新安装。"));
    return true;
  }
  if (!message.empty()) message += "。\n";
  message += failure;
  message += kRunsWithout;
  tell(message);
  return false;
}

// Moves every file under `from` whose counterpart under `to` is missing into place.
void move_missing_files(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (ec || fs::exists(target, ec)) continue;
    fs::create_directories(target.parent_path(), ec);
    MoveFileExW(it->path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  }
}

bool install_skins(const std::string& program_folder, const std::function<void(const std::string&)>& tell) {
  std::vector<std::string> missing = missing_skin_files(program_folder);
  if (missing.empty()) return true;
  // A list that is there but not readable is damaged: set aside, so the shipped one is
  // written in its place.
  const std::string list = joined(program_folder, kSkinList);
  std::string message;
  if (missing.front() == kSkinList && text::file_exists(list)) {
    message = joined("皮肤列表文件已损坏：", list);
    if (!set_aside(list)) {
      tell(joined(message, "\n无法将其改名为 Dskin.xml.damaged。"));
      return false;
    }
    message += "\n原文件已改名为 Dskin.xml.damaged";
  }
  const std::string staging = joined(program_folder, kSkinStaging);
  const fs::path staging_path = text::native_path(staging);
  std::error_code ec;
  fs::remove_all(staging_path, ec);
  const std::string_view archive = embedded_data(IDR_SKIN_ARCHIVE);
  if (!archive.empty() && archive::extract_zip(archive, staging))
    move_missing_files(staging_path, text::native_path(program_folder));
  fs::remove_all(staging_path, ec);
  missing = missing_skin_files(program_folder);
  if (missing.empty()) {
    if (!message.empty()) tell(joined(message, "，皮肤列表已重新安装。"));
    return true;
  }
  if (!message.empty()) message += "。\n";
  tell(message + joined(joined("无法写入皮肤文件：", program_folder), missing.front()));
  return false;
}

// The data folder is read-only, hidden and system, set again on every start; a file of
// that name is left as it is.
void protect_data_folder(const std::string& program_folder) {
  const std::string folder = joined(program_folder, kDataFolder);
  if (is_folder(folder))
    SetFileAttributesW(text::native_path(folder).c_str(),
                       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace

InstallResult install_data_files(const std::string& program_folder,
                                 const std::function<void(const std::string&)>& tell) {
  const auto told = [&](const std::string& message) {
    if (tell) tell(message);
  };
  InstallResult result;
  result.database_ok = install_database(program_folder, told);
  result.skins_ok = install_skins(program_folder, told);
  protect_data_folder(program_folder);
  return result;
}

}  // namespace bn::shell
