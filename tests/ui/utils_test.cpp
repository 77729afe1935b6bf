// The shared helpers: the native call with the package from the deployment settings, the
// new-day sign-in dialog, the video simulator, leaving the program, and the main scene's
// layers that the dialogs, toasts and back key use.
#include "ui/utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/temp_dir.h"
#include "ui/dialog_world.h"
#include "shell/dot_manager.h"
#include "shell/main_scene.h"

namespace trio {
namespace {

using testing_support::DialogWorld;

// Answers every call with a fixed value and remembers what it was asked.
class RecordingBridge : public engine::NativeBridge {
 public:
  bool Available() const override { return true; }
  // Every attempt is recorded before the outcome is decided, so failed calls count too. An entry
  // reads class, dot, method, slash and number of arguments. On failure the result is left
  // untouched, which leaves clearing it to the caller.
  bool CallSingleton(const std::string& fullClassName, const std::string& method,
                     const std::vector<engine::NativeValue>& args, engine::NativeValue& result,
                     std::string& error) override {
    calls.push_back(fullClassName + "." + method + "/" + std::to_string(args.size()));
    if (!succeed) {
      error = "no such class";
      return false;
    }
    result = answer;
    return true;
  }
  std::vector<std::string> calls;
  engine::NativeValue answer = true;
  bool succeed = true;
};

class UtilsTest : public DialogWorld {
 protected:
  // The bridge is installed for the whole process, so the destructor takes it out before the
  // bridge_ member is destroyed.
  UtilsTest() { engine::NativeBridge::SetForTesting(&bridge_); }
  ~UtilsTest() override { engine::NativeBridge::SetForTesting(nullptr); }

  // Assets of the test's own, holding only the deployment settings (read once per folder).
  void UseDeploySettings(const char* content) {
    // The folder is kept in assets_ until the fixture ends, so it outlasts the resources that read
    // from it. Null content leaves the folder without a settings file.
    auto& assets = *assets_.emplace_back(std::make_unique<::testing_support::TempDir>());
    if (content) assets.Write("Settings/deploy.json", content);
    world_.resources = std::make_unique<engine::Resources>(assets.path());
  }
  // Writes the stored installation day that the sign-in compares with the current day.
  void SetInstallDate(const char* date) { world_.store->SetString(StoredKeys::InitTime.name(), date); }

