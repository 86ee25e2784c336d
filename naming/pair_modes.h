// Names built from characters the user supplies: the family name followed by every
// ordered pair of them, from characters typed into a box (the combination mode) or picked
// from a poem (the poem mode, sorted by element first).
//
//   PairCursor names("文", combination_chars(typed));    // 文圣圣, 文圣诚, ...
//   while (auto name = names.next()) list(*name);
//
//   CombinationRun run(combination_chars(typed), "文", source, sink);
//   std::thread worker([&] { run.run(); });   // rows reach the sink in batches
//   // the consumer, for each batch it has taken in: run.batch_taken();
//   run.stop();     // 停止: ends after the current row, the rows made so far go out last
//   run.cancel();   // the window is going: ends at once, nothing more goes out
//
// Only Chinese characters pair: the boxes are walked as GBK, so a one-byte character
// between two Chinese ones neither pairs nor splits them.
#pragma once

// std::chrono comes with <condition_variable>: <chrono> itself holds a literal that the
// GBK execution character set cannot take.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "naming/generation.h"
#include "naming/name_row.h"
#include "naming/sancai_source.h"

namespace bn::naming {

// The characters of the combination box: "，", "。", "；", "？" and "\", then CRLF, "'",
// "[", "]" and "<", then half- and full-width blanks removed; of the rest, the Chinese
// characters in order, repeats kept.
std::vector<std::string> combination_chars(std::string_view text);

// The names surname + cᵢ + cⱼ, i outer and j inner, every character paired with every
// one including itself: n characters give n² names, made one at a time.
class PairCursor {
 public:
  PairCursor(std::string surname, std::vector<std::string> chars);
  // The next name; nothing after the last.
  std::optional<std::string> next();
  std::size_t total() const { return chars_.size() * chars_.size(); }
  // Names given so far.
  std::size_t given() const { return i_ * chars_.size() + j_; }

 private:
  std::string surname_;
  std::vector<std::string> chars_;
  std::size_t i_ = 0, j_ = 0;
};

// The text's characters in the five element buckets (金, 木, 水, 火, 土): each character
// once per call, in the text's order, one without an element dropped. The timer
// generation's fill, the same rule.
inline ElementBuckets fill_element_buckets_from_text(std::string_view text) { return fill_element_buckets(text); }

// The characters the poem mode pairs: the buckets joined in the order 金, 木, 水, 火, 土,
// their Chinese characters.
std::vector<std::string> poem_chars(const ElementBuckets& buckets);

// The text's characters that have a pinyin reading, in order (the walk is made on the
// full-width text and each kept character is turned back to half-width; it ends where
// only blanks are left).
std::string keep_hanzi(std::string_view text);

// One hand-over of rows; the last one of a run that was not cancelled has last set
// (an empty text gives one empty last batch).
struct RowBatch {
  std::vector<NameRow> rows;
  bool last = false;
};

// The combination mode's work apart from threads and windows: the pair names, numbered
// from 1 and scored, handed to a sink in batches. At most two batches are out at a time:
// the consumer calls batch_taken() for each one it has taken in, and the run waits for a
// place before the next; that wait, the only one, ends on stop() or cancel(). A sink that
// returns false did not take the batch: it is offered again after a short wait (ended by
// cancel()), never dropped. Stop and cancel are checked between rows. run() is called
// once, on any thread; the other members may be called from any thread meanwhile.
class CombinationRun {
 public:
  using Sink = std::function<bool(RowBatch&)>;
  struct Limits {
    std::size_t rows = 256;                            // rows of a full batch
    std::chrono::milliseconds age{50};                 // a batch goes out once this old
    std::chrono::milliseconds retry{10};               // wait before a refused batch is offered again
  };
  static constexpr std::size_t kMaxOutstanding = 2;

  CombinationRun(std::vector<std::string> chars, std::string surname, SancaiSource& source, Sink sink,
                 Limits limits);
  CombinationRun(std::vector<std::string> chars, std::string surname, SancaiSource& source, Sink sink)
      : CombinationRun(std::move(chars), std::move(surname), source, std::move(sink), Limits{}) {}

  enum class End { finished, stopped, cancelled };
  End run();

  void batch_taken();
  void stop();
  void cancel();

 private:
  // Waits for a place; false when the wait ended on cancel (or on stop, when stop_ends is set).
  bool wait_for_place(bool stop_ends);
  // Offers the batch until the sink takes it; false when cancelled first.
  bool hand_over(RowBatch& batch, bool stop_ends);

  PairCursor names_;
  SancaiSource& source_;
  Sink sink_;
  Limits limits_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t outstanding_ = 0;
  bool stopped_ = false;
  bool cancelled_ = false;
};

}  // namespace bn::naming
