// Seeds for the game's random generators. Normally each generator is seeded from the clock;
// a run given a fixed seed (--seed N) hands out a reproducible sequence derived from it.
#pragma once

#include <optional>

namespace engine {

class RandomSeeds {
 public:
  static void SetFixedSeed(std::optional<unsigned> seed);
  static bool fixed();
  // The seed for the next generator made.
  static unsigned Next();
};

}  // namespace engine
