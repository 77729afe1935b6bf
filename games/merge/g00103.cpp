/*
 * Builds the lesson, holds its script tables and ends it. Start lays out the first row of
 * m_nextMap and the queue, slides both in and then lets OnTouchScreen begin step 1. From there the
 * tables ExpectedCell, PlacementCell, StageRow and MergesAt say what belongs to a step. StartGame,
 * reached from the skip button or the closing confirmation, and OnClickReturn both finish through
 * Leave, which sets m_leaving, so whichever comes first wins.
 */
#include "games/merge/g00103.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "core/stored_keys.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "ui/template_paths.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "ui/localised_text.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G00103";
constexpr const char* kFirstTip = "TXT_NO_50043";
// The entrance: board and queue slide in from either side.
constexpr float kSlideDistance = 500;
constexpr float kSlideSeconds = 1;

}  // namespace

// The tips are copied before params is moved from. Members initialise in the order of their
// declaration, so m_tipTxt has to stay declared ahead of m_params in the class; otherwise it would
// copy from an emptied object.
G00103::G00103(Params params) : m_tipTxt(params.m_tipTxt), m_params(std::move(params)) {}

G00103::~G00103() = default;

void G00103::Awake() {
  engine::Node& self = *node();
  m_panel_top = NodeAt(self, m_params.panelTop, kOwner, "top panel");
  m_btn_return = Utils::BindButton(self, m_params.btnReturn, kOwner, [this] { OnClickReturn(); });
  m_btn_skip = Utils::BindButton(self, m_params.btnSkip, kOwner, [this] { OnClickSkip(); });
  m_tips01 = Utils::FindWidget<engine::Text>(self, m_params.tips, kOwner, "tip text");
  m_img_finger = NodeAt(self, m_params.finger, kOwner, "finger");
  gameBox = NodeAt(self, m_params.gameBox, kOwner, "board");
  bloodBox = NodeAt(self, m_params.bloodBox, kOwner, "queue");
  m_mask = NodeAt(self, m_params.mask, kOwner, "mask");
  bloodPosList.clear();
  // A missing anchor keeps its place as a null entry, so the index stays the slot number;
  // SlotPosition and SlotScale test for it.
  for (const std::string& path : m_params.bloodPosList)
    bloodPosList.push_back(NodeAt(self, path, kOwner, "slot anchor"));
}

void G00103::Start() {
  if (!gameBox || !bloodBox) {
    engine::DevLog::Write(std::string(kOwner) + ": the lesson needs its board and queue");
    return;
  }
  // The start: only the middle cell holds a number, and only the middle tile takes taps;
  // tiles that fall in later take taps too.
  m_maps = m_nextMap[0];
  for (int i = 0; i < kCellCount; ++i) {
    if (m_maps[i] == 0) continue;
    G00101* block = CreateBlock(m_maps[i], i, CellPosition(i));
    if (block && i == 1) ListenToTaps(block);
  }
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (m_lifes[slot] != 0) bloodList[slot] = CreateLife(m_lifes[slot], slot);
  SetTip(kFirstTip);
  if (m_img_finger) m_img_finger->SetActive(false);

  const engine::Vec2 boardRest = gameBox->localPosition();
  gameBox->SetLocalPosition(boardRest - engine::Vec2{kSlideDistance, 0});
  engine::DOLocalMove(gameBox, boardRest, kSlideSeconds).SetEase(engine::Ease::OutBack);
  const engine::Vec2 queueRest = bloodBox->localPosition();
  bloodBox->SetLocalPosition(queueRest + engine::Vec2{kSlideDistance, 0});
  // Targeted at the lesson so that Kill(this) also drops the callback, which must not run on a
  // destroyed object. m_isPuase stays true until the queue has arrived and step 1 has begun.
  engine::Tweens::Sequence()
      .Append(engine::DOLocalMove(bloodBox, queueRest, kSlideSeconds).SetEase(engine::Ease::OutBack))
      .AppendCallback([this] {
        OnTouchScreen();
        m_isPuase = false;
      })
      .SetTarget(this);
}

