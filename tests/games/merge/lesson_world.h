// A headless world for the number-merge lesson: the game's own assets and components, English
// pinned, and a scene with the layers the main scene gives a page (the page container, the
// dialog stack, the back-key router). The first registered scene stands in for the splash, so
// a reload of the first scene is seen as a change of scene. Helpers drag and tap like a player.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/global_event_handle.h"
#include "core/stored_keys.h"
#include "games/merge/g00101.h"
#include "games/merge/g00103.h"
#include "games/merge/g00105.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/confirm.h"
#include "ui/dialog_manager.h"
#include "support/headless_world.h"

namespace trio::testing_support {

class LessonWorld : public HeadlessWorld {
 protected:
  static constexpr const char* kFirstScene = "FirstScene";
  static constexpr const char* kPageScene = "Pages";

  LessonWorld() {
    pageEvents_ = GlobalEventHandle::AddOnClickPageButtonHandle(
        [this](const std::string& name, int value) { pages_.emplace_back(name, value); });
    runtime_->RegisterScene(kFirstScene,
                            [](std::string&) { return std::make_unique<engine::Node>("FirstScene"); });
    LoadScene(kPageScene, [](std::string&) {
      auto root = std::make_unique<engine::Node>("Pages");
      layers::Sounds(*root);
      layers::Stretched(*root, "panel_content");
      layers::Dialogs(*root);
      layers::BackKey(*root);
      return root;
    });
  }
  ~LessonWorld() override {
    GlobalEventHandle::RemoveOnClickPageButtonHandle(pageEvents_);
    runtime_.reset();
  }

  // The main scene's way of opening the page.
  G00103* Open() {
    std::string error;
    engine::Node* page = engine::Templates::Instantiate("Prefabs/G00103", Content(), error);
    EXPECT_NE(page, nullptr) << error;
    if (!page) return nullptr;
    page->SetName("G00103");
    lesson_ = page->GetComponent<G00103>();
    return lesson_;
  }
  // Opened and through its entrance, waiting at step 1.
  G00103& OpenWaiting() {
    G00103* lesson = Open();
    EXPECT_NE(lesson, nullptr);
    Wait(1.1f);
    EXPECT_EQ(lesson->Step(), 1);
    EXPECT_FALSE(lesson->IsPaused());
    return *lesson;
  }

  engine::Node* Content() const { return runtime_->scene()->Find("panel_content"); }
  // The lesson while its page exists, else null.
  G00103* Lesson() const {
    engine::Node* page = Content() ? Content()->Find("G00103") : nullptr;
    return page ? page->GetComponent<G00103>() : nullptr;
  }

  // Frames until the lesson waits for the player again (or `seconds` have gone by).
  void WaitForInput(float seconds = 3) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && Lesson() && Lesson()->IsPaused(); ++i) Frame();
  }

  static engine::Vec2 World(const engine::Node* n) { return n->worldPosition(); }
  engine::Node* Slot(int slot) const { return lesson_->bloodList.at(static_cast<size_t>(slot))->node(); }
  engine::Node* Cell(int cell) const { return lesson_->m_blocks.at(static_cast<size_t>(cell))->node(); }

  // Presses `from`, moves there in `steps` frames and lets go: a player's drag.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 12) { DragThrough(from, to, steps); }
  // Drags the slot-0 tile so that it is let go over `point` (it floats 100 above the finger).
  void DragLifeTo(engine::Vec2 point) { Drag(World(Slot(0)), point - engine::Vec2{0, 100}); }
  void DragLifeToCell(int cell) { DragLifeTo(World(lesson_->gameBox) + G00103::CellPosition(cell)); }
  void Tap(engine::Vec2 at) {
    world_.input->PointerDown(at);
    world_.input->PointerUp(at);
    Frame();
  }
  void Tap(const engine::Node* n) { Tap(CentreOf(*n)); }

  // The numbers the board shows, 0 for a cell without a tile.
  std::vector<int> ShownCells() const {
    std::vector<int> cells;
    for (G00101* b : lesson_->m_blocks) cells.push_back(b ? b->Number() : 0);
    return cells;
  }
  std::vector<int> ShownQueue() const {
    std::vector<int> queue;
    for (G00105* t : lesson_->bloodList) queue.push_back(t ? t->Number() : 0);
    return queue;
  }
  // Board tiles alive under the board container.
  int TilesOnBoard() const {
    std::vector<G00101*> tiles;
    lesson_->gameBox->GetComponentsInChildren(tiles);
    int alive = 0;
    for (G00101* t : tiles) alive += t->node()->pendingDestroy() ? 0 : 1;
    return alive;
  }
  static std::string TextIdOf(const engine::Node* n) { return n->GetComponent<engine::Text>()->textId(); }
  std::string TipId() const { return lesson_->m_tips01->textId(); }
  std::string MaskTextId() const { return TextIdOf(lesson_->m_mask->Find("txt")); }

  int GuideFlag() { return Store().GetInt(StoredKeys::GuideGame01.name(), 0); }
  bool GuideFlagStored() { return Store().HasKey(StoredKeys::GuideGame01.name()); }
  Confirm* TopConfirm() {
    DialogManager* dialogs = DialogManager::GetInstance();
    engine::Node* top = dialogs && dialogs->IsShow() ? dialogs->Top() : nullptr;
    return top ? top->GetComponent<Confirm>() : nullptr;
  }

  G00103* lesson_ = nullptr;
  std::vector<std::pair<std::string, int>> pages_;
  EventToken pageEvents_{};
};

}  // namespace trio::testing_support
