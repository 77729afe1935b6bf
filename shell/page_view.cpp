#include "shell/page_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/grid_layout.h"

namespace trio {

namespace {
constexpr float kSmallestScale = 0.8f;  // of a card half the view's width or more from its centre
}

PageView::PageView(std::string contentPath, float scrollSpeed)
    : m_scrollSpeed(scrollSpeed), m_contentPath(std::move(contentPath)) {}

void PageView::Awake() {
  if (m_contentPath.empty()) return;
  m_content = node()->Find(m_contentPath);
  if (!m_content) engine::DevLog::Write("PageView: no content strip at \"" + m_contentPath + "\"");
}

void PageView::Start() {
  if (!m_content) return;
  m_grid = m_content->GetComponent<engine::GridLayout>();
  if (!m_grid) {
    engine::DevLog::Write("PageView: the content strip has no grid layout");
    m_content = nullptr;  // without cells there is nothing to page through
    return;
  }
  m_grid->LayoutNow();
  m_edge = (m_content->Size().x - CellWidth() * static_cast<float>(CellCount())) * 0.5f;
  // The strip starts where the scene put it; the cards should already look as after a snap.
  ScaleCards();
}

void PageView::Update(float) {
  if (m_content && m_isMove) ScaleCards();
}

float PageView::CellWidth() const { return m_grid ? m_grid->cellSize().x + m_grid->spacing().x : 0; }

int PageView::CellCount() const { return m_grid ? m_grid->constraintCount() : 0; }

float PageView::PagePosition(int i) const {
  const float cell = CellWidth();
  return -(m_edge + cell * 0.5f + cell * static_cast<float>(i));
}

void PageView::ScaleCards() {
  if (!m_content) return;
  const float half = node()->Size().x * 0.5f;
  if (half <= 0) return;
  const engine::Vec2 centre = node()->LocalRect().Center();
  for (const auto& card : m_content->children()) {
    const float x = node()->WorldToLocal(card->worldPosition()).x - centre.x;
    const float scale = 1.0f - (1.0f - kSmallestScale) * std::min(std::fabs(x), half) / half;
    card->SetLocalScale(scale);
  }
}

void PageView::ScrollToPage(int idx, std::function<void()> callFunc, bool isAni) {
  if (!m_content) return;
  m_isMove = true;
  const engine::Vec2 from = m_content->anchoredPosition();
  const float to = PagePosition(idx);
  // A snap still running would carry the strip away from where a jump puts it.
  m_scroll.Kill();
  if (isAni) {
    const float seconds = std::fabs(to - from.x) / m_scrollSpeed;
    engine::Node* strip = m_content;
    m_scroll = engine::Tweens::To([strip] { return strip->anchoredPosition().x; },
                                  [strip](float x) { strip->SetAnchoredPosition({x, strip->anchoredPosition().y}); },
                                  to, seconds)
                   .SetTarget(strip)
                   .OnComplete([this, done = std::move(callFunc)] {
                     m_isMove = false;
                     ScaleCards();  // the last frame of the move lands after this frame's update
                     if (done) done();
                   });
  } else {
    m_content->SetAnchoredPosition({to, from.y});
  }
  pageIdx = idx;
}

float PageView::LocalDeltaX(engine::Vec2 from, engine::Vec2 to) const {
  return node()->WorldToLocal(to).x - node()->WorldToLocal(from).x;
}

void PageView::OnPointerDown(const engine::PointerEvent& e) {
  if (!m_content) return;
  m_startPosition = e.pressPosition;
  m_isDrag = false;
}

void PageView::OnBeginDrag(const engine::PointerEvent& e) {
  if (!m_content) return;
  m_scroll.Kill();
  m_startPosition = e.pressPosition;
  m_isMove = true;
  m_isDrag = false;
}

void PageView::OnDrag(const engine::PointerEvent& e) {
  if (!m_content) return;
  if (engine::Distance(node()->WorldToLocal(m_startPosition), node()->WorldToLocal(e.position)) > kTapTolerance)
    m_isDrag = true;
  const engine::Vec2 at = m_content->anchoredPosition();
  float x = at.x + LocalDeltaX(e.position - e.delta, e.position);
  // Past either end the strip only creeps, and always outwards, until the finger brings it back.
  if (x > PagePosition(0))
    x = at.x + kEdgeCreep;
  else if (x < PagePosition(CellCount() - 1))
    x = at.x - kEdgeCreep;
  m_content->SetAnchoredPosition({x, at.y});
  if (OnDragHandle) OnDragHandle();
}

void PageView::OnEndDrag(const engine::PointerEvent& e) {
  if (!m_content) return;
  const float d = LocalDeltaX(m_startPosition, e.position);
  int target;
  if (d >= kSwipeDistance) {
    target = std::max(pageIdx - 1, 0);
  } else if (d <= -kSwipeDistance) {
    target = std::min(pageIdx + 1, kLastSwipePage);
  } else {
    const float pos = m_content->anchoredPosition().x;
    const int last = CellCount() - 1;
    if (pos >= 0)
      target = 0;
    else if (pos <= -m_content->Size().x)
      target = last;
    else
      target = static_cast<int>(std::fabs(pos + m_edge) / CellWidth());
    target = std::clamp(target, 0, std::max(last, 0));
  }
  ScrollToPage(target, nullptr, true);
  m_isDrag = false;
}

void PageView::OnPointerUp(const engine::PointerEvent& e) {
  // The router already called this touch a drag (it moved a few units), so it sends no click;
  // within the view's own tolerance it is still a tap. End-drag comes after this, so m_isDrag
  // still tells whether the touch strayed.
  if (!m_content || !e.dragging || m_isDrag) return;
  if (node()->ContainsWorldPoint(e.position)) Report();
}

void PageView::OnPointerClick(const engine::PointerEvent&) {
  // A touch that never left the router's own threshold.
  if (!m_content || m_isDrag) return;
  Report();
}

void PageView::Report() {
  if (OnClickHandle) OnClickHandle(0);
}

}  // namespace trio
