#include "services/ad_simulator.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "services/java_invoke_cshape.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kChannel = "win";

void Answer(bool watched) {
  JavaInvokeCShape* receiver = JavaInvokeCShape::GetInstance();
  if (!receiver) {
    engine::DevLog::Write("ADSimulator: no answer receiver in the scene");
    return;
  }
  if (watched)
    receiver->OnAdsComplateCallback(kChannel);
  else
    receiver->OnAdsCancelCallback(kChannel);
}

// Whether the node goes because something closed it (its own or an ancestor's destruction),
// rather than because the whole scene is torn down.
bool ClosedByDestroy(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (n->pendingDestroy()) return true;
  return false;
}

}  // namespace

ADSimulator::ADSimulator(std::string timerPath, std::string closePath, std::string ringPath,
                         std::string progressPath)
    : CountdownDialog(std::move(timerPath), std::move(closePath), std::move(ringPath), kSeconds,
                      /*unscaled=*/false, std::move(progressPath)) {}

void ADSimulator::End(bool watched) {
  // The simulator itself closes, even when a dialog opened meanwhile (the day's sign-in) stands
  // above it; shown without the stack it simply goes.
  DialogManager::CloseDialogOf(node());
  // The answer comes after the close, so whatever it opens lands on top of the dialogs left.
  Answer(watched);
}

void ADSimulator::OnDestroy() {
  StopCountdown();
  if (m_answered || !ClosedByDestroy(node())) return;
  // Closed from outside before it answered (the back key closes the top dialog): the video
  // counts as cancelled, so the request does not hang. The answer waits for the next frame,
  // out of the teardown, and goes to whichever receiver is current then.
  m_answered = true;
  if (engine::World::TryGet()) engine::Tweens::Delay(0, [] { Answer(false); });
}

void RegisterADSimulatorComponent() {
  engine::ComponentRegistry::Register(
      "ADSimulator",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string timer, close, ring, progress;
        if (!engine::CheckMembers(p, {"timer", "close", "ring", "progress"}, error) ||
            !engine::ReadMember(p, "timer", timer, error) || !engine::ReadMember(p, "close", close, error) ||
            !engine::ReadMember(p, "ring", ring, error) || !engine::ReadMember(p, "progress", progress, error))
          return nullptr;
        if (timer.empty() || close.empty()) {
          error = "ADSimulator needs the paths \"timer\" and \"close\"";
          return nullptr;
        }
        return std::make_unique<ADSimulator>(std::move(timer), std::move(close), std::move(ring),
                                             std::move(progress));
      });
}

}  // namespace trio
