// The name report's lines, on the real database image's table N81 and the shipped
// three-talent verdicts.
#include "naming/report.h"

#include <gtest/gtest.h>

#include <map>

#include "naming/pillar_elements.h"
#include "naming/report_request.h"
#include "naming/scoring.h"
#include "platform/lunar/lunar.h"
#include "platform/text/gbk.h"
#include "tests/naming/fake_sancai.h"

namespace bn::naming {
namespace {

using testing::FakeSancai;

// Checks the path from a name, a birth and a score to the finished report, from the bottom up. The
// first tests pin the parts: elements of the pillars, birth texts turned into a date, and the
// texts read for a number. The ReportTest cases then join these through build_report and find
// lines by fixed index, so expect_layout is the key to them: it says which indexes move when a
// name or birth leaves lines out. The last tests cover the request strings that carry name and
// score, from being put together out of list rows or typed names to being read back.
TEST(PillarElementsTest, TableLinesAndPairIndexes) {
  const std::string_view t = pillar_element_table();
  // Sizes are in GBK bytes: a table line is two characters of two bytes and two commas, so 6.
  // Sixty lines have 59 breaks of 2 bytes between them and none at the end: 360 + 118 = 478.
  EXPECT_EQ(t.size(), 60u * 6 + 59 * 2);
  EXPECT_TRUE(t.starts_with("木,水,\r\n木,土,\r\n火,木,"));
  EXPECT_TRUE(t.ends_with("\r\n水,水,"));
  const std::vector<std::string> lines = text::split_text(t, "\r\n");
  ASSERT_EQ(lines.size(), 60u);
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(pillar_element_line(k), lines[k - 1]) << k;
  // Lines are numbered from 1, and a number just outside 1 to 60 gives an empty text. That fits
  // stem_branch_index, whose 0 for "no pair" leads to the empty line.
  EXPECT_EQ(pillar_element_line(0), "");
  EXPECT_EQ(pillar_element_line(61), "");
  EXPECT_EQ(pillar_element_line(7), "金,火,");   // 庚午
  EXPECT_EQ(pillar_element_line(41), "木,土,");  // 甲辰
  // Runs all sixty names through the index and back, so the calendar and the element table must
  // agree on the order of the cycle.
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(stem_branch_index(lunar::stem_branch_name(k)), k);
  // 子甲 has the right characters in the wrong order, and 甲子甲子 begins with a valid pair: the whole
  // text has to match.
  for (const char* not_a_pair : {"", "子甲", "甲", "甲子甲子", "abcd"}) EXPECT_EQ(stem_branch_index(not_a_pair), 0);
}

TEST(PillarElementsTest, CountsAndMissingOfFourPillars) {
  const PillarElements e = pillar_elements({"壬寅", "壬寅", "戊子", "乙卯"});
  EXPECT_EQ(e.text, "水,木,水,木,土,水,木,木,");
  // Counts stand in the order 金, 木, 水, 火, 土. Here 木 comes from 寅, 寅, 乙 and 卯, 水 from 壬, 壬 and 子, 土
  // from 戊: 4 + 3 + 1 = 8, two elements for each of the four pillars. The missing list keeps the
  // same order and names the elements counted 0.
  EXPECT_EQ(e.counts, (std::array<int, 5>{0, 4, 3, 0, 1}));
  EXPECT_EQ(e.missing, (std::vector<std::string>{"金", "火"}));
  // A pillar that is no pair adds nothing; none at all: everything missing.
  EXPECT_EQ(pillar_elements({"庚申", "", "bad", "庚申"}).counts, (std::array<int, 5>{4, 0, 0, 0, 0}));
  EXPECT_EQ(pillar_elements({}).missing.size(), 5u);
}

TEST(PillarElementsTest, BirthTextsMakeOneDateTimeWithMinutes) {
  EXPECT_EQ(birth_date_time({"1990", "05", "17", "08", "30"}), text::make_date_time(1990, 5, 17, 8, 30));
  // One-digit months, days and minutes are accepted without a leading zero, but a two-digit year
  // is refused below.
  EXPECT_EQ(birth_date_time({"2024", "2", "4", "16", "5"}), text::make_date_time(2024, 2, 4, 16, 5));
  const BirthTexts bad[] = {
      {"2024", "02", "30", "10", "00"}, {"2024", "13", "01", "10", "00"}, {"2024", "01", "01", "24", "00"},
      {"2024", "01", "01", "10", "60"}, {"", "01", "01", "10", "00"},     {"abc", "01", "01", "10", "00"},
      {"24", "01", "01", "10", "00"},   {"2024", "01", "01", "10", ""},
  };
  // Refused texts give the zero date-time, the value that stands for "no birth" here. February 30,
  // month 13, hour 24 and minute 60 are not carried over into the next day, year or hour.
  for (const BirthTexts& b : bad) EXPECT_EQ(birth_date_time(b), text::kZeroDateTime) << b.month << b.day << b.hour;
}

// A table N81 in memory, with line breaks in every field.
class FakeNumbers : public NumberSource {
 public:
  // Answers for "18" alone and counts the calls, so that a test can see both a found and a missing
  // row and how often number_reading asks.
  std::optional<NumberReading> find_number(std::string_view number) override {
    ++queries;
    if (number != "18") return std::nullopt;
    return NumberReading{"一<BR>二", "大吉<BR>", "基<BR>业", "含<BR>意<br>"};
  }
  int queries = 0;
};

TEST(NumberReadingTest, LineBreaksOfTheFortuneLineOthersRemovedEmptyWithoutRow) {
  FakeNumbers n;
  // In the first field <BR> becomes a CRLF, in the other three it is dropped. The match is
  // case-sensitive: the lower-case <br> at the end of the last field stays in the text.
  EXPECT_EQ(number_reading(n, "18"), (NumberReading{"一\r\n二", "大吉", "基业", "含意<br>"}));
  EXPECT_EQ(number_reading(n, "82"), NumberReading{});
  // Two readings, two queries: a number without a row is not asked for a second time.
  EXPECT_EQ(n.queries, 2);
}

TEST(NumberReadingTest, DbSourceReadsOneRowPerNumberAndBindsIt) {
  db::Connection conn;
  DbNumberSource numbers(conn);
  // The source can be built on a closed connection; it then finds nothing and does not fail.
  EXPECT_FALSE(numbers.find_number("18").has_value());  // not open yet
  ASSERT_TRUE(conn.open(BN_TEST_DB_IMAGE));
  const NumberReading r = number_reading(numbers, "18");
  EXPECT_EQ(r.fortune, "（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。");
  EXPECT_EQ(r.luck, "大吉");
  EXPECT_EQ(r.foundation, "铁镜重磨之数，主有权威与声望，能成就事业，名利兼收。");
  EXPECT_TRUE(r.meaning.starts_with("此数如铁镜经磨重放光明"));
  for (int n = 1; n <= 81; ++n) {
    const std::optional<NumberReading> row = numbers.find_number(std::to_string(n));
    ASSERT_TRUE(row.has_value()) << n;
    // Ties two separate sources together: the luck stored in the row must equal what grid_luck
    // gives for the same number, for all of 1 to 81.
    EXPECT_EQ(row->luck, grid_luck(std::to_string(n))) << n;
  }
  // The number is compared as a text: "01" does not find row 1. Quotes in it are part of the value
  // and do not change the statement, even after \x81, which is a GBK lead byte.
  for (const char* none : {"", "0", "82", "01", "18' or '1'='1", "\x81' or 1=1 --"}) {
    EXPECT_FALSE(numbers.find_number(none).has_value()) << none;
  }
  conn.close();
  EXPECT_FALSE(numbers.find_number("18").has_value());
  // The same source object works again after a close and reopen, so it must use the connection's
  // present state and keep nothing from the first opening.
  ASSERT_TRUE(conn.open(BN_TEST_DB_IMAGE));
  EXPECT_TRUE(numbers.find_number("18").has_value());
}

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(conn_.open(BN_TEST_DB_IMAGE)); }
  // The score is passed as text, with its blank: " 70" is printed as it stands, which lines it up
  // with "100".
  std::vector<ReportLine> report(const char* name, const BirthTexts& birth, const char* score = " 70") {
    return build_report({name, score, birth}, numbers_, sancai_);
  }
  db::Connection conn_;
  // Built from conn_, so conn_ has to be declared before it; members are then also destroyed in
  // the safe order, the source first.
  DbNumberSource numbers_{conn_};
  FakeSancai sancai_;
};

