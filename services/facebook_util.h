// Sharing through the native support library ("FacebookHelper"), which only Android has.
// Whatever the platform, the finish callback becomes the receiver's share handler, run when
// the native side reports a successful share.
#pragma once

#include <functional>

namespace trio {

class FacebookUtil {
 public:
  using Callback = std::function<void()>;

  // The native result code on Android, 0 elsewhere. `cancelCallback` is accepted for the
  // callers' symmetry with the videos; no cancel answer exists for a share.
  static int Share(Callback finishCallback, Callback cancelCallback);
};

}  // namespace trio
