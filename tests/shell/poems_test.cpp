// The poetry table's lookups on a copy of the built database image, and the character
// picker's box plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/poem_layout.h"
#include "shell/poem_library.h"
#include "tests/db/scratch.h"

namespace bn::shell {
namespace {

using Rows = std::vector<bn::db::Query::Row>;

std::vector<std::string> column(const PoemQueryResult& result, int index) {
  std::vector<std::string> out;
  for (const auto& row : result.rows) out.push_back(row.at(static_cast<std::size_t>(index)));
  return out;
}

class PoemQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("data.dll");
    ASSERT_TRUE(bn::db::testing::copy_image(path_));
    ASSERT_TRUE(connection_.open(path_)) << connection_.last_error();
  }
  bn::test::ScratchDir dir_{"poems"};
  std::string path_;
  bn::db::Connection connection_;
  PoemLibrary poems_{connection_};
};

TEST_F(PoemQueries, DynastiesPoetsAndTitles) {
  const PoemQueryResult tang = poems_.query_poems("唐", "", "");
  EXPECT_EQ(tang.status, PoemQueryStatus::ok);
  EXPECT_EQ(tang.rows.size(), 555u);
  // "秦" is no dynasty of the table: the partial match finds 先秦's poets.
  EXPECT_EQ(column(poems_.query_poems("秦", "", ""), 0), (std::vector<std::string>{"佚名", "屈原"}));
  for (const char* none : {"南北朝", "隋", "辽", "金", "现当代", "不详"}) {
    const PoemQueryResult result = poems_.query_poems(none, "", "");
    EXPECT_EQ(result.status, PoemQueryStatus::ok) << none;
    EXPECT_TRUE(result.rows.empty()) << none;
  }
  EXPECT_EQ(poems_.query_poems("", "李白", "").rows.size(), 603u);
  EXPECT_EQ(column(poems_.query_poems("", "王之涣", ""), 0).size(), 5u);

  // 诗一首 has 67 poets: the poet chosen is the one found.
  const PoemQueryResult his = poems_.query_poems("", "于本大", "诗一首");
  ASSERT_EQ(his.rows.size(), 1u);
  EXPECT_EQ(his.rows[0][kPoemPoet], "于本大");
  EXPECT_EQ(his.rows[0][kPoemText].substr(0, 8), "自从明府");
  // The partial match: the title's start and a part of the poet.
  const PoemQueryResult partial = poems_.query_poems("", "之涣", "登鹳");
  ASSERT_EQ(partial.rows.size(), 1u);
  EXPECT_EQ(partial.rows[0][kPoemTitle], "登鹳雀楼");
  EXPECT_EQ(partial.rows[0][kPoemText], "白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。");

  EXPECT_EQ(poems_.query_poems("", "", "").status, PoemQueryStatus::no_argument);
  EXPECT_TRUE(poems_.query_poems("", "没有这个人", "").rows.empty());
}

// Poets and titles are data, whatever they hold: each such row is found alone.
TEST_F(PoemQueries, QuotesAndWildcardsInValuesAreFoundExactly) {
  const std::vector<std::pair<std::string, std::string>> odd = {
      {"李' or '1'='1", "静夜思"}, {"杜\"甫", "春\"望"}, {"王\\维", "鹿\\柴"}, {"百%", "五_十"}};
  for (const auto& [poet, title] : odd)
    ASSERT_TRUE(connection_.execute("insert into 诗词 (朝代, 诗人, 诗名, 诗句) values ('不详', ?, ?, '床前明月光。')",
                                    {poet, title}))
        << connection_.last_error();
  EXPECT_EQ(poems_.query_poems("不详", "", "").rows.size(), odd.size());
  for (const auto& [poet, title] : odd) {
    SCOPED_TRACE(poet);
    EXPECT_EQ(column(poems_.query_poems("", poet, ""), 0), std::vector<std::string>{title});
    const PoemQueryResult poem = poems_.query_poems("", poet, title);
    ASSERT_EQ(poem.rows.size(), 1u);
    EXPECT_EQ(poem.rows[0][kPoemPoet], poet);
  }
}

TEST_F(PoemQueries, AnUnreadableDatabaseGivesNoRows) {
  connection_.close();
  EXPECT_EQ(poems_.query_poems("唐", "", "").status, PoemQueryStatus::failed);
  ASSERT_TRUE(connection_.open(path_));
  EXPECT_EQ(poems_.query_poems("唐", "", "").rows.size(), 555u);
  // Locked by another connection past the wait.
  bn::db::Connection other;
  ASSERT_TRUE(other.open(path_));
  ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(other.execute("update 诗词 set 诗人='x' where ID=1"));
  connection_.set_busy_timeout(0);
  const PoemQueryResult locked = poems_.query_poems("", "李白", "");
  EXPECT_EQ(locked.status, PoemQueryStatus::failed);
  EXPECT_TRUE(locked.rows.empty());
}

struct Plan {
  const char* what;
  std::string text;
  std::vector<PoemBox> boxes;
};

TEST(PoemLayout, BoxesLineByLineForCharactersWithAReading) {
  const std::vector<Plan> plans = {
      {"two phrases", "白日依山尽，黄河入海流。",
       {{"白", 18, 54}, {"日", 50, 54}, {"依", 82, 54}, {"山", 114, 54}, {"尽", 146, 54},
        {"黄", 18, 70}, {"河", 50, 70}, {"入", 82, 70}, {"海", 114, 70}, {"流", 146, 70}}},
      {"LF lines, an empty line between", "春眠\n不觉。\n\n晓",
       {{"春", 18, 54}, {"眠", 50, 54}, {"不", 18, 70}, {"觉", 50, 70}, {"晓", 18, 86}}},
      {"CR LF CR LF and a lone CR", "春\r\n\r\n眠\r晓", {{"春", 18, 54}, {"眠", 18, 70}, {"晓", 18, 86}}},
      // A walk by two bytes from an odd start would read B0 AA / BD AD: a whole AA BD only goes.
      {"AA BD removed whole", "蔼江\xAA\xBD" "河", {{"蔼", 18, 54}, {"江", 50, 54}, {"河", 82, 54}}},
      {"blanks", " 春　眠 ", {{"春", 18, 54}, {"眠", 50, 54}}},
      {"no reading, no column", "A1春-2;眠！樛晓", {{"春", 18, 54}, {"眠", 50, 54}, {"晓", 82, 54}}},
      {"a line of punctuation only", "！！\n春", {{"春", 18, 54}}},
      {"a trailing LF takes no row", "春。\n", {{"春", 18, 54}}},
      {"a stray lead byte", "春\xB0\n眠\xB0", {{"春", 18, 54}, {"眠", 18, 70}}},
      {"empty", "", {}},
      {"only breaks", "\r\n\n\r，。", {}},
  };
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.what);
    const std::vector<PoemBox> got = plan_poem_boxes(plan.text, 16, 48);
    ASSERT_EQ(got.size(), plan.boxes.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].character, plan.boxes[i].character) << i;
      EXPECT_EQ(got[i].left, plan.boxes[i].left) << i;
      EXPECT_EQ(got[i].top, plan.boxes[i].top) << i;
    }
  }
  // A real poem of the table: four lines of five.
  const std::vector<PoemBox> poem = plan_poem_boxes("白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。", 16, 48);
  ASSERT_EQ(poem.size(), 20u);
  EXPECT_EQ(poem[19].character, "楼");
  EXPECT_EQ(poem[19].top, 102);
  EXPECT_EQ(poem[19].left, 146);
}

}  // namespace
}  // namespace bn::shell