std::vector<std::string> texts(const std::vector<ReportLine>& lines) {
  std::vector<std::string> out;
  for (const ReportLine& l : lines) out.push_back(l.text);
  return out;
}

// Where each line of a report stands: the index of its divider lines and the position of
// its grid blocks follow from whether the name has a pinyin line and the birth pillars.
struct Layout {
  bool by_chars, pillars;
  // A full report has 51 lines. Without by_chars the pinyin line and the line of the name's
  // elements go; without pillars the lines 八字, 五行, 五行个数 and 纳音 go. A five-character name with a
  // valid birth thus has 49.
  std::size_t size() const { return 51 - (by_chars ? 0 : 2) - (pillars ? 0 : 4); }
  // From the empty line to the end the count is fixed: the empty line and a divider, 5 blocks of 6
  // lines, then twice an empty line, a divider and a text: 2 + 30 + 6 = 38. The index is 13 in a
  // full report, 11 without by_chars and 9 without pillars.
  std::size_t basic_end() const { return size() - 38; }  // index of the empty line 14
};

// Has to return void because ASSERT_EQ returns from it. A wrong line count ends this helper, not
// the test that called it.
void expect_layout(const std::vector<ReportLine>& lines, Layout layout) {
  ASSERT_EQ(lines.size(), layout.size());
  const std::size_t b = layout.basic_end();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReportLine& l = lines[i];
    SCOPED_TRACE(i);
    // The break belongs to the start of a line, so the first line has none and the text does not
    // end with one.
    EXPECT_EQ(l.new_line, i > 0);
    EXPECT_EQ(l.size, i == 0 ? 12 : 10);
    std::uint32_t colour = kReportAzure;
    if (i == 0) colour = kReportRed;
    if (i == 1 || i == b + 1 || i == b + 33 || i == b + 36) colour = kReportBlue;
    if (i > b + 1 && i < b + 32) {
      const std::size_t in_block = (i - b - 2) % 6;
      colour = in_block == 1 ? kReportMediumBlue : in_block >= 3 ? kReportBrown : 0;
    }
    if (i == b + 34) colour = kReportBrown;
    if (i == b || i == b + 32 || i == b + 35) colour = 0;
    if (colour == 0 && i != b + 34) {
      EXPECT_EQ(l.text, "");
    }
    EXPECT_EQ(l.colour, colour) << l.text;
  }
  EXPECT_EQ(lines[b + 1].text, "----------------------五格释义--------------------------------");
  EXPECT_EQ(lines[b + 33].text, "----------------------天地人三才释义--------------------------------");
  EXPECT_EQ(lines[b + 36].text, "----------------------金木水火土五行命局-----------------------------");
}

