// The props of the column-drop screen: selecting one pauses the board and lifts its tiles and
// the prop's button onto the main scene's prop cover; pressing the button again puts them back
// and lets the board go on. A prop is never applied in this game, so nothing is paid.
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/common/prop_prices.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"
#include "ui/toast_manager.h"

namespace trio {

namespace {

constexpr const char* kCostText = "txt_cost";
constexpr const char* kSelectedRing = "img01";

void ShowSelectedRing(engine::Node* button, bool shown) {
  if (engine::Node* ring = button ? button->Find(kSelectedRing) : nullptr) ring->SetActive(shown);
}

}  // namespace

engine::Node* G002::PropButton(int type) const {
  return node()->Find("img_pros/item" + std::to_string(type));
}

void G002::BindProps() {
  for (int type = 1; type <= kPropCount; ++type) {
    engine::Node* button = PropButton(type);
    if (!button) {
      engine::DevLog::Write("G002: no prop button at \"img_pros/item" + std::to_string(type) + "\"");
      continue;
    }
    ShowSelectedRing(button, false);
    if (auto* clicks = button->GetComponent<engine::Button>())
      clicks->AddClickHandler([this, type] { OnClickProp(type); });
    // The price comes from the shared list; a free prop keeps its template's label.
    const int cost = COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)];
    engine::Node* label = button->Find(kCostText);
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr; text && cost > 0)
      text->SetText(FormatInteger(cost));
  }
}

void G002::OnClickProp(int type) {
  M002& m = *m_model;
  if (type < 1 || type > kPropCount || m.isPlaying || !m.m_isStart) return;
  if (!GM::GetInstance().isFullGEM(COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)])) {
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  if (m.m_curPropId != 0) {
    m.m_curPropId = 0;
    m.m_isPuase = false;
    RestoreProps();
    return;
  }
  m.m_curPropId = type;
  m.m_isPuase = true;
  LiftProps(type);
}

void G002::OnClickBlock(engine::Node* /*block*/) {
  // Selecting a prop only holds the board in this game; a touched tile changes nothing.
}

void G002::LiftProps(int type) {
  m_tranformObjs.clear();
  for (G00201* tile : blocks) {
    if (!tile) continue;
    tile->AddClickListener();
    m_tranformObjs.push_back(tile->node());
  }
  engine::Node* button = PropButton(type);
  if (button) {
    ShowSelectedRing(button, true);
    m_tranformObjs.push_back(button);
  }
  m_liftedButton = button != nullptr;
  GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
}

void G002::RestoreProps() {
  for (size_t i = 0; i < m_tranformObjs.size(); ++i) {
    engine::Node* obj = m_tranformObjs[i];
    const bool isButton = m_liftedButton && i + 1 == m_tranformObjs.size();
    engine::Node* parent = isButton ? (m_pannel_props ? m_pannel_props : node()) : m_map;
    if (obj->parent() != parent) obj->SetParent(parent, true);
    if (isButton) {
      ShowSelectedRing(obj, false);
    } else if (auto* tile = obj->GetComponent<G00201>()) {
      tile->RemoveClick();
    }
  }
  m_tranformObjs.clear();
  m_liftedButton = false;
  GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
}

}  // namespace trio
