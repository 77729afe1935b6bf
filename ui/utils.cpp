/*
 * Opens the shared dialogs, handles the back key and calls native code. The dialog functions make
 * a tree from a template, set up its component, and only then move the tree to DialogManager; the
 * pointer they return is good only while that dialog lives. Native calls take their package name
 * from the deployment settings, which Deploy caches. The opener of the login dialog is the other
 * state kept here.
 */
#include "ui/utils.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/gm.h"
#include "platform/scene/runtime.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/button.h"
#include "platform/world.h"
#include "ui/android_back.h"
#include "ui/dialog_manager.h"
#include "ui/made_dialog.h"
#include "ui/pause.h"
#include "ui/video_offer.h"

namespace trio {

namespace {

constexpr const char* kConfirmTemplate = "Prefabs/confirm";
constexpr const char* kVideoConfirmTemplate = "Prefabs/confirm02";
constexpr const char* kPauseTemplate = "Prefabs/pause";
constexpr const char* kVideoSimulatorTemplate = "Prefabs/ADSimulator";
constexpr const char* kDeploySettings = "Settings/deploy";

// Does the work of both confirm functions. The result is null when no Confirm could be made, and
// ok and cancel are then dropped without being called.
Confirm* ShowConfirmWith(Confirm::ConfirmType type, Utils::Callback ok, Utils::Callback cancel,
                         const std::string& text) {
  MadeDialog<Confirm> made = MakeDialog<Confirm>(kConfirmTemplate, "Confirm");
  if (!made.component) return nullptr;
  made.component->SetType(type);
  made.component->SetText(text, true);
  made.component->SetCallFunc(std::move(ok), std::move(cancel));
  DialogManager::GetInstance()->show(std::move(made.tree), false);
  return made.component;
}

// The deployment settings of the assets in use, read once for each assets folder.
struct DeploySettings {
  std::string assetsRoot;
  std::string nativePackage;
};

// The reference names the static value, so its content changes when a later call finds another
// assets folder. Copy what has to outlast that.
const DeploySettings& Deploy() {
  static std::optional<DeploySettings> settings;
  engine::World* world = engine::World::TryGet();
  const engine::Resources* resources = world ? world->resources.get() : nullptr;
  const std::string root = resources ? resources->root() : std::string();
  if (settings && settings->assetsRoot == root) return *settings;
  // Stored before loading, so a missing or broken file leaves an empty package in the cache and is
  // logged once for the folder, not at every call.
  settings = DeploySettings{root, {}};
  if (!resources) return *settings;
  std::string error;
  const std::optional<std::string> text = resources->LoadText(kDeploySettings, error);
  if (!text) {
    engine::DevLog::Write(std::string("Utils: deployment settings: ") + error);
    return *settings;
  }
  // With exceptions off, broken JSON gives a discarded value. ReadMember is then not reached to
  // set an error, which is why the log line has a text of its own for that case.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  std::string package;
  if (json.is_discarded() || !json.is_object() || !engine::ReadMember(json, "nativePackage", package, error))
    engine::DevLog::Write(std::string("Utils: ") + kDeploySettings + ": " +
                          (error.empty() ? "not a JSON object" : error));
  else
    settings->nativePackage = package;
  return *settings;
}

// The sign-in dialog belongs to a layer above this one, which installs its opener.
Utils::Callback& LoginRewardsOpener() {
  // A static inside a function is built on first use, so an opener can be installed even while
  // other source files are still setting up their globals.
  static Utils::Callback opener;
  return opener;
}

}  // namespace

Confirm* Utils::ShowConfirm(Callback confirmCallFunc, const std::string& text, bool /*isID*/) {
  return ShowConfirmWith(Confirm::ConfirmType::OK, std::move(confirmCallFunc), nullptr, text);
}

Confirm* Utils::ShowConfirmOrCancel(Callback confirmCallFunc, Callback cancelConfirm, const std::string& text,
                                    bool /*isID*/) {
  return ShowConfirmWith(Confirm::ConfirmType::OkAndCancel, std::move(confirmCallFunc),
                         std::move(cancelConfirm), text);
}

Confirm* Utils::ShowVideoConfirm(int value, const std::string& txtID, Confirm::ConfirmType type) {
  MadeDialog<Confirm> made = MakeDialog<Confirm>(kVideoConfirmTemplate, "Confirm");
  if (!made.component) return nullptr;
  made.component->SetType(type);
  made.component->SetText(txtID, true);
  made.component->SetValue(value);
  // The lambda holds its own copy of value, so the award passed to VideoOffer is the number given
  // to SetValue, however late the button is pressed.
  made.component->SetCallFunc(
      [value] { VideoOffer::Play(AdType::MultiAwards, nullptr, nullptr, value); },
      nullptr);
  DialogManager::GetInstance()->show(std::move(made.tree), false);
  return made.component;
}

Pause* Utils::ShowPause(int score, Callback homeCallFunc, Callback refreshCallFunc,
                        Callback continueCallFunc) {
  MadeDialog<Pause> made = MakeDialog<Pause>(kPauseTemplate, "Pause");
  if (!made.component) return nullptr;
  // The handlers are in place before the dialog is shown. With an empty home handler, the home
  // button just closes the dialog.
  made.component->OnClickHomeHandle = std::move(homeCallFunc);
  made.component->OnClickRefreshHandle = std::move(refreshCallFunc);
  made.component->OnClickContinueHandle = std::move(continueCallFunc);
  made.component->SetScore(score);
  DialogManager::GetInstance()->show(std::move(made.tree), false);
  return made.component;
}

void Utils::ShowLoginRewards() {
  // Does nothing until an opener has been installed.
  if (LoginRewardsOpener()) LoginRewardsOpener()();
}

void Utils::SetLoginRewardsOpener(Callback opener) { LoginRewardsOpener() = std::move(opener); }

void Utils::ShowWinAds() {
  std::unique_ptr<engine::Node> simulator;
  // The simulator is made only when there is a dialog stack to take it; otherwise a log line is
  // the only effect.
  if (DialogManager::GetInstance()) {
    std::string error;
    simulator = engine::Templates::Create(kVideoSimulatorTemplate, error);
    if (!simulator) engine::DevLog::Write("Utils: " + error);
  } else {
    engine::DevLog::Write("Utils: no dialog stack in the scene for the video simulator");
  }
  if (simulator) DialogManager::GetInstance()->show(std::move(simulator), false);
}

void Utils::AndroidBack(const Callback& action) {
  // An open dialog uses up the press even when it ignores the back key, so action runs only when
  // no dialog is open. Otherwise the screen underneath would react to a press meant for the
  // dialog.
  if (DialogManager* dialogs = DialogManager::GetInstance(); dialogs && dialogs->IsShow()) {
    if (!dialogs->isIgnoreBack()) dialogs->Close();
    return;
  }
  if (action) action();
}

void Utils::BackListener(const engine::Node* activty, const Callback& action) {
  if (!activty || !activty->activeInHierarchy()) return;
  // Asked only after the test for an active screen, so a hidden screen never takes a press. The
  // trio:: is needed because inside Utils the plain name means Utils::AndroidBack.
  if (!trio::AndroidBack::TakePress()) return;
  AndroidBack(action);
}

void Utils::ExitGame() {
  engine::World* world = engine::World::TryGet();
  if (world && world->runtime)
    world->runtime->Quit();
  else
    engine::DevLog::Write("Utils: no frame loop to end");
}

const std::string& Utils::NativePackage() { return Deploy().nativePackage; }

bool Utils::CallAndroiSDKdFunc(const std::string& className, const std::string& methodName,
                               engine::NativeValue& output, const std::vector<engine::NativeValue>& args) {
  // Cleared first and filled only on success, so after false the caller finds an empty value and
  // not the result of an earlier call.
  output = std::monostate{};
  const std::string& package = NativePackage();
  if (package.empty()) {
    engine::DevLog::Write("Utils: no \"nativePackage\" in " + std::string(kDeploySettings) +
                          "; cannot call " + className + "." + methodName);
    return false;
  }
  engine::NativeValue result;
  std::string error;
  // The class name is relative to the package: package "a.b" and class "Ads" call the singleton
  // "a.b.Ads".
  if (!engine::NativeBridge::Get().CallSingleton(package + "." + className, methodName, args, result,
                                                 error)) {
    engine::DevLog::Write("Utils: native call failed: " + error);
    return false;
  }
  output = std::move(result);
  return true;
}

// Returns the node of the button itself, or null when path leads to no button; onClick is then
// dropped.
engine::Node* Utils::BindButton(engine::Node& from, const std::string& path, std::string_view owner,
                                Callback onClick) {
  auto* button = FindWidget<engine::Button>(from, path, owner, "button");
  if (!button) return nullptr;
  button->AddClickHandler(std::move(onClick));
  return button->node();
}

}  // namespace trio
