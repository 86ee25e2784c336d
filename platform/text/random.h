// Random numbers with the sequence of the Windows C runtime's srand/rand:
// state = state * 214013 + 2531011 (mod 2^32), value = (state >> 16) & 0x7FFF.
// The free functions use one generator per thread, seeded with 1 at the thread's start,
// as the runtime does; RandomGenerator is a private generator with the same sequence.
#pragma once

#include <cstdint>

namespace bn::text {

inline constexpr int kRandMax = 0x7FFF;

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) : state_(seed) {}
  void seed(std::uint32_t seed) { state_ = seed; }
  // The next value, 0..32767.
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  // A uniformly drawn integer from lo to hi inclusive (lo when hi < lo).
  int between(int lo, int hi);

 private:
  std::uint32_t state_;
};

// The calling thread's generator.
void srand_compat(std::uint32_t seed);
int rand_compat();
// Uniformly from lo to hi inclusive on the calling thread's generator; "random from 1 to
// N" is random_between(1, N).
int random_between(int lo, int hi);
// Reseeds the calling thread's generator from the clock. Two reseeds never use the same
// seed, even within one clock tick. Returns the seed used.
std::uint32_t reseed_from_clock();

}  // namespace bn::text