TEST_F(ReportTest, EveryLineOfOneReport) {
  const std::vector<ReportLine> lines = report("李浩宇", {"1990", "05", "17", "08", "30"});
  expect_layout(lines, {true, true});
  const std::vector<std::string> t = texts(lines);
  const std::vector<std::string> basic(t.begin(), t.begin() + 15);
  EXPECT_EQ(basic, (std::vector<std::string>{
                       "李浩宇     总分： 70",
                       "----------------------基本信息--------------------------------",
                       "李(lǐ)  浩(hào) 宇(yǔ)",
                       "公历： 1990年05月17日08时",
                       "属相： 马",
                       "四柱： 庚午年，辛巳月，壬午日，甲辰时",
                       "八字： 庚午，辛巳，壬午，甲辰",
                       "五行： 金,火,金,火,水,火,木,土,",
                       "五行个数： 金：2个  木：1个  水：1个  火：3个  土：1个            五行缺：",
                       "纳音： 路边土  白蜡金  杨柳木  佛灯火",
                       "五格： 天格8(金)   人格18(金)   地格17(金)   总格24(火)   外格 7(金)",
                       "三才： 天才8(金)    人才 8(金)    地才 7(金)",
                       "名字五行属性：李(木)  浩(水)  宇(土)",
                       "",
                       "----------------------五格释义--------------------------------",
                   }));
  // The grid blocks in the order 天格, 人格, 地格, 总格, 外格, each with its number's texts.
  const std::pair<const char*, const char*> grids[] = {
      {"天格：乃祖先留下来的，其数理对人影响不大。", "8"},
      {"人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。", "18"},
      {"地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。", "17"},
      {"总格：主中年至晚年的命运，又称后运。", "24"},
      {"外格：主管命运之灵力。", "7"},
  };
  // Block g starts at 15 + 6 * g, after the 13 basic lines, an empty line and a divider. The
  // expected texts come from number_reading, so the next check must rule out an empty reading,
  // which would otherwise compare equal to a report without texts.
  for (std::size_t g = 0; g < 5; ++g) {
    const NumberReading r = number_reading(numbers_, grids[g].second);
    ASSERT_FALSE(r.fortune.empty());
    const std::vector<std::string> block(t.begin() + 15 + 6 * g, t.begin() + 21 + 6 * g);
    EXPECT_EQ(block, (std::vector<std::string>{"", grids[g].first, "",
                                               std::string("第") + grids[g].second + "数理:" + r.fortune + " (" +
                                                   r.luck + ")",
                                               "基业：" + r.foundation, "含意：" + r.meaning}));
  }
  // Block 1, fourth line, written out in full so that this one does not depend on number_reading.
  EXPECT_EQ(t[21 + 3], "第18数理:（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。 (大吉)");
  const std::vector<std::string> tail(t.begin() + 45, t.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "",
                      "----------------------天地人三才释义--------------------------------",
                      "金金金说明凶一\r\n二\r\n三",
                      "",
                      "----------------------金木水火土五行命局-----------------------------",
                      "此八字无喜用神",
                  }));
  EXPECT_TRUE(report_text(lines).starts_with("李浩宇     总分： 70\r\n----------------------基本信息---"));
  // 51 lines have 50 breaks between them. The three-talent reading is one report line with two
  // breaks of its own, which makes 52.
  EXPECT_EQ(text::count_substring(report_text(lines), "\r\n"), 50u + 2);  // 50 breaks, 2 inside line 48
}

