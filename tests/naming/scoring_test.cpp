/*
 * Pins how a name is scored, against an in-memory table of verdict rows. five_grids turns a name
 * into five numbers held as text, grid_luck grades such a number, sancai_digits reduces the
 * numbers to digits, and lookup_sancai finds the row for three elements. score_name brings these
 * together by taking costs off 100. FakeSancai counts its queries, so the tests also check how
 * often the table is asked, directly or through a PassSancaiSource.
 */
#include "naming/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/naming/fake_sancai.h"

namespace bn::naming {
namespace {

using testing::FakeSancai;

TEST(FakeSancaiTest, HoldsTheShippedVerdictCounts) {
  FakeSancai sc;
  std::map<std::string, int> counts;
  for (const auto& [title, row] : sc.rows) ++counts[row.jx];
  // 125 is 5 × 5 × 5, the number of ordered triples of five elements; the verdict counts add up to
  // it, 26 + 13 + 86.
  EXPECT_EQ(sc.rows.size(), 125u);
  EXPECT_EQ(counts["吉"], 26);
  EXPECT_EQ(counts["平"], 13);
  EXPECT_EQ(counts["凶"], 86);
}

struct WorkedExample {
  const char* name;
  FiveGrids grids;
  SancaiDigits digits;
  const char* verdict;
  const char* score;
};

TEST(ScoreNameTest, WorkedExamples) {
  // The two structs order their values differently: grids run 天, 地, 外, 总, 人 but digits run 天, 人,
  // 地, 总, 外. For 文静 the 地 grid 17 stands second, while its digit 7 stands third.
  const WorkedExample cases[] = {
      {"文浩宇", {"5", "17", "7", "21", "15"}, {"5", "5", "7", "1", "7"}, "吉", "99"},
      {"文静", {"5", "17", "2", "20", "20"}, {"5", "10", "7", "10", "2"}, "凶", "47"},
      {"欧阳明月", {"32", "12", "19", "44", "25"}, {"2", "5", "2", "4", "9"}, "凶", "36"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSancai sc;
    const FiveGrids g = five_grids(c.name);
    EXPECT_EQ(g, c.grids);
    EXPECT_EQ(sancai_digits(g), c.digits);
    EXPECT_EQ(score_name(c.name, sc), c.score);
    EXPECT_EQ(sc.queries.load(), 1);  // one query per score, nothing cached
  }
  FakeSancai sc;
  // The elements go in as 天, 人, 地. Digits 5, 5, 7 of 文浩宇 give 土, 土, 金, and digits 5, 10, 7 of 文静
  // give 土, 水, 金.
  EXPECT_EQ(lookup_sancai(sc, "土", "土", "金").verdict, "吉");
  EXPECT_EQ(lookup_sancai(sc, "土", "水", "金").verdict, "凶");
}

TEST(ScoreNameTest, NamesOfOtherLengthsHaveEmptyGridsAndScore34) {
  for (const char* name : {"", "文", "欧阳明月好", "ab", "abc"}) {
    SCOPED_TRACE(name);
    FakeSancai sc;
    EXPECT_EQ(five_grids(name), FiveGrids{});
    EXPECT_EQ(score_name(name, sc), "34");  // every counted grid grades 大凶, no row
  }
}

TEST(ScoreNameTest, CharactersTheTablesLackCountZero) {
  // ★ stands in no table: both counts are 0.
  EXPECT_EQ(five_grids("★★"), (FiveGrids{"1", "1", "2", "0", "0"}));
  FakeSancai sc;
  // 人 "0" (key "00": no grade), 地 "1" (大吉), 总 "0"; 外 not counted; the title
  // 木木 (人 has no element) has no row.
  EXPECT_EQ(score_name("★★", sc), "100");
}

TEST(ScoreNameTest, TwoCharacterNamesNeverPayForTheOuterGrid) {
  // 外格 of a two-character name is always 2 (大凶); 文静 pays 29+12+1+11 = 53 only.
  FakeSancai sc;
  EXPECT_EQ(grid_luck(five_grids("文静").wai), "大凶");
  EXPECT_EQ(score_name("文静", sc), "47");
}

TEST(ScoreNameTest, TheHeavenGridCostsNothing) {
  // 一 1, 高 10, 睿 14: 天格 2 grades 大凶, every graded grid is 大吉 and 木木火 is 吉.
  FakeSancai sc;
  const FiveGrids g = five_grids("一高睿");
  // 天 is 1 + 1, 地 is 10 + 14, 外 is 14 + 1, 总 is 1 + 10 + 14 and 人 is 1 + 10.
  EXPECT_EQ(g, (FiveGrids{"2", "24", "15", "25", "11"}));
  EXPECT_EQ(grid_luck(g.tian), "大凶");
  EXPECT_EQ(score_name("一高睿", sc), "100");
}

TEST(ScoreNameTest, WithoutADatabaseTheVerdictCostsNothing) {
  struct Closed : SancaiSource {
    std::optional<SancaiRow> find_sancai(std::string_view) override { return std::nullopt; }
  } closed;
  EXPECT_EQ(lookup_sancai(closed, "土", "水", "金"), SancaiReading{});
  EXPECT_EQ(score_name("文静", closed), "76");  // 47 + 29
}

TEST(PassSancaiSourceTest, AsksTheTableOncePerTitleFoundAndAgainForAMissingOne) {
  FakeSancai table;
  PassSancaiSource pass(table);
  const char* const names[] = {"文浩宇", "李白", "文浩宇", "杜甫", "李白", "文静"};
  std::vector<std::string> scores;
  for (const char* name : names) scores.push_back(score_name(name, pass));
  EXPECT_LE(table.queries, 4);  // four different names: a repeated one asks nothing
  for (std::size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i], score_name(names[i], table)) << names[i];
  // The comparison loop asked the table directly, so the count starts again here. Reaching exactly
  // 3 below also needs 金金火 to be a title that none of the names used; otherwise the pass would
  // already hold it.
  table.queries = 0;
  const std::optional<SancaiRow> row = pass.find_sancai("金金火");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->jx, table.rows.at("金金火").jx);
  table.rows.erase("金金火");
  EXPECT_TRUE(pass.find_sancai("金金火"));  // kept for the pass
  EXPECT_FALSE(pass.find_sancai("木木木木"));
  EXPECT_FALSE(pass.find_sancai("木木木木"));
  EXPECT_EQ(table.queries, 3);  // 金金火 once, the missing title each time
}

TEST(GridLuckTest, GradesByTheLists) {
  // An empty grid and "0" differ: the first grades 大凶, the second has no grade, like the numbers
  // above 81.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "大吉"}, {"3", "大吉"}, {"5", "大吉"}, {"6", "半吉"}, {"7", "吉"},  {"8", "吉"},
      {"2", "大凶"}, {"34", "大凶"}, {"55", "半吉"}, {"81", "大吉"}, {"9", "凶"}, {"10", "凶"},
      {"17", "半吉"}, {"80", "凶"},  {"82", ""},    {"100", ""},   {"0", ""},   {"", "大凶"},
  };
  for (const auto& [grid, grade] : cases) EXPECT_EQ(grid_luck(grid), grade) << "grid " << grid;
}

