// The attention animation of a video button's icon while a free video waits: it swells and
// shrinks back over 2 s, then shakes (turns of +20, -20, +10, -10 and 0 degrees, each added to
// where the icon stands), over and over.
#pragma once

#include "platform/tween/tween_ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace trio {

// Starts the animation from rest; the sequence is bound to the icon.
engine::SequenceRef PlayVideoTip(engine::Node* icon);
// Upright at scale 1, as after the animation.
void RestVideoIcon(engine::Node* icon);

// The tip of one page's video button, started and stopped with the free video's state.
class VideoTip {
 public:
  // Starts it again from rest (a null icon does nothing).
  void Play(engine::Node* icon);
  // Stops a running tip and rests the icon; the countdown comes every frame, so an icon at rest
  // is left alone, pressed look and all.
  void Stop(engine::Node* icon);
  // Stops it where it stands (the page goes).
  void Kill() { m_tip.Kill(); }

 private:
  engine::SequenceRef m_tip;
};

}  // namespace trio
