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

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;
  void OnPointerClick(const engine::PointerEvent& e) override;

  // The strip's anchored x that centres card i.
  float PagePosition(int i) const;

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
  std::string m_contentPath;
};

}  // namespace trio
