// The first page's generation rules: the family-name check, NameEntry both ways, the
// pools and their buckets, the pick rule, the limits, one candidate, and the state table
// of 生成/暂停/继续/停止.
#include "naming/generation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "naming/char_tables.h"
#include "naming/name_entry.h"
#include "naming/name_pools.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"
#include "tests/naming/fake_sancai.h"

namespace bn::naming {
namespace {

using testing::FakeSancai;

// Character texts are GBK bytes, two per Chinese character, so the check must look at the byte
// ranges as well as the length. "、" and "Ａ" are two bytes long yet refused, being punctuation and
// a full-width letter. "李 " is refused because nothing is trimmed before the check.
TEST(NameEntryTest, SingleHanziTakesOnlyOneChineseCharacter) {
  const std::pair<std::string, bool> cases[] = {
      {"\x81\x40", true},  // 丂, the first character of the first area
      {"\xAA\x40", true},  // 狜, the third area's start
      {"啊", true},         {"李", true},          {"", false},          {"a", false},
      {"李 ", false},       {"欧阳", false},        {"、", false},        {"Ａ", false},
      {"\xAA\xA1", false},  // the user-defined area, not a character
      {"\x81\x7F", false},  // trail 0x7F is no character
      {"\x81", false},      // a lone lead byte
      {"\xF8\xA1", false},  {"\xA1\xA1", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(is_single_hanzi(text), ok) << text;
}

TEST(NameEntryTest, WritesAndReadsEntries) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"李白", "100", "李白【100分】"}, {"文浩宇", "99", "文浩宇【 99分】"}, {"文静", "5", "文静【 5分】"}};
  // Both directions run on each row. A score under 100 gets one space in front, whether it has two
  // digits or one, and reading must drop it: "99" is written as " 99" and comes back as "99". Text
  // without the bracketed score reads as no value.
  for (const auto& [name, score, entry] : cases) {
    EXPECT_EQ(name_entry(name, score), entry);
    EXPECT_EQ(read_name_entry(entry), (NameEntryParts{name, score}));
  }
  EXPECT_FALSE(read_name_entry("文浩宇").has_value());
}

TEST(NamePoolsTest, PoolsAreVerbatimAndBucketsFollowPoolOrder) {
  EXPECT_EQ(male_name_pool().size(), 1080u);
  EXPECT_EQ(female_name_pool().size(), 862u);
  const auto male = split_chars(male_name_pool());
  // The pool's 1080 bytes are 540 two-byte characters, so 540 distinct ones means that no
  // character repeats. The girl pool works out the same way, 862 bytes to 431 characters.
  EXPECT_EQ(std::set<std::string>(male.begin(), male.end()).size(), 540u);
  const auto female = split_chars(female_name_pool());
  EXPECT_EQ(std::set<std::string>(female.begin(), female.end()).size(), 431u);
  EXPECT_EQ(male.front(), "耀");
  EXPECT_EQ(female.back(), "俪");

  // The five expected counts add up to 540, the size of the boy pool, so each character lands in
  // exactly one bucket and none is lost.
  const ElementBuckets buckets = fill_element_buckets(male_name_pool());
  // 文 stands in the 土 and 水 lists; its element is 水 (the last list searched wins).
  const std::size_t expected[5] = {123, 148, 85, 69, 115};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto chars = split_chars(buckets[i]);
    EXPECT_EQ(chars.size(), expected[i]) << kElementOrder[i];
    // The pool's first character, 耀, is also compared with this starting 0, so the order check
    // relies on find_text giving it a position above zero.
    std::size_t last = 0;
    for (const std::string& c : chars) {
      EXPECT_EQ(element_of_char(c), kElementOrder[i]) << c;
      const std::size_t at = text::find_text(male_name_pool(), c);
      EXPECT_GT(at, last) << c;  // in pool order
      last = at;
    }
  }
  // A girl fill after a boy fill holds girl characters only.
  const ElementBuckets girls = fill_element_buckets(female_name_pool());
  for (const std::string& bucket : girls)
    for (const std::string& c : split_chars(bucket)) EXPECT_TRUE(text::contains_text(female_name_pool(), c)) << c;
  // A character is placed once.
  EXPECT_EQ(fill_element_buckets("文文")[2], "文");
}

