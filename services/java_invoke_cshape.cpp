/*
 * Keeps the handlers of outstanding requests and runs them when the native side answers. Each
 * callback logs the channel, empties the handlers that the answer settles and only then runs the
 * one that applies. The channel is not used to choose a handler. Awake and OnDestroy maintain the
 * single registered receiver, and the registration function lets the component registry create one
 * by name.
 */
#include "services/java_invoke_cshape.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/log/dev_log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "ui/toast_manager.h"

namespace trio {

JavaInvokeCShape* JavaInvokeCShape::s_instance = nullptr;

namespace {

// The handler is taken off the receiver before it runs: it may start a new request, whose fresh
// handlers must survive, and it must not be destroyed while it runs.
void Run(const JavaInvokeCShape::Handler& handler) {
  if (handler) handler();
}

}  // namespace

JavaInvokeCShape::~JavaInvokeCShape() {
  // The test matters when a second receiver has taken over: destroying the first must not
  // unregister the second.
  if (s_instance == this) s_instance = nullptr;
}

JavaInvokeCShape* JavaInvokeCShape::GetInstance() { return s_instance; }

// The last receiver to wake wins; handlers already left on an earlier one are not carried over.
void JavaInvokeCShape::Awake() { s_instance = this; }

void JavaInvokeCShape::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void JavaInvokeCShape::OnAdsComplateCallback(const std::string& channel) {
  engine::DevLog::Write("JavaInvokeCShape: video completed (" + channel + ")");
  // std::exchange leaves the member surely empty, which a plain move of a std::function does not
  // promise.
  Handler handler = std::exchange(OnAdsComplateHandle, nullptr);
  OnAdsCancelHandle = nullptr;
  Run(handler);
}

void JavaInvokeCShape::OnAdsCancelCallback(const std::string& channel) {
  engine::DevLog::Write("JavaInvokeCShape: video cancelled (" + channel + ")");
  Handler handler = std::exchange(OnAdsCancelHandle, nullptr);
  OnAdsComplateHandle = nullptr;
  Run(handler);
}

void JavaInvokeCShape::OnShareSuccess(const std::string& channel) {
  engine::DevLog::Write("JavaInvokeCShape: share succeeded (" + channel + ")");
  ToastManager::Show("share sucess", false);
  // The temporary lives until the full expression ends, so the handler outlasts its own call
  // although the member is already empty.
  Run(std::exchange(OnShareHandle, nullptr));
}

void RegisterJavaInvokeCShapeComponent() {
  engine::ComponentRegistry::Register("JavaInvokeCShape",
                                      [](engine::Node&, const nlohmann::json& params,
                                         std::string& error) -> std::unique_ptr<engine::Component> {
                                        if (!engine::CheckMembers(params, {}, error)) return nullptr;
                                        return std::make_unique<JavaInvokeCShape>();
                                      });
}

}  // namespace trio
