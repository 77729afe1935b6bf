/*
 * Turns a callback into a tween delay on unscaled time, or logs and drops it when there is no
 * World to run frames.
 */
#include "platform/ads/later.h"

#include <utility>

#include "platform/log/dev_log.h"
#include "platform/tween/tweens.h"
#include "platform/world.h"

namespace engine::ads_detail {

void RunLater(float seconds, std::function<void()> callback) {
  if (!World::TryGet()) {
    DevLog::Write("advertising service: no frame loop to answer from; the answer is dropped");
    return;
  }
  Tweens::Delay(seconds, std::move(callback)).SetUpdate(true);
}

}  // namespace engine::ads_detail