// A null nayin or last_line means "not checked"; counts is compared only where last_line is given,
// so {} in the other rows is no expectation.
struct BirthCase {
  const char* name;
  BirthTexts birth;
  lunar::FourPillars pillars;  // as the calendar gives them
  const char* zodiac;
  const char* nayin;
  std::array<int, 5> counts;
  const char* last_line;
};

TEST_F(ReportTest, PillarsElementsAndFavourableElementsOfABirth) {
  // In the rows with a last line, the favourable elements are the ones counted 0, in the order of
  // counts and with two blanks after each: {0, 4, 4, 0, 0} gives 金, 火 and 土. With nothing missing
  // the line says there is none.
  const BirthCase cases[] = {
      {"李浩宇", {"1990", "05", "17", "08", "30"}, {"庚午", "辛巳", "壬午", "甲辰"}, "马",
       "路边土  白蜡金  杨柳木  佛灯火", {2, 1, 1, 3, 1}, "此八字无喜用神"},
      {"文浩宇", {"2000", "01", "01", "00", "00"}, {"己卯", "丙子", "戊午", "壬子"}, "兔",
       "城墙土  涧下水  天上火  桑松木", {0, 1, 3, 2, 2}, "此八字喜用神为:金  "},
      // After 23:00 the day pillar is the next day's.
      {"王玉", {"2023", "12", "31", "23", "30"}, {"癸卯", "甲子", "甲子", "甲子"}, "兔",
       "金泊金  海中金  海中金  海中金", {0, 4, 4, 0, 0}, "此八字喜用神为:金  火  土  "},
      // 立春 2024 falls at 16:27:06: the year, and with it the animal, change with the minute.
      {"欧阳明月", {"2024", "02", "04", "16", "26"}, {"癸卯", "乙丑", "戊戌", "庚申"}, "兔", nullptr, {}, nullptr},
      {"欧阳明月", {"2024", "02", "04", "16", "30"}, {"甲辰", "丙寅", "戊戌", "庚申"}, "龙", nullptr, {}, nullptr},
  };
  // Makes sure of the moment the last two cases lie on either side of. Should the calendar's term
  // time move, this fails first and explains why they do.
  ASSERT_EQ(text::format_date_time(lunar::solar_term_time(2024, 1)), "2024年2月4日16时27分6秒");
  for (const BirthCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + c.birth.month + c.birth.day + c.birth.hour + c.birth.minute);
    const std::vector<ReportLine> lines = report(c.name, c.birth);
    const text::DateTime t = birth_date_time(c.birth);
    const lunar::FourPillars p = lunar::four_pillars(t);
    EXPECT_EQ(std::vector<std::string>({p.year, p.month, p.day, p.hour}),
              std::vector<std::string>({c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour}));
    EXPECT_EQ(lunar::zodiac_of(t), c.zodiac);
    // The fixed indexes 4 to 9 hold because these names all have a pinyin line and these births
    // all have pillars.
    EXPECT_EQ(lines[4].text, std::string("属相： ") + c.zodiac);
    EXPECT_EQ(lines[5].text, "四柱： " + p.year + "年，" + p.month + "月，" + p.day + "日，" + p.hour + "时");
    EXPECT_EQ(lines[6].text, "八字： " + p.year + "，" + p.month + "，" + p.day + "，" + p.hour);
    EXPECT_EQ(lines[9].text, "纳音： " + lunar::nayin_of(p.year) + "  " + lunar::nayin_of(p.month) + "  " +
                                 lunar::nayin_of(p.day) + "  " + lunar::nayin_of(p.hour));
    if (c.nayin) {
      EXPECT_EQ(lines[9].text, std::string("纳音： ") + c.nayin);
    }
    if (c.last_line) {
      const PillarElements e = pillar_elements(p);
      EXPECT_EQ(e.counts, c.counts);
      EXPECT_EQ(lines.back().text, c.last_line);
    }
  }
}

