// What every game does alike when a game ends or is shared from its result panel.
#pragma once

namespace trio {

// The game `gameId` is over for good: its stored score and the saved-game marker are cleared and
// the count of paid continues starts again.
void EndSavedGame(int gameId);
// Shares the game; the first share since the daily reset pays `reward` diamonds, whenever the
// answer comes (the panel that asked may be gone by then).
void ShareForFirstReward(int reward);

}  // namespace trio
