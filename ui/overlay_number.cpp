/*
 * Counts a number up or down on a text widget, one step for each frame. setNum fixes a target and
 * a step size, Update moves startNumber, the value on screen, towards endNumber until the two are
 * equal, and Show writes each value on the way. SetStartNumber and Reset end a running roll by
 * making both numbers equal. The frame time is not used, so the length of a roll depends on the
 * frame rate.
 */
#include "ui/overlay_number.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"

namespace trio {

namespace {

constexpr int kPlainBelow = 1000;

std::unique_ptr<engine::Component> MakeOverlayNumber(engine::Node&, const nlohmann::json& params,
                                                     std::string& error) {
  std::string format = "{0}";
  if (!engine::CheckMembers(params, {"format"}, error) ||
      !engine::ReadMember(params, "format", format, error))
    return nullptr;
  std::string why;
  // Checked for one argument here, so a broken format fails the template and not the first value
  // of 1000 or more.
  if (!IsNumberFormat(format, 1, why)) {
    error = "OverlayNumber: " + why;
    return nullptr;
  }
  return std::make_unique<OverlayNumber>(std::move(format));
}

}  // namespace

OverlayNumber::OverlayNumber(std::string formatString) : m_formatString(std::move(formatString)) {}

void OverlayNumber::Awake() { m_text = node()->GetComponent<engine::Text>(); }

engine::Text* OverlayNumber::text() {
  // Also found when the text widget was added after this component.
  if (!m_text && node()) m_text = node()->GetComponent<engine::Text>();
  return m_text;
}

void OverlayNumber::SetStartNumber(int number) {
  startNumber = endNumber = number;
  step = 0;
  Show(startNumber);
}

void OverlayNumber::setNum(int target) {
  if (!text()) return;
  endNumber = target;
  if (endNumber == startNumber) return;
  // Rounded up, so a small fall has step 0 and lands on the target in one frame.
  const double share = (static_cast<double>(endNumber) - static_cast<double>(startNumber)) / MAX_STEP;
  // From 0 to 100 the share is 3.33 and the step 4, so the roll takes 25 frames; from 100 to 0 the
  // step is -3 and it takes 34.
  step = static_cast<int>(std::ceil(share));
}

void OverlayNumber::Reset() {
  startNumber = endNumber = 0;
  step = 0;
  if (engine::Text* t = text()) t->SetText("0");
}

void OverlayNumber::Update(float /*dt*/) {
  if (startNumber == endNumber) return;
  // Added in 64 bits, since the sum could overflow an int near its limits. The clamp below
  // shortens the last step so that the roll never overshoots.
  const int64_t next = static_cast<int64_t>(startNumber) + step;
  const int64_t target = endNumber;
  startNumber = static_cast<int>(step >= 0 ? std::min(next, target) : std::max(next, target));
  Show(startNumber);
}

void OverlayNumber::Show(int value) {
  engine::Text* t = text();
  if (!t) return;
  if (value < kPlainBelow) {
    t->SetText(FormatInteger(value));
    return;
  }
  std::string error;
  if (std::optional<std::string> shown = FormatNumbers(m_formatString, {value}, &error)) {
    t->SetText(std::move(*shown));
    return;
  }
  // A roll comes through here on each frame, so a failing format is logged once per component.
  if (!m_formatReported) {
    m_formatReported = true;
    engine::DevLog::Write("OverlayNumber on \"" + node()->Path() + "\": " + error);
  }
  t->SetText(FormatInteger(value));
}

void RegisterOverlayNumberComponent() {
  engine::ComponentRegistry::Register("OverlayNumber", MakeOverlayNumber);
}

}  // namespace trio
