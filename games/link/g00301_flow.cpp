// The colour-link screen around the drawing: the hint, the tutorial hand, the victory wave with
// the result panel, and the pause dialog.
#include <array>
#include <utility>
#include <vector>

#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/link/g00301.h"
#include "games/link/g00304.h"
#include "games/link/link_result_panel.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "ui/dialog_manager.h"
#include "ui/pause.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr int kGameId = 3;

// One leg of the hand's walk over the tutorial board.
struct HandMove {
  int cell;
  float seconds;
};
struct HandWalk {
  int start;
  std::vector<HandMove> moves;
};

// The hand of each guide stage: it starts on one end point and traces that colour's solution,
// resting on the far end point before the next pass.
const std::array<HandWalk, 4> kHandWalks = {{
    {19, {{24, 0.4f}, {20, 1.4f}, {15, 0.3f}, {15, 0.2f}}},
    {16, {{6, 0.5f}, {8, 0.5f}, {8, 0.2f}}},
    {13, {{14, 0.4f}, {4, 0.8f}, {0, 1.3f}, {10, 0.6f}, {10, 0.2f}}},
    {12, {{17, 0.4f}, {18, 0.5f}, {18, 0.2f}}},
}};

// The wave: each background cell dips, swells and settles, later the farther it is from the
// top-left corner.
constexpr float kWaveStep = 0.1f;
constexpr float kWaveBeat = 0.04f;

}  // namespace

void G00301::OnClickPrompted() {
  if (m_isCanClick) Model->GetPrompted();
}

void G00301::PlayHandAnimation(int idx) {
  if (!guide_finger) return;
  if (idx < 0 || static_cast<size_t>(idx) >= kHandWalks.size()) {
    StopHandAnimation();
    return;
  }
  engine::Tweens::Current().Kill(guide_finger);
  guide_finger->SetActive(true);
  guide_finger->SetAsLastSibling();
  const HandWalk& walk = kHandWalks[static_cast<size_t>(idx)];
  engine::Node* finger = guide_finger;
  const engine::Vec2 start = GetBlockPosition(walk.start);
  finger->SetLocalPosition(start);
  engine::SequenceRef pass = engine::Tweens::Sequence();
  pass.AppendCallback([finger, start] { finger->SetLocalPosition(start); });
  for (const HandMove& move : walk.moves)
    pass.Append(engine::DOLocalMove(finger, GetBlockPosition(move.cell), move.seconds));
  pass.SetLoops(-1).SetTarget(finger);
}

void G00301::StopHandAnimation() {
  if (!guide_finger) return;
  engine::Tweens::Current().Kill(guide_finger);
  guide_finger->SetActive(false);
}

void G00301::ShowVictory() {
  m_isCanClick = false;
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayEffect("sound_eff_star_2");
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(this));
  StopHandAnimation();
  if (m_tip) m_tip->SetActive(false);

  engine::SequenceRef wave = engine::Tweens::Sequence();
  for (G00304* board : m_boards) {
    engine::Node* cell = board->node();
    engine::Tweens::Current().Kill(cell);
    const float at = static_cast<float>(board->row + board->col) * kWaveStep;
    wave.Insert(at, engine::DOScale(cell, 0.95f, kWaveBeat));
    wave.Insert(at + 0.2f, engine::DOScale(cell, 1.05f, kWaveBeat));
    wave.Insert(at + 0.4f, engine::DOScale(cell, 1.0f, kWaveBeat));
  }
  auto alive = m_alive;
  wave.AppendCallback([this, alive] {
        if (*alive) OpenResult();
      })
      .SetTarget(static_cast<const engine::Component*>(this));
}

void G00301::OpenResult() {
  const TG00301 config = Model->m_map_config;
  // The award is for the first solve: judged before the record below takes this checkpoint.
  const bool firstSolve = config.ID >= GM::GetInstance().GetScoreRecord(kGameId) + 1;
  std::string error;
  std::unique_ptr<engine::Node> panel = engine::Templates::Create(m_paths.result, error);
  if (!panel) engine::DevLog::Write("G00301: no result panel \"" + m_paths.result + "\": " + error);
  LinkResultPanel* result = panel ? panel->GetComponent<LinkResultPanel>() : nullptr;
  if (result) {
    result->Load(config.ID, config.Next, config.G003, config.Award, config.Target * 10);
    result->IsShowAward(firstSolve);
  } else if (panel) {
    engine::DevLog::Write("G00301: \"" + m_paths.result + "\" has no result panel component");
  }
  Model->SaveScore();
  Model->mask_isVictory = true;
  DialogManager* dialogs = DialogManager::GetInstance();
  if (panel && dialogs)
    dialogs->show(std::move(panel), true);
  else if (panel)
    engine::DevLog::Write("G00301: no dialog stack to show the result panel");
  // The award goes with the solve into this frame's writes: a kill before the panel's first
  // frame would otherwise keep the solve and lose the award, which a solved checkpoint never
  // pays again. It comes after the panel is up, so a level-up it brings opens above the panel.
  if (result) result->Settle();
}

void G00301::OnClickReturn(engine::Node*) {
  // The solved board is on its way to the result panel; there is nothing left to pause.
  if (!m_isCanClick) return;
  auto alive = m_alive;
  Pause* pause = Utils::ShowPause(
      Model->m_map_config.Level,
      [this, alive] {
        if (!*alive) return;
        Model->DestroyMap();
        GlobalEventHandle::EmitDoRefreshCheckPoint(Model->m_map_config.G003);
        GM& gm = GM::GetInstance();
        gm.SetSavedGameID(0);
        gm.ResetToNewGame();
        gm.ResetConsumeCount();
        GlobalEventHandle::EmitDoGoHome();
        // Going home, the game list hides its buttons above the game itself.
        GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
      },
      [this, alive] {
        if (!*alive) return;
        GM::GetInstance().SetSavedGameID(kGameId);
        const int checkPoint = Model->m_checkPoint;
        Model->DestroyMap();
        Model->StartNewGame(checkPoint);
      },
      [] {});
  if (pause) pause->SetTitle("TXT_NO_10007");
}

}  // namespace trio
