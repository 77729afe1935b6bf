// Creation of the column-drop screen, its view, the descent of every frame, the score and its
// registration by name.
#include "games/drop/g002.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/drop/g00201.h"
#include "games/drop/g002_touch.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"
#include "ui/overlay_number.h"
#include "ui/template_paths.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G002";
constexpr float kTipsPulseScale = 0.95f;
constexpr float kTipsPulseSeconds = 1.0f;

}  // namespace

G002::G002(Paths paths, Tuning tuning)
    : m_downSpeed(tuning.downSpeed),
      m_backLength(tuning.backLength),
      m_deleteBackLength(tuning.deleteBackLength),
      m_upSpeed(tuning.upSpeed),
      m_paths(std::move(paths)) {}

G002::~G002() = default;

// The order matters: FindWidgets supplies the parents for the tiles, and the model must have
// started before the view reads its numbers. Handlers are attached last, so what the model reports
// during Start does not reach a half-built screen; the view is read from the model directly, and
// the coin is placed by a direct call.
void G002::Awake() {
  FindWidgets();
  // The model has its board before the view reads it.
  m_model = std::make_unique<M002>();
  m_model->Start();
  LoadView();
  LoadBlocks();
  OnRandomCoin();
  SubscribeModel();
}

void G002::FindWidgets() {
  engine::Node& self = *node();
  m_map = NodeAt(self, m_paths.map, kOwner, "board frame");
  m_mask = NodeAt(self, m_paths.mask, kOwner, "cover");
  m_objEndPos = NodeAt(self, m_paths.endPos, kOwner, "end marker");
  for (size_t i = 0; i < bloodPosList.size(); ++i)
    bloodPosList[i] = NodeAt(self, m_paths.bloodPosList[i], kOwner, "launch slot");
  m_pannel_props = NodeAt(self, m_paths.pannelProps, kOwner, "prop panel");
  m_img_coin = NodeAt(self, m_paths.coin, kOwner, "coin");
  m_txt_tips = NodeAt(self, m_paths.tips, kOwner, "tip line");
  if (engine::Node* n = NodeAt(self, m_paths.score, kOwner, "score counter"))
    txt_score = n->GetComponent<engine::Text>();
  if (engine::Node* n = NodeAt(self, m_paths.best, kOwner, "record"))
    txt_best = n->GetComponent<engine::Text>();
  m_img_finger = NodeAt(self, m_paths.finger, kOwner, "guide finger");
  m_img_double = NodeAt(self, m_paths.combo, kOwner, "combo badge");
  if (m_img_double) m_img_double->SetActive(false);
  if (m_img_finger) {
    // Taken before any finger animation can move the node; LoadView restarts the guide from this
    // position.
    m_templateFingerPos = m_img_finger->localPosition();
    m_img_finger->SetActive(false);
  }
  if (!m_map) m_map = &self;  // the tiles need a parent even in a broken template

  // The relays sit on child nodes and pass their events to this screen. The board frame reports
  // only presses, while the launch area also needs drag and release for aiming and shooting.
  auto* mapTouch = m_map->AddComponent<G002Touch>();
  mapTouch->onDown = [this](const engine::PointerEvent& e) { OnTouchMap(e); };
  if (engine::Node* box = NodeAt(self, m_paths.box, kOwner, "launch area")) {
    auto* boxTouch = box->AddComponent<G002Touch>();
    boxTouch->onDown = [this](const engine::PointerEvent& e) { OnTouchStartBox(e); };
    boxTouch->onDrag = [this](const engine::PointerEvent& e) { OnTouchMoveBox(e); };
    boxTouch->onUp = [this](const engine::PointerEvent& e) { onTouchEndBox(e); };
  }
  BindProps();
}

void G002::SubscribeModel() {
  // Screen and model share a lifetime, so these are never removed.
  m_model->DoRefreshHandle.Add(this, &G002::RefreshMap);
  m_model->DoDeleteHandle.Add(this, &G002::Delete);
  m_model->DoDropHandle.Add(this, &G002::Drop);
  m_model->DoClickBlock.Add(this, &G002::OnClickBlock);
  m_model->DoNullDelete.Add(this, &G002::OnNullDelete);
  m_model->DoCompMaxNumber.Add(this, &G002::PlayNewNumber);
  m_model->DoVedioRefresh.Add(this, &G002::UseVedioRefresh);
  // Single callbacks, unlike the handler lists above: assigning replaces the previous one. While
  // OnClickReturnHandle is empty, the drop module's TakeReturn answers false.
  m_model->OnClickReturnHandle = [this](engine::Node* obj) { OnClickReturn(obj); };
  m_model->OnRandomCoinHandle = [this] { OnRandomCoin(); };
}

