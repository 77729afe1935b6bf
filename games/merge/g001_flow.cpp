// The number-merge screen around the moves: a new game, the hand-over to the continue dialog
// or the result panel when the queue runs out, the idle offer and the pause dialog.
#include <typeinfo>

#include "services/ads_scripts.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/common/game_end.h"
#include "games/common/finish.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00102.h"
#include "games/merge/g00106.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tweens.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr int kGameId = 1;

// Makes the dialog `path` and hands it to the dialog stack; `prepare` runs on its component
// before it shows. False (logged) when the template or the stack is missing.
template <class T, class F>
bool ShowDialog(const std::string& path, bool isIgnoreBack, F prepare) {
  DialogManager* dialogs = DialogManager::GetInstance();
  if (!dialogs) {
    engine::DevLog::Write("G001: no dialog stack to show \"" + path + "\"");
    return false;
  }
  std::string error;
  std::unique_ptr<engine::Node> tree = engine::Templates::Create(path, error);
  if (!tree) {
    engine::DevLog::Write("G001: cannot make \"" + path + "\": " + error);
    return false;
  }
  if (T* component = tree->GetComponent<T>())
    prepare(*component);
  else
    engine::DevLog::Write("G001: \"" + path + "\" has no " + std::string(typeid(T).name()));
  return dialogs->show(std::move(tree), isIgnoreBack) != nullptr;
}

}  // namespace

void G001::RefreshMap() {
  // A new game while the board is lifted (guide or prop) first puts everything back.
  if (!m_transformList.empty()) EndGuide();
  if (!m_tranformObjs.empty()) {
    m_model->SetCurPropId(0);
    RestoreProps();
  }
  for (G00101*& tile : blocks) {
    if (tile) m_model->FreeBlock(tile);
    tile = nullptr;
  }
  DestroyLives();
  BuildBlocks();
  RefreshScore(false);
  InitLife();
  if (m_img_heart) {
    engine::Tweens::Current().Kill(m_img_heart);
    m_img_heart->SetActive(false);
  }
  // The tutorial board comes back while its guide is pending, and so does the guide.
  if (m_guideStatus == 0) LiftGuide();
}

void G001::CheckGameOver() {
  if (IsBusy() || !m_model->IsGameOver()) return;
  if (m_model->FinishCount() < kMaxFinishOffers) {
    m_model->SetFinishCount(m_model->FinishCount() + 1);
    const int number = m_model->GetMapMaxNumber();
    ShowDialog<Finish>(m_paths.finish, true, [number](Finish& finish) { finish.Load(kGameId, number); });
    RequestInterstitial();
  } else {
    OpenResult();
  }
  m_markTips = false;
}

void G001::RequestInterstitial() {
  ++m_interstitialRequests;
  ShowInterstitialAdIfAny();
}

void G001::OpenResult() {
  const int score = m_model->Score();
  const int best = m_model->MaxScore();
  ShowDialog<G00102>(m_paths.result, true, [score, best](G00102& panel) { panel.Load(score, best); });
}

void G001::OpenIdleOffer() {
  auto alive = m_alive;
  ShowDialog<G00106>(m_paths.idleOffer, false, [this, alive](G00106& offer) {
    offer.OnClickAdsHandle = [this, alive] {
      if (!*alive) return;
      OnClickProp(1);
      m_markTips = false;
    };
    offer.OnClickCloseHandle = [this, alive] {
      if (*alive) m_markTips = true;
    };
  });
}

void G001::OnClickReturn() {
  if (m_model->IsPlaying()) return;
  m_markTips = false;
  // An armed prop is put down first, so no tile stays on the prop cover behind the dialog.
  if (m_model->CurPropId() != 0) {
    m_model->SetCurPropId(0);
    RestoreProps();
  }
  auto alive = m_alive;
  Utils::ShowPause(
      m_model->Score(),
      [this, alive] {
        if (*alive) PauseHome();
      },
      [this, alive] {
        if (*alive) PauseRefresh();
      },
      [this, alive] {
        if (*alive) m_markTips = true;
      });
}

void G001::PauseHome() {
  m_model->SetScore(0);
  EndSavedGame(kGameId);
  GlobalEventHandle::EmitDoGoHome();
  // Going home, the game list hides its buttons above the game itself.
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G001::PauseRefresh() {
  EndSavedGame(kGameId);
  m_model->SetScore(0);
  m_model->StartNewGame();
  m_tips_time = 0;
  m_markTips = true;
}

}  // namespace trio
