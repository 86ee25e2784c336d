// The first page's generation rules, apart from any window: the element buckets, the
// pick rule, the given names, the fixed character and the minimum, one candidate from a
// record of the controls' states, and the state table of 生成/暂停/继续/停止.
//
//   GenerationControl control;
//   const ClickEffects e = control.click({.sex = Sex::male, .length = 3, .surname_ok = true, ...});
//   // carry e out: message, clear, timers (e.run), caption (e.caption)
//   GenerationDraws draws(seed);   // one per run, seeded once
//   if (auto c = make_candidate(*control.generator(), controls, buckets, draws, source)) list(c->entry);
//
// Mended against the rules as first written: the pick rule is uniform over every
// character; one generator is tracked, so 暂停, 继续 and 停止 act on it whatever the
// selection shows now and a page change stops it; the fixed character must be one
// Chinese character; a candidate shorter than asked is never listed; the family name is
// checked only by clicks that start or continue.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "naming/pillar_elements.h"
#include "naming/sancai_source.h"
#include "platform/text/random.h"

namespace bn::naming {

// The five bucket texts in the order 金, 木, 水, 火, 土 (kElementOrder).
using ElementBuckets = std::array<std::string, 5>;

// The pool's characters sorted by element, in pool order; a character is placed once
// (its first place wins) and one without an element is dropped.
ElementBuckets fill_element_buckets(std::string_view pool);

// One character drawn uniformly from the text's characters (walked as GBK characters);
// "" for an empty text.
std::string pick_char(std::string_view text, text::RandomGenerator& random);
// The same rule with the number drawn by `draw` (from lo to hi inclusive).
std::string pick_char(std::string_view text, const std::function<int(int lo, int hi)>& draw);

enum class Sex { male, female };
// One of the four generators (timers): sex and name length (2 or 3 characters).
struct Generator {
  Sex sex = Sex::male;
  int length = 3;
  bool operator==(const Generator&) const = default;
};
// 0 男二字, 1 男三字, 2 女二字, 3 女三字: the order of the four timers.
int generator_index(Generator g);

// What a run carries from tick to tick: its own random generator, seeded once per run,
// and the bucket text element_pool last gave.
struct GenerationDraws {
  explicit GenerationDraws(std::uint32_t seed) : random(seed) {}
  text::RandomGenerator random;
  std::string last_pool;
};

// The bucket of the last selected flag in the order 金, 木, 水, 火, 土; with none
// selected, the bucket the previous call gave (kept in draws.last_pool).
std::string element_pool(const std::array<bool, 5>& selected, const ElementBuckets& buckets,
                         GenerationDraws& draws);

// The states of the first page's controls that a tick reads.
struct LimitControls {
  std::string surname;                        // current_surname
  bool second_limit = false;                  // 选择框第二个字
  std::array<bool, 5> second_row{};           // 单选框金1 ... 单选框土1
  bool third_limit = false;                   // 选择框第三个字
  std::array<bool, 5> third_row{};            // 单选框金2 ... 单选框土2
  bool fixed_char = false;                    // 选择框自定义名字
  std::string fixed_position = "2";           // 组合框名字限定字位数
  std::string fixed_text = "玉";              // 编辑框限定字
  bool minimum_on = false;                    // 选择框自定义分数
  std::string minimum_text = "90";            // 编辑框分数
};

// The two given-name characters of a three-character name: each from its row's bucket
// when its limit is ticked, else from the sex's pool.
std::string given_name(Sex sex, const LimitControls& controls, const ElementBuckets& buckets,
                       GenerationDraws& draws);

// Puts the fixed character at given-name position "2" (the name's second character) or
// any other text: the third. Nothing when the character is not one Chinese character or
// the name has no such position.
std::optional<std::string> place_fixed_char(std::string_view name, std::string_view position,
                                            std::string_view fixed);

// Whether the score is strictly above the minimum (tolerance 1e-7); a minimum that is not
// a number counts as 0.
bool above_minimum(std::string_view score, std::string_view minimum);

struct Candidate {
  std::string name;   // the full name
  std::string score;  // decimal text
  std::string entry;  // the NameEntry the list shows
  bool operator==(const Candidate&) const = default;
};

// One tick's candidate: the full name of the generator's length (element limits and the
// fixed character for three characters), scored; nothing when it is shorter than asked,
// the fixed character is not one Chinese character, or the minimum drops it.
std::optional<Candidate> make_candidate(Generator g, const LimitControls& controls, const ElementBuckets& buckets,
                                        GenerationDraws& draws, SancaiSource& source);

// --- The state table of 按钮生成 and 按钮停止 ------------------------------------------

enum class GenerationState { idle, running, paused };  // captions 生成, 暂停, 继续
const char* caption_of(GenerationState state);

// What a click on 按钮生成 sees.
struct ClickInput {
  std::optional<Sex> sex;        // none when neither radio button is selected
  int length = 3;                // 组合框设置名字个数: 2 for "二字", 3 otherwise
  bool surname_ok = true;        // 编辑框_姓1 holds one Chinese character
  bool database_open = true;     // the scores can read table SC
  bool fixed_char_ticked = false;
  bool fixed_char_ok = true;     // 编辑框限定字 holds one Chinese character
};

enum class Refusal { none, surname, database, fixed_char };

struct ClickEffects {
  Refusal refused = Refusal::none;   // a message; nothing else changes
  bool save_surname = false;         // settings file and current_surname
  bool refill_buckets = false;       // from the pool of the generator's sex
  bool clear_list = false;
  bool new_run = false;              // a fresh random seed
  std::optional<Generator> run;      // the one timer running afterwards; none: all stopped
  const char* caption = nullptr;     // the caption afterwards
  bool operator==(const ClickEffects&) const = default;
};

struct StopEffects {
  const char* caption = nullptr;  // always 生成; every timer stopped
};

class GenerationControl {
 public:
  GenerationState state() const { return state_; }
  // The tracked generator: the one started last, while running or paused.
  std::optional<Generator> generator() const { return generator_; }

  ClickEffects click(const ClickInput& in);
  // 按钮停止.
  StopEffects stop();
  // Any page change: the same as 停止 for the timers and the caption; the poem mode's stop
  // flag is not the page change's business.
  StopEffects page_left() { return stop(); }

 private:
  GenerationState state_ = GenerationState::idle;
  std::optional<Generator> generator_;
};

}  // namespace bn::naming
