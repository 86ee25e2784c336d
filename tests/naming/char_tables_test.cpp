#include "naming/char_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "naming/scoring.h"
#include "platform/text/gbk.h"
#include "tests/naming/fake_sancai.h"

namespace bn::naming {
namespace {

std::string gbk_char(int code) { return {char(code >> 8), char(code & 0xFF)}; }

// Runs first, so that the tables' indexes are built while several threads ask at once.
TEST(CharTablesConcurrencyTest, LookupsFromSeveralThreadsAgree) {
  const std::vector<std::string> names = {"文浩宇", "欧阳明月", "文静", "李a", "滟★", "中升干"};
  auto run = [&](std::vector<std::string>& out) {
    testing::FakeSancai sc;
    for (int round = 0; round < 50; ++round) {
      for (const std::string& n : names) {
        out.push_back(pinyin_of_text(n, true) + "|" + elements_of_text(n) + "|" + strokes_of_text(n) + "|" +
                      table_strokes_of_text(n) + "|" + score_name(n, sc));
      }
    }
  };
  std::vector<std::vector<std::string>> results(8);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back(run, std::ref(r));
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, results[0]);
}

// ---- forms of the tables

struct Entry {
  std::string ch;
  std::string rest;  // readings or count, each followed by ","
};

// Splits the stroke table into its entries: a two-byte character, digits, ",".
std::vector<Entry> stroke_entries() {
  std::vector<Entry> out;
  const std::string_view t = char_stroke_table();
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t comma = t.find(',', i + 2);
    out.push_back({std::string(t.substr(i, 2)), std::string(t.substr(i + 2, comma + 1 - (i + 2)))});
    i = comma + 1;
  }
  return out;
}

bool is_pinyin_letter(std::string_view ch) {
  if (ch.size() == 1) return (ch[0] >= 'a' && ch[0] <= 'z') || ch[0] == ' ';
  const int code = (static_cast<unsigned char>(ch[0]) << 8) | static_cast<unsigned char>(ch[1]);
  return code >= 0xA8A1 && code <= 0xA8C0;  // GBK pinyin letters: ā á ǎ à ... ü ê ḿ ń ň ǹ ɡ
}

TEST(CharTablesFormTest, KeyedTablesBeginAsShippedAndShareTheirCharacters) {
  EXPECT_TRUE(char_pinyin_table().starts_with("卝guàn,羋mǐ,羐líng,"));
  EXPECT_TRUE(char_stroke_table().starts_with("卝4,羋8,羐10,"));
  EXPECT_TRUE(text::contains_text(char_pinyin_table(), "中zhòng,zhōng,"));

  const std::vector<Entry> entries = stroke_entries();
  ASSERT_GT(entries.size(), 20000u);
  std::set<std::string> seen;
  std::size_t pos = 0;
  const std::string_view pinyin = char_pinyin_table();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    SCOPED_TRACE(e.ch);
    ASSERT_TRUE(text::is_lead_byte(static_cast<unsigned char>(e.ch[0])));
    ASSERT_TRUE(seen.insert(e.ch).second) << "duplicate entry";
    const int count = text::text_to_int(e.rest);
    ASSERT_TRUE(count >= 1 && count <= 64 && e.rest == std::to_string(count) + ",");
    // The pinyin table has the same characters in the same order, each followed by
    // one or more readings ended by ",".
    ASSERT_EQ(pinyin.substr(pos, 2), e.ch);
    const std::size_t end = i + 1 < entries.size() ? pinyin.find(entries[i + 1].ch, pos + 2) : pinyin.size();
    ASSERT_NE(end, std::string_view::npos);
    const std::string_view readings = pinyin.substr(pos + 2, end - pos - 2);
    ASSERT_TRUE(readings.size() >= 2 && readings.back() == ',' && readings.find(",,") == std::string_view::npos);
    for (const std::string& r : text::split_text(readings, ",")) {
      ASSERT_FALSE(r.empty());
      for (const std::string& ch : text::chars_of(r)) ASSERT_TRUE(is_pinyin_letter(ch)) << r;
    }
    pos = end;
  }
  EXPECT_EQ(pos, pinyin.size());
}

