// Export's rules: the table of a list, the format's limits, the sheet name, the side
// box's text, the path check and the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/export_logic.h"

namespace bn::shell {
namespace {

using Strings = std::vector<std::string>;

// A list as a table: titles and rows (rows may be shorter than the titles).
struct FakeGrid : GridReader {
  Strings titles;
  std::vector<Strings> rows;
  int column_count() const override { return static_cast<int>(titles.size()); }
  std::string column_title(int c) const override { return titles.at(static_cast<std::size_t>(c)); }
  int row_count() const override { return static_cast<int>(rows.size()); }
  // A row shorter than the titles reads as empty text past its end, while a row index out of range
  // throws from at().
  std::string cell(int r, int c) const override {
    const Strings& row = rows.at(static_cast<std::size_t>(r));
    return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
  }
};

FakeGrid names_grid() {
  FakeGrid g;
  g.titles = {"序号", "名字", "评分"};
  g.rows = {{"1", "文浩宇", "99"}, {"2", "李白's", ""}};
  return g;
}

TEST(ExportTable, ColumnsAllChosenOrNone) {
  const FakeGrid g = names_grid();
  struct Case {
    std::vector<int> columns;
    ExportTable want;
  };
  // An empty column list means all columns. Otherwise the list sets both the choice and the order,
  // so {2, 1} puts 评分 before 名字 in the titles and in every row.
  const Case cases[] = {
      {{}, {{"序号", "名字", "评分"}, {{"1", "文浩宇", "99"}, {"2", "李白's", ""}}}},
      {{2, 1}, {{"评分", "名字"}, {{"99", "文浩宇"}, {"", "李白's"}}}},
      {{1}, {{"名字"}, {{"文浩宇"}, {"李白's"}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_export_table(g, c.columns), c.want);

  // A list without columns gives no titles and empty rows; one without rows, the titles.
  FakeGrid bare;
  // Two rows without cells must still come out as two empty rows, so the row count survives even
  // when there are no columns.
  bare.rows = {{}, {}};
  EXPECT_EQ(read_export_table(bare, {}), (ExportTable{{}, {{}, {}}}));
  FakeGrid empty = names_grid();
  empty.rows.clear();
  EXPECT_EQ(read_export_table(empty, {}), (ExportTable{{"序号", "名字", "评分"}, {}}));

  // The callback hears the number of rows read so far, counted from 1, so two rows report 1 and
  // then 2.
  std::vector<int> heard;
  read_export_table(g, {}, [&](int n) { heard.push_back(n); });
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST(ExportTable, RowAndCellLimits) {
  std::string chinese_cell;  // 32,767 characters in 65,534 bytes
  // The cell limit counts characters, not bytes: this text passes at 65,534 bytes, and one more 字
  // makes 32,768 characters and fails.
  for (int i = 0; i < 32767; ++i) chinese_cell += "字";
  struct Case {
    const char* what;
    std::size_t rows;
    std::string cell;
    ExportProblem want;
  };
  const Case cases[] = {
      {"no rows", 0, "", ExportProblem::none},
      {"most rows", 65535, "x", ExportProblem::none},
      {"one row too many", 65536, "x", ExportProblem::too_many_rows},
      {"longest cell", 1, std::string(32767, 'x'), ExportProblem::none},
      {"longest Chinese cell", 1, chinese_cell, ExportProblem::none},
      {"cell too long", 1, std::string(32768, 'x'), ExportProblem::cell_too_long},
      {"Chinese cell too long", 1, chinese_cell + "字", ExportProblem::cell_too_long},
  };
  for (const Case& c : cases) {
    // Each case repeats one cell over all its rows. With 0 rows only the short title is left to
    // check, so the result is none.
    ExportTable t{{"名字"}, std::vector<Strings>(c.rows, Strings{c.cell})};
    EXPECT_EQ(check_export_table(t), c.want) << c.what;
    // check_export_rows needs only the count, so the row limit can be tested without building a
    // table. The limit of 65,535 is one less than the 65,536 rows an .xls sheet holds.
    EXPECT_EQ(check_export_rows(c.rows), c.rows > 65535 ? ExportProblem::too_many_rows : ExportProblem::none) << c.what;
  }
  EXPECT_EQ(check_export_table({{std::string(32768, 't')}, {}}), ExportProblem::cell_too_long);  // a title too
}

TEST(ExportTable, SheetNames) {
  // Brackets come off only as a pair, so "[x" stays as it is. A name that is empty, or becomes
  // empty as "[]" does, falls back to Sheet1.
  const std::pair<const char*, const char*> cases[] = {
      {"[Sheet1]", "Sheet1"}, {"Sheet1", "Sheet1"}, {"", "Sheet1"}, {"[]", "Sheet1"}, {"[名单]", "名单"}, {"[x", "[x"}};
  for (const auto& [given, want] : cases) EXPECT_EQ(export_sheet_name(given), want) << given;
}

TEST(ExportTable, AllEntriesText) {
  FakeGrid g;
  g.titles = {"名字"};
  EXPECT_EQ(all_entries_text(g), "");
  // Each entry ends with a line break, the last one included, and an empty entry still takes a
  // line of its own.
  g.rows = {{"文浩宇【 99分】"}, {""}, {"李白【100分】"}};
  EXPECT_EQ(all_entries_text(g), "文浩宇【 99分】\r\n\r\n李白【100分】\r\n");
}

TEST(ExportPaths, EmptyOrLostCharactersAreRefused) {
  // A "?" is refused anywhere in the path, in a folder name as well as in the file name. Windows
  // does not allow it in names, and conversion to a code page commonly puts it where a character
  // could not be represented. In the last case 0x81 is a GBK lead byte, but "?" is no valid second
  // byte, so the two must not be read as one character.
  const std::pair<const char*, ExportProblem> cases[] = {
      {"C:\\名单\\宝宝.xls", ExportProblem::none},
      {"", ExportProblem::unusable_path},
      {"C:\\?.xls", ExportProblem::unusable_path},
      {"C:\\名单?\\a.xls", ExportProblem::unusable_path},
      {"C:\\\x81?.xls", ExportProblem::unusable_path},  // a lone lead byte never hides the "?"
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(check_export_path(path), want) << path;
}

TEST(ExportMessages, NameTheFileOrTheCount) {
  EXPECT_EQ(export_message(ExportProblem::none, "a.xls"), "");
  // The message for too many rows must carry both the actual count, passed as the third argument,
  // and the limit of 65535.
  EXPECT_NE(export_message(ExportProblem::too_many_rows, "", 70000).find("70000"), std::string::npos);
  EXPECT_NE(export_message(ExportProblem::too_many_rows, "", 70000).find("65535"), std::string::npos);
  EXPECT_NE(export_message(ExportProblem::cell_too_long, "").find("32767"), std::string::npos);
  for (ExportProblem p : {ExportProblem::unusable_path, ExportProblem::read_only, ExportProblem::cannot_write})
    EXPECT_NE(export_message(p, "D:\\名单.xls").find("“D:\\名单.xls”"), std::string::npos);
  EXPECT_EQ(export_message(ExportProblem::cannot_write, "D:\\a.xls"),
            "无法写入文件“D:\\a.xls”，导出失败。请确认磁盘空间足够、文件没有被其他程序打开。");
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // these words.
  EXPECT_EQ(text_save_failed_message("D:\\a.txt").rfind("保存失败", 0), 0u);
  EXPECT_NE(text_saved_with_losses_message("D:\\a.txt", 3).find(" 3 个字符"), std::string::npos);
}

}  // namespace
}  // namespace bn::shell