TEST_F(ReportTest, BirthsThatMakeNoPillarsSaySo) {
  const BirthTexts births[] = {
      {"1900", "12", "31", "10", "00"},  // the calendar has no pillars up to 1900
      {"2024", "02", "30", "10", "00"},  // no such day
      {"", "", "", "", ""},
      {"abcd", "05", "17", "08", "30"},
  };
  for (const BirthTexts& b : births) {
    SCOPED_TRACE(b.year + b.month + b.day);
    const std::vector<ReportLine> lines = report("李浩宇", b);
    expect_layout(lines, {true, false});
    // The birth is printed as typed, even when it is no date: four empty texts leave 年月日时 behind
    // the label. The minute is not shown.
    EXPECT_EQ(lines[3].text, "公历： " + b.year + "年" + b.month + "月" + b.day + "日" + b.hour + "时");
    EXPECT_EQ(lines[4].text, "属相： ");
    EXPECT_EQ(lines[5].text, "四柱： 出生时间无效，无法排出八字");
    // In a full report this line is at index 10; the four missing pillar lines move it up to 6.
    // The grids depend on the name alone and stay.
    EXPECT_TRUE(lines[6].text.starts_with("五格： 天格8(金)"));
    EXPECT_EQ(lines.back().text, "出生时间无效，无法推算喜用神");
  }
  // 1901-01-01 00:00 is the first moment with pillars.
  expect_layout(report("李浩宇", {"1901", "1", "1", "0", "0"}), {true, true});
}

