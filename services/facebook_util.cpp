/*
 * Leaves the finish callback on the answer receiver and then, on Android only, asks the native
 * library to share, in that order so that an answer given during the call already finds its
 * handler.
 */
#include "services/facebook_util.h"

#include <utility>

#include "services/java_invoke_cshape.h"
#include "services/native_result.h"
#include "services/platform_kind.h"
#include "platform/log/dev_log.h"
#include "ui/utils.h"

namespace trio {

int FacebookUtil::Share(Callback finishCallback, Callback /*cancelCallback*/) {
  if (JavaInvokeCShape* receiver = JavaInvokeCShape::GetInstance())
    receiver->OnShareHandle = std::move(finishCallback);
  else
    engine::DevLog::Write(
        "FacebookUtil: no answer receiver in the scene; the share's outcome will go unheard");
  if (CurrentPlatformKind() != PlatformKind::Android) return 0;
  engine::NativeValue code;
  Utils::CallAndroiSDKdFunc("FacebookHelper", "share", code, {});
  // NativeInt also gives 0 when no int came back, so 0 alone does not tell how the call went.
  return NativeInt(code);
}

}  // namespace trio
