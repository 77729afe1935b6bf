// The receiver of the native support library's answers. The library (or, without it, the
// video simulator) reports a finished video, a cancelled one or a successful share by calling
// one of the three callbacks by name with a channel text; the receiver then runs the handlers
// that the last request left on it. It sits on a node of the main scene for the whole run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace trio {

class JavaInvokeCShape : public engine::Component {
 public:
  using Handler = std::function<void()>;

  ~JavaInvokeCShape() override;
  std::string_view ClassName() const override { return "JavaInvokeCShape"; }

  // The receiver of the running scene; null when there is none.
  static JavaInvokeCShape* GetInstance();

  // Becomes the receiver.
  void Awake() override;
  void OnDestroy() override;

  // Answers of the native side. Only one video is outstanding at a time, so its first answer
  // settles it: both video handlers are dropped before the one that applies runs, and a late or
  // repeated answer finds nothing to run. A share answer likewise runs its handler once.
  void OnAdsComplateCallback(const std::string& channel);
  void OnAdsCancelCallback(const std::string& channel);
  // Always toasts "share sucess", with or without a handler.
  void OnShareSuccess(const std::string& channel);

  // Set by each request, replacing the previous request's handlers.
  Handler OnAdsComplateHandle;
  Handler OnAdsCancelHandle;
  Handler OnShareHandle;

 private:
  static JavaInvokeCShape* s_instance;
};

// Lets templates place the receiver: {"type": "JavaInvokeCShape"}.
void RegisterJavaInvokeCShapeComponent();

}  // namespace trio