TEST(PickRuleTest, DrawsUniformlyOverEveryCharacter) {
  // The fixed seed makes the draws repeatable, so the tolerances below cannot fail at random from
  // run to run.
  text::RandomGenerator random(7);
  std::map<std::string, int> seen;
  const int draws = 200000;
  for (int i = 0; i < draws; ++i) ++seen[pick_char(male_name_pool(), random)];
  ASSERT_EQ(seen.size(), 540u);  // first and last included
  // About 370 draws are expected for each character, and the loop accepts counts between roughly
  // 278 and 463. That is nearly five standard deviations either way, yet narrow enough to show a
  // character drawn half or twice as often as the rest.
  const double mean = draws / 540.0;
  for (const auto& [c, n] : seen) {
    EXPECT_GT(n, mean * 0.75) << c;
    EXPECT_LT(n, mean * 1.25) << c;
  }
  EXPECT_TRUE(seen.count("耀") && seen.count("秀"));
  EXPECT_EQ(pick_char("文", random), "文");
  // An empty pool yields empty text, which is how a candidate drawn from an empty bucket can be
  // recognised and dropped.
  EXPECT_EQ(pick_char("", random), "");
  // Walked by GBK characters: a one-byte character is one character.
  std::set<std::string> mixed;
  for (int i = 0; i < 200; ++i) mixed.insert(pick_char("a文b", random));
  EXPECT_EQ(mixed, (std::set<std::string>{"a", "文", "b"}));
}

TEST(LimitsTest, FixedCharacterAndMinimum) {
  // Positions count characters from one with the family name as the first, so "2" replaces the
  // third and fourth bytes of 李文浩.
  EXPECT_EQ(place_fixed_char("李文浩", "2", "玉"), "李玉浩");
  EXPECT_EQ(place_fixed_char("李文浩", "3", "玉"), "李文玉");
  for (const char* bad : {"", "a", "玉玉", "、", "Ａ", "\x81"}) EXPECT_FALSE(place_fixed_char("李文浩", "2", bad)) << bad;
  // A two-character name has no third place to replace, so the result is empty and the name is not
  // lengthened.
  EXPECT_FALSE(place_fixed_char("李文", "3", "玉"));

  // The comparison is strict, and the minimum arrives as typed text. Empty or non-numeric text
  // acts as a minimum that 5 still passes, and a leading space is tolerated. 100 against
  // 99.99999999 is not above, so a gap that small counts as equal.
  const std::tuple<const char*, const char*, bool> minimum[] = {
      {"90", "90", false}, {"91", "90", true},  {"100", "99.99999999", false},
      {"5", "", true},     {"5", "abc", true},  {"100", "100", false}, {"99", " 98", true}};
  for (const auto& [score, min, above] : minimum) EXPECT_EQ(above_minimum(score, min), above) << score << " " << min;
}