// Sets the view from the model and the saved position without creating board tiles, which is
// LoadBlocks' job. Tweens on the frame and cover are killed before their positions are set, or a
// running one would move them away again.
void G002::LoadView() {
  RefreshScore(false);
  LoadPreview();
  PulseTips();
  // The board comes back where it was left; a back-move of the last game ends here.
  if (m_map) engine::Tweens::Current().Kill(m_map);
  if (m_mask) engine::Tweens::Current().Kill(m_mask);
  // A killed back-move no longer gets to clear this flag itself, and Update keeps the board still
  // while it is set.
  m_isBack = false;
  m_backTotal = 0;
  const engine::Vec2 pos = GM::GetInstance().GetSavedPos();
  m_map->SetAnchoredPosition(pos);
  // The cover sits one frame height above the board: with the frame at y = -100 and 700 high, it
  // goes to y = 600. Update moves both by the same step, which keeps that distance.
  if (m_mask) m_mask->SetAnchoredPosition(pos + engine::Vec2{0, m_map->Size().y});
  // A new game during the guide runs the guide from its first shot.
  m_step = 0;
  m_saveFingerPos = m_templateFingerPos;
  if (!m_model->m_isFinishGuide) {
    PlayFingerAni();
    SetTipText(m_data_tiptxts[0]);
  }
}

// Fills the launch slots from the model's preview; a slot beyond the model's list counts as 0 and
// gets no tile. Index -1 marks a tile that lies in no board cell.
void G002::LoadPreview() {
  for (size_t slot = 0; slot < bloodList.size(); ++slot) {
    const int number = slot < m_model->bloodList.size() ? m_model->bloodList[slot] : 0;
    engine::Node* anchor = bloodPosList[slot];
    if (number == 0 || !anchor) continue;
    G00201* tile = m_model->CreateBlock(number, -1, anchor);
    if (!tile) continue;
    tile->node()->SetLocalPosition({0, 0});
    bloodList[slot] = tile;
  }
}

void G002::PulseTips() {
  if (!m_txt_tips) return;
  m_txt_tips->SetActive(true);
  // Called on each LoadView, so a pulse still running is kept; a second one would scale the same
  // node against it. The loop of 2 s (1 to 0.95 and back) has no end of its own.
  if (m_tipsPulse.IsActive()) return;
  m_tipsPulse = engine::Tweens::Sequence()
                    .Append(engine::DOScale(m_txt_tips, kTipsPulseScale, kTipsPulseSeconds))
                    .Append(engine::DOScale(m_txt_tips, 1.0f, kTipsPulseSeconds))
                    .SetLoops(-1)
                    .SetTarget(m_txt_tips);
}

// Rebuilds the index-to-tile table from the model's numbers, with null for an empty cell. Earlier
// entries are overwritten, not hidden or pooled, so old tiles must be dealt with before a reload.
void G002::LoadBlocks() {
  for (int i = 0; i < M002::kCellCount; ++i) {
    const int number = m_model->GetNumber(i);
    blocks[static_cast<size_t>(i)] = number > 0 ? m_model->CreateBlock(number, i, m_map) : nullptr;
  }
}

// The board sinks only in a started, unpaused game with the guide finished and no back-move under
// way, since a back-move drives the same position upward.
void G002::Update(float dt) {
  const M002& m = *m_model;
  if (!m.m_isStart || m.m_isPuase || m.m_isGameOver || !m.m_isFinishGuide || m_isBack) return;
  // Scaled by the frame time, so the pace does not depend on the frame rate: at speed 10 a frame
  // of 0.02 s lowers the board by 0.2 units.
  const engine::Vec2 down{0, -m_downSpeed * dt};
  m_map->SetAnchoredPosition(m_map->anchoredPosition() + down);
  if (m_mask) m_mask->SetAnchoredPosition(m_mask->anchoredPosition() + down);
  // Stored before the game-over test, so the saved position is the one the test judges.
  SavePosition();
  CheckGameOver();
}

void G002::SavePosition() {
  const engine::Vec2 pos = m_map->anchoredPosition();
  GM::GetInstance().SaveGame("", "", pos.x, pos.y);
}

// Callbacks that share m_alive can see that the screen is gone. The last Kill reaches only tweens
// targeted at this component; those bound to nodes such as the tip line have their own targets.
void G002::OnDestroy() {
  *m_alive = false;
  // Tiles still lifted onto the main scene's prop cover must not leave it showing.
  if (!m_tranformObjs.empty()) {
    // Emptied before the event, so its receivers get a list without any of this screen's nodes.
    m_tranformObjs.clear();
    GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
  }
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(this));
}

