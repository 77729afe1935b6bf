// Uniform integers in [a, b] drawn from a 32-bit Mersenne Twister the same way on every
// standard library. The generator is fully specified by the standard, uniform_int_distribution
// is not: GNU's and LLVM's draw different numbers from one seed, so a seeded run in the browser
// build (LLVM's library) would play another game than on the desktop. This is GNU libstdc++'s
// method (Lemire's multiply-and-reject when the range fits 32 bits), so the desktop keeps the
// sequences it always drew.
#pragma once

#include <cstdint>
#include <random>
#include <type_traits>

namespace engine {

template <class Int>
Int UniformInt(std::mt19937& generator, Int a, Int b) {
  static_assert(std::is_integral_v<Int>, "uniform integers only");
  constexpr uint64_t kGeneratorRange = 0xFFFFFFFFu;  // what one draw covers
  const uint64_t range = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
  uint64_t value = 0;
  if (range < kGeneratorRange) {
    const uint32_t count = static_cast<uint32_t>(range + 1);
    uint64_t product = static_cast<uint64_t>(generator()) * count;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < count) {
      const uint32_t threshold = static_cast<uint32_t>(0u - count) % count;
      while (low < threshold) {
        product = static_cast<uint64_t>(generator()) * count;
        low = static_cast<uint32_t>(product);
      }
    }
    value = product >> 32;
  } else if (range > kGeneratorRange) {
    // Wider than one draw: a draw for the high part, one for the low, again when past the end.
    uint64_t high = 0;
    do {
      high = (kGeneratorRange + 1) * UniformInt<uint64_t>(generator, 0, range / (kGeneratorRange + 1));
      value = high + static_cast<uint64_t>(generator());
    } while (value > range || value < high);
  } else {
    value = generator();
  }
  return static_cast<Int>(value + static_cast<uint64_t>(a));
}

}  // namespace engine
