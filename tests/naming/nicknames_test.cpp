// The nickname page's rules: the pool and its uniform draw, the fortune lines against table
// N81 of the real database image, the three patterns' rows, the typed rating and the copy text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "naming/char_tables.h"
#include "naming/nicknames.h"
#include "naming/number_readings.h"
#include "naming/scoring.h"
#include "platform/db/database.h"
#include "platform/text/gbk.h"
#include "platform/text/random.h"

using namespace bn::naming;

namespace {

// A draw that always gives the 1-based place of the character in the pool.
NicknameDraw always(const std::string& c) {
  const auto chars = bn::text::chars_of(nickname_pool());
  // Takes the first place where the character stands. One that is not in the pool would give the
  // pool's size plus one, a place past the end, so callers pass pool characters only.
  const int at = static_cast<int>(std::find(chars.begin(), chars.end(), c) - chars.begin()) + 1;
  return [at](int, int) { return at; };
}

// Expected for a total of 18: the cases below pair 文, 4 strokes, with given names of 14 strokes.
const std::string kEighteen = "（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。";

}  // namespace

TEST(Nicknames, PoolIsBothNamePoolsAndEveryCharacterCanBeDrawn) {
  const auto chars = bn::text::chars_of(nickname_pool());
  EXPECT_EQ(chars.size(), 971u);
  // Two GBK bytes for each of the 971 characters, so the pool holds no separators or one-byte
  // characters.
  EXPECT_EQ(nickname_pool().size(), 1942u);
  std::map<std::string, int> seen;
  for (const auto& c : chars) ++seen[c];
  // 193 characters stand in the pool at two places. The draw picks a place, not a distinct
  // character, so these come up twice as often as a character with one place.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& p) { return p.second == 2; }), 193);

  std::vector<std::pair<int, int>> asked;
  // The first place, the first one past the 659th, and the last, which an off-by-one in the
  // 1-based lookup would miss.
  const std::pair<int, const char*> draws[] = {{1, "耀"}, {660, "清"}, {971, "俪"}};
  for (const auto& [r, c] : draws) {
    EXPECT_EQ(pick_nickname_char([&, r = r](int lo, int hi) {
                asked.emplace_back(lo, hi);
                return r;
              }),
              c)
        << r;
  }
  // The bounds handed to the draw are inclusive and span the whole pool.
  for (const auto& range : asked) EXPECT_EQ(range, std::make_pair(1, 971));

  // A seeded generator's draws cover the whole pool, the part past its 659th character too.
  bn::text::RandomGenerator random(7);
  std::set<std::string> drawn;
  for (int i = 0; i < 20000; ++i) drawn.insert(pick_nickname_char([&](int lo, int hi) { return random.between(lo, hi); }));
  // Compared with the distinct characters, not with 971, because a set keeps a repeated character
  // once. 20000 draws give each place about 20 chances.
  EXPECT_EQ(drawn.size(), seen.size());
  for (int i = 0; i < 50; ++i) {
    // The value cannot be predicted here, so only its range is checked.
    const int r = clock_draw(1, 971);
    EXPECT_TRUE(r >= 1 && r <= 971) << r;
  }
}

TEST(Nicknames, FortuneLinesAreTableN81s) {
  bn::db::Connection db;
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  DbNumberSource source(db);
  for (int n = 1; n <= 81; ++n) {
    const auto row = source.find_number(std::to_string(n));
    // Ends the test on a missing row, since the next line dereferences it.
    ASSERT_TRUE(row.has_value()) << n;
    EXPECT_EQ(number81_text(n), row->fortune) << n;
  }
  // Numbers outside 1 to 81 give an empty text.
  EXPECT_EQ(number81_text(0), "");
  EXPECT_EQ(number81_text(82), "");
  EXPECT_EQ(number81_text(-1), "");
  // Neighbouring numbers may share one text, so a fortune line does not identify its number.
  EXPECT_EQ(number81_text(68), number81_text(69));
  EXPECT_EQ(number81_text(73), number81_text(74));
  EXPECT_EQ(number81_text(1), "（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。");
  EXPECT_EQ(number81_text(18), kEighteen);
}

