/*
 * Shows one checkpoint as a numbered button whose colours, lock and solved mark follow its state.
 * The setters store a value and call UpdateUI, which redraws everything from the fields, so they
 * can be called in any order. A skin change calls the same UpdateUI. A press is passed to the
 * handler on the shared catalogue, not to the page directly.
 */
#include "games/link/g00300.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "games/common/tile_common.h"
#include "games/link/m003.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G00300";

// The colour lists are named to ReadPaths because they share the JSON object with the paths but
// are read separately by ReadColors. The first step that fails ends the chain. The night lists are
// read only when present and otherwise stay empty.
std::unique_ptr<engine::Component> MakeG00300(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00300::Paths paths;
  G00300::Colors c;
  if (!ReadPaths(p, {{"text", &paths.text}, {"lock", &paths.lock}, {"done", &paths.done}}, error,
                 {"colors", "textColors", "colors2", "textColors2"}) ||
      !tiles::ReadColors(p, "colors", 2, c.colors, error) ||
      !tiles::ReadColors(p, "textColors", 2, c.textColors, error) ||
      (p.contains("colors2") && !tiles::ReadColors(p, "colors2", 2, c.colors2, error)) ||
      (p.contains("textColors2") && !tiles::ReadColors(p, "textColors2", 2, c.textColors2, error)))
    return nullptr;
  if (paths.text.empty()) {
    error = "G00300 needs the number text \"text\"";
    return nullptr;
  }
  return std::make_unique<G00300>(std::move(paths), std::move(c));
}

}  // namespace

G00300::G00300(Paths paths, Colors colors)
    : m_colors(std::move(colors.colors)),
      m_textColors(std::move(colors.textColors)),
      m_colors2(std::move(colors.colors2)),
      m_textColors2(std::move(colors.textColors2)),
      m_paths(std::move(paths)) {}

// Needed when the button goes away without OnDestroy, which clears the flag after removing the
// same entry.
G00300::~G00300() {
  if (m_skinned) GlobalEventHandle::DoTransiformSkin.Remove(this, &G00300::UpdateUI);
}

void G00300::Awake() {
  engine::Node& self = *node();
  m_text = Utils::FindWidget<engine::Text>(self, m_paths.text, kOwner, "number text");
  m_image = self.GetComponent<engine::Image>();
  m_lock = NodeAt(self, m_paths.lock, kOwner, "lock");
  m_done = NodeAt(self, m_paths.done, kOwner, "solved mark");
}

// Draws once before subscribing, so values set earlier appear even if no setter is called again.
// The handler id is kept because OnDestroy removes the click handler by it.
void G00300::Start() {
  if (auto* button = node()->GetComponent<engine::Button>())
    m_click = button->AddClickHandler([this] { OnClick(); });
  UpdateUI();
  GlobalEventHandle::DoTransiformSkin.Add(this, &G00300::UpdateUI);
  m_skinned = true;
}

void G00300::OnDestroy() {
  if (auto* button = node()->GetComponent<engine::Button>()) button->RemoveClickHandler(m_click);
  if (m_skinned) GlobalEventHandle::DoTransiformSkin.Remove(this, &G00300::UpdateUI);
  m_skinned = false;
}

// Leaves the playable and solved flags as they were. A reused button therefore keeps its last
// state until SetCheckpointStatus and SetSolved are called.
void G00300::Init(int num, int idx, std::string checkPointKey) {
  number = num;
  index = idx;
  key = std::move(checkPointKey);
  UpdateUI();
}

void G00300::SetCheckpointStatus(bool isActivity) {
  activity = isActivity;
  UpdateUI();
}

void G00300::SetNumber(int num) {
  number = num;
  UpdateUI();
}

void G00300::SetSolved(bool solved) {
  m_solved = solved;
  UpdateUI();
}

// Each widget is checked for null, so a setter may run before Awake has found them, and the
// optional lock and mark may be absent.
void G00300::UpdateUI() {
  if (m_text) {
    m_text->SetText(FormatInteger(number));
    // Entry 0 is the playable colour and entry 1 the other; ForSkin chooses between the day and
    // night lists first.
    m_text->SetColor(tiles::Pick(tiles::ForSkin(m_textColors, m_textColors2), activity ? 0 : 1));
  }
  if (m_image) m_image->SetColor(tiles::Pick(tiles::ForSkin(m_colors, m_colors2), activity ? 0 : 1));
  // The lock is the opposite of playable, so equal values mean it is out of step and must be
  // switched.
  if (m_lock && m_lock->activeSelf() == activity) m_lock->SetActive(!activity);
  if (m_done && m_done->activeSelf() != m_solved) m_done->SetActive(m_solved);
}

void G00300::OnClick() {
  // A checkpoint that cannot be played yet keeps still: its lock says why.
  if (!activity) return;
  // Both the catalogue and its handler can be missing, for instance once the page has cleared the
  // handler; the press then does nothing.
  if (M003* model = M003::GetInstance(); model && model->DoClickCheckPointHandler)
    model->DoClickCheckPointHandler(this);
}

void RegisterG00300Component() { engine::ComponentRegistry::Register("G00300", MakeG00300); }

}  // namespace trio
