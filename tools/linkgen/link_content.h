// The shipped colour-link content: which levels there are, what boards each holds, and the two
// configuration tables written from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace linkgen {

// The seed the shipped tables are generated from.
inline constexpr uint64_t kShippedSeed = 20261223;
inline constexpr int kFirstCheckpoint = 30001;
// The novice guide's board; its colours follow the guide's four stages, so it is written as is.
inline constexpr const char* kTutorialMaps =
    "[[3,7],[3,6],[3,5],[3,4],[3,3],[3,8],[2,2],[2,3],[2,0],[3,2],[3,0],[2,1],[4,0],[3,0],[3,1],[1,0],[2,0],["
    "4,1],"
    "[4,0],[1,0],[1,1],[1,2],[1,3],[1,4],[1,5]]";

struct LevelPlan {
  int id = 0;
  int star = 0;
  std::string lang;
  int size = 5;                  // boards are size x size
  int minLength = 3;             // shortest colour path, end points included
  int award = 0;                 // diamonds per checkpoint
  std::vector<int> colorCounts;  // colours per generated checkpoint, one entry each
  bool startsWithTutorial = false;
};

std::vector<LevelPlan> ShippedPlan();

struct Tables {
  std::string g003;    // Config/G003.json
  std::string g00301;  // Config/G00301.json
};

// Generates every board of the plan from the seed and writes both tables. Deterministic: the same
// seed and plan give the same bytes. `progress` (may be empty) hears of each finished checkpoint.
bool GenerateTables(uint64_t seed, const std::vector<LevelPlan>& plan, Tables& out, std::string& error,
                    void (*progress)(int id, int attempts) = nullptr);

}  // namespace linkgen
