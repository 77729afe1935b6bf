// A running headless world for the dialogs that close a game: the game's own assets and tables,
// an in-memory store, English pinned, a clock set to 2026-12-23 10:00, silent audio, every game
// component registered, and a small scene with the layers the main scene gives the dialog
// stack, the toasts, the back key and the native bridge's receiver:
//   Results/audio          the sound manager (effects are recorded by the silent device)
//   Results/panel_dialog   the dialog stack
//   Results/panel_toast    the toasts
//   Results/back           the back-key router
//   Results/services       the native bridge's receiver (share answers)
// Dialogs are made from their templates and shown through the stack; touches go through the
// input router, time advances frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "games/merge/m001.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/text.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"
#include "support/headless_world.h"

namespace trio::testing {

class ResultDialogWorld : public testing_support::HeadlessWorld {
 protected:
  // A dialog's pop-in through the dialog stack.
  static constexpr float kPopIn = 0.3f;

  ResultDialogWorld() : HeadlessWorld(testing_support::WorldSetup().Seed(5)) {
    GM::GetInstance().Init();
    LoadScene("Results", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Results");
      root->SetSize({640, 1136});
      testing_support::layers::Sounds(*root);
      testing_support::layers::Dialogs(*root);
      testing_support::layers::Toasts(*root);
      testing_support::layers::BackKey(*root);
      testing_support::layers::Services(*root);
      return root;
    });
    ListenToPageClicks();
    consumeToken_ = GlobalEventHandle::AddConsumeDiamondHandle([this](int n) { consumed.push_back(n); });
  }
  ~ResultDialogWorld() override {
    StopListening();
    GlobalEventHandle::RemoveConsumeDiamondHandle(consumeToken_);
    runtime_.reset();  // before the model the dialogs were given
    model.reset();
  }

  // A number-merge model as its play screen would hold it: started (a saved game of game 1),
  // with its queue run out and a score; DoFillLife is counted.
  M001& StartModel(int score = 120, int best = 450) {
    model = std::make_unique<M001>();
    model->Start();
    model->bloodList = {};
    model->m_score = score;
    model->m_maxScore = best;
    model->SaveGame();
    model->DoFillLife = [this] { ++fillLifes; };
    return *model;
  }

  // Made from its template, `prepare`d (Load and the like) and shown with the back key ignored
  // or not, then one frame so that it starts; its component. The pop-in still plays.
  template <class T, class F>
  T* Show(const std::string& prefab, bool ignoreBack, F&& prepare) {
    std::string error;
    std::unique_ptr<engine::Node> made = engine::Templates::Create(prefab, error);
    EXPECT_NE(made, nullptr) << error;
    if (!made) return nullptr;
    T* component = made->GetComponent<T>();
    EXPECT_NE(component, nullptr) << prefab;
    if (component) prepare(*component);
    Dialogs().show(std::move(made), ignoreBack);
    Frame();
    return component;
  }

  // A press and release at the centre of the node at `path` below `from`, once the pop-in of
  // a dialog is over. False when there is no such active node.
  bool Tap(const engine::Node& from, const std::string& path) {
    Wait(kPopIn);
    const engine::Node* target = from.Find(path);
    EXPECT_NE(target, nullptr) << path;
    if (!target || !target->activeInHierarchy()) return false;
    TapCentre(*target);
    return true;
  }

  engine::Node* TopDialog() { return Dialogs().Top(); }

  // The texts of the toasts on screen, newest first.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (Toast* toast : ToastManager::GetInstance()->ToastList())
      if (toast && toast->text) texts.push_back(toast->text->text());
    return texts;
  }

  static std::string TextOf(const engine::Node& from, const std::string& path) {
    const engine::Node* n = from.Find(path);
    const auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }

  int SavedGameId() { return ReadInt(Store(), StoredKeys::GameId); }
  int StoredScore(int gameId) { return GM::GetInstance().GetScore(gameId); }
  // "LocalData_IsFirstFinish": the continue dialogs counted so far.
  int FinishDialogsCounted() { return ReadInt(Store(), StoredKeys::IsFirstFinish); }

  std::unique_ptr<M001> model;
  int fillLifes = 0;
  std::vector<int> consumed;

 private:
  EventToken consumeToken_ = 0;
};

}  // namespace trio::testing
