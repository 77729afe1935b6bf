#include "services/ad_placeholder.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "ui/android_back.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kTopLayer = "panel_maxTop";

// Takes every back-key press while a placeholder is up. It sits in the persistent root, whose
// components update before the scene's pages, so the press is gone before any page looks.
class AdBackGuard : public engine::Component {
 public:
  explicit AdBackGuard(std::weak_ptr<bool> up) : m_up(std::move(up)) {}
  std::string_view ClassName() const override { return "AdBackGuard"; }
  void Update(float) override {
    const std::shared_ptr<bool> up = m_up.lock();
    if (!up || !*up) {
      node()->Destroy();
      return;
    }
    AndroidBack::TakePress();
  }

 private:
  std::weak_ptr<bool> m_up;
};

}  // namespace

class AdPlaceholderPresenter final : public engine::AdPresenter {
 public:
  bool Present(engine::AdFormat /*format*/, Closed closed, std::string& error) override {
    engine::World* world = engine::World::TryGet();
    engine::Runtime* runtime = world ? world->runtime : nullptr;
    engine::Node* scene = runtime ? runtime->scene() : nullptr;
    if (!scene) {
      error = "no scene to show the advertisement in";
      return false;
    }
    engine::Node* parent = scene->Find(kTopLayer);
    if (!parent) parent = scene;
    engine::Node* root = engine::Templates::Instantiate(AdPlaceholder::kTemplate, parent, error);
    if (!root) return false;
    AdPlaceholder* placeholder = root->GetComponent<AdPlaceholder>();
    if (!placeholder) {
      root->Destroy();
      error = std::string(AdPlaceholder::kTemplate) + " has no AdPlaceholder";
      return false;
    }
    placeholder->SetClosed(std::move(closed));
    runtime->persistentRoot().CreateChild("ad_back_guard")->AddComponent<AdBackGuard>(placeholder->m_up);
    return true;
  }
};

AdPlaceholder::AdPlaceholder(std::string timerPath, std::string closePath, std::string ringPath, int seconds)
    : CountdownDialog(std::move(timerPath), std::move(closePath), std::move(ringPath), seconds,
                      /*unscaled=*/true) {}

void AdPlaceholder::End(bool watchedToEnd) {
  *m_up = false;
  node()->Destroy();
  // Taken off first: whatever the answer starts must not find this one still set.
  if (const engine::AdPresenter::Closed closed = std::exchange(m_closed, nullptr)) closed(watchedToEnd);
}

void AdPlaceholder::OnDestroy() {
  *m_up = false;
  StopCountdown();
  if (m_answered) return;
  // Gone without closing (the scene was replaced): the advertisement still ends, so the service
  // does not wait for it forever. The report waits for the next frame, out of the teardown.
  m_answered = true;
  engine::AdPresenter::Closed closed = std::exchange(m_closed, nullptr);
  if (closed && engine::World::TryGet())
    engine::Tweens::Delay(0, [closed = std::move(closed)] { closed(false); }).SetUpdate(true);
}

std::shared_ptr<engine::AdPresenter> MakeAdPlaceholderPresenter() {
  return std::make_shared<AdPlaceholderPresenter>();
}

void RegisterAdPlaceholderComponent() {
  engine::ComponentRegistry::Register(
      "AdPlaceholder",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string timer, close, ring;
        int seconds = 3;
        if (!engine::CheckMembers(p, {"timer", "close", "ring", "seconds"}, error) ||
            !engine::ReadMember(p, "timer", timer, error) || !engine::ReadMember(p, "close", close, error) ||
            !engine::ReadMember(p, "ring", ring, error) || !engine::ReadMember(p, "seconds", seconds, error))
          return nullptr;
        if (timer.empty() || close.empty()) {
          error = "AdPlaceholder needs the paths \"timer\" and \"close\"";
          return nullptr;
        }
        if (seconds < 1) {
          error = "AdPlaceholder: \"seconds\" must be at least 1";
          return nullptr;
        }
        return std::make_unique<AdPlaceholder>(std::move(timer), std::move(close), std::move(ring), seconds);
      });
}

}  // namespace trio
