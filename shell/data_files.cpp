/*
 * Judges the installed data by reading it: the database must open and hold each required table,
 * and the skin list is walked to test three files for each valid id.
 */
#include "shell/data_files.h"

#include "platform/db/database.h"
#include "platform/text/files.h"
#include "platform/xml/xml_reader.h"
#include "shell/skin_choice.h"

namespace bn::shell {

DatabaseState check_database(std::string_view path) {
  if (!text::file_exists(path)) return DatabaseState::missing;
  db::Connection connection;
  if (!connection.open(path)) return DatabaseState::damaged;
  // One query serves every required table, the name being its parameter; NOCASE lets a table
  // stored as n81 satisfy N81.
  db::Query tables(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  for (std::string_view table : kDatabaseTables)
    if (!tables.first_row({std::string(table)})) return DatabaseState::damaged;
  return DatabaseState::sound;
}

std::vector<std::string> missing_skin_files(std::string_view program_folder) {
  const std::string folder(program_folder);
  xml::XmlTree list;
  if (!list.load_file(folder + std::string(kSkinList))) return {std::string(kSkinList)};
  std::vector<std::string> missing;
  const int count = list.child_count("@1/");
  for (int i = 1; i <= count; ++i) {
    // Children count from 1, so a list of two skins is read at @1/@1 and @1/@2.
    const std::string id = list.text("@1/@" + std::to_string(i));
    if (!is_skin_id(id)) continue;
    for (const char* leaf : {"bk.jpg", "small.jpg", "conf.ini"}) {
      std::string file = std::string(kSkinFolder) + "\\" + id + "\\" + leaf;
      if (!text::file_exists(folder + file)) missing.push_back(std::move(file));
    }
  }
  return missing;
}

}  // namespace bn::shell
