/*
 * Lets one back key press act once. Listeners claim it through TakePress; Update defers
 * RouteUntaken behind them, and that closes the top dialog if the press is still free. Both ways
 * end in Take, which compares the current frame with the last one taken, so the first caller in a
 * frame wins.
 */
#include "ui/android_back.h"

#include <nlohmann/json.hpp>

#include "platform/input/input_router.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tweens.h"
#include "platform/world.h"
#include "ui/dialog_manager.h"

namespace trio {

namespace {

bool PressedThisFrame() {
  engine::World* world = engine::World::TryGet();
  return world && world->input && world->input->BackKeyDown();
}

}  // namespace

AndroidBack* AndroidBack::s_instance = nullptr;

AndroidBack::~AndroidBack() {
  // Another router may have registered in its own Awake since; its entry must stay.
  if (s_instance == this) s_instance = nullptr;
}

AndroidBack* AndroidBack::GetInstance() { return s_instance; }

void AndroidBack::Awake() { s_instance = this; }

void AndroidBack::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

bool AndroidBack::TakePress() {
  if (!PressedThisFrame()) return false;
  AndroidBack* router = GetInstance();
  return !router || router->Take();
}

bool AndroidBack::Take() {
  const long frame = engine::World::Get().frame.frameCount;
  if (m_takenFrame == frame) return false;
  m_takenFrame = frame;
  return true;
}

void AndroidBack::Update(float /*dt*/) {
  if (!PressedThisFrame()) return;
  // Tweens advance after every component has updated, so the pages' listeners have run by
  // the time this delay of zero ends, wherever they stand in the tree.
  engine::Tweens::Delay(0, [this] { RouteUntaken(); }).SetTarget(this);
}

void AndroidBack::RouteUntaken() {
  // The press is taken before the dialogs are looked at, so it is spent even when none is open or
  // the top one ignores the key.
  if (!PressedThisFrame() || !Take()) return;
  DialogManager* dialogs = DialogManager::GetInstance();
  if (dialogs && dialogs->IsShow() && !dialogs->isIgnoreBack()) dialogs->Close();
}

void RegisterAndroidBackComponent() {
  engine::ComponentRegistry::Register(
      "AndroidBack",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        if (!engine::CheckMembers(p, {}, error)) return nullptr;
        return std::make_unique<AndroidBack>();
      });
}

}  // namespace trio