TEST(CharTablesFormTest, StrokeListsHoldTheGivenPlacements) {
  const auto lists = stroke_count_lists();
  ASSERT_EQ(lists.size(), 32u);
  std::map<int, std::string_view> by_count;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(lists[i].count, i < 30 ? int(i) + 1 : int(i) + 2);  // 1..30, 32, 33
    by_count[lists[i].count] = lists[i].text;
    std::set<std::string> in_list;
    for (const std::string& ch : text::chars_of(lists[i].text)) {
      EXPECT_EQ(ch.size(), 2u);
      EXPECT_TRUE(in_list.insert(ch).second) << "twice in list " << lists[i].count;
    }
  }
  EXPECT_EQ(by_count[1], "一乙");
  EXPECT_EQ(by_count[2], "二丁乃入了人刀刁力匕卜又");
  EXPECT_EQ(by_count[32], "吁");
  EXPECT_EQ(by_count[33], "麤");
  auto lists_holding = [&](const char* ch) {
    std::vector<int> counts;
    for (const auto& l : lists) {
      if (text::contains_text(l.text, ch)) counts.push_back(l.count);
    }
    return counts;
  };
  EXPECT_EQ(lists_holding("升"), (std::vector<int>{4, 8, 15}));
  EXPECT_EQ(lists_holding("干"), (std::vector<int>{3, 11, 13}));
}

TEST(CharTablesFormTest, ElementListsInOrderWithTheGivenDoublePlacements) {
  const auto lists = element_char_lists();
  ASSERT_EQ(lists.size(), 5u);
  const char* order[] = {"金", "木", "水", "火", "土"};
  std::map<std::string, std::vector<std::string>> placements;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lists[i].element, order[i]);
    for (const std::string& ch : text::chars_of(lists[i].text)) placements[ch].push_back(order[i]);
  }
  for (const auto& [ch, els] : placements) {
    if (els.size() > 1) {
      EXPECT_TRUE(ch == "自" || ch == "章" || ch == "文") << ch;
    }
  }
  EXPECT_EQ(placements["自"], (std::vector<std::string>{"火", "土"}));
  EXPECT_EQ(placements["章"], (std::vector<std::string>{"火", "土"}));
  EXPECT_EQ(placements["文"], (std::vector<std::string>{"水", "土"}));
}

TEST(CharTablesFormTest, CommonCharactersAreCovered) {
  // GB2312 level 1: rows 0xB0..0xD7.
  for (int lead = 0xB0; lead <= 0xD7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead == 0xD7 && trail >= 0xFA) continue;
      const std::string ch = gbk_char(lead << 8 | trail);
      ASSERT_FALSE(pinyin_of_text(ch, false).empty()) << ch;
      ASSERT_GT(stroke_count(ch), 0) << ch;
      ASSERT_GT(table_stroke_count(ch), 0) << ch;
      ASSERT_FALSE(element_of_char(ch).empty()) << ch;
    }
  }
}

// ---- the lookups answer as a search of the table texts would

std::string literal_first_reading(std::string_view ch) {
  const std::string_view t = char_pinyin_table();
  const std::size_t pos = text::find_text(t, ch);
  if (pos == 0) return "?";
  const std::size_t start = pos - 1 + ch.size();
  return std::string(t.substr(start, t.find(',', start) - start));
}

TEST(CharLookupsTest, IndexesAgreeWithSearchingTheTexts) {
  // Every seventh code, the pinyin-letter row (its letters occur inside readings) and
  // the characters with placements of their own; searching is slow, so not all codes.
  std::vector<std::string> sample = {"中", "卝", "升", "干", "吁", "麤", "文", "自", "章", "一", "二", "滟"};
  for (int code = 0x8140; code <= 0xFEFE; ++code) {
    if ((code & 0xFF) >= 0x40 && (code % 7 == 0 || code >> 8 == 0xA8)) sample.push_back(gbk_char(code));
  }
  for (const std::string& ch : sample) {
    SCOPED_TRACE(ch);
    const std::string reading = literal_first_reading(ch);
    if (reading != "?") {
      ASSERT_EQ(pinyin_of_text(ch, false), reading);
    }

    std::string element;
    for (int e : {4, 1, 3, 2, 0}) {  // 土, 木, 火, 水, 金: the last list holding it
      if (text::contains_text(element_char_lists()[e].text, ch)) element = std::string(element_char_lists()[e].element);
    }
    ASSERT_EQ(element_of_char(ch), element);

    int listed = 0;
    for (const auto& l : stroke_count_lists()) {
      if (text::contains_text(l.text, ch)) listed = l.count;
    }
    const std::string_view st = char_stroke_table();
    const std::size_t pos = text::find_text(st, ch);
    const int table = pos == 0 ? 0 : text::text_to_int(st.substr(pos + 1));
    ASSERT_EQ(table_stroke_count(ch), table);
    if (listed != 0) {
      ASSERT_EQ(stroke_count(ch), listed);
    }
  }
}

