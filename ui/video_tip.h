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

}  // namespace trio
