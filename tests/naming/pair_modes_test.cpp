// Names from typed and from poem characters: the characters taken, the pairs and their
// order, the element buckets, keep_hanzi, the row, and the combination run's batches,
// stop and cancel.
#include "naming/pair_modes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "naming/char_tables.h"
#include "naming/scoring.h"
#include "tests/naming/fake_sancai.h"

namespace bn::naming {
namespace {

using testing::FakeSancai;

const char kDefaultText[] = "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇";

std::vector<std::string> all_names(PairCursor cursor) {
  std::vector<std::string> out;
  while (auto name = cursor.next()) out.push_back(*name);
  return out;
}

std::string joined(const std::vector<std::string>& chars) {
  std::string out;
  for (const std::string& c : chars) out += c;
  return out;
}

TEST(CombinationCharsTest, KeepsOnlyChineseCharactersAfterTheCleaning) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"，。；？\\\r\n'[]< 　", ""},                  // removed characters only
      {"圣，诚。杰；泽？鹤\\轩\r\n辉'皓[君]玮<豪 博　鼎", "圣诚杰泽鹤轩辉皓君玮豪博鼎"},
      {"圣a诚", "圣诚"},                                 // a one-byte character splits nothing
      {"a圣bc诚d", "圣诚"},
      {"圣,诚、杰", "圣诚杰"},                           // kept by the cleaning, never paired
      {"ＡＢ圣１", "圣"},                               // full-width letters and digits
      {"珺", "珺"},                                      // a character of GBK only
      {"圣圣诚", "圣圣诚"},                              // repeats kept
      {"圣\n诚\r杰", "圣诚杰"},
      {"圣\x81", "圣"},                                  // a lone lead byte at the end
      {"?圣?", "圣"},                                    // what an ANSI box gives for others
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(joined(combination_chars(text)), expected) << text;
}

TEST(PairCursorTest, DefaultTextGivesEveryOrderedPair) {
  const auto chars = combination_chars(kDefaultText);
  ASSERT_EQ(chars.size(), 21u);
  PairCursor cursor("文", chars);
  EXPECT_EQ(cursor.total(), 441u);
  const auto names = all_names(cursor);
  ASSERT_EQ(names.size(), 441u);
  EXPECT_EQ(names[0], "文圣圣");
  EXPECT_EQ(names[1], "文圣诚");
  EXPECT_EQ(names[2], "文圣杰");
  EXPECT_EQ(names[21], "文诚圣");  // i outer
  EXPECT_EQ(names.back(), "文宇宇");

  PairCursor counted("李", {"圣", "诚"});
  EXPECT_EQ(counted.given(), 0u);
  counted.next();
  counted.next();
  counted.next();
  EXPECT_EQ(counted.given(), 3u);
  EXPECT_EQ(all_names(PairCursor("李", {"圣", "圣"})),
            (std::vector<std::string>{"李圣圣", "李圣圣", "李圣圣", "李圣圣"}));
  EXPECT_TRUE(all_names(PairCursor("李", {})).empty());
}

TEST(PoemCharsTest, BucketsInElementOrderEachCharacterOnce) {
  // 金 鑫 (金), 林 (木), 江 (水), 炎 (火), 坤 (土); ★ and a comma have no element.
  const ElementBuckets buckets = fill_element_buckets_from_text("坤炎★江,林鑫金江坤");
  EXPECT_EQ(buckets, (ElementBuckets{"鑫金", "林", "江", "炎", "坤"}));
  EXPECT_EQ(joined(poem_chars(buckets)), "鑫金林江炎坤");
  EXPECT_EQ(fill_element_buckets_from_text(""), ElementBuckets{});
  EXPECT_EQ(fill_element_buckets_from_text("★,a "), ElementBuckets{});

  // Picked 白, 日, 山 (and 白 again): listed in bucket order, 白 once.
  const auto chars = poem_chars(fill_element_buckets_from_text("白日山白"));
  EXPECT_EQ(joined(chars), "日山白");
  const auto names = all_names(PairCursor("李", chars));
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], "李日日");
  EXPECT_EQ(names[1], "李日山");
  EXPECT_EQ(names[8], "李白白");
}

TEST(KeepHanziTest, KeepsCharactersWithAReading) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"白日依山尽", "白日依山尽"},
      {"白，日a1 山。", "白日山"},
      {"  白  ", "白"},
      {"ＡＢ　", ""},
      {"珺★", ""},  // a character of GBK only has no reading here
      {"白日白", "白日白"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(keep_hanzi(text), expected) << text;
}