TEST(MakeCandidateTest, BuildsScoresAndDropsAsTheControlsSay) {
  FakeSancai sc;
  const ElementBuckets male = fill_element_buckets(male_name_pool());
  LimitControls controls;
  controls.surname = "李";
  GenerationDraws draws(1);
  std::set<std::string> three;
  for (int i = 0; i < 200; ++i) {
    const auto c = make_candidate({Sex::male, 3}, controls, male, draws, sc);
    ASSERT_TRUE(c);
    // Three GBK characters take six bytes. The substr offsets in this test are bytes too: 0 is the
    // family name, 2 the second character and 4 the third.
    EXPECT_EQ(c->name.size(), 6u);
    EXPECT_EQ(c->name.substr(0, 2), "李");
    EXPECT_EQ(c->score, score_name(c->name, sc));
    EXPECT_EQ(c->entry, name_entry(c->name, c->score));
    three.insert(c->name);
  }
  // Two characters drawn from 540 give up to 291600 pairs, so repeats among 200 names should be
  // rare. The bound leaves ample room and still catches a generator that keeps returning the same
  // few names.
  EXPECT_GT(three.size(), 150u);
  // The buckets passed here are the boy ones, yet the second character is expected from the girl
  // pool: without element limits the sex selects the pool and the buckets play no part.
  const auto two = make_candidate({Sex::female, 2}, controls, male, draws, sc);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->name.size(), 4u);
  EXPECT_TRUE(text::contains_text(female_name_pool(), two->name.substr(2)));

  // Element limits: 金 second, 水 third; fixed 玉 at 2 and 3; the minimum.
  LimitControls limited = controls;
  // The row flags follow the bucket order 金, 木, 水, 火, 土, so the first flag selects 金 and the third
  // selects 水.
  limited.second_limit = limited.third_limit = true;
  limited.second_row = {true, false, false, false, false};
  limited.third_row = {false, false, true, false, false};
  for (int i = 0; i < 50; ++i) {
    const auto c = make_candidate({Sex::male, 3}, limited, male, draws, sc);
    ASSERT_TRUE(c);
    EXPECT_EQ(element_of_char(c->name.substr(2, 2)), "金") << c->name;
    EXPECT_EQ(element_of_char(c->name.substr(4, 2)), "水") << c->name;
  }
  for (const char* position : {"2", "3"}) {
    // The fixed text is not set here, so the check for 玉 depends on the default in LimitControls.
    // Changing that default means changing this test.
    LimitControls fixed = controls;
    fixed.fixed_char = true;
    fixed.fixed_position = position;
    const auto c = make_candidate({Sex::male, 3}, fixed, male, draws, sc);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name.substr(position[0] == '2' ? 2 : 4, 2), "玉");
    fixed.fixed_text = "玉a";  // edited mid-run: nothing listed
    EXPECT_FALSE(make_candidate({Sex::male, 3}, fixed, male, draws, sc));
    // The fixed character does not apply to two-character names.
    EXPECT_TRUE(make_candidate({Sex::male, 2}, fixed, male, draws, sc));
  }
  // The minimum text stays at its default, which has to keep out scores of 90 and below. An empty
  // result is a normal outcome here, so the loop skips it.
  LimitControls minimum = controls;
  minimum.minimum_on = true;
  for (int i = 0; i < 200; ++i)
    if (auto c = make_candidate({Sex::female, 3}, minimum, male, draws, sc)) {
      EXPECT_GT(std::stoi(c->score), 90);
    }
  minimum.minimum_text = "100";
  // Because the comparison is strict, even a name scoring 100 is not above a minimum of 100, and
  // nothing can be listed.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(make_candidate({Sex::female, 3}, minimum, male, draws, sc));

  // An empty bucket (never filled, or no character of that element) lists nothing.
  EXPECT_FALSE(make_candidate({Sex::male, 3}, limited, ElementBuckets{}, draws, sc));

  // The same seed gives the same names.
  GenerationDraws a(42), b(42);
  // Each side has its own generator with the same seed, so both advance in step and the order in
  // which the two arguments are evaluated does not matter.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(make_candidate({Sex::male, 3}, controls, male, a, sc), make_candidate({Sex::male, 3}, controls, male, b, sc));
}

// The last chosen bucket is remembered in the GenerationDraws object, so the three calls must
// share one object and keep their order. With no flag set the first call has nothing to fall back
// on and returns empty text, while the third returns the 土 chosen by the second.
TEST(ElementPoolTest, NoFlagKeepsThePreviousBucket) {
  ElementBuckets buckets{"金", "木", "水", "火", "土"};
  GenerationDraws draws(1);
  EXPECT_EQ(element_pool({}, buckets, draws), "");
  EXPECT_EQ(element_pool({false, true, false, false, true}, buckets, draws), "土");  // the last selected
  EXPECT_EQ(element_pool({}, buckets, draws), "土");
}

// --- The state table --------------------------------------------------------------------

constexpr Generator kBoy3{Sex::male, 3}, kGirl3{Sex::female, 3}, kBoy2{Sex::male, 2};

// One row of a state table: an event and all that must hold after it. The input is read for clicks
// only. A row that leaves out the last two fields expects the list to be kept and the click not to
// be refused.
struct Step {
  const char* event;  // "click", "stop", "page"
  ClickInput in;
  GenerationState state;                // afterwards
  std::optional<Generator> run;         // the timer running afterwards
  const char* caption;
  bool clear = false;
  Refusal refused = Refusal::none;
};

// One control lives through the whole table, so each row starts from the state the row before it
// left, and inserting or moving a row changes the meaning of those after it.
void play(const std::vector<Step>& steps) {
  GenerationControl control;
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(++n) + " " + s.event);
    std::optional<Generator> run;
    const char* caption = nullptr;
    bool clear = false;
    Refusal refused = Refusal::none;
    if (std::string(s.event) == "click") {
      const ClickEffects e = control.click(s.in);
      run = e.run;
      caption = e.caption;
      clear = e.clear_list;
      refused = e.refused;
      // Saving the family name and refilling the buckets go together with a running timer, on a
      // fresh start and on continuing alike. A pause or a refusal must not ask for both.
      EXPECT_EQ(e.save_surname && e.refill_buckets, e.run.has_value());
    } else {
      // Events other than "click" and "stop" are played as leaving the page. Neither call reports
      // a timer, so such rows must expect none.
      caption = (std::string(s.event) == "stop" ? control.stop() : control.page_left()).caption;
    }
    EXPECT_EQ(control.state(), s.state);
    EXPECT_EQ(run, s.run);
    EXPECT_STREQ(caption, s.caption);
    EXPECT_EQ(clear, s.clear);
    EXPECT_EQ(refused, s.refused);
  }
}