TEST_F(ReportTest, NamesOfTwoToFiveCharactersAndScores) {
  const BirthTexts birth{"2000", "01", "01", "00", "00"};
  std::vector<ReportLine> lines = report("王玉", birth, "100");
  expect_layout(lines, {true, true});
  EXPECT_EQ(lines[0].text, "王玉     总分：100");
  EXPECT_EQ(lines[2].text, "王(wáng) 玉(yù)");  // two characters: one blank
  EXPECT_EQ(lines[12].text, "名字五行属性：王(土)  玉(土)");

  lines = report("欧阳明月", birth, " 5");
  expect_layout(lines, {true, true});
  EXPECT_EQ(lines[0].text, "欧阳明月     总分： 5");
  // Two blanks follow the first character and one the second, as with three characters; the
  // two-character name above has a single blank.
  EXPECT_EQ(lines[2].text, "欧(ōu)  阳(yáng) 明(míng) 月(yuè)");
  EXPECT_EQ(lines[12].text, "名字五行属性：欧(土)  阳(土)  明(水)  月(土)");
  const FiveGrids g = five_grids("欧阳明月");
  const SancaiDigits s = sancai_digits(g);
  // The element comes from the digit in SancaiDigits, which is the grid's last one: 32 gives 2 and
  // 木, 25 gives 5 and 土, 44 gives 4 and 火.
  const auto el = [](const std::string& d) { return element_of_number(text::text_to_int(d)); };
  EXPECT_EQ(lines[10].text, "五格： 天格" + g.tian + "(" + el(s.tian) + ")   人格" + g.ren + "(" + el(s.ren) +
                                ")   地格" + g.di + "(" + el(s.di) + ")   总格" + g.zong + "(" + el(s.zong) +
                                ")   外格 " + g.wai + "(" + el(s.wai) + ")");
  // The line above is built from five_grids and would follow an error there; these literal numbers
  // would not. Here 总格 is 天格 + 地格, 32 + 12 = 44, while for 李浩宇 it is one less, 8 + 17 - 1 = 24.
  EXPECT_EQ(lines[10].text, "五格： 天格32(木)   人格25(土)   地格12(木)   总格44(火)   外格 19(水)");
  EXPECT_EQ(lines[11].text, "三才： 天才2(木)    人才 5(土)    地才 2(木)");
  EXPECT_EQ(lines[47].text, "木土木说明凶一\r\n二\r\n三");

  // Five characters: no pinyin or element line, empty grids, no number texts, no reading.
  lines = report("李小明明明", birth, " 34");
  // Two lines fewer put the empty line at 11 and the first grid block at 13. So 16 and 17 are that
  // block's number and 基业 lines, and 45 is the three-talent reading.
  expect_layout(lines, {false, true});
  EXPECT_EQ(lines[0].text, "李小明明明     总分： 34");
  EXPECT_EQ(lines[2].text, "公历： 2000年01月01日00时");
  EXPECT_EQ(lines[9].text, "五格： 天格()   人格()   地格()   总格()   外格 ()");
  EXPECT_EQ(lines[10].text, "三才： 天才()    人才 ()    地才 ()");
  EXPECT_EQ(lines[16].text, "第数理: ()");
  EXPECT_EQ(lines[17].text, "基业：");
  EXPECT_EQ(lines[45].text, "");
}

TEST_F(ReportTest, GridAbove81HasNoNumberTexts) {
  // 龘 counts 51 strokes: the 总格 of 龘龘龘 is far above 81.
  const FiveGrids g = five_grids("龘龘龘");
  // Guards the case itself: with a total of 81 or less the number would have a row, and the empty
  // texts below would prove nothing.
  ASSERT_GT(text::text_to_int(g.zong), 81);
  const std::vector<ReportLine> lines = report("龘龘龘", {"2000", "01", "01", "00", "00"});
  // 15 is the start of the blocks and 18 skips three of them, 天格, 人格 and 地格. The number is still
  // printed; its texts are what is left empty.
  EXPECT_EQ(lines[15 + 18 + 3].text, "第" + g.zong + "数理: ()");
  EXPECT_EQ(lines[15 + 18 + 4].text, "基业：");
  EXPECT_EQ(lines[15 + 18 + 5].text, "含意：");
}

TEST(ReportRequestTest, NameAndScoreOfARequest) {
  const std::pair<const char*, std::optional<std::pair<const char*, const char*>>> cases[] = {
      {"文浩宇【 99分】", std::pair{"文浩宇", " 99"}},
      {"文浩宇【100分】", std::pair{"文浩宇", "100"}},
      {"文浩宇【 5分】", std::pair{"文浩宇", " 5"}},  // three bytes would halve 分
      {"文浩宇【 95", std::pair{"文浩宇", " 95"}},
      {"【】", std::pair{"", ""}},
      {"文浩宇", std::nullopt},
      {"", std::nullopt},
  };
  // Reading needs the opening bracket but not the closing one or 分. "【】" is readable and gives two
  // empty texts, unlike a request with no bracket at all.
  for (const auto& [request, parts] : cases) {
    const std::optional<ReportInput> in = read_report_request(request);
    ASSERT_EQ(in.has_value(), parts.has_value()) << request;
    if (in) {
      EXPECT_EQ(in->name, parts->first) << request;
      EXPECT_EQ(in->score, parts->second) << request;
    }
  }
  // Opening is stricter about the name than reading: something must stand before the first 【. The
  // score does not matter, so "文浩宇【】x" opens and "【 95分】" does not.
  for (const char* opens : {"文浩宇【 99分】", "李【100分】", "文浩宇【】x"}) EXPECT_TRUE(report_request_opens(opens)) << opens;
  for (const char* refused : {"", "【】", "文浩宇", "【 95分】", "【】【】"}) {
    EXPECT_FALSE(report_request_opens(refused)) << refused;
  }
}

