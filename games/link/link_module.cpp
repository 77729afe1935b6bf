#include "games/link/link_module.h"

#include "games/common/game_module.h"
#include "games/link/m00301.h"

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
};

}  // namespace

void RegisterLinkModule() { GameModules::Register(std::make_unique<LinkModule>()); }

}  // namespace trio
