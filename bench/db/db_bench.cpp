// The poem browser's six queries on the full poem table, opening the main database, and
// adding 1,000 saved names. Each run works on a private copy of the image.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/db/database.h"

namespace {

using bn::db::Connection;
using bn::db::RecordSet;
using bn::db::sql_escape;
using bn::db::sql_quote;

// Overwriting the copy left by an earlier run makes each process start from the image's own
// content; a failed copy throws.
std::string copy_of_image(const char* name) {
  auto to = std::filesystem::temp_directory_path() / name;
  std::filesystem::copy_file(BN_DB_IMAGE_PATH, to, std::filesystem::copy_options::overwrite_existing);
  return to.string();
}

// Copied on the first call only; the query and open benchmarks share this one file and send it
// nothing but selects.
const std::string& image() {
  static const std::string path = copy_of_image("bn_db_bench_data.dll");
  return path;
}

// Opening the connection is left out of the timing; running the statement, counting its rows and
// reading one field are in it. The last pass must count at_least rows, so a query that matches
// nothing is reported as an error instead of as a fast time.
void run_query(benchmark::State& state, const std::string& sql, int64_t at_least) {
  Connection conn;
  if (!conn.open(image())) {
    state.SkipWithError("cannot open the image");
    return;
  }
  RecordSet rs(conn);
  int64_t rows = 0;
  for (auto _ : state) {
    if (!rs.open(sql)) state.SkipWithError("query failed");
    rows = rs.record_count();
    benchmark::DoNotOptimize(rs.field(0));
  }
  state.counters["rows"] = static_cast<double>(rows);
  if (rows < at_least) state.SkipWithError("too few rows");
}

void BM_PoetsOfDynastyExact(benchmark::State& s) {
  run_query(s, "select distinct 诗人 from 诗词 where 朝代=" + sql_quote("唐"), 100);
}
void BM_PoetsOfDynastyLike(benchmark::State& s) {
  // sql_escape goes inside quotes written here, where sql_quote in the exact queries brings its
  // own. The % on both sides finds 秦 anywhere in the field.
  run_query(s, "select distinct 诗人 from 诗词 where 朝代 like '%" + sql_escape("秦") + "%'", 1);
}
void BM_TitlesOfPoetExact(benchmark::State& s) {
  run_query(s, "select distinct 诗名 from 诗词 where 诗人=" + sql_quote("李白"), 10);
}
void BM_TitlesOfPoetLike(benchmark::State& s) {
  run_query(s, "select distinct 诗名 from 诗词 where 诗人 like '%" + sql_escape("居易") + "%'", 10);
}
void BM_PoemByTitleExact(benchmark::State& s) {
  run_query(s, "select * from 诗词 where 诗名=" + sql_quote("登鹳雀楼") + " and 诗人=" + sql_quote("王之涣"), 1);
}
void BM_PoemByTitleLike(benchmark::State& s) {
  // The title must begin with 登鹳, while 之涣 may stand anywhere in the poet's name.
  run_query(s, "select * from 诗词 where 诗名 like '" + sql_escape("登鹳") + "%' and 诗人 like '%" +
                   sql_escape("之涣") + "%'", 1);
}
BENCHMARK(BM_PoetsOfDynastyExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoetsOfDynastyLike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitlesOfPoetExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitlesOfPoetLike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoemByTitleExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoemByTitleLike)->Unit(benchmark::kMillisecond);

void BM_OpenDatabase(benchmark::State& state) {
  for (auto _ : state) {
    // Declared inside the loop, so each pass opens anew and the destructor is timed too.
    Connection conn;
    if (!conn.open(image())) state.SkipWithError("cannot open the image");
  }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMicrosecond);

// One name per update, each committed on its own, as the saved-names list adds them.
void BM_Add1000SavedNames(benchmark::State& state) {
  // A file of its own, since the added rows would change the copy the other benchmarks read.
  const std::string path = copy_of_image("bn_db_bench_names.dll");
  Connection conn;
  if (!conn.open(path)) {
    state.SkipWithError("cannot open the copy");
    return;
  }
  RecordSet rs(conn);
  for (auto _ : state) {
    rs.open_table("mz");
    for (int i = 0; i < 1000; ++i) {
      if (!rs.add_new() || !rs.set_field(1, "文浩宇") || !rs.update()) state.SkipWithError("add failed");
    }
    // Emptying the table off the clock keeps rows from piling up between passes.
    state.PauseTiming();
    rs.delete_all();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Add1000SavedNames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
