// A running headless world with the column-drop play screen: the game's own assets and tables,
// an in-memory store, English pinned, a clock set to 2026-12-23 10:00, silent audio, every
// game component registered, and a scene with the layers the main scene gives a game:
//   Game/content        the game container; "Prefabs/G002" is made here by OpenScreen()
//   Game/effects        the effects (ParticlesControl)
//   Game/panel_handle   a prop cover that takes the lifted widgets, as the main scene's does
//   Game/panel_dialog   the dialog stack
//   Game/panel_toast    the toasts
//   Game/back           the back-key router
// Boards are written as pictures, top row (row 6) first. Touches go through the input router
// in screen coordinates (y down, as the scripts give them); time advances frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "games/drop/m002.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "support/headless_world.h"
#include "support/prop_cover.h"

namespace trio::testing {

using Rows = std::array<std::array<int, 5>, 7>;  // row 6 first, as the board is seen

class G002World : public testing_support::HeadlessWorld {
 protected:
  static constexpr float kCanvasH = 1136;

  G002World() : HeadlessWorld(testing_support::WorldSetup().Seed(7)) {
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
  void GuideDone() { WriteInt(Store(), StoredKeys::GuideGame02, 1); }
  static std::string BoardText(const Rows& rows) {
    std::string text;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        text += (text.empty() ? "" : ",") +
                std::to_string(rows[static_cast<size_t>(6 - row)][static_cast<size_t>(col)]);
    return text;
  }
  // A saved game of game 2 with this board, next number, score and board height.
  void SaveGame(const Rows& rows, int next, int score = 0, float posY = 0) {
    Store().SetString(StoredKeys::OldGame.name(), BoardText(rows));
    Store().SetString(StoredKeys::OldLife.name(), "0,0," + std::to_string(next) + ",0,0");
    GM::GetInstance().SaveScore(2, score);
    GM::GetInstance().SetSavedGameID(2);
    GM::GetInstance().SaveGame("", "", 0, posY);
  }
  // The screen made in the game container, then one frame so that it starts.
  G002& OpenScreen() {
    std::string error;
    engine::Node* made =
        engine::Templates::Instantiate("Prefabs/G002", runtime_->scene()->Find("content"), error);
    EXPECT_NE(made, nullptr) << error;
    screen_ = made ? made->GetComponent<G002>() : nullptr;
    EXPECT_NE(screen_, nullptr);
    Frame();
    return *screen_;
  }

  // ---- time
  // Frames until no shot, merge or pack step is under way (at most `seconds`).
  bool Settle(float seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (!Screen().IsBusy()) return true;
      Frame();
    }
    return false;
  }
  // A shot of column `col` through the model's entry point, then frames until it is resolved.
  void ShootAndSettle(int col) {
    Screen().OnClickBox(col);
    EXPECT_TRUE(Settle());
  }

  // ---- the screen
  G002& Screen() { return *screen_; }
  M002& Model() { return screen_->model(); }
  G00201* Tile(int index) { return screen_->blocks[static_cast<size_t>(index)]; }
  Rows Board() {
    Rows rows{};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = Model().GetNumber(6 - r, c);
    return rows;
  }
  // What the board tiles show, 0 for a cell without a tile.
  Rows Shown() {
    Rows rows{};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) {
        const G00201* tile = Tile(M002::GetIndex(6 - r, c));
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = tile ? tile->Number() : 0;
      }
    return rows;
  }
  float MapY() { return Screen().m_map->anchoredPosition().y; }
  float MaskY() { return Screen().m_mask->anchoredPosition().y; }
  float StoredY() { return Store().GetFloat(StoredKeys::OldPosY.name(), -1); }
  // Screen point (y down) of a world point and back.
  static engine::Vec2 ToScreen(engine::Vec2 world) { return {world.x, kCanvasH - world.y}; }
  static engine::Vec2 ToWorld(engine::Vec2 screen) { return {screen.x, kCanvasH - screen.y}; }
  engine::Vec2 NodePoint(const engine::Node* n) {
    return ToScreen(n->LocalToWorldPoint(n->LocalRect().Center()));
  }
  engine::Vec2 SlotPoint(int col) { return NodePoint(Screen().bloodPosList[static_cast<size_t>(col)]); }

  // ---- touches, in screen coordinates
  void Down(engine::Vec2 p) { TouchDown(ToWorld(p)); }
  void Move(engine::Vec2 p) { TouchMove(ToWorld(p)); }
  void Up(engine::Vec2 p) { TouchUp(ToWorld(p)); }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }

  bool DialogShown(const std::string& name) {
    engine::Node* dialogs = runtime_->scene()->Find("panel_dialog");
    return dialogs && dialogs->FindDeep(name) && dialogs->FindDeep(name)->activeInHierarchy();
  }

  G002* screen_ = nullptr;
};

}  // namespace trio::testing
