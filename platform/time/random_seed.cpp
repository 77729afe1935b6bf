/*
 * Hands out generator seeds by mixing a process-wide counter with either the fixed seed or the
 * steady clock.
 */
#include "platform/time/random_seed.h"

#include <chrono>

namespace engine {

namespace {
std::optional<unsigned> g_fixed;
unsigned g_counter = 0;

// splitmix-style mixing so consecutive seeds give unrelated generators
unsigned Mix(unsigned long long x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return static_cast<unsigned>(x ^ (x >> 31));
}
}  // namespace

void RandomSeeds::SetFixedSeed(std::optional<unsigned> seed) {
  g_fixed = seed;
  // Restarting the count makes the same fixed seed give the same sequence again.
  g_counter = 0;
}

bool RandomSeeds::fixed() { return g_fixed.has_value(); }

unsigned RandomSeeds::Next() {
  // Seed and counter fill separate halves, so their bits never overlap.
  if (g_fixed) return Mix((static_cast<unsigned long long>(*g_fixed) << 32) | g_counter++);
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter separates calls within one clock tick.
  return Mix(static_cast<unsigned long long>(ticks) + g_counter++);
}

}  // namespace engine
