// Speed of the character lookups and of score_name, against the literal way of doing
// both (linear searches of the table texts, a query prepared afresh per score).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/naming/literal_lookups.h"
#include "naming/char_tables.h"
#include "naming/db_sancai_source.h"
#include "naming/generation.h"
#include "naming/name_pools.h"
#include "naming/report.h"
#include "naming/scoring.h"
#include "platform/db/database.h"
#include "tests/db/empty_database.h"
#include "tests/naming/fake_sancai.h"

namespace {

using namespace bn::naming;

// Runs first: heap taken by the indexes, built on the first lookup, besides the constant texts.
void BM_TablesMemory(benchmark::State& state) {
  static const std::size_t heap = [] {
    const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    benchmark::DoNotOptimize(stroke_count("文"));
    return mallinfo2().uordblks + mallinfo2().hblkhd - before;
  }();
  std::size_t texts = char_pinyin_table().size() + char_stroke_table().size();
  for (const auto& l : stroke_count_lists()) texts += l.text.size();
  for (const auto& l : element_char_lists()) texts += l.text.size();
  for (auto _ : state) benchmark::DoNotOptimize(heap);
  state.counters["index_heap_bytes"] = static_cast<double>(heap);
  state.counters["table_text_bytes"] = static_cast<double>(texts);
}
BENCHMARK(BM_TablesMemory)->Iterations(1);

// 100,000 fixed three-character names: common surnames and GB2312 level-1 characters.
const std::vector<std::string>& names() {
  static const std::vector<std::string> list = [] {
    const std::string surnames = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤";
    std::vector<std::string> out;
    unsigned state = 12345;
    auto next = [&] { return (state = state * 214013u + 2531011u) >> 16 & 0x7FFF; };
    auto level1 = [&] {
      const int n = next() % 3755;
      return std::string{char(0xB0 + n / 94), char(0xA1 + n % 94)};
    };
    for (int i = 0; i < 100000; ++i) {
      const std::size_t s = (next() % (surnames.size() / 2)) * 2;
      out.push_back(surnames.substr(s, 2) + level1() + level1());
    }
    return out;
  }();
  return list;
}

// Table SC in a database file of its own, made through the database layer, with an
// index on title. With exclusive locking the connection keeps its file lock between
// statements; in the default mode every query takes and drops the lock (system calls
// and a re-read of the file header each time).
struct ScDatabase {
  bn::db::Connection db;
  std::string path;
  explicit ScDatabase(bool exclusive_locking)
      : path(exclusive_locking ? "/tmp/naming_bench_sc_x.db" : "/tmp/naming_bench_sc.db") {
    std::ofstream(path, std::ios::binary) << bn::db::testing::empty_database_bytes();
    db.open(path);
    db.execute("create table SC (title text, yy text, jx text, content text, jcy text, jx1 text, cgy text, "
               "jx2 text, rjgx text, jx3 text, xg text)");
    db.execute("create index SC_title on SC (title)");
    db.execute("begin");
    testing::FakeSancai fake;
    for (const auto& [title, row] : fake.rows)
      db.execute("insert into SC (title, yy, jx, content) values (?, ?, ?, ?)", {title, row.yy, row.jx, row.content});
    db.execute("commit");
    db.set_exclusive_locking(exclusive_locking);
  }
  ~ScDatabase() {
    db.close();
    std::remove(path.c_str());
  }
};

bn::db::Connection& sc_database(bool exclusive_locking) {
  static ScDatabase exclusive(true), shared(false);
  return exclusive_locking ? exclusive.db : shared.db;
}

// Scores every name of the fixed list once per iteration.
template <typename Score>
void score_all(benchmark::State& state, Score score) {
  for (auto _ : state) {
    for (const std::string& n : names()) benchmark::DoNotOptimize(score(n));
  }
  state.SetItemsProcessed(state.iterations() * names().size());
}

void BM_ScoreName_FakeStore(benchmark::State& state) {
  testing::FakeSancai sc;
  score_all(state, [&](const std::string& n) { return score_name(n, sc); });
}
BENCHMARK(BM_ScoreName_FakeStore)->Unit(benchmark::kMillisecond);

// One prepared query, serialised by a lock, no caching: the database-backed source.
// range(0): 1 exclusive locking, 0 the default locking.
void BM_ScoreName_SqliteStore(benchmark::State& state) {
  DbSancaiSource sc(sc_database(state.range(0) != 0));
  score_all(state, [&](const std::string& n) { return score_name(n, sc); });
}
BENCHMARK(BM_ScoreName_SqliteStore)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ScoreName_Literal(benchmark::State& state) {
  bn::db::Connection& db = sc_database(state.range(0) != 0);
  score_all(state, [&](const std::string& n) { return literal::score_name(n, db); });
}
BENCHMARK(BM_ScoreName_Literal)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The real main database image through the program's own source, against the literal
// way on the same file. range(0): 1 exclusive locking (the program's one shared
// connection), 0 the default locking.
bn::db::Connection& image_connection(bool exclusive) {
  static bn::db::Connection db;
  if (!db.is_open()) db.open(BN_BENCH_DB_IMAGE);
  db.set_exclusive_locking(exclusive);
  return db;
}

void BM_ScoreName_MainDatabase(benchmark::State& state) {
  DbSancaiSource sc(image_connection(state.range(0) != 0));
  score_all(state, [&](const std::string& n) { return score_name(n, sc); });
}
BENCHMARK(BM_ScoreName_MainDatabase)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ScoreName_MainDatabaseLiteral(benchmark::State& state) {
  bn::db::Connection& db = image_connection(state.range(0) != 0);
  score_all(state, [&](const std::string& n) { return literal::score_name(n, db); });
}
BENCHMARK(BM_ScoreName_MainDatabaseLiteral)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The literal way with a record set opened for every score, as the program's record
// set components do it.
void BM_ScoreName_MainDatabaseRecordSet(benchmark::State& state) {
  bn::db::Connection& db = image_connection(state.range(0) != 0);
  score_all(state, [&](const std::string& n) { return literal::score_name_record_set(n, db); });
}
BENCHMARK(BM_ScoreName_MainDatabaseRecordSet)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Whole name reports on the image (five N81 lookups and one SC lookup each, the pillars
// of a birth that moves by a day and a minute per report), through the program's sources.
// range(0): 1 exclusive locking (the program's one shared connection), 0 the default.
void BM_BuildReport_MainDatabase(benchmark::State& state) {
  bn::db::Connection& db = image_connection(state.range(0) != 0);
  DbSancaiSource sc(db);
  DbNumberSource numbers(db);
  std::size_t i = 0;
  for (auto _ : state) {
    const ReportInput in{names()[i % names().size()], " 90",
                         {std::to_string(1950 + i % 80), std::to_string(1 + i % 12), std::to_string(1 + i % 28),
                          std::to_string(i % 24), std::to_string(i % 60)}};
    benchmark::DoNotOptimize(build_report(in, numbers, sc));
    ++i;
  }
  state.counters["reports_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildReport_MainDatabase)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One first-page tick's candidate (three characters, no limits) scored on the real image.
// range(0): 1 exclusive locking, 0 the default locking (the program's connection).
void BM_MakeCandidate_MainDatabase(benchmark::State& state) {
  DbSancaiSource sc(image_connection(state.range(0) != 0));
  const ElementBuckets buckets = fill_element_buckets(male_name_pool());
  LimitControls controls;
  controls.surname = "李";
  GenerationDraws draws(1);
  for (auto _ : state) benchmark::DoNotOptimize(make_candidate({Sex::male, 3}, controls, buckets, draws, sc));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeCandidate_MainDatabase)->Arg(1)->Arg(0);

// Per name: the numerology count and element of each character and the pinyin.
template <typename Lookups>
void lookups_on_names(benchmark::State& state, Lookups lookups) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) lookups(names()[i]);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Lookups_Indexed(benchmark::State& state) {
  lookups_on_names(state, [](const std::string& n) {
    for (std::size_t i = 0; i < n.size(); i += 2) {
      benchmark::DoNotOptimize(stroke_count(n.substr(i, 2)));
      benchmark::DoNotOptimize(element_of_char(n.substr(i, 2)));
    }
    benchmark::DoNotOptimize(pinyin_of_text(n, true));
  });
}
BENCHMARK(BM_Lookups_Indexed)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Lookups_Literal(benchmark::State& state) {
  lookups_on_names(state, [](const std::string& n) {
    for (std::size_t i = 0; i < n.size(); i += 2) {
      benchmark::DoNotOptimize(literal::stroke_count(n.substr(i, 2)));
      benchmark::DoNotOptimize(literal::element_of_char(n.substr(i, 2)));
    }
    benchmark::DoNotOptimize(literal::pinyin_of_text(n, true));
  });
}
BENCHMARK(BM_Lookups_Literal)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
