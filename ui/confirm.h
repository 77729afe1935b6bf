// The confirmation dialog many screens share: a message, an optional number, and the buttons
// of its type. Accepting or refusing closes it first, then runs the caller's step, so a step
// that opens another dialog puts it on top.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace trio {

class Confirm : public engine::Component {
 public:
  enum class ConfirmType { OK = 0, OkAndCancel = 1, VEDIO = 2, VEDIO2 = 3 };

  // Widget paths below the dialog's node. Every one may be empty when the template has no
  // such widget; a button that is missing simply never shows.
  struct Paths {
    std::string content, value, ok, cancel, confirm, vedio;
  };

  explicit Confirm(Paths paths);
  std::string_view ClassName() const override { return "Confirm"; }

  // Finds the widgets and binds the buttons: ok, confirm and vedio accept, cancel refuses.
  void Awake() override;
  // Shows the buttons of the type set by then.
  void Start() override;

  void SetType(ConfirmType type);
  ConfirmType type() const { return m_type; }
  // A text id (redrawn on every change of language) when `isID`, else the text itself; either
  // way in the current language's font.
  void SetText(const std::string& txt, bool isID);
  // The number, as decimal text.
  void SetValue(int value);
  void SetCallFunc(std::function<void()> okCallFunc, std::function<void()> cancelCallFunc);

  void OnClickOk();
  void OnClickCancel();

  std::function<void()> m_onClickOkHandle;
  std::function<void()> m_onClickCancelHandle;
  engine::Text* m_txt_content = nullptr;
  engine::Text* m_txt_value = nullptr;
  engine::Node* m_btn_ok = nullptr;
  engine::Node* m_btn_cancel = nullptr;
  engine::Node* m_btn_confirm = nullptr;
  engine::Node* m_btn_vedio = nullptr;
  ConfirmType m_type = ConfirmType::OkAndCancel;

 private:
  void ShowButtons();
  // Closes the dialog once, then runs `step`; later presses do nothing.
  void Answer(std::function<void()> step);

  Paths m_paths;
  bool m_answered = false;
};

// {"type": "Confirm", "content": "panel/m_txt_content", "value": "panel/m_txt_value",
//  "ok": "panel/m_btn_ok", "cancel": "panel/m_btn_cancel", "confirm": "panel/m_btn_confirm",
//  "vedio": "panel/m_btn_vedio"}
void RegisterConfirmComponent();

}  // namespace trio
