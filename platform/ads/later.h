// The advertising services answer from the frame loop, never inside the call that asked: a
// callback queued for a later frame, on the unscaled frame time.
#pragma once

#include <functional>

namespace engine::ads_detail {

// Runs `callback` once `seconds` of frames have passed (0: at the end of the current frame's
// updates, or during the next frame when queued from a tween's callback).
void RunLater(float seconds, std::function<void()> callback);

}  // namespace engine::ads_detail
