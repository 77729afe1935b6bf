/*
 * Adapts the number-merge model to the GameModule interface, through which the surrounding screens
 * start, continue and finish the game. The methods that need the model look it up on each call and
 * have a fallback for when there is none. RegisterMergeModule hands the one adapter to
 * GameModules.
 */
#include "games/merge/merge_module.h"

#include "core/gm.h"
#include "games/common/game_module.h"
#include "games/merge/g00102.h"
#include "games/merge/m001.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

namespace {

class MergeModule : public GameModule {
 public:
  int Id() const override { return 1; }
  std::string ScreenTemplate() const override { return "Prefabs/G001"; }

  void StartNewGame(int /*value*/) override {
    if (M001* model = M001::GetInstance()) model->StartNewGame();
  }

  // False tells the caller that the list was not taken, because no model or no handler is there.
  bool TakeReturn(engine::Node* list) override {
    M001* model = M001::GetInstance();
    if (!model || !model->OnClickReturnHandle) return false;
    model->OnClickReturnHandle(list);
    return true;
  }

  const char* ArmedPropTip() const override {
    const M001* model = M001::GetInstance();
    // A missing model counts as prop 0, which has no tip.
    switch (model ? model->CurPropId() : 0) {
      case 1:
        return "TXT_NO_50039";
      case 2:
        return "TXT_NO_50040";
      case 3:
        return "TXT_NO_50041";
      default:
        return nullptr;
    }
  }

  // Five new numbers in the queue and the game saved again, then the dialog goes.
  void Continue(const std::function<void()>& closeDialog) override {
    GM::GetInstance().SetSavedGameID(1);
    if (M001* model = M001::GetInstance()) {
      // False draws the numbers at random; true would fill the queue with 1s.
      model->FillLife(false);
      if (model->DoFillLife) model->DoFillLife();
    } else {
      engine::DevLog::Write("Finish: no number-merge game to continue");
    }
    // Runs without a model too, so the dialog never stays open.
    closeDialog();
  }

  std::string ResultTemplate() const override { return "Prefabs/G00102"; }

  void FillResult(engine::Node& panel) const override {
    auto* result = panel.GetComponent<G00102>();
    if (!result) {
      engine::DevLog::Write("Finish: Prefabs/G00102 has no G00102 to show the score");
      return;
    }
    const M001* model = M001::GetInstance();
    result->Load(model ? model->Score() : 0, model ? model->MaxScore() : 0);
  }
};

}  // namespace

void RegisterMergeModule() { GameModules::Register(std::make_unique<MergeModule>()); }

}  // namespace trio
