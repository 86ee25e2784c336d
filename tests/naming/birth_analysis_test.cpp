// The birth-data analysis and the zodiac naming advice. Expected pillars and lunar dates
// come from the calendar facility, boundary minutes from its solar-term times.
#include "naming/birth_analysis.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/lunar/lunar.h"
#include "platform/text/encoding.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

// Animals in branch order from 鼠, so pair k has the animal at (k - 1) % 12: pairs 1 and 13 both
// give 鼠.
constexpr std::string_view kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

TEST(ZodiacAdviceTest, SixtyRecordsOnePerPairAndAnimal) {
  const std::string_view table = zodiac_advice_table();
  ASSERT_TRUE(table.ends_with("|"));
  const std::vector<std::string> records = text::split_text(table, "|");
  // The closing "|" ends the last record and opens no 61st piece; the size is asserted because the
  // checks below index up to records[59].
  ASSERT_EQ(records.size(), 60u);
  for (int k = 1; k <= 60; ++k) {
    SCOPED_TRACE(k);
    const std::string_view animal = kAnimals[(k - 1) % 12];
    const std::string& r = records[k - 1];
    EXPECT_EQ(zodiac_advice_record(k), r);
    EXPECT_TRUE(r.starts_with(lunar::stem_branch_name(k) + "年，属相(生肖)：" + std::string(animal) + "<br>"));
    // The five records of one animal agree after the pair's name.
    EXPECT_EQ(r.substr(4), records[(k - 1) % 12].substr(4));
    // Only the records of 蛇 and 马 end in a blank; the comparison works both ways, so a blank lost
    // there or gained elsewhere fails.
    EXPECT_EQ(r.ends_with(" "), animal == "蛇" || animal == "马");
  }
  EXPECT_EQ(zodiac_advice_record(0), "");
  EXPECT_EQ(zodiac_advice_record(61), "");
  EXPECT_EQ(records[0],
            "甲子年，属相(生肖)：鼠<br>鼠年出生的人取名偏旁部首：<br>宜：宀、米、豆、鱼、艹、金、玉、人、木、月、田、钅"
            "等部首为吉<br>忌：山、刀、力、弓、土、穴、心、石、皮、氵、马、酉、才、火、车等部首");
  EXPECT_EQ(records[59],
            "癸亥年，属相(生肖)：猪<br>猪年出生的人取名偏旁部首：<br>宜：豆、米、鱼、水、金、玉、月、木、人、山、土、艹、氵"
            "等部首为吉<br>忌：纟、石、刀、力、血、弓、几、皮、父等部首");
  EXPECT_NE(records[9].find("才、乡、车、马等部首"), std::string::npos);  // 鸡 keeps its 乡
  // Every radical is a GBK character that survives the trip to Unicode and back.
  EXPECT_EQ(text::utf8_to_gbk(text::gbk_to_utf8(table)), table);
  EXPECT_EQ(text::gbk_to_utf8(table).find("\xEF\xBF\xBD"), std::string::npos);
}

// Two digits, as the program fills the boxes.
std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

BirthTexts texts_of(int y, int mo, int d, int h, int mi) {
  return {std::to_string(y), two_digits(mo), two_digits(d), two_digits(h), two_digits(mi)};
}

// The analysis the facility's answers make for a birth with pillars.
void expect_facility_analysis(const BirthTexts& b, const BirthAnalysis& a) {
  const text::DateTime t = birth_date_time(b);
  const lunar::FourPillars p = lunar::four_pillars(t);
  ASSERT_FALSE(p.year.empty());
  // lunar_date_of fills these four, and its result chooses between the date and the out-of-range
  // text. Month and day are written as plain numbers while the hour is the birth's own text, as in
  // "2023年闰2月1日 08时".
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  const std::string lunar_line =
      lunar::lunar_date_of(t, ly, lm, ld, leap)
          ? "农历日期:" + std::to_string(ly) + "年" + (leap ? "闰" : "") + std::to_string(lm) + "月" +
                std::to_string(ld) + "日 " + b.hour + "时"
          : "农历日期:超出范围（1901年2月19日至2048年12月31日）";
  const PillarElements e = pillar_elements(p);
  EXPECT_EQ(a.analysis, "\r\n公历日期:" + b.year + "年" + b.month + "月" + b.day + "日 " + b.hour + "时\r\n" +
                            lunar_line + "\r\n\r\n八字四柱:" + p.year + " " + p.month + " " + p.day + " " + p.hour +
                            "\r\n八字五行:" + e.text);
  // The year pillar's place in the cycle of sixty picks the record: 甲辰 is pair 41, and (41 - 1) %
  // 12 = 4 leads to 龙.
  EXPECT_EQ(a.advice, "\r\n" + text::replace_all(zodiac_advice_record(stem_branch_index(p.year)), "<br>", "\r\n"));
  EXPECT_TRUE(a.advice.starts_with("\r\n" + p.year + "年，属相(生肖)：" + lunar::zodiac_of(t) + "\r\n"));
  ASSERT_EQ(a.element_rows.size(), 7u);
  EXPECT_EQ(a.element_rows.front(), "--------");
  EXPECT_EQ(a.element_rows.back(), "--------");
}