  RecordingBridge bridge_;
  std::vector<std::unique_ptr<::testing_support::TempDir>> assets_;
};

TEST_F(UtilsTest, TheNativeCallNamesTheClassInTheDeployedPackageAndKeepsTheTypedResult) {
  EXPECT_EQ(Utils::NativePackage(), "com.trio.support");
  engine::NativeValue out;
  EXPECT_TRUE(Utils::CallAndroiSDKdFunc("FacebookHelper", "isRewardVedioAdLoaded", out, {}));
  // The package comes from the settings and only the class name from the caller; the whole list is
  // compared, so a second call would fail too.
  ASSERT_EQ(bridge_.calls,
            std::vector<std::string>{"com.trio.support.FacebookHelper.isRewardVedioAdLoaded/0"});
  EXPECT_EQ(out, engine::NativeValue(true));

  bridge_.answer = 3;
  EXPECT_TRUE(Utils::CallAndroiSDKdFunc("IronsourceHelper", "showRewardVideoAds", out, {}));
  // The result is a variant and compares by type as well as value: an integer answer must arrive
  // as an integer, not as a bool.
  EXPECT_EQ(out, engine::NativeValue(3));
}

TEST_F(UtilsTest, AFailedNativeCallLeavesNoResultAndIsLogged) {
  bridge_.succeed = false;
  // Starts with a value, so the empty result below shows that the failed call cleared it.
  engine::NativeValue out = 5;
  engine::DevLog::ClearRecent();
  EXPECT_FALSE(Utils::CallAndroiSDKdFunc("FacebookHelper", "share", out, {}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(out));
  ASSERT_FALSE(engine::DevLog::Recent().empty());
  EXPECT_NE(engine::DevLog::Recent().back().find("no such class"), std::string::npos);
}

TEST_F(UtilsTest, WithoutAUsablePackageNameNothingIsCalled) {
  // In order: no file, text that is not JSON, JSON that is not an object, a value of the wrong
  // type and an empty name. The cast gives the list a single element type, which a bare nullptr
  // among strings would prevent.
  for (const char* settings : {static_cast<const char*>(nullptr), "not json", "[1]", "{\"nativePackage\": 7}",
                               "{\"nativePackage\": \"\"}"}) {
    SCOPED_TRACE(settings ? settings : "no file");
    UseDeploySettings(settings);
    EXPECT_EQ(Utils::NativePackage(), "");
    engine::NativeValue out = 5;
    EXPECT_FALSE(Utils::CallAndroiSDKdFunc("FacebookHelper", "share", out, {}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(out));
  }
  // The bridge would have answered, so an empty list shows that every call stopped before reaching
  // it.
  EXPECT_TRUE(bridge_.calls.empty());
  // A usable name in a new folder is picked up, so the earlier failures do not stick.
  UseDeploySettings("{\"nativePackage\": \"org.example.bridge\"}");
  EXPECT_EQ(Utils::NativePackage(), "org.example.bridge");
}

TEST_F(UtilsTest, TheSignInOpensOnANewDayWithARewardWaitingAndIgnoresTheBackKey) {
  // An installation day before the current one, so today counts as a new day.
  SetInstallDate("2026-03-10");
  LoginData::GetInstance().SetSignInData(3, LoginData::kWaiting);
  Utils::ShowLoginRewards();
  ASSERT_TRUE(Dialogs().IsShow());
  EXPECT_NE(Dialogs().Top()->GetComponent<Activity>(), nullptr);
  EXPECT_TRUE(Dialogs().isIgnoreBack());
  // The press is swallowed: the dialog refuses the back key and stays on the stack.
  PressBack();
  EXPECT_EQ(Dialogs().Count(), 1u);

  Utils::ShowLoginRewards();  // still waiting, already shown: not a second one
  EXPECT_EQ(Dialogs().Count(), 1u);
}

// Each half breaks one of the two conditions and keeps the other: first a reward waits but it is
// still the installation day, then the day is new but the reward is already claimed.
TEST_F(UtilsTest, TheSignInStaysClosedOnTheInstallationDayOrWithNothingWaiting) {
  SetInstallDate("2026-03-14");
  LoginData::GetInstance().SetSignInData(1, LoginData::kWaiting);
  Utils::ShowLoginRewards();
  EXPECT_FALSE(Dialogs().IsShow());

  SetInstallDate("2026-03-10");
  LoginData::GetInstance().SetSignInData(1, LoginData::kClaimed);
  Utils::ShowLoginRewards();
  EXPECT_FALSE(Dialogs().IsShow());
}

// The counterpart of the sign-in: this dialog does not ignore the back key, so one press empties
// the stack.
TEST_F(UtilsTest, TheVideoSimulatorOpensAsADialogTheBackKeyCloses) {
  Utils::ShowWinAds();
  ASSERT_TRUE(Dialogs().IsShow());
  EXPECT_NE(Dialogs().Top()->GetComponent<ADSimulator>(), nullptr);
  EXPECT_FALSE(Dialogs().isIgnoreBack());
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(UtilsTest, WithoutADialogStackTheDialogsAreNotMadeAndNothingBreaks) {
  // Removes the layer that carries the dialog manager; the assertion after the frame confirms that
  // no instance is left.
  runtime_->scene()->Find("panel_dialog")->Destroy();
  Frame();
  ASSERT_EQ(DialogManager::GetInstance(), nullptr);
  EXPECT_EQ(Utils::ShowConfirm(nullptr, "TXT_NO_50052"), nullptr);
  EXPECT_EQ(Utils::ShowPause(1, nullptr, nullptr, nullptr), nullptr);
  Utils::ShowWinAds();
  int actions = 0;
  // With no dialog to close, the back key falls through to the page's own action, which must run
  // exactly once.
  Utils::AndroidBack([&] { ++actions; });
  EXPECT_EQ(actions, 1);
}

// ExitGame only raises a request that the frame loop reads, so it returns and the test can check
// the flag.
TEST_F(UtilsTest, ExitGameEndsTheFrameLoop) {
  EXPECT_FALSE(runtime_->quitRequested());
  Utils::ExitGame();
  EXPECT_TRUE(runtime_->quitRequested());
}

TEST_F(UtilsTest, TheMainSceneHoldsTheDialogStackTheToastsAndTheBackKeyRouter) {
  // Component types are registered before LoadScene, because the builder below creates the scene
  // from its template, which needs them by then.
  RegisterGameComponents();
  testing_support::RegisterDialogTestComponents();
  RegisterDotManagerComponent();
  RegisterMainSceneComponent();
  runtime_->RegisterScene("MainScene",
                          [](std::string& e) { return engine::Templates::Create("Scenes/MainScene", e); });
  std::string error;
  ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
  Frame();
  ASSERT_NE(DialogManager::GetInstance(), nullptr);
  EXPECT_EQ(DialogManager::GetInstance()->coverParent()->name(), "panel_dialog");
  ASSERT_NE(ToastManager::GetInstance(), nullptr);
  // Toasts hang under their own child of the panel, so the full path is checked and not just the
  // name.
  EXPECT_EQ(ToastManager::GetInstance()->toastParent()->Path(), "MainScene/panel_toast/toasts");
  EXPECT_NE(AndroidBack::GetInstance(), nullptr);

  // A dialog and a toast are shown together to check that each lands in its own layer and that the
  // back key then closes the dialog.
  Utils::ShowConfirm(nullptr, "TXT_NO_50052");
  ToastManager::Show("TXT_NO_50001", true);
  Frame();
  EXPECT_TRUE(DialogManager::GetInstance()->IsShow());
  EXPECT_EQ(ToastManager::GetInstance()->ToastList().size(), 1u);
  PressBack();  // no page listens yet: the router closes the dialog
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
}

}  // namespace
}  // namespace trio