TEST(NameRowTest, RowHoldsTheNumberTheTextsAndTheScore) {
  FakeSancai sc;
  const NameRow row = name_row(7, "文浩宇", sc);
  EXPECT_EQ(row[0], "7");
  EXPECT_EQ(row[1], "文浩宇");
  EXPECT_EQ(row[2], "wén hào yǔ ");
  EXPECT_EQ(row[3], "水-水-土");
  EXPECT_EQ(row[4], table_strokes_of_text("文浩宇"));
  EXPECT_EQ(row[5], strokes_of_text("文浩宇"));
  EXPECT_EQ(row[6], "5,15,17,7,21");  // 天, 人, 地, 外, 总
  EXPECT_EQ(row[7], "99");
  EXPECT_EQ(sc.queries.load(), 1);
}

// --- the combination run ---------------------------------------------------------------

// Collects what the run hands over; optionally takes each batch in at once.
struct Collector {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<RowBatch> batches;
  int calls = 0;

  CombinationRun::Sink sink(CombinationRun*& run, bool take_at_once) {
    return [this, &run, take_at_once](RowBatch& b) {
      {
        std::lock_guard lock(mutex);
        ++calls;
        batches.push_back(std::move(b));
      }
      changed.notify_all();
      if (take_at_once) run->batch_taken();
      return true;
    };
  }
  std::vector<NameRow> rows() {
    std::lock_guard lock(mutex);
    std::vector<NameRow> out;
    for (const RowBatch& b : batches) out.insert(out.end(), b.rows.begin(), b.rows.end());
    return out;
  }
  void wait_for_calls(int n) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return calls >= n; });
  }
};

CombinationRun::Limits rows_per_batch(std::size_t n) {
  CombinationRun::Limits limits;
  limits.rows = n;
  limits.age = std::chrono::hours(1);  // batches close by their size alone
  return limits;
}

TEST(CombinationRunTest, HandsEveryRowInOrderAndEndsWithALastBatch) {
  FakeSancai sc;
  Collector out;
  CombinationRun* self = nullptr;
  CombinationRun run(combination_chars(kDefaultText), "文", sc, out.sink(self, true), rows_per_batch(100));
  self = &run;
  EXPECT_EQ(run.run(), CombinationRun::End::finished);

  const auto rows = out.rows();
  ASSERT_EQ(rows.size(), 441u);
  const auto names = all_names(PairCursor("文", combination_chars(kDefaultText)));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k][0], std::to_string(k + 1));
    ASSERT_EQ(rows[k], name_row(k + 1, names[k], sc));
  }
  ASSERT_EQ(out.batches.size(), 5u);  // 4 full, 41 rows last
  for (std::size_t b = 0; b < 4; ++b) EXPECT_FALSE(out.batches[b].last);
  EXPECT_TRUE(out.batches.back().last);
  EXPECT_EQ(out.batches.back().rows.size(), 41u);
}

TEST(CombinationRunTest, NoCharactersGiveOneEmptyLastBatch) {
  for (const char* text : {"", "，。 abc"}) {
    FakeSancai sc;
    Collector out;
    CombinationRun* self = nullptr;
    CombinationRun run(combination_chars(text), "文", sc, out.sink(self, true));
    self = &run;
    EXPECT_EQ(run.run(), CombinationRun::End::finished);
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_TRUE(out.batches[0].last);
    EXPECT_TRUE(out.batches[0].rows.empty());
    EXPECT_EQ(sc.queries.load(), 0);
  }
}

TEST(CombinationRunTest, NeverMoreThanTwoBatchesOut) {
  // A consumer thread takes the batches in as they come; the sink counts what is out.
  FakeSancai sc;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<RowBatch> queue;
  std::size_t out = 0, most_out = 0, rows = 0;
  bool done = false;
  CombinationRun* self = nullptr;
  CombinationRun run(combination_chars(kDefaultText), "文", sc,
                     [&](RowBatch& b) {
                       std::lock_guard lock(mutex);
                       most_out = std::max(most_out, ++out);
                       queue.push_back(std::move(b));
                       changed.notify_all();
                       return true;
                     },
                     rows_per_batch(10));
  self = &run;
  std::thread consumer([&] {
    for (;;) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return !queue.empty(); });
      RowBatch b = std::move(queue.front());
      queue.pop_front();
      rows += b.rows.size();
      --out;
      lock.unlock();
      self->batch_taken();
      if (b.last) break;
    }
    done = true;
  });
  EXPECT_EQ(run.run(), CombinationRun::End::finished);
  consumer.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(rows, 441u);
  EXPECT_LE(most_out, CombinationRun::kMaxOutstanding);
  EXPECT_GE(most_out, 1u);
}