struct PillarCase {
  BirthTexts birth;
  const char* pillars;  // year month day hour as the analysis writes them; nullptr: facility only
  const char* lunar;    // the lunar line's value; nullptr: facility only
};

// The minute of a solar term (still before it) and the next minute (after it).
std::pair<BirthTexts, BirthTexts> around_term(int year, int term) {
  const text::DateTimeParts p = text::date_time_parts(lunar::solar_term_time(year, term));
  // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. A birth
  // carries no seconds, so 16:27 stands for 16:27:00 and lies before a term that comes some
  // seconds into that minute; at zero seconds it would be the term itself.
  EXPECT_NE(p.second, 0) << "a term on the minute would make the minute of the term after it";
  // The minute is added to the instant, not to the minute's text, so it carries into the hour or
  // day where needed; 16:28:00 is then past a term within 16:27.
  const text::DateTimeParts next = text::date_time_parts(text::add_minutes(lunar::solar_term_time(year, term), 1));
  return {texts_of(p.year, p.month, p.day, p.hour, p.minute),
          texts_of(next.year, next.month, next.day, next.hour, next.minute)};
}

TEST(AnalyseBirthTest, PillarsAndLunarDatesFollowTheFacilityToTheMinute) {
  const auto [lichun24_before, lichun24_after] = around_term(2024, 1);
  EXPECT_EQ(lichun24_before.hour + ":" + lichun24_before.minute, "16:27");
  const auto [lichun25_before, lichun25_after] = around_term(2025, 1);
  EXPECT_EQ(lichun25_before.hour + ":" + lichun25_before.minute, "22:10");
  // Term 23 of a year falls in January, ahead of term 1 in February, so both births around it
  // still have the year pillar of 2024.
  const auto [jingzhe_before, jingzhe_after] = around_term(2024, 3);
  const auto [xiaohan_before, xiaohan_after] = around_term(2025, 23);
  // Day pillar and lunar date change at different hours: at 23:00 on 1 June 2023 the pillar moves
  // from 庚寅 to 辛卯, while the lunar date stays on the 14th.
  const PillarCase cases[] = {
      {lichun24_before, "癸卯 乙丑 戊戌 庚申", nullptr},
      {lichun24_after, "甲辰 丙寅 戊戌 庚申", nullptr},
      {lichun25_before, "甲辰 丁丑 癸卯 癸亥", nullptr},
      {lichun25_after, "乙巳 戊寅 癸卯 癸亥", nullptr},
      {jingzhe_before, nullptr, nullptr},
      {jingzhe_after, nullptr, nullptr},
      {xiaohan_before, nullptr, nullptr},
      {xiaohan_after, nullptr, nullptr},
      {texts_of(2023, 6, 1, 22, 59), "癸卯 丁巳 庚寅 丁亥", "2023年4月14日 22时"},
      {texts_of(2023, 6, 1, 23, 0), "癸卯 丁巳 辛卯 戊子", "2023年4月14日 23时"},
      {texts_of(2025, 1, 29, 12, 0), nullptr, "2025年1月1日 12时"},
      {texts_of(2023, 3, 22, 8, 0), nullptr, "2023年闰2月1日 08时"},
      {texts_of(2020, 5, 23, 8, 0), nullptr, "2020年闰4月1日 08时"},
      {texts_of(1901, 1, 1, 0, 0), nullptr, "超出范围（1901年2月19日至2048年12月31日）"},
      {texts_of(1901, 2, 18, 12, 0), nullptr, "超出范围（1901年2月19日至2048年12月31日）"},
      {texts_of(1901, 2, 19, 12, 0), nullptr, "1901年1月1日 12时"},
      {texts_of(2048, 12, 31, 12, 0), nullptr, nullptr},
      {texts_of(2049, 1, 1, 12, 0), nullptr, "超出范围（1901年2月19日至2048年12月31日）"},
      {{"2050", "6", "1", "9", "5"}, nullptr, "超出范围（1901年2月19日至2048年12月31日）"},
  };
  for (const PillarCase& c : cases) {
    const BirthTexts& b = c.birth;
    SCOPED_TRACE(b.year + "-" + b.month + "-" + b.day + " " + b.hour + ":" + b.minute);
    const BirthAnalysis a = analyse_birth(b);
    expect_facility_analysis(b, a);
    // The helper compares with answers of the same calendar facility, so a mistake there would
    // pass it; the written values catch that. The closing line break makes the match run to the
    // end of the line.
    if (c.pillars) {
      EXPECT_NE(a.analysis.find(std::string("八字四柱:") + c.pillars + "\r\n"), std::string::npos);
    }
    if (c.lunar) {
      EXPECT_NE(a.analysis.find(std::string("农历日期:") + c.lunar + "\r\n"), std::string::npos);
    }
  }
  // The month changes at 惊蛰 and 小寒 while the year stays.
  const auto month = [](const BirthTexts& b) { return lunar::four_pillars(birth_date_time(b)).month; };
  const auto year = [](const BirthTexts& b) { return lunar::four_pillars(birth_date_time(b)).year; };
  EXPECT_EQ(month(jingzhe_before) + month(jingzhe_after), "丙寅丁卯");
  EXPECT_EQ(month(xiaohan_before) + month(xiaohan_after), "丙子丁丑");
  EXPECT_EQ(year(xiaohan_before), year(xiaohan_after));
  // The advice follows the year of 立春's minute: 兔 before, 龙 after.
  EXPECT_TRUE(analyse_birth(lichun24_before).advice.starts_with("\r\n癸卯年，属相(生肖)：兔\r\n"));
  EXPECT_TRUE(analyse_birth(lichun24_after).advice.starts_with("\r\n甲辰年，属相(生肖)：龙\r\n"));
  // 29 January 2025 opens lunar year 2025 in the cases above, yet the year pillar stays 甲辰 until
  // 立春 in February.
  EXPECT_TRUE(analyse_birth(texts_of(2025, 1, 29, 12, 0)).analysis.find("八字四柱:甲辰 ") != std::string::npos);
}

