// The number-merge screen over a game killed at any moment: reopened, it shows the state the
// interrupted move would have reached, with that state in the store by the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "g001_world.h"
#include "games/common/finish.h"

namespace trio::testing {
namespace {

const std::vector<int> kQuiet = {1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1};

// A 1 dropped on cell 0 merges row 0's three 2s, and the falls that follow chain further.
const std::vector<int> kChain = {1, 2, 2, 5, 1,  //
                                 4, 3, 3, 1, 5,  //
                                 5, 4, 1, 2, 3,  //
                                 2, 1, 5, 3, 4,  //
                                 1, 5, 4, 1, 2};

// The saved game as the store holds it after some frame.
struct Snapshot {
  std::string board;
  std::string queue;
  std::string scores;
  bool operator==(const Snapshot&) const = default;
};

class G001ResumeTest : public G001World {
 protected:
  G001ResumeTest() { GuideDone(); }

  Snapshot Take() {
    return {Store().GetString(StoredKeys::OldGame.name(), ""),
            Store().GetString(StoredKeys::OldLife.name(), ""),
            Store().GetString(StoredKeys::OldScore.name(), "")};
  }
  // The process ends here and starts again on this store: a fresh screen and model.
  void Restart(const Snapshot& s) {
    while (Dialogs().IsShow()) Dialogs().Close();
    Screen().node()->Destroy();
    Frame();
    Store().SetString(StoredKeys::OldGame.name(), s.board);
    Store().SetString(StoredKeys::OldLife.name(), s.queue);
    Store().SetString(StoredKeys::OldScore.name(), s.scores);
    GM::GetInstance().SetSavedGameID(1);
    OpenScreen();
  }
  bool HasGroup() {
    for (int i = 0; i < M001::kCellCount; ++i)
      if (Model().GetNumber(i) > 0 && Model().GetDeletList(i).size() >= 3) return true;
    return false;
  }
};

TEST_F(G001ResumeTest, AGameResumedWithAnEmptyQueueOpensTheContinueDialog) {
  SaveGame(kQuiet, {0, 0, 0, 0, 0}, 320);
  G001& screen = OpenScreen();
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
  EXPECT_TRUE(Dialogs().isIgnoreBack());
  EXPECT_EQ(Dialogs().Top()->GetComponent<Finish>()->Number(), 4);
  EXPECT_EQ(Model().FinishCount(), 1);
  EXPECT_FALSE(screen.m_markTips);
  EXPECT_EQ(Shown(), kQuiet);

  // A game with numbers left opens nothing.
  Restart({Store().GetString(StoredKeys::OldGame.name(), ""), "3,0,0,0,0", "320,0,0"});
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_NE(Queue(0), nullptr);
}

TEST_F(G001ResumeTest, AKillAtAnyFrameOfAChainResumesAtItsEnd) {
  SaveGame(kChain, {1, 1, 0, 0, 0});
  OpenScreen();
  std::vector<Snapshot> saved{Take()};
  DragToCell(0);
  for (int i = 0; i < static_cast<int>(12 / kFrame) && (Screen().IsBusy() || Flying()); ++i) {
    Frame();
    if (!(Take() == saved.back())) saved.push_back(Take());
  }
  ASSERT_FALSE(Screen().IsBusy());
  ASSERT_GE(saved.size(), 4u);  // the placement's merge, falls and further merges

  for (size_t k = 0; k < saved.size(); ++k) {
    SCOPED_TRACE("killed after save " + std::to_string(k) + ": " + saved[k].board + " / " + saved[k].queue);
    Restart(saved[k]);
    EXPECT_FALSE(HasGroup()) << Model().MapText();
    EXPECT_FALSE(Screen().IsBusy());
    EXPECT_EQ(Shown(), Board());
    for (int v : Board()) EXPECT_GE(v, 1);
    EXPECT_GE(Model().Score(), std::stoi(saved[k].scores));
    // By the end of the first frame the store holds what the screen shows.
    const Snapshot now = Take();
    EXPECT_EQ(now.board, Model().MapText());
    EXPECT_EQ(now.queue, Model().LifeText());
    EXPECT_EQ(now.scores, std::to_string(Model().Score()) + ",0,0");
    // Play can go on: a number to place, or the continue dialog.
    EXPECT_TRUE(Queue(0) != nullptr || OpenDialogs() == std::vector<std::string>{"finish"});
  }
}

}  // namespace
}  // namespace trio::testing
