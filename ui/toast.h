// One stacked message: a background with a text that fades away. It stays fully visible for
// half a second, fades out over two seconds and then goes; the toast manager moves it up one
// slot each time a newer toast arrives.
#pragma once

#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class Toast : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kFadeSeconds = 2.0f;
  // Gap between two slots.
  static constexpr float kSlotGap = 10;
  // A long text may shrink to this share of its type size to stay within the toast's height.
  static constexpr float kSmallestType = 0.7f;

  // `imagePath` and `textPath` name the background and the text below the toast's node (empty:
  // the node itself). With `fit`, the background grows with the text between `minWidth` and
  // `maxWidth`, wrapping longer texts onto more lines.
  Toast(std::string imagePath, std::string textPath, bool fit, float minWidth, float maxWidth);
  std::string_view ClassName() const override { return "Toast"; }

  void Awake() override;

  // Shows `str` in the current language's font, then fades out; `callback` runs once the
  // toast has faded, just before it goes.
  void InitToast(const std::string& str, std::function<void()> callback);
  void FadeOut(std::function<void()> callback);
  // Moves the toast's local y to slot `targetPos` ((background height + 10) x `targetPos`)
  // over `speed` seconds.
  void Move(float speed, int targetPos);

  engine::Image* image = nullptr;
  engine::Text* text = nullptr;

 private:
  void FitText();
  float Height() const;

  std::string m_imagePath;
  std::string m_textPath;
  bool m_fit;
  float m_minWidth;
  float m_maxWidth;
  engine::Vec2 m_padding;  // between the background's edges and the text
  engine::TweenRef m_move;
};

// {"type": "Toast", "image": "", "text": "txt", "fit": true, "minWidth": 240, "maxWidth": 560}
void RegisterToastComponent();

}  // namespace trio