TEST(CharLookupsTest, PinyinOfText) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"中", true, "zhòng "},
      {"中", false, "zhòng"},
      {"文浩宇", true, "wén hào yǔ "},
      {"文浩宇", false, "wénhàoyǔ"},
      {"", true, ""},
      {"★", true, " "},           // in no table, and no reading from the platform
      {"a中", true, " zhòng "},   // walked by characters, never across them
      {"中\xD6", false, "zhòng"},  // a lone lead byte at the end reads nothing
  };
  for (const auto& [text, blank, expected] : cases) EXPECT_EQ(pinyin_of_text(text, blank), expected) << text;
}

TEST(CharLookupsTest, SplitChars) {
  using V = std::vector<std::string>;
  const std::pair<std::string, V> cases[] = {
      {"", V{}},
      {"  　 ", V{}},
      {"李a", V{"李", "a"}},
      {" 李", V{" ", "李"}},
      {"a\xD6", V{"a", "\xD6"}},  // a lone lead byte last is one character
      {"{|}~", V{"{", "|", "}", "~"}},  // bytes 123..126 are characters of their own
      {"文　静", V{"文", "　", "静"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(split_chars(text), expected) << text;
}

TEST(CharLookupsTest, ElementsAndStrokes) {
  EXPECT_EQ(element_of_char("文"), "水");
  EXPECT_EQ(element_of_char("自"), "火");
  EXPECT_EQ(element_of_char("章"), "火");
  EXPECT_EQ(element_of_char("★"), "");
  EXPECT_EQ(element_of_char(""), "");
  EXPECT_EQ(elements_of_text("文浩宇"), "水-水-土");
  EXPECT_EQ(elements_of_text("文★宇"), "水--土");
  EXPECT_EQ(elements_of_text(""), "");

  const std::pair<const char*, int> counts[] = {
      {"升", 15}, {"干", 13}, {"吁", 32}, {"麤", 33}, {"一", 1}, {"文", 4},  {"浩", 11}, {"宇", 6},
      {"静", 16}, {"欧", 15}, {"阳", 17}, {"明", 8},  {"月", 4}, {"五", 5},  {"十", 10},
      // radicals counted in full: 扌 氵 忄 犭 礻 王 艹 衤 月(meat) 辶 阝(right) 阝(left)
      {"振", 11}, {"河", 9},  {"性", 9},  {"狄", 8},  {"祥", 11}, {"珠", 11}, {"花", 10}, {"裕", 13},
      {"胡", 11}, {"迪", 12}, {"邦", 11}, {"陈", 16}, {"泰", 10},
      {"滟", 31},  // in no list: the dictionary count of its traditional form 灩
      {"★", 0}, {"a", 0}, {"", 0},
  };
  for (const auto& [ch, n] : counts) EXPECT_EQ(stroke_count(ch), n) << ch;

  EXPECT_EQ(table_stroke_count("卝"), 4);
  EXPECT_EQ(table_stroke_count("滟"), 13);
  EXPECT_EQ(table_stroke_count("a"), 0);
  EXPECT_EQ(table_stroke_count("★"), 0);
  EXPECT_EQ(strokes_of_text("文浩宇"), "4-11-6");
  EXPECT_EQ(table_strokes_of_text("文浩宇"), "4-10-6");
  EXPECT_EQ(strokes_of_text("文a"), "4-0");
  EXPECT_EQ(strokes_of_text(""), "");
}

TEST(CharLookupsTest, StrokeCountsOfALongerTextAreThoseOfItsFirstCharacter) {
  // stroke_count, table_stroke_count; a pair of characters is never looked up as one key.
  const std::tuple<const char*, int, int> cases[] = {
      {"升华", 15, 4},    // 升 stands in the lists 4, 8 and 15
      {"升什", 15, 4},    // "升什" stands in the list of count 4
      {"干工", 13, 3},    // "干工" stands in the list of count 3
      {"滟滟", 31, 13},   // in no list: the traditional form of the first character
      {"文浩宇", 4, 4},
      {"a升", 0, 0},      // a one-byte first character counts 0
      {"★文", 0, 0},
      {"\xD6", 0, 0},    // a lone lead byte
  };
  for (const auto& [text, count, table] : cases) {
    EXPECT_EQ(stroke_count(text), count) << text;
    EXPECT_EQ(table_stroke_count(text), table) << text;
  }
}

}  // namespace
}  // namespace bn::naming
