// A storm of kills through the real executable for every game: each is played by script on one
// save file, killed with SIGKILL at random moments and restarted, again and again; the harness
// (kill_storm.h) checks what every game shares, each game's part (kill_storm_*.cpp) what its
// restarts must show. Found by its label: ctest -L killstorm.
#include <gtest/gtest.h>

#include "app/kill_storm_games.h"

namespace trio {
namespace {

using testing::RunKillStorm;

TEST(KillStorm, GameOneSurvivesKillsAtRandomMomentsOfPlay) {
  RunKillStorm("game 1", testing::MakeMergeStorm);
}

TEST(KillStorm, GameTwoSurvivesKillsAtRandomMomentsOfPlay) { RunKillStorm("game 2", testing::MakeDropStorm); }

TEST(KillStorm, GameThreeSurvivesKillsAtRandomMomentsOfPlay) {
  RunKillStorm("game 3", testing::MakeLinkStorm);
}

}  // namespace
}  // namespace trio
