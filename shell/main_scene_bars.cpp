// The bars of the main scene moving out of view and back, and the prop cover a play screen
// lifts its tiles above.
#include <cmath>

#include "core/gm.h"
#include "games/common/game_module.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/localised_text.h"
#include "shell/main_scene.h"
#include "shell/main_scene_layout.h"

namespace trio {

namespace {

// The five widgets that leave the screen, each with the offset that takes it out of view.
struct MovingKey {
  const char* key;
  engine::Vec2 offset;
  bool alongX;
};
constexpr MovingKey kMoving[] = {
    {"buttons", {-500, 0}, true}, {"video", {300, 0}, true},  {"videoTime", {300, 0}, true},
    {"skin", {0, -300}, false},   {"shop", {0, -300}, false},
};
// The bars come back at this speed, in units per second.
constexpr float kReturnSpeed = 1000;

constexpr float kTipsLowAlpha = 0.5f;
constexpr float kTipsBlinkSeconds = 1.0f;

// The scene's own lookup of a moving widget, handed in by its members: it is private.
using WidgetLookup = engine::Node* (MainScene::*)(const std::string&, engine::Vec2&) const;

// Calls `place(widget, rest, entry)` for each moving widget the scene has and knows the resting
// place of, once what moved it is stopped: a move still under way would carry it elsewhere.
template <class Place>
void ForEachMoving(const MainScene& scene, WidgetLookup widgetOf, Place place) {
  for (const MovingKey& m : kMoving) {
    engine::Vec2 offset;
    engine::Node* widget = (scene.*widgetOf)(m.key, offset);
    auto rest = scene.m_nodesPositions.find(m.key);
    if (!widget || rest == scene.m_nodesPositions.end()) continue;
    engine::Tweens::Current().Kill(widget);
    place(*widget, rest->second, m);
  }
}

}  // namespace

engine::Node* MainScene::MovingWidget(const std::string& key, engine::Vec2& offset) const {
  for (const MovingKey& m : kMoving) {
    if (key != m.key) continue;
    offset = m.offset;
    if (key == "buttons") return m_img_buttons;
    if (key == "video") return m_btn_video;
    if (key == "videoTime") return m_txt_videoTimer;
    if (key == "skin") return m_btn_skin;
    return m_btn_shop;
  }
  return nullptr;
}

void MainScene::DoPageOutAni() {
  ForEachMoving(*this, &MainScene::MovingWidget,
                [](engine::Node& widget, engine::Vec2 rest, const MovingKey& m) {
                  engine::DOAnchorPos(&widget, rest + m.offset, 0);
                });
}

void MainScene::DoPageInAni() {
  ForEachMoving(*this, &MainScene::MovingWidget,
                [](engine::Node& widget, engine::Vec2 rest, const MovingKey& m) {
                  const engine::Vec2 now = widget.anchoredPosition();
                  const float distance = m.alongX ? std::fabs(rest.x - now.x) : std::fabs(rest.y - now.y);
                  engine::DOAnchorPos(&widget, rest, distance / kReturnSpeed).SetEase(engine::Ease::Linear);
                });
}

void MainScene::HideOther() {
  ForEachMoving(*this, &MainScene::MovingWidget,
                [](engine::Node& widget, engine::Vec2 rest, const MovingKey& m) {
                  widget.SetAnchoredPosition(rest + m.offset);
                });
}

void MainScene::OnDoUseProps(bool isDel, const std::vector<engine::Node*>& objs) {
  if (!panel_handle) return;
  panel_handle->SetActive(!isDel);
  if (isDel) return;
  for (engine::Node* obj : objs)
    if (obj && obj != panel_handle && !panel_handle->IsDescendantOf(obj)) obj->SetParent(panel_handle, true);

  engine::Node* tips = panel_handle->Find(layout::kTips);
  auto* text = tips ? tips->GetComponent<engine::Text>() : nullptr;
  if (text) {
    // The tip stays above the tiles just lifted, and blinks afresh.
    tips->SetAsLastSibling();
    engine::Tweens::Current().Kill(static_cast<const engine::Component*>(text));
    text->SetAlpha(1);
    auto blink = engine::Tweens::Sequence();
    blink.Append(engine::DOFade(text, kTipsLowAlpha, kTipsBlinkSeconds));
    blink.Append(engine::DOFade(text, 1, kTipsBlinkSeconds));
    blink.SetLoops(-1).SetTarget(static_cast<const engine::Component*>(text));
  }
  if (const GameModule* game = GameModules::Find(GM::GetInstance().GameId()))
    if (const char* tip = game->ArmedPropTip()) ShowTextId(tips, tip);
}

}  // namespace trio