TEST(Nicknames, PatternRowsAddTheFamilyNamesStrokes) {
  // 鱼 is in no pool: 小 is followed by a pool character of the same 11 strokes.
  const auto pool = bn::text::chars_of(nickname_pool());
  // The result is dereferenced at once, so the pool must hold an 11-stroke character.
  const std::string eleven = *std::find_if(pool.begin(), pool.end(), [](const auto& c) { return stroke_count(c) == 11; });
  struct Case {
    NicknamePattern pattern;
    std::string c, name, formula;
    size_t rows;
  };
  // Each formula comes to 14, and 文 adds 4, so all three cases share the fortune and grade of 18.
  const Case cases[] = {{NicknamePattern::doubled, "贝", "贝贝", "7+7=14", 360},
                        {NicknamePattern::xiao, eleven, "小" + eleven, "3+11=14", 300},
                        {NicknamePattern::er, "朵", "朵儿", "6+8=14", 300}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto rows = nickname_rows(k.pattern, "文", always(k.c));
    ASSERT_EQ(rows.size(), k.rows);
    const auto chars = bn::text::chars_of(k.name);
    const NicknameRow expected{"1", k.name, pinyin_of_text(k.name, true),
                               element_of_char(chars[0]) + " " + element_of_char(chars[1]), k.formula, kEighteen,
                               "大吉"};
    EXPECT_EQ(rows.front(), expected);
    // The fixed draw repeats one name in every row, so the last row is checked for its number
    // only.
    EXPECT_EQ(rows.back()[0], std::to_string(k.rows));
  }
  const auto xiaoyu = rate_typed_nickname("小鱼", "文");
  ASSERT_TRUE(xiaoyu);
  EXPECT_EQ((*xiaoyu)[4], "3+11=14");
  EXPECT_EQ((*xiaoyu)[5], kEighteen);
  // Drawn characters: every row agrees with the lookups, the sum read as a grid number.
  for (const auto pattern : {NicknamePattern::doubled, NicknamePattern::xiao, NicknamePattern::er}) {
    for (const auto& row : nickname_rows(pattern, "麤", clock_draw)) {
      ASSERT_EQ(row.size(), 7u);
      const auto chars = bn::text::chars_of(row[1]);
      ASSERT_EQ(chars.size(), 2u);
      const int a = stroke_count(chars[0]), b = stroke_count(chars[1]);
      EXPECT_EQ(row[4], std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(a + b));
      // 麤, the family name here, has 33 strokes. The formula column leaves them out, while the
      // fortune and grade include them.
      const int n = 33 + a + b;
      EXPECT_EQ(row[5], number81_text(n));
      EXPECT_EQ(row[6], grid_luck(std::to_string(n)));
    }
  }
}

TEST(Nicknames, TypedNicknamesAreRatedByCharacters) {
  const auto one = rate_typed_nickname("贝", "文");
  ASSERT_TRUE(one);
  // A single character's formula is its bare stroke count, with no sum. The fortune is that of
  // 4+7=11.
  EXPECT_EQ(*one, (NicknameRow{"1", "贝", pinyin_of_text("贝", true), element_of_char("贝"), "7",
                               std::string(number81_text(11)), grid_luck("11")}));
  const auto three = rate_typed_nickname("文浩宇", "文");
  ASSERT_TRUE(three);
  EXPECT_EQ((*three)[3], elements_of_text("文") + " " + element_of_char("浩") + " " + element_of_char("宇"));
  EXPECT_EQ((*three)[4], "4+11+6=21");
  // The typed 文 counts as part of the nickname and the family name is still added: 21+4=25.
  EXPECT_EQ((*three)[5], number81_text(25));
  const auto over = rate_typed_nickname("麤麤麤", "文");
  ASSERT_TRUE(over);
  // 99+4=103 is past 81, so fortune and grade are empty while the formula is still written.
  EXPECT_EQ((*over)[4], "33+33+33=99");
  EXPECT_EQ((*over)[5], "");
  EXPECT_EQ((*over)[6], "");
  // Blanks around, half- and full-width, are dropped.
  const auto doubled = rate_typed_nickname(" 　贝贝 ", "文");
  ASSERT_TRUE(doubled);
  EXPECT_EQ(*doubled, nickname_rows(NicknamePattern::doubled, "文", always("贝"))[0]);

  // Anything but one to three Chinese characters keeps the three unrated columns.
  for (const char* typed : {"贝贝小鱼", "ab", "a贝", "Tom", "贝 贝", "ＡＢ"}) {
    const auto row = rate_typed_nickname(typed, "文");
    ASSERT_TRUE(row) << typed;
    // The row ends after number, text and reading, so columns 3 to 6 must not be read without
    // checking its size. A blank between characters is kept and makes the text unrated.
    EXPECT_EQ(*row, (NicknameRow{"1", typed, pinyin_of_text(typed, true)})) << typed;
  }
  // Nothing but blanks gives no row at all, unlike text that cannot be rated.
  for (const char* blank : {"", " ", "　 "}) EXPECT_FALSE(rate_typed_nickname(blank, "文")) << blank;
}

TEST(Nicknames, CopyTextJoinsNameReadingFortuneAndGradeByTwoBlanks) {
  const auto row = nickname_rows(NicknamePattern::doubled, "文", always("贝"))[0];
  // The reading ends with a blank of its own, so three blanks stand before the fortune.
  EXPECT_EQ(nickname_copy_text(row), "贝贝  " + pinyin_of_text("贝贝", true) + "  " + kEighteen + "  大吉");
  EXPECT_EQ(pinyin_of_text("贝贝", true), "bèi bèi ");
  // A three-column row is accepted: the absent fortune and grade count as empty, and their two
  // separators leave four blanks at the end.
  EXPECT_EQ(nickname_copy_text({"1", "ab", "ab"}), "ab  ab    ");
}
