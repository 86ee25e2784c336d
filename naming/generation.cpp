/*
 * Produces scored name candidates and decides what a click on the generate button brings about.
 * make_candidate() runs one attempt: it draws characters through pick_char(), sets the fixed one,
 * then scores and filters the result. GenerationDraws carries the random generator and the last
 * bucket from one attempt to the next. GenerationControl separately keeps the run's state and
 * returns ClickEffects for its caller to carry out.
 */
#include "naming/generation.h"

#include <unordered_set>
#include <vector>

#include "naming/char_tables.h"
#include "naming/name_entry.h"
#include "naming/name_pools.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

std::string_view pool_of(Sex sex) { return sex == Sex::male ? male_name_pool() : female_name_pool(); }

}  // namespace

ElementBuckets fill_element_buckets(std::string_view pool) {
  ElementBuckets buckets;
  std::unordered_set<std::string> placed;  // this call's own set
  for (const std::string& c : split_chars(pool)) {
    const std::string element = element_of_char(c);
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
      if (element != kElementOrder[i]) continue;
      // insert() reports false for a repeat, which would otherwise raise that character's chance
      // in pick_char().
      if (placed.insert(c).second) buckets[i] += c;
      break;
    }
  }
  return buckets;
}

namespace {

// Where each character of a text starts. The few texts a generator draws from (a pool,
// a bucket or two) are walked once per thread and kept, compared byte for byte.
struct CharStarts {
  std::string text;
  std::vector<std::size_t> starts;
};

// The reference points into a slot that the fourth later miss on the same thread overwrites, so
// use it at once and don't keep it.
const std::vector<std::size_t>& char_starts(std::string_view text) {
  thread_local std::array<CharStarts, 4> cache;
  thread_local std::size_t next = 0;
  for (const CharStarts& c : cache)
    if (!c.starts.empty() && c.text == text) return c.starts;
  CharStarts& slot = cache[next];
  next = (next + 1) % cache.size();
  slot.text.assign(text);
  slot.starts.clear();
  for (std::size_t i = 0; i < text.size(); i += text::char_size_at(text, i)) slot.starts.push_back(i);
  return slot.starts;
}

}  // namespace

std::string pick_char(std::string_view text, text::RandomGenerator& random) {
  return pick_char(text, [&random](int lo, int hi) { return random.between(lo, hi); });
}

std::string pick_char(std::string_view text, const std::function<int(int lo, int hi)>& draw) {
  if (text.empty()) return {};
  const std::vector<std::size_t>& starts = char_starts(text);
  const int drawn = draw(1, static_cast<int>(starts.size()));
  if (drawn < 1 || drawn > static_cast<int>(starts.size())) return {};
  const auto r = static_cast<std::size_t>(drawn);
  // Draws count from 1, starts from 0. Three two-byte characters start at 0, 2 and 4: a draw of 2
  // takes bytes 2 to 3, and a draw of 3 has no next start, so the text's size, 6, ends it.
  const std::size_t at = starts[r - 1];
  const std::size_t end = r < starts.size() ? starts[r] : text.size();
  return std::string(text.substr(at, end - at));
}

int generator_index(Generator g) { return (g.sex == Sex::male ? 0 : 2) + (g.length == 2 ? 0 : 1); }

std::string element_pool(const std::array<bool, 5>& selected, const ElementBuckets& buckets,
                         GenerationDraws& draws) {
  // Walking backwards makes the last selected flag win. The test comes before the decrement, so
  // the unsigned index runs from 4 to 0 and stops without wrapping.
  for (std::size_t i = selected.size(); i-- > 0;) {
    if (!selected[i]) continue;
    draws.last_pool = buckets[i];
    break;
  }
  return draws.last_pool;
}

