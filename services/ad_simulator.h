// The stand-in for a rewarded video where the device has no native support library: a
// dialog that counts five seconds down (4, 3, 2, 1, 0 in `m_timer`) and then reports the
// video as watched, or as cancelled when its close button is pressed first. Either way it
// closes itself and answers through the receiver (JavaInvokeCShape) on channel "win".
#pragma once

#include <string>
#include <string_view>

#include "ui/countdown_dialog.h"

namespace trio {

class ADSimulator : public CountdownDialog {
 public:
  // Widgets by their paths below the simulator's node; the ring (a radial fill that drains
  // over the countdown) may be left out.
  ADSimulator(std::string timerPath, std::string closePath, std::string ringPath,
              std::string progressPath = {});
  std::string_view ClassName() const override { return "ADSimulator"; }

  // Stops the countdown. Closed from outside before it answered (the back key), the video
  // counts as cancelled.
  void OnDestroy() override;

  static constexpr int kSeconds = 5;

 private:
  // Closes the simulator and sends the one answer it gives; the close button cancels.
  void End(bool watched) override;
};

// {"type": "ADSimulator", "timer": "ring/m_timer", "close": "btn_close", "ring": "ring/fill"}
void RegisterADSimulatorComponent();

}  // namespace trio
