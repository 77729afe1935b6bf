// The horizontal, paged scroller of game cards on the main page: the player drags the strip,
// it snaps to the previous, the next or the nearest card, the cards shrink with their distance
// from the centre, and a tap that was not a drag is reported.
#pragma once

#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class GridLayout;
class Node;
}  // namespace engine

namespace trio {

class PageView : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::PointerClickHandler {
 public:
  PageView(std::string contentPath, float scrollSpeed);
  std::string_view ClassName() const override { return "PageView"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  void ScrollToPage(int idx, std::function<void()> callFunc, bool isAni);
  int PageIdx() const { return pageIdx; }
  void SetPageIdx(int value) { pageIdx = value; }

  // The input router turns a touch into a drag after a few units already; the view keeps its
  // own, wider tap tolerance (kTapTolerance) and judges taps from the press and the release.
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;
  void OnPointerClick(const engine::PointerEvent& e) override;

  // The strip's anchored x that centres card i.
  float PagePosition(int i) const;
  // Width of one card's cell (cell plus spacing) and the number of cells.
  float CellWidth() const;
  int CellCount() const;
  // Gives every card its scale by its distance from the view's centre.
  void ScaleCards();

  // A touch that strays farther than this from its press is a drag, never a tap.
  static constexpr float kTapTolerance = 30;
  // Swipes at least this long go to the neighbouring card.
  static constexpr float kSwipeDistance = 120;
  // Beyond either end the strip creeps by this much per movement.
  static constexpr float kEdgeCreep = 2;
  // The last card a swipe can reach.
  static constexpr int kLastSwipePage = 2;

  float m_scrollSpeed = 800;
  engine::Node* m_content = nullptr;
  int pageIdx = 1;
  bool m_isMove = false;
  bool m_isDrag = false;
  engine::GridLayout* m_grid = nullptr;
  engine::Vec2 m_startPosition;
  float m_edge = 0;
  std::function<void()> OnDragHandle;
  std::function<void(int)> OnClickHandle;

 private:
  // The horizontal distance between two canvas points in the view's own units.
  float LocalDeltaX(engine::Vec2 from, engine::Vec2 to) const;
  void Report();

  std::string m_contentPath;
  engine::TweenRef m_scroll;
};

}  // namespace trio
