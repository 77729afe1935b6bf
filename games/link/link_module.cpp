#include "games/link/link_module.h"

#include <string>

#include "core/configs.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/common/game_module.h"
#include "games/link/g00303.h"
#include "games/link/m00301.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

namespace {

// The checkpoint after the highest one solved; the first of the table when none is solved.
int DueCheckPoint() {
  const TG00301* top = Configs::TG00301.Find(std::to_string(GM::GetInstance().GetScoreRecord(3)));
  if (top) return Configs::TG00301.Find(std::to_string(top->Next)) ? top->Next : top->ID;
  return Configs::TG00301.empty() ? 0 : Configs::TG00301.begin()->ID;
}

class LinkModule : public GameModule {
 public:
  int Id() const override { return 3; }
  std::string ScreenTemplate() const override { return "Prefabs/G00301"; }

  // A new screen needs the checkpoint the player chose or the saved game names.
  void ScreenMade(int value) override {
    if (value != 0 || GM::GetInstance().GetSavedGameID() == Id()) StartNewGame(value);
  }

  void StartNewGame(int value) override {
    M00301* model = M00301::GetInstance();
    if (!model || (value != 0 && model->StartNewGame(value))) return;
    // Only a damaged store names no checkpoint or one the tables lack: that saved checkpoint
    // counts as unreadable and the player goes on where the records say, never at an empty board.
    const int due = DueCheckPoint();
    engine::DevLog::Write(std::string(StoredKeys::OldScore.name()) + ": colour-link checkpoint " +
                          std::to_string(value) + " is no checkpoint; checkpoint " + std::to_string(due) +
                          " is played instead");
    model->StartNewGame(due);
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