TEST(AnalyseBirthTest, ElementRowsSelectionAndLabel) {
  BirthAnalysis a = analyse_birth({"2022", "02", "04", "05", "30"});
  EXPECT_TRUE(a.analysis.ends_with("八字四柱:壬寅 壬寅 戊子 乙卯\r\n八字五行:水,木,水,木,土,水,木,木,"));
  EXPECT_EQ(a.element_rows,
            (std::vector<std::string>{"--------", "【金】0", "【木】4", "【水】3", "【火】0", "【土】1", "--------"}));
  // Rows 1 and 4, 金 and 火, both count 0; the selection is the later one, while the label names
  // both in row order.
  EXPECT_EQ(a.selected, 4);
  EXPECT_EQ(a.label, "五行缺： 金 火");
  EXPECT_TRUE(a.label_visible);
  EXPECT_TRUE(a.advice.starts_with("\r\n壬寅年，属相(生肖)：虎\r\n虎年出生的人取名偏旁部首：\r\n宜："));

  a = analyse_birth({"2020", "01", "01", "15", "30"});
  // Rows 0 and 6 are the rulers. Four pillars have eight characters, so a count is one digit and
  // the row's last character is the whole count.
  for (int i = 1; i <= 5; ++i) EXPECT_NE(a.element_rows[i].back(), '0') << a.element_rows[i];
  EXPECT_EQ(a.selected, -1);
  EXPECT_EQ(a.label, "五行缺：");
  EXPECT_FALSE(a.label_visible);
}

TEST(AnalyseBirthTest, BirthsWithoutPillarsSayWhyAndNothingElse) {
  // The first is the last minute before 1901; the others have a day, month, hour or minute that
  // does not exist, empty fields, letters, or a two-digit year, which is not read as 2024.
  const BirthTexts births[] = {
      texts_of(1900, 12, 31, 23, 59), {"2024", "02", "30", "10", "00"}, {"2024", "13", "01", "10", "00"},
      {"2024", "01", "01", "24", "00"}, {"2024", "01", "01", "10", "60"}, {"", "", "", "", ""},
      {"abcd", "01", "01", "10", "00"}, {"24", "01", "01", "10", "00"},
  };
  for (const BirthTexts& b : births) {
    SCOPED_TRACE(b.year + "-" + b.month + "-" + b.day + " " + b.hour + ":" + b.minute);
    const BirthAnalysis a = analyse_birth(b);
    // The fields are echoed exactly as given, even impossible or empty ones, and no lunar line
    // follows: five empty texts give "公历日期:年月日 时".
    EXPECT_EQ(a.analysis, "\r\n公历日期:" + b.year + "年" + b.month + "月" + b.day + "日 " + b.hour +
                              "时\r\n八字四柱:无法排出（请在主窗口设置1901年1月1日以后的有效出生时间）");
    // Not even the ruler rows appear, which tells this case from a birth that lacks no element,
    // where selected is -1 too.
    EXPECT_TRUE(a.element_rows.empty());
    EXPECT_EQ(a.selected, -1);
    EXPECT_FALSE(a.label_visible);
    EXPECT_EQ(a.advice, "");
  }
}

}  // namespace
}  // namespace bn::naming