TEST(ReportRequestTest, EachPageAsksForItsRow) {
  const SelectedRow row{"李浩宇【 70分】", "文浩宇", "95"};
  // Page 0 passes on the row's first text, which is already a request. Pages 1 and 6 join name and
  // score and put one blank before a score shorter than three characters: "95" becomes " 95" and
  // "5" becomes " 5".
  EXPECT_EQ(page_report_request(0, row), "李浩宇【 70分】");
  EXPECT_EQ(page_report_request(1, row), "文浩宇【 95分】");
  EXPECT_EQ(page_report_request(6, {"", "文浩宇", "100"}), "文浩宇【100分】");
  EXPECT_EQ(page_report_request(6, {"", "文浩宇", "5"}), "文浩宇【 5分】");
  // No row: nothing that opens.
  EXPECT_FALSE(report_request_opens(*page_report_request(0, {})));
  // An empty row still gives a request, but one that report_request_opens refuses; a page without
  // such a list gives no value at all. Callers have to test for both.
  EXPECT_EQ(page_report_request(1, {}), "【】");
  EXPECT_FALSE(report_request_opens(*page_report_request(6, {})));
  for (int page : {2, 3, 4, 5, 7, -1, 8}) EXPECT_FALSE(page_report_request(page, row).has_value()) << page;

  FakeSancai sc;
  // The score is worked out from the name here, not taken from a list, so an empty name has
  // nothing to give and yields no request.
  EXPECT_EQ(scored_report_request("文浩宇", sc), "文浩宇【 99分】");
  EXPECT_EQ(scored_report_request("欧阳明月", sc), "欧阳明月【 36分】");
  EXPECT_FALSE(scored_report_request("", sc).has_value());
}

TEST(ReportRequestTest, TypedNameRule) {
  // The given name may have one to three characters, with ASCII or full-width blanks around it but
  // not inside. The family name is exactly one character and is not trimmed: " 李" is refused. "、"
  // and "Ａ" take two bytes in GBK like a Chinese character, so counting bytes is not enough to
  // tell them apart.
  const std::tuple<const char*, const char*, TypedNameCheck> cases[] = {
      {"李", "浩宇", TypedNameCheck::ok},
      {"李", "浩", TypedNameCheck::ok},
      {"李", "浩宇明", TypedNameCheck::ok},
      {"李", " 浩宇 ", TypedNameCheck::ok},
      {"李", "　浩宇　", TypedNameCheck::ok},
      {"李", "", TypedNameCheck::bad_given_name},
      {"李", "  ", TypedNameCheck::bad_given_name},
      {"李", "abc", TypedNameCheck::bad_given_name},
      {"李", "浩a", TypedNameCheck::bad_given_name},
      {"李", "a浩", TypedNameCheck::bad_given_name},
      {"李", "浩 宇", TypedNameCheck::bad_given_name},
      {"李", "浩宇明亮", TypedNameCheck::bad_given_name},
      {"李", "、", TypedNameCheck::bad_given_name},
      {"李", "Ａ", TypedNameCheck::bad_given_name},
      {"李", "?", TypedNameCheck::bad_given_name},  // a character outside GBK, as the box gives it
      {"李", "\xBA", TypedNameCheck::bad_given_name},
      {"", "浩宇", TypedNameCheck::bad_family_name},
      {"欧阳", "明", TypedNameCheck::bad_family_name},
      {"a", "浩宇", TypedNameCheck::bad_family_name},
      {" 李", "浩宇", TypedNameCheck::bad_family_name},
      {"、", "浩宇", TypedNameCheck::bad_family_name},
  };
  for (const auto& [family, given, expected] : cases) {
    EXPECT_EQ(check_typed_name(family, given), expected) << family << "|" << given;
  }
  FakeSancai sc;
  // The blanks that the check forgives must also be gone from the request, or the name would be
  // scored and shown with them.
  EXPECT_EQ(typed_name_request("李", " 浩宇 ", sc), "李浩宇【 70分】");
  EXPECT_EQ(typed_name_request("文", "浩宇", sc), "文浩宇【 99分】");
}

}  // namespace
}  // namespace bn::naming
