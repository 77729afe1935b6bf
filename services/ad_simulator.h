// The stand-in for a rewarded video where the device has no native support library: a
// dialog that counts five seconds down (4, 3, 2, 1, 0 in `m_timer`) and then reports the
// video as watched, or as cancelled when its close button is pressed first. Either way it
// closes itself and answers through the receiver (JavaInvokeCShape) on channel "win".
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class ADSimulator : public engine::Component {
 public:
  // Widgets by their paths below the simulator's node; the ring (a radial fill that drains
  // over the countdown) may be left out.
  ADSimulator(std::string timerPath, std::string closePath, std::string ringPath);
  std::string_view ClassName() const override { return "ADSimulator"; }

  void Awake() override;
  // Starts the countdown: five steps of one second (unless it was closed before its first frame).
  void Start() override;
  // Stops the countdown. Closed from outside before it answered (the back key), the video
  // counts as cancelled.
  void OnDestroy() override;

  // The close button: the video counts as cancelled.
  void OnClickClose();

  engine::Text* m_timer = nullptr;
  int m_count = 5;

 private:
  void Tick();
  // Closes the simulator and sends the one answer it gives.
  void Finish(bool watched);

  std::string m_timerPath;
  std::string m_closePath;
  std::string m_ringPath;
  engine::Image* m_ring = nullptr;
  engine::SequenceRef m_timeline;
  engine::TweenRef m_ringTween;
  bool m_answered = false;
};

// {"type": "ADSimulator", "timer": "ring/m_timer", "close": "btn_close", "ring": "ring/fill"}
void RegisterADSimulatorComponent();

}  // namespace trio
