/*
 * Sends OnEnable and OnDisable for a changed enabled flag only when the component is awoken and
 * its node active, and reports its destruction to ObjectLifetime.
 */
#include "platform/scene/component.h"

#include "platform/scene/lifetime.h"
#include "platform/scene/node.h"

namespace engine {

Component::~Component() { ObjectLifetime::NotifyDestroyed(this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_ && node_->activeInHierarchy() && awoken_) {
    if (enabled) OnEnable();
    else OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

}  // namespace engine
