// An in-memory table SC with the shipped verdicts, for tests and benchmarks.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "naming/sancai_source.h"

namespace bn::naming::testing {

class FakeSancai : public SancaiSource {
 public:
  // All 125 titles: the 26 吉 and 13 平 of the shipped table, 凶 for the rest. Each
  // row's reading is its title followed by "说明", its explanation "一<br />二<BR>三".
  FakeSancai();
  std::optional<SancaiRow> find_sancai(std::string_view title) override;

  std::map<std::string, SancaiRow, std::less<>> rows;
  std::atomic<int> queries{0};
};

}  // namespace bn::naming::testing
