// A dialog that counts whole seconds down in a text, with a ring that drains and a progress bar
// that fills over the count, and a close button: it ends once, either when the count reaches 0 or when the button is
// pressed first. The video simulator and the placeholder of a simulated advertisement are two.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class CountdownDialog : public engine::Component {
 public:
  void Awake() override;
  // Starts the count (unless the dialog ended before its first frame).
  void Start() override;

  // The close button: the dialog ends before its count ran out.
  void OnClickClose();

  engine::Text* m_timer = nullptr;
  int m_count;

 protected:
  // Widgets by their paths below the dialog's node; the ring and the progress bar (a filled
  // image) may be left out. An `unscaled` count runs on real time, through a paused game.
  CountdownDialog(std::string timerPath, std::string closePath, std::string ringPath, int seconds,
                  bool unscaled, std::string progressPath = {});

  // Called once: `ranOut` is true when the count reached 0. The dialog has already stopped.
  virtual void End(bool ranOut) = 0;
  // Stops the count and the ring.
  void StopCountdown();
  int seconds() const { return m_seconds; }

  bool m_answered = false;

 private:
  void Tick();
  void Finish(bool ranOut);

  std::string m_timerPath;
  std::string m_closePath;
  std::string m_ringPath;
  std::string m_progressPath;
  int m_seconds;
  bool m_unscaled;
  engine::Image* m_ring = nullptr;
  engine::Image* m_progress = nullptr;
  engine::SequenceRef m_timeline;
  engine::TweenRef m_ringTween;
  engine::TweenRef m_progressTween;
};

}  // namespace trio
