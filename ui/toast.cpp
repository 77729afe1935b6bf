/*
 * Shows one message, fits its background to the text, then fades both and destroys the node. Awake
 * must come first: it finds the widgets and measures the padding that FitText uses. InitToast sets
 * text and font, fits, and starts the fade, whose end runs the callback. Move works apart from the
 * fade and can slide the node to another slot meanwhile.
 */
#include "ui/toast.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {

Toast::Toast(std::string imagePath, std::string textPath, bool fit, float minWidth, float maxWidth)
    : m_imagePath(std::move(imagePath)),
      m_textPath(std::move(textPath)),
      m_fit(fit),
      m_minWidth(minWidth),
      m_maxWidth(maxWidth) {}

void Toast::Awake() {
  engine::Node& self = *node();
  image = m_imagePath.empty() ? self.GetComponent<engine::Image>()
                              : Utils::FindWidget<engine::Image>(self, m_imagePath, "Toast", "background");
  text = m_textPath.empty() ? self.GetComponent<engine::Text>()
                            : Utils::FindWidget<engine::Text>(self, m_textPath, "Toast", "text");
  // Half the difference is the margin on each side: a 300 x 60 background around a 260 x 40 text
  // gives 20 and 10. It is taken here, before FitText changes any size.
  if (image && text) m_padding = (image->node()->Size() - text->node()->Size()) * 0.5f;
}

void Toast::InitToast(const std::string& str, std::function<void()> callback) {
  if (text) {
    text->SetText(str);
    // Set before the fitting, because the measured size depends on the font. An empty name keeps
    // the font the widget has.
    if (const std::string& font = Language::GetFont(); !font.empty()) text->SetFont(font);
    FitText();
  }
  FadeOut(std::move(callback));
}

void Toast::FitText() {
  // The text follows the background's size (it is stretched inside it in the template). The
  // slots are one background height apart, so a longer text first gets a smaller type to keep
  // that height and only grows the background when even that does not fit.
  if (!m_fit || !image || !text) return;
  engine::Node* background = image->node();
  const engine::Vec2 templateSize = background->Size();
  const bool wrap = text->wrap();
  // Wrapping is off for this one measurement to get the width on a single line. It is put back at
  // once, so the early return below leaves the widget as it was.
  text->SetWrap(false);
  const engine::Vec2 natural = text->PreferredSize();
  text->SetWrap(wrap);
  if (natural.x <= 0) return;  // nothing measures texts in this world
  // With a padding of 20 and limits of 240 and 560, a text 300 wide gives 340; one 700 wide is
  // held at 560 and has to wrap.
  const float width = std::clamp(natural.x + 2 * m_padding.x, m_minWidth, m_maxWidth);
  background->SetSizeDelta({width, templateSize.y});
  text->SetWrap(true);
  const float room = templateSize.y - 2 * m_padding.y;
  const float fullSize = text->fontSize();
  // The first size that fits is kept. A size of 24 has its limit at 16.8, so 24 down to 17 are
  // tried; when none fits, the text stays at 17 and the background grows below.
  for (float size = fullSize; size >= fullSize * kSmallestType; size -= 1) {
    text->SetFontSize(size);
    if (text->PreferredSize().y <= room) return;
  }
  const float height = std::max(templateSize.y, text->PreferredSize().y + 2 * m_padding.y);
  background->SetSizeDelta({width, height});
}

void Toast::FadeOut(std::function<void()> callback) {
  // Attached to one tween only, so it runs once: the background's fade if there is one, else the
  // text's, else a plain delay of the same 2.5 seconds.
  auto done = [this, callback = std::move(callback)] {
    if (callback) callback();
    node()->Destroy();
  };
  if (text) engine::DOFade(text, 0, kFadeSeconds).SetDelay(kHoldSeconds);
  if (image)
    engine::DOFade(image, 0, kFadeSeconds).SetDelay(kHoldSeconds).OnComplete(std::move(done));
  else if (text)
    engine::DOFade(text, 0, kFadeSeconds).SetDelay(kHoldSeconds).OnComplete(std::move(done));
  else
    engine::Tweens::Delay(kHoldSeconds + kFadeSeconds, std::move(done)).SetTarget(this);
}

float Toast::Height() const { return image ? image->node()->Size().y : node()->Size().y; }

void Toast::Move(float speed, int targetPos) {
  // A newer toast may arrive while this one still climbs: the latest slot wins.
  m_move.Kill();
  // The target is counted from 0 and not from the present position, so a climb that was cut short
  // still ends in the right place. A height of 60 at slot 2 gives 70 x 2 = 140.
  m_move = engine::DOLocalMoveY(node(), (Height() + kSlotGap) * static_cast<float>(targetPos), speed);
}

void RegisterToastComponent() {
  engine::ComponentRegistry::Register(
      "Toast",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string image, text;
        bool fit = false;
        float minWidth = 0, maxWidth = 0;
        if (!engine::CheckMembers(p, {"image", "text", "fit", "minWidth", "maxWidth"}, error) ||
            !engine::ReadMember(p, "image", image, error) || !engine::ReadMember(p, "text", text, error) ||
            !engine::ReadMember(p, "fit", fit, error) ||
            !engine::ReadMember(p, "minWidth", minWidth, error) ||
            !engine::ReadMember(p, "maxWidth", maxWidth, error))
          return nullptr;
        // std::clamp in FitText needs a lower limit that is not above the upper one. Without "fit"
        // the widths are not used, so they are not checked.
        if (fit && (minWidth <= 0 || maxWidth < minWidth)) {
          error = "Toast: \"fit\" needs 0 < \"minWidth\" <= \"maxWidth\"";
          return nullptr;
        }
        return std::make_unique<Toast>(std::move(image), std::move(text), fit, minWidth, maxWidth);
      });
}

}  // namespace trio