// The fields not named keep their defaults, and those must pass the checks, since a plain click
// with these inputs is expected to start a run.
const ClickInput boy3{.sex = Sex::male, .length = 3};
const ClickInput girl3{.sex = Sex::female, .length = 3};
const ClickInput boy2{.sex = Sex::male, .length = 2};
ClickInput with(ClickInput in, bool surname_ok, bool database_open, bool fixed_ticked, bool fixed_ok) {
  in.surname_ok = surname_ok;
  in.database_open = database_open;
  in.fixed_char_ticked = fixed_ticked;
  in.fixed_char_ok = fixed_ok;
  return in;
}

TEST(GenerationControlTest, StartPauseContinueStop) {
  using enum GenerationState;
  // Only a start from idle clears the list; continuing after a pause keeps the names already
  // there. Stopping when already idle is allowed and changes nothing.
  play({
      {"click", boy3, running, kBoy3, "暂停", true},
      {"click", boy3, paused, std::nullopt, "继续"},
      {"click", boy3, running, kBoy3, "暂停"},
      {"stop", {}, idle, std::nullopt, "生成"},
      {"click", boy2, running, kBoy2, "暂停", true},
      {"page", {}, idle, std::nullopt, "生成"},
      {"stop", {}, idle, std::nullopt, "生成"},
  });
}

TEST(GenerationControlTest, TheTrackedGeneratorWhateverTheSelectionShows) {
  using enum GenerationState;
  // Sex and length are read from the click only when idle. Until a stop, the control keeps the
  // generator it started, so the girl selection takes effect only in the last row.
  play({
      {"click", boy3, running, kBoy3, "暂停", true},
      {"click", girl3, paused, std::nullopt, "继续"},   // the boy generator pauses
      {"click", girl3, running, kBoy3, "暂停"},          // and it is the one that resumes
      {"click", boy2, paused, std::nullopt, "继续"},
      {"stop", {}, idle, std::nullopt, "生成"},
      {"click", girl3, running, kGirl3, "暂停", true},
  });
}

TEST(GenerationControlTest, RefusalsChangeNothing) {
  using enum GenerationState;
  // A refused click still returns the caption of the current state, 生成 when idle and 继续 when
  // paused. On continuing, the length that decides whether the fixed character matters is the
  // paused run's: the click shows two characters, but the paused run has three, so it is refused.
  play({
      {"click", with(boy3, false, true, false, true), idle, std::nullopt, "生成", false, Refusal::surname},
      {"click", with(boy3, true, false, false, true), idle, std::nullopt, "生成", false, Refusal::database},
      {"click", with(boy3, true, true, true, false), idle, std::nullopt, "生成", false, Refusal::fixed_char},
      // The fixed character only matters for three characters.
      {"click", with(boy2, true, true, true, false), running, kBoy2, "暂停", true},
      // 暂停 checks nothing: a bad family name still pauses.
      {"click", with(boy2, false, true, false, true), paused, std::nullopt, "继续"},
      {"click", with(boy2, false, true, false, true), paused, std::nullopt, "继续", false, Refusal::surname},
      {"click", with(boy2, true, true, false, true), running, kBoy2, "暂停"},
      {"stop", {}, idle, std::nullopt, "生成"},
      {"click", boy3, running, kBoy3, "暂停", true},
      {"click", boy3, paused, std::nullopt, "继续"},
      // Continuing a three-character run checks the fixed character again.
      {"click", with(boy2, true, true, true, false), paused, std::nullopt, "继续", false, Refusal::fixed_char},
      // No sex selected: nothing starts.
      {"stop", {}, idle, std::nullopt, "生成"},
      {"click", ClickInput{}, idle, std::nullopt, "生成"},
  });
}

// The sex gives 0 or 2 and a length of three adds 1, so a three-character girl name is 2 + 1 = 3.
TEST(GenerationControlTest, GeneratorIndexFollowsTheTimers) {
  EXPECT_EQ(generator_index({Sex::male, 2}), 0);
  EXPECT_EQ(generator_index({Sex::male, 3}), 1);
  EXPECT_EQ(generator_index({Sex::female, 2}), 2);
  EXPECT_EQ(generator_index({Sex::female, 3}), 3);
}

}  // namespace
}  // namespace bn::naming