// The record is written at once in either mode. With `isAni` and a counter, the counter takes over
// the score and the text is left to it; without a counter the plain text is set even when
// animation was asked for.
void G002::RefreshScore(bool isAni) {
  const int score = m_model->m_score;
  if (txt_best) txt_best->SetText(FormatScore(m_model->m_maxScore));
  auto* counter = txt_score ? txt_score->node()->GetComponent<OverlayNumber>() : nullptr;
  if (isAni && counter) {
    counter->setNum(score);
    return;
  }
  if (counter) {
    // Resets the counter and gives it the current score as its start, so that a later animated
    // change does not begin from the last game's number.
    counter->Reset();
    counter->SetStartNumber(score);
  }
  if (txt_score) txt_score->SetText(FormatScore(score));
}

// Null for an index off the board as well as for an empty cell, so callers need a single test.
G00201* G002::TileAt(int index) const {
  return M002::IsIndex(index) ? blocks[static_cast<size_t>(index)] : nullptr;
}

// Changes the lookup table only: the tile is not moved and the model's number stays as it is. An
// index off the board is ignored.
void G002::SetTile(G00201* tile, int index) {
  if (M002::IsIndex(index)) blocks[static_cast<size_t>(index)] = tile;
}

namespace {

// The list must have exactly one path per slot. The contains() test has to come first, because
// operator[] on a const json object requires the key to exist.
bool ReadSlots(const nlohmann::json& p, std::array<std::string, M002::kSlotCount>& out, std::string& error) {
  if (!p.contains("bloodPosList") || !p["bloodPosList"].is_array() ||
      p["bloodPosList"].size() != out.size()) {
    error = "G002 needs \"bloodPosList\", the paths of the five launch slots";
    return false;
  }
  for (size_t i = 0; i < out.size(); ++i) {
    if (!p["bloodPosList"][i].is_string()) {
      error = "\"bloodPosList\": every entry must be a path";
      return false;
    }
    out[i] = p["bloodPosList"][i].get<std::string>();
  }
  return true;
}

std::unique_ptr<engine::Component> MakeG002(engine::Node&, const nlohmann::json& p, std::string& error) {
  G002::Paths paths;
  G002::Tuning tuning;
  // The chain stops at the first failure, so `error` describes that one. Unknown members are
  // refused up front, which catches a misspelt name that would otherwise leave a default in place
  // unnoticed.
  if (!engine::CheckMembers(
          p,
          {"map", "mask", "endPos", "box", "bloodPosList", "props", "coin", "tips", "score", "best", "finger",
           "combo", "banner", "finish", "result", "downSpeed", "backLength", "deleteBackLength", "upSpeed"},
          error) ||
      !engine::ReadMember(p, "map", paths.map, error) || !engine::ReadMember(p, "mask", paths.mask, error) ||
      !engine::ReadMember(p, "endPos", paths.endPos, error) ||
      !engine::ReadMember(p, "box", paths.box, error) || !ReadSlots(p, paths.bloodPosList, error) ||
      !engine::ReadMember(p, "props", paths.pannelProps, error) ||
      !engine::ReadMember(p, "coin", paths.coin, error) ||
      !engine::ReadMember(p, "tips", paths.tips, error) ||
      !engine::ReadMember(p, "score", paths.score, error) ||
      !engine::ReadMember(p, "best", paths.best, error) ||
      !engine::ReadMember(p, "finger", paths.finger, error) ||
      !engine::ReadMember(p, "combo", paths.combo, error) ||
      !engine::ReadMember(p, "banner", paths.banner, error) ||
      !engine::ReadMember(p, "finish", paths.finish, error) ||
      !engine::ReadMember(p, "result", paths.result, error) ||
      !engine::ReadMember(p, "downSpeed", tuning.downSpeed, error) ||
      !engine::ReadMember(p, "backLength", tuning.backLength, error) ||
      !engine::ReadMember(p, "deleteBackLength", tuning.deleteBackLength, error) ||
      !engine::ReadMember(p, "upSpeed", tuning.upSpeed, error))
    return nullptr;
  // A downSpeed of 0 is allowed and gives a board that does not sink by itself, whereas an upSpeed
  // of 0 could never raise it.
  if (tuning.downSpeed < 0 || tuning.backLength < 0 || tuning.deleteBackLength < 0 || tuning.upSpeed <= 0) {
    error = "G002: speeds and push-ups must not be negative, and \"upSpeed\" must be above 0";
    return nullptr;
  }
  return std::make_unique<G002>(std::move(paths), tuning);
}

}  // namespace

// Ties the type name used in templates to the factory above, so this has to run before a template
// with a "G002" component is loaded.
void RegisterG002Component() { engine::ComponentRegistry::Register("G002", MakeG002); }

}  // namespace trio
