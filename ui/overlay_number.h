// A rolling counter on a text widget: a new value is reached over a few frames instead of at
// once (the diamond balance, the scores). Values below 1000 are written plainly, from 1000 on
// with the format the scene sets (one that groups the digits, say).
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Text;
}

namespace trio {

class OverlayNumber : public engine::Component {
 public:
  // The number of frames a roll is divided into.
  static constexpr int MAX_STEP = 30;

  // `formatString`: a number format with one argument (shell/number_format.h).
  explicit OverlayNumber(std::string formatString = "{0}");
  std::string_view ClassName() const override { return "OverlayNumber"; }

  void Awake() override;
  // Advances a roll by one step.
  void Update(float dt) override;

  // Shows `number` at once; nothing rolls.
  void SetStartNumber(int number);
  // Rolls to `endNumber`; nothing happens without a text widget on the node.
  void setNum(int endNumber);
  // Shows "0".
  void Reset();

  // The value shown now; setting it does not redraw.
  int StartNumber() const { return startNumber; }
  void StartNumber(int value) { startNumber = value; }
  int EndNumber() const { return endNumber; }
  int Step() const { return step; }
  const std::string& formatString() const { return m_formatString; }

 private:
  engine::Text* text();
  void Show(int value);

  engine::Text* m_text = nullptr;
  int endNumber = 0;
  int startNumber = 0;
  int step = 0;
  std::string m_formatString;
  bool m_formatReported = false;
};

// Lets templates place it on a text: {"type": "OverlayNumber", "format": "{0:0,00}"}; the
// format is optional ("{0}").
void RegisterOverlayNumberComponent();

}  // namespace trio
