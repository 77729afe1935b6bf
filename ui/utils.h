// Static helpers the screens share: the common dialogs made from their templates and shown
// through the dialog stack, the back-key routing, leaving the program, and the generic call
// into the device's native support library.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/native_bridge.h"
#include "platform/scene/node.h"
#include "ui/confirm.h"

namespace trio {

class Pause;

class Utils {
 public:
  using Callback = std::function<void()>;

  // A confirmation with one OK button and the text id `text`; OK runs `confirmCallFunc`.
  // `isID` is accepted for the callers' sake: the text is always a text id.
  static Confirm* ShowConfirm(Callback confirmCallFunc, const std::string& text, bool isID = true);
  // OK and cancel, each with its step.
  static Confirm* ShowConfirmOrCancel(Callback confirmCallFunc, Callback cancelConfirm,
                                      const std::string& text, bool isID = true);
  // A video offer with the number `value`: accepting plays a video of purpose MultiAwards
  // that pays `value`.
  static Confirm* ShowVideoConfirm(int value, const std::string& txtID, Confirm::ConfirmType type);
  // The pause dialog with the score and the three steps; the caller may set its title.
  static Pause* ShowPause(int score, Callback homeCallFunc, Callback refreshCallFunc,
                          Callback continueCallFunc);
  // The daily sign-in as a dialog the back key cannot close, when the user is not new today
  // and a day's reward waits.
  static void ShowLoginRewards();
  // Installed by the sign-in screen's layer at start-up; empty leaves ShowLoginRewards idle.
  static void SetLoginRewardsOpener(Callback opener);
  // The simulated rewarded video.
  static void ShowWinAds();

  // The back key: closes the top dialog unless it refuses; with no dialog open runs `action`.
  static void AndroidBack(const Callback& action);
  // Called every frame by a page: routes the back key when `activty` is active and the key
  // was pressed this frame. One press is routed once, however many pages listen.
  static void BackListener(const engine::Node* activty, const Callback& action);
  // Ends the application.
  static void ExitGame();

  // Calls `methodName` on the singleton of the native class `className` of the support
  // library's package (a deployment setting) and stores the typed result in `output`. False,
  // with `output` left empty and the reason in the developer log, when the call cannot be made.
  static bool CallAndroiSDKdFunc(const std::string& className, const std::string& methodName,
                                 engine::NativeValue& output, const std::vector<engine::NativeValue>& args);
  // The support library's package name from "Settings/deploy"; empty when it is not set.
  static const std::string& NativePackage();

  // For the dialogs' components: the widget `T` at `path` below `from`, logging what is
  // missing; null for an empty path.
  template <class T>
  static T* FindWidget(engine::Node& from, const std::string& path, std::string_view owner,
                       std::string_view what) {
    if (path.empty()) return nullptr;
    engine::Node* n = from.Find(path);
    T* widget = n ? n->GetComponent<T>() : nullptr;
    if (!widget)
      engine::DevLog::Write(std::string(owner) + ": no " + std::string(what) + " at \"" + path + "\"");
    return widget;
  }
  // Adds `onClick` to the button at `path` and returns its node; null for an empty path or
  // when there is no button there.
  static engine::Node* BindButton(engine::Node& from, const std::string& path, std::string_view owner,
                                  Callback onClick);
};

}  // namespace trio