std::string given_name(Sex sex, const LimitControls& controls, const ElementBuckets& buckets,
                       GenerationDraws& draws) {
  // The second character must be drawn first: both rows share draws.last_pool, so a ticked third
  // row with nothing selected takes the bucket the second row has just used.
  const std::string_view pool = pool_of(sex);
  std::string name = controls.second_limit
                         ? pick_char(element_pool(controls.second_row, buckets, draws), draws.random)
                         : pick_char(pool, draws.random);
  name += controls.third_limit ? pick_char(element_pool(controls.third_row, buckets, draws), draws.random)
                               : pick_char(pool, draws.random);
  return name;
}

std::optional<std::string> place_fixed_char(std::string_view name, std::string_view position,
                                            std::string_view fixed) {
  if (!is_single_hanzi(fixed)) return std::nullopt;
  // Byte offsets, at two bytes a character: the family name fills 0 to 1, the second character 2
  // to 3, the third 4 to 5. The third position therefore needs a name of at least 6 bytes.
  const std::size_t at = position == "2" ? 2 : 4;
  if (name.size() < at + 2) return std::nullopt;
  std::string placed(name);
  placed.replace(at, 2, fixed);
  return placed;
}

bool above_minimum(std::string_view score, std::string_view minimum) {
  return text::num_greater(text::text_to_number(score), text::text_to_number(minimum));
}

std::optional<Candidate> make_candidate(Generator g, const LimitControls& controls, const ElementBuckets& buckets,
                                        GenerationDraws& draws, SancaiSource& source) {
  Candidate c;
  if (g.length == 2) {
    c.name = controls.surname + pick_char(pool_of(g.sex), draws.random);
  } else {
    c.name = controls.surname + given_name(g.sex, controls, buckets, draws);
    if (controls.fixed_char) {
      std::optional<std::string> placed = place_fixed_char(c.name, controls.fixed_position, controls.fixed_text);
      if (!placed) return std::nullopt;
      c.name = std::move(*placed);
    }
  }
  // An empty bucket gives no character: a name shorter than asked is never listed.
  if (text::char_count(c.name) != static_cast<std::size_t>(g.length) || c.name.size() != 2u * g.length)
    return std::nullopt;
  // Names dropped above never reach the source; the minimum has to wait, since it compares the
  // score.
  c.score = score_name(c.name, source);
  if (controls.minimum_on && !above_minimum(c.score, controls.minimum_text)) return std::nullopt;
  c.entry = name_entry(c.name, c.score);
  return c;
}

const char* caption_of(GenerationState state) {
  switch (state) {
    case GenerationState::running: return "暂停";
    case GenerationState::paused: return "继续";
    case GenerationState::idle: break;
  }
  return "生成";
}

ClickEffects GenerationControl::click(const ClickInput& in) {
  ClickEffects e;
  if (state_ == GenerationState::running) {
    state_ = GenerationState::paused;  // 暂停 needs no check: it only stops the timer
  } else {
    const bool starts = state_ == GenerationState::idle;
    // A start takes the selection on the page, a continue the tracked generator. generator_ is set
    // exactly while the state is running or paused, so a missing one here means an idle page with
    // no sex selected.
    std::optional<Generator> g = starts ? (in.sex ? std::optional(Generator{*in.sex, in.length}) : std::nullopt)
                                        : generator_;
    if (!in.surname_ok) {
      e.refused = Refusal::surname;
    } else if (!g) {
      e.save_surname = true;  // no sex selected: the name is kept, nothing starts
    } else if (!in.database_open) {
      e.refused = Refusal::database;
    } else if (g->length == 3 && in.fixed_char_ticked && !in.fixed_char_ok) {
      e.refused = Refusal::fixed_char;
    } else {
      // The one branch that starts a timer. A refused continue leaves the state paused and the
      // caption 继续; an accepted one refills the buckets but keeps the list and the run's random
      // generator, because `starts` is false.
      e.save_surname = e.refill_buckets = true;
      e.clear_list = e.new_run = starts;
      generator_ = g;
      state_ = GenerationState::running;
      e.run = g;
    }
  }
  e.caption = caption_of(state_);
  return e;
}

StopEffects GenerationControl::stop() {
  state_ = GenerationState::idle;
  generator_.reset();
  return {caption_of(state_)};
}

}  // namespace bn::naming