void G00103::Update(float) {
  if (m_leaving) return;
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

// Covers a lesson destroyed without Leave, such as by a scene change. The world or its tweens may
// already be gone by then, hence the checks.
void G00103::OnDestroy() {
  engine::World* world = engine::World::TryGet();
  if (!world || !world->tweens) return;
  world->tweens->Kill(this);
  if (m_img_finger) world->tweens->Kill(m_img_finger);
}

void G00103::OnClickSkip() { StartGame(); }

// Leave comes last because it ends the page; the stored flag and the request for the game are out
// by then.
void G00103::StartGame() {
  if (m_leaving) return;
  WriteInt(*engine::World::Get().store, StoredKeys::GuideGame01, 1);
  GlobalEventHandle::EmitClickPageButtonHandle("Game01", 0);
  Leave();
}

// Does not write the GuideGame01 flag, so going back does not count as finishing the lesson.
void G00103::OnClickReturn() {
  if (m_leaving) return;
  engine::World& world = engine::World::Get();
  Leave();
  if (!world.runtime) {
    engine::DevLog::Write(std::string(kOwner) + ": no frame loop to load the first scene in");
    return;
  }
  world.runtime->SetTimeScale(1);
  // The lesson's own scene goes at the end of this frame, not while its components run.
  world.runtime->LoadSceneAsync(world.runtime->firstSceneName());
}

void G00103::Leave() {
  // Makes Update, StartGame, OnClickReturn and ShowConfirm do nothing for the rest of the frame,
  // while the node still exists.
  m_leaving = true;
  m_isPuase = true;
  engine::TweenEngine& tweens = engine::Tweens::Current();
  tweens.Kill(this);
  if (m_img_finger) tweens.Kill(m_img_finger);
  // The main scene forgets this page once it is gone (it watches its pages' destruction).
  node()->Destroy();
}

std::string G00103::ClosingText() const { return m_tipTxt.empty() ? std::string() : m_tipTxt.back(); }

// ---- the script

int G00103::ExpectedCell(int step) {
  // A waiting step n pairs with PlacementCell(n + 1), the step OnClick moves on to:
  // ExpectedCell(3) and PlacementCell(4) are both 0. Change the two tables together, or a drop
  // accepted on one cell would place on another.
  switch (step) {
    case 1:
      return 1;
    case 3:
      return 0;
    case 4:
      return 2;
    case 6:
    case 8:
    case 10:
      return 1;
    default:
      return -1;
  }
}

int G00103::PlacementCell(int step) {
  switch (step) {
    case 2:
    case 7:
    case 9:
    case 11:
      return 1;
    case 4:
      return 0;
    case 5:
      return 2;
    default:
      return -1;
  }
}

int G00103::StageRow(int step) {
  // Example: the first +1 turns the start {0, 1, 0} into {0, 2, 0}. Step 3 brings row 1, {1, 0,
  // 1}, giving {1, 2, 1}; steps 4 and 5 add 1 to cells 0 and 2, and {2, 2, 2} is the merge
  // MergesAt(5) reports. A row returned here must stay below kStageCount.
  switch (step) {
    case 3:
      return 1;
    case 6:
      return 2;
    case 8:
      return 3;
    case 10:
      return 4;
    case kLastStep:
      return 5;
    default:
      return -1;
  }
}

bool G00103::MergesAt(int step) { return step == 5 || step == 7 || step == 9 || step == 11; }

// Cells 0, 1 and 2 sit at x = -120, 0 and 120, centred on the board.
engine::Vec2 G00103::CellPosition(int i) { return {static_cast<float>(i * CONSTANT_CELL_WIDTH - 120), 0}; }

engine::Vec2 G00103::SpawnPosition(int i) {
  return {static_cast<float>(i * CONSTANT_CELL_WIDTH - 120), static_cast<float>(CONSTANT_CELL_HEIGHT)};
}

// ---- building

G00101* G00103::CreateBlock(int number, int cell, engine::Vec2 localPosition) {
  std::string error;
  engine::Node* n = engine::Templates::Instantiate(m_params.blockTemplate, gameBox, error);
  G00101* block = n ? n->GetComponent<G00101>() : nullptr;
  if (!block) {
    engine::DevLog::Write(std::string(kOwner) + ": no board tile from " + m_params.blockTemplate + ": " +
                          error);
    if (n) n->Destroy();
    return nullptr;
  }
  // Init has to come first: it sets a position and a tap handler of its own, which the steps below
  // replace.
  block->Init(number, cell);
  // The tile's own tap handler talks to the board model, which the lesson does not have.
  block->RemoveClick();
  n->SetLocalPosition(localPosition);
  m_blocks[cell] = block;
  return block;
}

// Call it after CreateBlock, whose RemoveClick would clear this handler too. A tap goes straight
// to OnClick, with no cell to compare.
void G00103::ListenToTaps(G00101* block) {
  engine::Button* button = block->button() ? block->button() : block->node()->GetComponent<engine::Button>();
  if (button)
    button->AddClickHandler([this] { OnClick(); });
  else
    engine::DevLog::Write(std::string(kOwner) + ": a board tile without a button");
}

// Unlike CreateBlock, this does not record the tile; the caller puts it into bloodList. Position
// and scale follow the slot's anchor, so slots may differ in size.
G00105* G00103::CreateLife(int number, int slot) {
  std::string error;
  engine::Node* n = engine::Templates::Instantiate(m_params.lifeTemplate, bloodBox, error);
  G00105* life = n ? n->GetComponent<G00105>() : nullptr;
  if (!life) {
    engine::DevLog::Write(std::string(kOwner) + ": no queue tile from " + m_params.lifeTemplate + ": " +
                          error);
    if (n) n->Destroy();
    return nullptr;
  }
  life->Init(number, slot);
  n->SetLocalPosition(SlotPosition(slot));
  n->SetLocalScale(SlotScale(slot));
  life->SetDisableDrag(true);
  life->OnDownHandle = [this](engine::Node* tile, const engine::PointerEvent& e) {
    onBegainDragLife(tile, e);
  };
  life->OnDragHandle = [this](engine::Node* tile, const engine::PointerEvent& e) { OnDragLife(tile, e); };
  life->OnUpHandle = [this](engine::Node* tile, const engine::PointerEvent& e) { OnEndDragLife(tile, e); };
  return life;
}

engine::Vec2 G00103::SlotPosition(int slot) const {
  // A negative slot turns into a huge size_t and so takes the fallback too. The fallback row is
  // centred: slot 0 at x = -240, slot 4 at 240.
  const auto i = static_cast<size_t>(slot);
  if (i < bloodPosList.size() && bloodPosList[i]) return bloodPosList[i]->localPosition();
  return {static_cast<float>(slot * CONSTANT_CELL_WIDTH - 240), 0};
}

float G00103::SlotScale(int slot) const {
  const auto i = static_cast<size_t>(slot);
  if (i < bloodPosList.size() && bloodPosList[i]) return bloodPosList[i]->localScale().x;
  return 1;
}

void G00103::SetTip(const std::string& id) {
  if (m_tips01) ShowTextId(m_tips01->node(), id);
}

void G00103::SetMaskText(const std::string& id) {
  if (!m_mask) return;
  ShowTextId(m_mask->Find("txt"), id);
  m_mask->SetActive(true);
}

void G00103::ShowConfirm() {
  if (m_leaving) return;
  // The dialog outlives nothing of the lesson but this: a late answer finds it gone.
  std::weak_ptr<bool> alive = m_alive;
  Utils::ShowConfirm(
      [this, alive] {
        // The pointer covers a destroyed lesson; one that has left but exists until the end of the
        // frame is stopped by m_leaving in StartGame.
        if (!alive.expired()) StartGame();
      },
      ClosingText(), true);
}

// ---- registration

namespace {

// A missing key is no error here and leaves out unchanged; MakeG00103 catches it by the size of
// the list. After a bad item, out may hold the entries before it, but the caller then discards
// params.
bool ReadTextList(const nlohmann::json& p, const char* key, std::vector<std::string>& out,
                  std::string& error) {
  if (!p.contains(key)) return true;
  const nlohmann::json& list = p.at(key);
  if (!list.is_array()) {
    error = std::string("\"") + key + "\" must be a list of texts";
    return false;
  }
  out.clear();
  for (const nlohmann::json& item : list) {
    if (!item.is_string()) {
      error = std::string("\"") + key + "\" must be a list of texts";
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}

std::unique_ptr<engine::Component> MakeG00103(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00103::Params params;
  if (!ReadPaths(p,
                 {{"m_panel_top", &params.panelTop},
                  {"m_btn_return", &params.btnReturn},
                  {"m_btn_skip", &params.btnSkip},
                  {"m_tips01", &params.tips},
                  {"m_img_finger", &params.finger},
                  {"gameBox", &params.gameBox},
                  {"bloodBox", &params.bloodBox},
                  {"m_mask", &params.mask},
                  {"blockTemplate", &params.blockTemplate},
                  {"lifeTemplate", &params.lifeTemplate}},
                 error, {"bloodPosList", "m_tipTxt"}) ||
      !ReadTextList(p, "bloodPosList", params.bloodPosList, error) ||
      !ReadTextList(p, "m_tipTxt", params.m_tipTxt, error))
    return nullptr;
  // SlotPosition and SlotScale look anchors up by slot number, so the list must match kSlotCount
  // exactly.
  if (params.bloodPosList.size() != static_cast<size_t>(G00103::kSlotCount)) {
    error = "G00103 needs five slot anchors in \"bloodPosList\"";
    return nullptr;
  }
  if (params.m_tipTxt.empty()) {
    error = "G00103 needs its tip texts in \"m_tipTxt\", the closing message last";
    return nullptr;
  }
  return std::make_unique<G00103>(std::move(params));
}

}  // namespace

void RegisterG00103Component() { engine::ComponentRegistry::Register("G00103", MakeG00103); }

}  // namespace trio
