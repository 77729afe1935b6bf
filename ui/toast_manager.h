// The stacked messages of the main scene. A new toast appears at slot 1 and every older one
// climbs one slot; each fades away on its own 2.5 s after it was made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Node;
}

namespace trio {

class Toast;

class ToastManager : public engine::Component {
 public:
  // Seconds a toast takes to reach its new slot.
  static constexpr float kMoveSeconds = 0.2f;

  // `toastTemplate` is the toast's resource path; `parentPath` names the node the toasts go
  // under, below this component's node (empty: that node itself).
  ToastManager(std::string toastTemplate, std::string parentPath);
  ~ToastManager() override;
  std::string_view ClassName() const override { return "ToastManager"; }

  // The manager of the running main scene; null when there is none.
  static ToastManager* GetInstance();

  void Awake() override;
  void OnDestroy() override;

  // Toasts `text`, looked up as a text id when `isID`. Without a toast layer in the scene the
  // text goes to the developer log only.
  static void Show(const std::string& text, bool isID);
  // Makes a toast of `text` in front of the list; null when the template cannot be made.
  Toast* CreatToast(const std::string& text);
  // Moves the toast at list position k (newest first) to slot k + 1 over `speed` seconds.
  void ToastMove(float speed);

  // The toasts on screen, newest first.
  const std::vector<Toast*>& ToastList() const { return m_toastList; }
  engine::Node* toastParent() const { return m_parent; }

 private:
  void Forget(const Toast* toast);

  static ToastManager* m_instance;

  std::string m_template;
  std::string m_parentPath;
  engine::Node* m_parent = nullptr;
  std::vector<Toast*> m_toastList;
  // Destruction watchers hold it weakly, so they fall silent once the manager is gone.
  std::shared_ptr<ToastManager*> m_self = std::make_shared<ToastManager*>(this);
};

// {"type": "ToastManager", "toast": "Prefabs/toast", "parent": "toasts"}
void RegisterToastManagerComponent();

}  // namespace trio
