/*
 * Reduces text to lists of Chinese characters, walks their ordered pairs and passes the scored
 * names to a sink in batches. CombinationRun::run takes each name from the PairCursor and makes
 * its row; hand_over offers a batch once wait_for_place has reserved a place for it. The two flags
 * and the count of outstanding batches are shared between threads under one mutex, and a change
 * made by another thread wakes the waiting run. The cursor and the growing batch belong to run
 * alone and need no lock.
 */
#include "naming/pair_modes.h"

#include <utility>

#include "naming/name_entry.h"
#include "platform/text/gbk.h"
#include "platform/text/pinyin.h"

namespace bn::naming {
namespace {

std::vector<std::string> chinese_chars(std::string_view text) {
  std::vector<std::string> out;
  for (std::string& c : text::chars_of(text))
    if (is_single_hanzi(c)) out.push_back(std::move(c));
  return out;
}

}  // namespace

std::vector<std::string> combination_chars(std::string_view text) {
  const std::string cleaned = text::replace_pairs(
      text, {{"，", ""}, {"。", ""}, {"；", ""}, {"？", ""}, {"\\", ""},
             {"\r\n", ""}, {"'", ""}, {"[", ""}, {"]", ""}, {"<", ""}});
  return chinese_chars(text::remove_blanks(cleaned));
}

PairCursor::PairCursor(std::string surname, std::vector<std::string> chars)
    : surname_(std::move(surname)), chars_(std::move(chars)) {}

std::optional<std::string> PairCursor::next() {
  if (i_ >= chars_.size()) return std::nullopt;
  std::string name = surname_ + chars_[i_] + chars_[j_];
  // With two characters (i_, j_) goes 0,0; 0,1; 1,0; 1,1 and rests at 2,0, where given() equals
  // total(), 4. An empty list ends at the first call.
  if (++j_ == chars_.size()) {
    j_ = 0;
    ++i_;
  }
  return name;
}

std::vector<std::string> poem_chars(const ElementBuckets& buckets) {
  std::string joined;
  for (const std::string& b : buckets) joined += b;
  return chinese_chars(joined);
}

std::string keep_hanzi(std::string_view text) {
  const std::string wide = text::to_full_width(text);
  // The walk ends where only blanks are left: after the last character that is not one.
  std::size_t end = 0;
  for (std::size_t i = 0; i < wide.size();) {
    const std::size_t n = text::char_size_at(wide, i);
    if (!text::is_blank(std::string_view(wide).substr(i, n))) end = i + n;
    i += n;
  }
  std::string out;
  for (std::size_t i = 0; i < end;) {
    const std::size_t n = text::char_size_at(wide, i);
    const std::string_view c = std::string_view(wide).substr(i, n);
    if (text::pinyin_count(c) > 0) out += text::to_half_width(c);
    i += n;
  }
  return out;
}

CombinationRun::CombinationRun(std::vector<std::string> chars, std::string surname, SancaiSource& source,
                               Sink sink, Limits limits)
    : names_(std::move(surname), std::move(chars)), source_(source), sink_(std::move(sink)), limits_(limits) {}

CombinationRun::End CombinationRun::run() {
  using Clock = std::chrono::steady_clock;
  RowBatch batch;
  Clock::time_point batch_start{};
  std::size_t number = 0;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (cancelled_) return End::cancelled;
      if (stopped_) break;
    }
    std::optional<std::string> name = names_.next();
    if (!name) break;
    if (batch.rows.empty()) batch_start = Clock::now();
    batch.rows.push_back(name_row(++number, *name, source_));
    // The age is looked at only after a row is made, so a batch that goes out here holds at least
    // one row.
    if (batch.rows.size() < limits_.rows && Clock::now() - batch_start < limits_.age) continue;
    if (!hand_over(batch, true)) {
      std::lock_guard lock(mutex_);
      if (cancelled_) return End::cancelled;
      break;  // stopped while waiting: this batch goes out as the last
    }
    batch = {};
  }
  // May be empty: 16 characters make 256 names, which can leave as one full batch, followed by
  // this one without rows.
  batch.last = true;
  // Here stop must not end the wait, or a stopped run would lose its last rows; only cancel does.
  if (!hand_over(batch, false)) return End::cancelled;
  std::lock_guard lock(mutex_);
  return stopped_ ? End::stopped : End::finished;
}

bool CombinationRun::wait_for_place(bool stop_ends) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return cancelled_ || (stop_ends && stopped_) || outstanding_ < kMaxOutstanding; });
  if (cancelled_ || (stop_ends && stopped_)) return false;
  ++outstanding_;  // taken before the sink sees the batch: the consumer may answer at once
  return true;
}

bool CombinationRun::hand_over(RowBatch& batch, bool stop_ends) {
  for (;;) {
    if (!wait_for_place(stop_ends)) return false;
    if (sink_(batch)) return true;
    std::unique_lock lock(mutex_);
    // The refused batch gives its place back; otherwise two refusals would use up both places and
    // the next wait could hang.
    --outstanding_;
    if (changed_.wait_for(lock, limits_.retry, [&] { return cancelled_; })) return false;
  }
}

void CombinationRun::batch_taken() {
  {
    std::lock_guard lock(mutex_);
    // The count is unsigned: a surplus call at 0 would wrap it round and leave no place free.
    if (outstanding_ > 0) --outstanding_;
  }
  changed_.notify_all();
}

void CombinationRun::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

void CombinationRun::cancel() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  changed_.notify_all();
}

}  // namespace bn::naming
