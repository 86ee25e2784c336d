// Throughput of the GBK walkers and of the GBK <-> Unicode conversions over 1 MB of text.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/text/encoding.h"
#include "platform/text/gbk.h"

namespace {

// About 1 MB of mixed GBK text: Chinese lines with some ASCII, CRLF line breaks.
const std::string& sample() {
  static const std::string text = [] {
    const std::string line = "床前明月光，疑是地上霜。举头望明月，低头思故乡。Li Bai 701-762\r\n";
    std::string t;
    while (t.size() < (1u << 20)) t += line;
    return t;
  }();
  return text;
}

// The same with ASCII commas between the Chinese phrases (about 90,000 of them).
const std::string& commas() {
  static const std::string text = [] {
    const std::string line = "床前明月光,疑是地上霜,举头望明月,低头思故乡。Li Bai, 701-762\r\n";
    std::string t;
    while (t.size() < (1u << 20)) t += line;
    return t;
  }();
  return text;
}

template <class Result>
void over_text(benchmark::State& state, const std::string& text, const std::function<Result(const std::string&)>& work) {
  for (auto _ : state) benchmark::DoNotOptimize(work(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

using Pos = std::size_t;
using Text = std::string;

const bool registered = [] {
  using namespace bn::text;
  benchmark::RegisterBenchmark("FindAbsent", [](benchmark::State& s) {
    over_text<Pos>(s, sample(), [](const Text& t) { return find_text(t, "夜"); });
  });
  // "懊" (B0 C3) stands across "前明" (C7 B0 C3 F7) in every line: each such hit must be
  // walked to and refused.
  benchmark::RegisterBenchmark("FindAcrossBoundaries", [](benchmark::State& s) {
    over_text<Pos>(s, sample(), [](const Text& t) { return find_text(t, "懊"); });
  });
  benchmark::RegisterBenchmark("FindAbsentIgnoringCase", [](benchmark::State& s) {
    over_text<Pos>(s, sample(), [](const Text& t) { return find_text(t, "li tai", 1, true); });
  });
  benchmark::RegisterBenchmark("CountSubstring", [](benchmark::State& s) {
    over_text<Pos>(s, sample(), [](const Text& t) { return count_substring(t, "明月"); });
  });
  // A loop over every ASCII comma by rising start position, as the callers that walk a
  // text's matches do, against one counting pass over the same text: the loop must stay
  // within a small factor of the pass, whatever the text's length.
  benchmark::RegisterBenchmark("FindEveryCommaInALoop", [](benchmark::State& s) {
    over_text<Pos>(s, commas(), [](const Text& t) {
      Pos hits = 0;
      for (Pos at = find_text(t, ","); at != 0; at = find_text(t, ",", at + 1)) ++hits;
      return hits;
    });
  });
  benchmark::RegisterBenchmark("CountEveryComma", [](benchmark::State& s) {
    over_text<Pos>(s, commas(), [](const Text& t) { return count_substring(t, ","); });
  });
  benchmark::RegisterBenchmark("SplitLines", [](benchmark::State& s) {
    over_text<std::vector<Text>>(s, sample(), [](const Text& t) { return split_text(t, "\r\n"); });
  });
  benchmark::RegisterBenchmark("GbkToUtf8", [](benchmark::State& s) {
    over_text<Text>(s, sample(), [](const Text& t) { return gbk_to_utf8(t); });
  });
  benchmark::RegisterBenchmark("GbkToUtf16", [](benchmark::State& s) {
    over_text<std::u16string>(s, sample(), [](const Text& t) { return gbk_to_utf16(t); });
  });
  benchmark::RegisterBenchmark("Utf8ToGbk", [](benchmark::State& s) {
    static const Text utf8 = gbk_to_utf8(sample());
    over_text<Text>(s, utf8, [](const Text& t) { return utf8_to_gbk(t); });
  });
  return true;
}();

}  // namespace