// A run on its own thread whose consumer takes nothing in: two batches go out, then it
// waits for a place.
struct BlockedRun {
  BlockedRun() {
    self = &run;
    worker = std::thread([this] { end = run.run(); });
    out.wait_for_calls(2);
  }
  CombinationRun::End join() {
    worker.join();
    return end;
  }
  FakeSancai sc;
  Collector out;
  CombinationRun* self = nullptr;
  CombinationRun run{combination_chars(kDefaultText), "文", sc, out.sink(self, false), rows_per_batch(10)};
  CombinationRun::End end = CombinationRun::End::finished;
  std::thread worker;
};

TEST(CombinationRunTest, CancelEndsTheWaitForAPlace) {
  BlockedRun b;
  b.run.cancel();
  EXPECT_EQ(b.join(), CombinationRun::End::cancelled);
  EXPECT_EQ(b.out.calls, 2);  // nothing after the cancel, no last batch
  EXPECT_EQ(b.out.rows().size(), 20u);
}

TEST(CombinationRunTest, StopWhileWaitingSendsTheHeldRowsLast) {
  BlockedRun b;
  while (b.sc.queries.load() < 30) std::this_thread::yield();  // the third batch is full
  b.run.stop();
  b.run.batch_taken();  // a place for the last batch
  EXPECT_EQ(b.join(), CombinationRun::End::stopped);
  ASSERT_EQ(b.out.calls, 3);
  EXPECT_TRUE(b.out.batches.back().last);
  const auto rows = b.out.rows();
  ASSERT_EQ(rows.size(), 30u);  // the batch held while waiting is not lost
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k][0], std::to_string(k + 1));
}

// Stops the run from inside the n-th lookup, as a 停止 during a row would.
class StoppingSancai : public FakeSancai {
 public:
  std::optional<SancaiRow> find_sancai(std::string_view title) override {
    if (++seen == stop_at) run->stop();
    return FakeSancai::find_sancai(title);
  }
  CombinationRun* run = nullptr;
  int seen = 0;
  int stop_at = 0;
};

TEST(CombinationRunTest, StopEndsAfterTheCurrentRow) {
  for (int stop_at : {1, 37, 100, 441}) {
    SCOPED_TRACE(stop_at);
    StoppingSancai sc;
    sc.stop_at = stop_at;
    Collector out;
    CombinationRun* self = nullptr;
    CombinationRun run(combination_chars(kDefaultText), "文", sc, out.sink(self, true), rows_per_batch(50));
    self = sc.run = &run;
    EXPECT_EQ(run.run(), CombinationRun::End::stopped);
    EXPECT_EQ(out.rows().size(), static_cast<std::size_t>(stop_at));
    EXPECT_TRUE(out.batches.back().last);
  }
}

TEST(CombinationRunTest, RefusedBatchIsOfferedAgainNeverDropped) {
  FakeSancai sc;
  Collector out;
  CombinationRun* self = nullptr;
  int refusals = 3;
  auto taking = out.sink(self, true);
  CombinationRun::Limits limits = rows_per_batch(100);
  limits.retry = std::chrono::milliseconds(1);
  CombinationRun run(combination_chars(kDefaultText), "文", sc,
                     [&](RowBatch& b) { return refusals-- > 0 ? false : taking(b); }, limits);
  self = &run;
  EXPECT_EQ(run.run(), CombinationRun::End::finished);
  EXPECT_EQ(out.rows().size(), 441u);
  EXPECT_EQ(out.rows().front()[0], "1");
}

TEST(CombinationRunTest, CancelEndsTheRetryWait) {
  FakeSancai sc;
  std::atomic<int> offers{0};
  CombinationRun::Limits limits = rows_per_batch(10);
  limits.retry = std::chrono::hours(1);
  CombinationRun run(combination_chars(kDefaultText), "文", sc,
                     [&](RowBatch&) {
                       offers.fetch_add(1);
                       offers.notify_all();
                       return false;
                     },
                     limits);
  CombinationRun::End end = CombinationRun::End::finished;
  std::thread worker([&] { end = run.run(); });
  offers.wait(0);
  run.cancel();
  worker.join();
  EXPECT_EQ(end, CombinationRun::End::cancelled);
  EXPECT_EQ(offers.load(), 1);
}

}  // namespace
}  // namespace bn::naming
