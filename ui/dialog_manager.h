// The dialog stack of the main scene. Every modal window is shown through it: each dialog sits
// inside a full-screen cover of its own that blocks touches below, pops in with a short scale
// animation, and is closed from the top. The back key is routed through the same stack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Node;
}

namespace trio {

// One open dialog: the cover made for it, the dialog itself, and whether the back key must
// leave it open.
struct DialogData {
  engine::Node* parent = nullptr;
  engine::Node* child = nullptr;
  bool isIgnoreBack = false;
};

class DialogManager : public engine::Component {
 public:
  // `coverTemplate` is the cover's resource path ("Prefabs/cover"); `parentPath` names the
  // node the covers go under, below this component's node (empty: that node itself).
  DialogManager(std::string coverTemplate, std::string parentPath);
  ~DialogManager() override;
  std::string_view ClassName() const override { return "DialogManager"; }

  // The manager of the running main scene; null when there is none.
  static DialogManager* GetInstance();

  void Awake() override;
  void OnDestroy() override;

  // Opens the already created dialog `obj` on top of the stack. It is moved into a fresh
  // cover keeping its local placement and pops in from scale 0.5.
  void show(engine::Node* obj, bool isIgnoreBack);
  // The same for a dialog made as a tree of its own (Templates::Create); returns it, or null
  // when it cannot be shown (it is freed then).
  engine::Node* show(std::unique_ptr<engine::Node> obj, bool isIgnoreBack);
  // Closes the top dialog and then runs `callfunc`; with no dialog open nothing happens at
  // all, and `callfunc` does not run either.
  void Close(std::function<void()> callfunc = nullptr);
  // Whether at least one dialog is open.
  bool IsShow() const { return !m_childs.empty(); }
  // The back-key flag of the top dialog; false with no dialog open.
  bool isIgnoreBack() const;

  // The top dialog, null when none is open.
  engine::Node* Top() const;
  bool Contains(const engine::Node* dialog) const;
  size_t Count() const { return m_childs.size(); }
  const std::vector<DialogData>& childs() const { return m_childs; }
  // Closes `dialog` wherever it stands in the stack (a dialog whose own step opened another
  // one above it); nothing when it is not open.
  void Dismiss(const engine::Node* dialog);
  // The open dialog that holds `inside` (the dialog itself or any node in it), null when none.
  engine::Node* DialogOf(const engine::Node* inside) const;
  // Closes the dialog that holds `inside`; false when no open dialog holds it.
  bool DismissDialogOf(const engine::Node* inside);
  // What a dialog's own buttons do to close it: the open dialog holding `inside` closes (the
  // top one, unless its own step opened another above it); a window shown without the stack,
  // or with no manager in the scene, is destroyed.
  static void CloseDialogOf(engine::Node* inside);

  engine::Node* coverParent() const { return m_parent; }

 private:
  engine::Node* MakeCover();
  // Takes entry `index` off the stack, stops its animations and destroys the cover with the
  // dialog inside.
  void Remove(size_t index);
  // Keeps the stack true when a dialog or a cover is destroyed by other means than Close.
  void Watch(engine::Node* cover, engine::Node* dialog);
  void Forget(const engine::Node* node);

  static DialogManager* s_instance;

  std::string m_coverTemplate;
  std::string m_parentPath;
  engine::Node* m_parent = nullptr;
  std::vector<DialogData> m_childs;
  // Destruction watchers hold it weakly, so they fall silent once the manager is gone.
  std::shared_ptr<DialogManager*> m_self = std::make_shared<DialogManager*>(this);
};

// {"type": "DialogManager", "cover": "Prefabs/cover", "parent": ""}
void RegisterDialogManagerComponent();

}  // namespace trio
