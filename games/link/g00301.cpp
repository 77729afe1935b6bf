// Creation of the colour-link screen, the touch of every frame and the symbol option.
#include "games/link/g00301.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/language.h"
#include "games/link/g00302.h"
#include "games/link/link_symbols.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {
constexpr const char* kOwner = "G00301";
}  // namespace

G00301::G00301(Paths paths) : m_paths(std::move(paths)) {}

G00301::~G00301() = default;

// Widgets are found first because the model's callbacks draw into gameBox. The symbol choice is
// read before any piece is made, so new pieces start with the right letters.
void G00301::Awake() {
  FindWidgets();
  Model = std::make_unique<M00301>();
  m_symbols = LinkSymbols::IsOn();
  if (m_symbolsOn) m_symbolsOn->SetActive(m_symbols);
  SubscribeModel();
  StopHandAnimation();
  Language::GetInstance().AddEvent(this, &G00301::OnLanguageChanged);
}

void G00301::Start() { m_isCanClick = true; }

void G00301::OnEnable() {
  // SetSymbols is called only when the stored choice differs from the one shown, so flipping the
  // shown value gives the stored one. The null check covers an enable that comes before Awake has
  // made the model.
  if (Model && LinkSymbols::IsOn() != m_symbols) SetSymbols(!m_symbols);
}

void G00301::FindWidgets() {
  engine::Node& self = *node();
  gameBox = NodeAt(self, m_paths.gameBox, kOwner, "board container");
  if (!gameBox) gameBox = &self;  // the views need a parent even in a broken template
  guide_finger = NodeAt(self, m_paths.finger, kOwner, "guide hand");
  m_hint = Utils::BindButton(self, m_paths.hint, kOwner, [this] { OnClickPrompted(); });
  Utils::BindButton(self, m_paths.symbols, kOwner, [this] { OnClickSymbols(); });
  m_symbolsOn = NodeAt(self, m_paths.symbolsState, kOwner, "symbol switch state");
  m_stage = Utils::FindWidget<engine::Text>(self, m_paths.stage, kOwner, "stage text");
  m_tip = NodeAt(self, m_paths.tutorialTip, kOwner, "tutorial tip");
  // Hidden until ShowStage knows which checkpoint is on the board.
  if (m_tip) m_tip->SetActive(false);
}

void G00301::SubscribeModel() {
  // Screen and model share a lifetime, so these are never removed.
  Model->DoReloadMapsHandle.Add(this, &G00301::ReloadMaps);
  Model->DoRefreshHandle.Add(this, &G00301::RefreshMaps);
  Model->DoAddBlockHandle.Add(this, &G00301::AddBlock);
  Model->DoRemoveBlockHandle.Add(this, &G00301::RemoveBlock);
  Model->DoShowVictoryHandle.Add(this, &G00301::ShowVictory);
  Model->DoDestroyMapHandle.Add(this, &G00301::DestroyMap);
  Model->DoPlayHandAnimationHandle.Add(this, &G00301::PlayHandAnimation);
  // This handler is a single slot set by assignment, unlike the lists above, so assigning it
  // elsewhere would replace this one.
  Model->OnClickReturnHandle = [this](engine::Node* list) { OnClickReturn(list); };
}

// The model goes with the screen, but the language service and the tweens outlive it, so their
// references to this object must be removed here. The language check avoids creating the singleton
// again while the program shuts down.
void G00301::OnDestroy() {
  *m_alive = false;
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(this, &G00301::OnLanguageChanged);
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(this));
  if (guide_finger) engine::Tweens::Current().Kill(guide_finger);
}

// Accepts the screen's own node or one below it. A null hit, or a hit on another branch of the
// tree, means the touch belongs to something else.
bool G00301::TouchIsOurs(engine::Vec2 canvas) const {
  const engine::Node* hit = engine::World::Get().input->Raycast(canvas);
  return hit && (hit == node() || hit->IsDescendantOf(node()));
}

