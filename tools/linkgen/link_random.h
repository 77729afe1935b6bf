// A small generator whose draws are the same on every platform and standard library, so a seed
// always gives the same checkpoints (std::uniform_int_distribution does not promise that).
#pragma once

#include <cstdint>

namespace linkgen {

class LinkRandom {
 public:
  explicit LinkRandom(uint64_t seed) : state_(seed) {}

  uint64_t NextU64() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound), bound > 0; rejection keeps it unbiased.
  int Range(int bound) {
    const uint64_t b = static_cast<uint64_t>(bound);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % b;
    uint64_t x = NextU64();
    while (x >= limit) x = NextU64();
    return static_cast<int>(x % b);
  }

 private:
  uint64_t state_;
};

}  // namespace linkgen
