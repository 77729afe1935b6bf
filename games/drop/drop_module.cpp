#include "games/drop/drop_module.h"

#include "core/gm.h"
#include "games/common/game_module.h"
#include "games/drop/g00203.h"
#include "games/drop/m002.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

namespace {

class DropModule : public GameModule {
 public:
  int Id() const override { return 2; }
  std::string ScreenTemplate() const override { return "Prefabs/G002"; }

  void StartNewGame(int /*value*/) override {
    if (M002* model = M002::GetInstance()) model->StartNewGame();
  }

  bool TakeReturn(engine::Node* list) override {
    M002* model = M002::GetInstance();
    if (!model || !model->OnClickReturnHandle) return false;
    model->OnClickReturnHandle(list);
    return true;
  }

  // A selected prop only holds the board in this game; the tip says how to let it go.
  const char* ArmedPropTip() const override {
    const M002* model = M002::GetInstance();
    return model && model->m_curPropId != 0 ? "TXT_NO_62102" : nullptr;
  }

  // The board must not sink while a dialog covers it.
  void SetHeld(bool held) override {
    if (M002* model = M002::GetInstance()) model->m_isPuase = held;
  }

  // The dialog goes first: the continue clears rows under it.
  void Continue(const std::function<void()>& closeDialog) override {
    GM::GetInstance().SetSavedGameID(2);
    closeDialog();
    if (M002* model = M002::GetInstance())
      model->DoVedioRefresh();
    else
      engine::DevLog::Write("Finish: no column-drop game to continue");
  }

  std::string ResultTemplate() const override { return "Prefabs/G00203"; }

  void FillResult(engine::Node& panel) const override {
    auto* result = panel.GetComponent<G00203>();
    if (!result) {
      engine::DevLog::Write("Finish: Prefabs/G00203 has no G00203 to show the score");
      return;
    }
    const M002* model = M002::GetInstance();
    result->Load(model ? model->m_score : 0, model ? model->m_maxScore : 0);
  }
};

}  // namespace

void RegisterDropModule() { GameModules::Register(std::make_unique<DropModule>()); }

}  // namespace trio
