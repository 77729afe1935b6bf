// A running headless world with the number-merge play screen: the game's own assets and tables,
// an in-memory store, English pinned, a clock set to 2026-12-23 10:00, silent audio, every
// game component registered, and a scene with the layers the main scene gives a game:
//   Game/content        the game container; "Prefabs/G001" is made here by OpenScreen()
//   Game/effects        the effects (ParticlesControl)
//   Game/panel_handle   a prop cover that takes the lifted widgets, as the main scene's does
//   Game/panel_dialog   the dialog stack
//   Game/panel_toast    the toasts
//   Game/back           the back-key router
// Touches go through the input router in screen coordinates (y down, as the scripts give
// them); time advances frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "games/merge/m001.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/text.h"
#include "support/headless_world.h"
#include "support/prop_cover.h"

namespace trio::testing {

class G001World : public testing_support::HeadlessWorld {
 protected:
  static constexpr float kCanvasH = 1136;

  G001World() : HeadlessWorld(testing_support::WorldSetup().Seed(11)) {
    GM::GetInstance().Init();
    engine::DevLog::ClearRecent();
    LoadScene("Game", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Game");
      root->SetSize({640, kCanvasH});
      testing_support::layers::Sounds(*root);
      testing_support::layers::Stretched(*root, "content");
      testing_support::layers::Effects(*root);
      engine::Node* cover = testing_support::layers::Stretched(*root, "panel_handle");
      cover->AddComponent<PropCover>();
      cover->SetActive(false);
      testing_support::layers::Dialogs(*root);
      testing_support::layers::Toasts(*root);
      testing_support::layers::BackKey(*root);
      return root;
    });
    ListenToPageClicks();
    ListenToGoHome();
  }

  // ---- setting up
  void GuideDone() { WriteInt(Store(), StoredKeys::GuideGame0102, 1); }
  // A saved game of game 1 with this board (index order) and queue.
  void SaveGame(const std::vector<int>& board, const std::vector<int>& queue, int score = 0) {
    auto join = [](const std::vector<int>& v) {
      std::string s;
      for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
      return s;
    };
    Store().SetString(StoredKeys::OldGame.name(), join(board));
    Store().SetString(StoredKeys::OldLife.name(), join(queue));
    GM::GetInstance().SaveScore(1, score);
    GM::GetInstance().SetSavedGameID(1);
  }
  // The screen made in the game container, then one frame so that it starts.
  G001& OpenScreen() {
    std::string error;
    engine::Node* made =
        engine::Templates::Instantiate("Prefabs/G001", runtime_->scene()->Find("content"), error);
    EXPECT_NE(made, nullptr) << error;
    screen_ = made ? made->GetComponent<G001>() : nullptr;
    EXPECT_NE(screen_, nullptr);
    Frame();
    return *screen_;
  }

  // ---- time
  // Frames until nothing resolves any more (at most `seconds`); false when it never settles.
  bool Settle(float seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (!Screen().IsBusy() && !Flying()) return true;
      Frame();
    }
    return false;
  }
  // A queue tile is still on its way to the board.
  bool Flying() {
    for (size_t i = 0; i < screen_->node()->ChildCount(); ++i)
      if (screen_->node()->Child(i)->GetComponent<G00105>()) return true;
    return false;
  }

  // ---- the screen
  G001& Screen() { return *screen_; }
  M001& Model() { return screen_->model(); }
  G00101* Tile(int index) { return screen_->blocks[static_cast<size_t>(index)]; }
  G00105* Queue(int slot) { return screen_->bloodList[static_cast<size_t>(slot)]; }
  std::vector<int> Board() {
    std::vector<int> cells;
    for (int i = 0; i < M001::kCellCount; ++i) cells.push_back(Model().GetNumber(i));
    return cells;
  }
  // What the board tiles show, -1 for a cell without a tile.
  std::vector<int> Shown() {
    std::vector<int> cells;
    for (int i = 0; i < M001::kCellCount; ++i) cells.push_back(Tile(i) ? Tile(i)->Number() : -1);
    return cells;
  }
  // Screen point (y down) of a world point and back.
  static engine::Vec2 ToScreen(engine::Vec2 world) { return {world.x, kCanvasH - world.y}; }
  static engine::Vec2 ToWorld(engine::Vec2 screen) { return {screen.x, kCanvasH - screen.y}; }
  engine::Vec2 CellPoint(int index) { return ToScreen(Tile(index)->node()->worldPosition()); }
  engine::Vec2 NodePoint(const engine::Node* n) {
    return ToScreen(n->LocalToWorldPoint(n->LocalRect().Center()));
  }
  engine::Node* Find(const std::string& path) { return screen_->node()->Find(path); }

  // ---- touches, in screen coordinates
  void Down(engine::Vec2 p) { TouchDown(ToWorld(p)); }
  void Move(engine::Vec2 p) { TouchMove(ToWorld(p)); }
  void Up(engine::Vec2 p) { TouchUp(ToWorld(p)); }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }
  void Tap(const std::string& path) {
    engine::Node* n = Find(path);
    ASSERT_NE(n, nullptr) << path;
    Tap(NodePoint(n));
  }
  // Presses at `from`, moves to `to` in `steps` frames and lets go there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
    Down(from);
    for (int i = 1; i <= steps; ++i)
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }
  // Drags the next number so that it is let go over the centre of cell `index` (the tile
  // floats 100 units above the finger).
  void DragToCell(int index) {
    const engine::Vec2 cell = ToScreen(Screen().gameBox->LocalToWorldPoint(G00101::CellPosition(index)));
    Drag(NodePoint(Queue(0)->node()), cell + engine::Vec2{0, 100});
  }

  // ---- what came out
  PropCover& Cover() { return *runtime_->scene()->Find("panel_handle")->GetComponent<PropCover>(); }
  static std::string TextOf(const engine::Node* n) {
    const auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text>";
  }

  G001* screen_ = nullptr;
};

}  // namespace trio::testing
