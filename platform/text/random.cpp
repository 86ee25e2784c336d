#include "platform/text/random.h"

#include <atomic>

#include "platform/text/system.h"

namespace bn::text {
namespace {

thread_local RandomGenerator t_generator{1};

}  // namespace

int RandomGenerator::between(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Draw 15 bits at a time until the pool covers the range, and reject the uneven top
  // so every value is equally likely.
  std::uint64_t pool_size = 1u << 15;
  int draws = 1;
  while (pool_size < range) {
    pool_size <<= 15;
    ++draws;
  }
  const std::uint64_t limit = pool_size - pool_size % range;
  for (;;) {
    std::uint64_t v = 0;
    for (int k = 0; k < draws; ++k) v = (v << 15) | static_cast<std::uint64_t>(next());
    if (v < limit) return static_cast<int>(lo + static_cast<std::int64_t>(v % range));
  }
}

void srand_compat(std::uint32_t seed) { t_generator.seed(seed); }

int rand_compat() { return t_generator.next(); }

int random_between(int lo, int hi) { return t_generator.between(lo, hi); }

std::uint32_t reseed_from_clock() {
  // The clock in milliseconds, mixed with a program-wide count of reseeds: two reseeds in
  // the same millisecond still get different seeds.
  static std::atomic<std::uint32_t> counter{0};
  const std::uint64_t ms = clock_milliseconds();
  const std::uint32_t n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  const std::uint32_t seed = static_cast<std::uint32_t>(ms) ^ (n * 0x9E3779B9u);
  t_generator.seed(seed);
  return seed;
}

}  // namespace bn::text
