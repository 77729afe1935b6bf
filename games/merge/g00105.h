// A queue tile of the number-merge game: one queued number with its sign, draggable, forwarding
// its pointer events to the screen that made it (the play screen or the lesson). Made from
// "Prefabs/G00105" for one slot and destroyed when placed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "games/common/number_tile.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class G00105 : public NumberTile,
               public engine::PointerDownHandler,
               public engine::PointerUpHandler,
               public engine::BeginDragHandler,
               public engine::DragHandler,
               public engine::EndDragHandler {
 public:
  using PointerCallback = std::function<void(engine::Node*, const engine::PointerEvent&)>;

  struct Params {
    std::vector<engine::Color> colors;  // by (number + 2) mod 20
    std::string block = "img_block";
    std::string number = "txt_number";
    std::string prefabScore;
  };

  explicit G00105(Params params);
  std::string_view ClassName() const override { return "G00105"; }
  void Awake() override;
  void OnDestroy() override;

  bool DisableDrag() const { return m_disableDrag; }
  void SetDisableDrag(bool value) { m_disableDrag = value; }

  void Init(int number, int idx) override;
  void setNum(int number) override;
  engine::Color GetCurrentColor() const;
  void ShowSymbol() override;
  void SetPosition(int index) override;
  void SetPosition(int row, int col) override;
  engine::TweenRef Move(int index) override;
  engine::TweenRef DelayMove(int index, float time) override;
  engine::TweenRef DoDeleteAni();
  // Sets the block to `color`, then hides the number and fades block and text out in 0.8 s.
  void FadeOut(engine::Color color);
  void StopFade();
  void ShowScore() override;

  // Pointer forwarding: down enables drag first; the others do nothing while drag is disabled.
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  std::vector<engine::Color> colors;
  engine::Image* img_block = nullptr;
  engine::Text* txt_number = nullptr;
  std::string prefabScore;
  bool m_disableDrag = true;
  PointerCallback OnDragHandle;
  PointerCallback OnBegainDragHandle;
  PointerCallback OnEndDragHandle;
  PointerCallback OnDownHandle;
  PointerCallback OnUpHandle;

 private:
  Params m_params;
};

}  // namespace trio