// Derives press and release from the change since the last frame and passes them to the model.
// Ownership is decided once, at the press: a touch that began on a dialog stays ignored even if it
// slides onto the board, and one that began here is followed until it is lifted.
void G00301::Update(float) {
  // Once the board is solved the screen reads no input at all.
  if (Model->mask_isVictory) return;
  const engine::InputRouter& input = *engine::World::Get().input;
  const bool pressed = input.IsPressed();
  const engine::Vec2 canvas = input.PointerPosition();
  const engine::Vec2 local = engine::InputRouter::CanvasToLocal(*gameBox, canvas);
  const bool pressedNow = pressed && !m_wasPressed;
  const bool releasedNow = !pressed && m_wasPressed;
  // Must come after both edges are worked out, since they compare with the previous frame.
  m_wasPressed = pressed;

  if (pressedNow) {
    m_touchOwned = TouchIsOurs(canvas);
    if (m_touchOwned) {
      mouseClickPosition = local;
      // While clicks are off the target is -1, so the drag below is skipped although the touch is
      // still owned.
      isDragTarget = m_isCanClick ? Model->CheckClickPos(local) : -1;
    }
  }
  if (!m_touchOwned) return;
  if (pressed) {
    mousePosition = local;
    if (isDragTarget != -1) {
      // The model answers with the cell the path has reached, which becomes the start of the next
      // frame's step. A result of -1 keeps the last cell, so the drag can go on from there.
      const int r = Model->CheckDropPos(isDragTarget, local);
      if (r != -1) isDragTarget = r;
    }
  } else if (releasedNow) {
    m_touchOwned = false;
    // The model settles the path first; the background tints and stars are then drawn from the
    // result.
    Model->CheckUpPos(local);
    RefreshBoard();
    isDragTarget = 0;
  }
}

// Changes only what is shown, not the stored option. Fixed cells follow the switch directly, while
// path pieces also depend on whether they lie over an end point.
void G00301::SetSymbols(bool on) {
  m_symbols = on;
  if (m_symbolsOn) m_symbolsOn->SetActive(on);
  for (G00302* piece : m_maps) piece->ShowSymbol(on);
  for (G00302* piece : m_blocks) piece->ShowSymbol(PieceShowsSymbol(*piece));
}

void G00301::OnClickSymbols() {
  // Stores the choice before m_symbols changes. From off, both lines pass true; in the reverse
  // order the second would see the new value and store false.
  LinkSymbols::SetOn(!m_symbols);
  SetSymbols(!m_symbols);
}

// Puts the level number in place of the three characters "{0}", so "No. {0}" with level 12 reads
// "No. 12". A text without the marker is shown unchanged. The font is set as well, since this also
// runs after a language change.
void G00301::ShowStage() {
  if (m_stage) {
    std::string text = Language::GetText("TXT_NO_60066");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(Model->m_map_config.Level));
    if (const std::string& font = Language::GetFont(); !font.empty()) m_stage->SetFont(font);
    m_stage->SetText(std::move(text));
  }
  if (m_tip) m_tip->SetActive(Model->m_checkPoint == M00301::kTutorialCheckPoint);
}

void G00301::OnLanguageChanged() {
  // The settings stay open to the player during a board: the label follows their choice.
  if (Model->m_checkPoint != 0) ShowStage();
}

namespace {

// Paths starts out with default locations and template names, and no member is checked for being
// empty because a template may leave any of them out.
std::unique_ptr<engine::Component> MakeG00301(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00301::Paths paths;
  if (!ReadPaths(p,
                 {{"gameBox", &paths.gameBox},
                  {"finger", &paths.finger},
                  {"hint", &paths.hint},
                  {"symbols", &paths.symbols},
                  {"symbolsState", &paths.symbolsState},
                  {"stage", &paths.stage},
                  {"tutorialTip", &paths.tutorialTip},
                  {"board", &paths.board},
                  {"block", &paths.block},
                  {"result", &paths.result}},
                 error))
    return nullptr;
  return std::make_unique<G00301>(std::move(paths));
}

}  // namespace

void RegisterG00301Component() { engine::ComponentRegistry::Register("G00301", MakeG00301); }

}  // namespace trio
