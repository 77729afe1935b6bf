// The column-drop screen around the shots: the game-over test handing over to the continue
// dialog or the result panel, the continue that clears the lowest rows and pushes the board
// up, the pause dialog of the return button and the new-game view.
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/common/finish.h"
#include "games/common/particles_control.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "games/drop/g00203.h"
#include "platform/scene/node.h"
#include "platform/tween/tweens.h"
#include "ui/localised_text.h"
#include "ui/made_dialog.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr int kContinueProp = 2;  // clears the touched row and the two above it
constexpr const char* kFinishTitle = "header/m_txt_title";
constexpr const char* kFinishTitleText = "TXT_NO_62101";

// Shows the dialog made from `path` on the stack, the back key ignored, once `prepare` has run
// on its component.
template <class T, class F>
void ShowDialog(const std::string& path, const char* what, F prepare) {
  MadeDialog<T> made = MakeDialog<T>(path.c_str(), what);
  if (!made.tree) return;
  prepare(*made.component);
  DialogManager::GetInstance()->show(std::move(made.tree), true);
}

}  // namespace

bool G002::IsOver() const {
  if (m_mask && m_mask->anchoredPosition().y <= 0) return true;
  if (!m_objEndPos) return false;
  const float line = m_objEndPos->worldPosition().y + kEndMarkerMargin;
  for (const G00201* tile : blocks)
    if (tile && tile->node()->worldPosition().y <= line) return true;
  return false;
}

void G002::CheckGameOver() {
  M002& m = *m_model;
  if (m.isPlaying || !IsOver()) return;
  m.m_isStart = false;
  m.m_isGameOver = true;
  if (m.m_finishCount < kMaxFinishOffers) {
    ++m.m_finishCount;
    OpenFinish();
  } else {
    OpenResult();
  }
}

void G002::OpenFinish() {
  const int number = m_model->GetMapMaxNumber();
  ShowDialog<Finish>(m_paths.finish, "continue dialog", [number](Finish& finish) {
    finish.Load(M002::kGameId, number);
    // This game ends at the line, not when the numbers run out.
    if (engine::Node* title = finish.node()->Find(kFinishTitle)) ShowTextId(title, kFinishTitleText);
  });
}

void G002::OpenResult() {
  const int score = m_model->m_score;
  const int record = m_model->m_maxScore;
  ShowDialog<G00203>(m_paths.result, "result panel",
                     [score, record](G00203& panel) { panel.Load(score, record); });
}

void G002::UseVedioRefresh() {
  if (m_mask && m_mask->anchoredPosition().y > 0) ClearEndRows();
  BackMap(kBackContinue);
  m_model->m_isStart = true;
  m_model->m_isGameOver = false;
}

void G002::ClearEndRows() {
  if (!m_objEndPos) return;
  const float line = m_objEndPos->worldPosition().y + kEndMarkerMargin;
  for (int i = 0; i < M002::kCellCount; ++i) {
    G00201* first = TileAt(i);
    if (!first || first->node()->worldPosition().y > line) continue;
    ParticlesControl* effects = ParticlesControl::GetInstance();
    for (const int cell : m_model->Use(i, kContinueProp)) {
      G00201* tile = TileAt(cell);
      if (!tile) continue;
      if (effects) effects->PlayExplodeEffic(tile->node()->worldPosition(), tile->GetCurrentColor());
      SetTile(nullptr, cell);
      m_model->FreeBlock(tile);
    }
    // A coin under the cleared rows would hang below its column, out of every shot's reach.
    engine::SequenceRef coin = engine::Tweens::Sequence();
    MoveCoinUp(coin);
    coin.SetTarget(static_cast<const engine::Component*>(this));
    return;  // only the first tile at the line is handled
  }
}

void G002::OnClickReturn(engine::Node* /*obj*/) {
  M002& m = *m_model;
  if (m.isPlaying) return;
  // A selected prop is put down first, so no tile stays on the prop cover behind the dialog.
  if (m.m_curPropId != 0) {
    m.m_curPropId = 0;
    RestoreProps();
  }
  m.m_isPuase = true;
  auto alive = m_alive;
  Utils::ShowPause(
      m.m_score,
      [this, alive] {
        if (*alive) PauseHome();
      },
      [this, alive] {
        if (*alive) PauseRefresh();
      },
      [this, alive] {
        if (*alive) m_model->m_isPuase = false;
      });
}

void G002::PauseHome() {
  GM& gm = GM::GetInstance();
  m_model->m_score = 0;
  gm.SaveScore(M002::kGameId, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitDoGoHome();
  // Going home, the game list hides its buttons above the game itself.
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G002::PauseRefresh() {
  GM& gm = GM::GetInstance();
  gm.SaveScore(M002::kGameId, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  m_model->m_score = 0;
  m_model->StartNewGame();
}

void G002::RefreshMap() {
  if (!m_tranformObjs.empty()) {
    m_model->m_curPropId = 0;
    RestoreProps();
  }
  for (G00201*& tile : blocks) {
    if (tile) m_model->FreeBlock(tile);
    tile = nullptr;
  }
  for (G00201*& preview : bloodList) {
    if (preview) m_model->FreeBlock(preview);
    preview = nullptr;
  }
  if (m_img_double) {
    engine::Tweens::Current().Kill(m_img_double);
    m_img_double->SetActive(false);
  }
  m_dobleTotal = 0;
  LoadBlocks();
  LoadView();
  OnRandomCoin();
}

}  // namespace trio