TEST(GridLuckTest, EveryNumberUpTo81HasExactlyOneGrade) {
  for (int n = 1; n <= 81; ++n) EXPECT_NE(grid_luck(std::to_string(n)), "") << n;
}

// A last digit of 0 becomes "10", not "0", so 20 and 30 keep an element: element_of_number gives 水
// for 10 and nothing for 0.
TEST(SancaiDigitsTest, LastDigitFromElevenOn) {
  const std::pair<const char*, const char*> cases[] = {
      {"10", "10"}, {"20", "10"}, {"11", "1"}, {"9", "9"}, {"0", "0"}, {"", ""}, {"47", "7"}, {"30", "10"},
  };
  for (const auto& [grid, digit] : cases) {
    EXPECT_EQ(sancai_digits({grid, "", "", "", ""}).tian, digit) << grid;
    EXPECT_EQ(sancai_digits({"", "", grid, "", ""}).wai, digit) << grid;
  }
}

// Numbers above 10 have no element, so a grid such as 15 must go through sancai_digits first.
TEST(ElementOfNumberTest, PairsOfNumbers) {
  const char* expected[] = {"", "木", "木", "火", "火", "土", "土", "金", "金", "水", "水", ""};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(element_of_number(n), expected[n]) << n;
  EXPECT_EQ(element_of_number(-1), "");
}

TEST(LookupSancaiTest, ReadsTheRowAndBreaksLinesWhateverTheCase) {
  FakeSancai sc;
  sc.rows["金金火"] = {"短", "凶", "a<br>b<BR>c<br />d<Br />e"};
  const SancaiReading r = lookup_sancai(sc, "金", "金", "火");
  EXPECT_EQ(r.verdict, "凶");
  EXPECT_EQ(r.reading, "短");
  EXPECT_EQ(r.explanation, "a\r\nb\r\nc\r\nd\r\ne");
  sc.rows["金金火"].content = "x<bR>y";
  EXPECT_EQ(lookup_sancai(sc, "金", "金", "火").explanation, "x\r\ny");
  EXPECT_EQ(lookup_sancai(sc, "", "", ""), SancaiReading{});
}

}  // namespace
}  // namespace bn::naming
