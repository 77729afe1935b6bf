#include "games/link/link_module.h"

#include "games/common/game_module.h"
#include "games/link/g00303.h"
#include "games/link/m00301.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

namespace {

class LinkModule : public GameModule {
 public:
  int Id() const override { return 3; }
  std::string ScreenTemplate() const override { return "Prefabs/G00301"; }

  // A new screen needs the checkpoint the player chose.
  void ScreenMade(int value) override {
    if (value != 0) StartNewGame(value);
  }

  void StartNewGame(int value) override {
    if (M00301* model = M00301::GetInstance()) model->StartNewGame(value);
  }

  bool TakeReturn(engine::Node* list) override {
    M00301* model = M00301::GetInstance();
    if (!model || !model->OnClickReturnHandle) return false;
    model->OnClickReturnHandle(list);
    return true;
  }

  std::string ResultTemplate() const override { return "Prefabs/G00303"; }

  // The checkpoint on the board, its award shown when this is its first solve: to be filled
  // before the solve is recorded.
  void FillResult(engine::Node& panel) const override {
    auto* result = panel.GetComponent<G00303>();
    const M00301* model = M00301::GetInstance();
    if (!result || !model) {
      engine::DevLog::Write("LinkModule: no result panel or no board to fill it from");
      return;
    }
    result->LoadCheckPoint(model->m_map_config);
  }
};

}  // namespace

void RegisterLinkModule() { GameModules::Register(std::make_unique<LinkModule>()); }

}  // namespace trio
