// A dialog made from its template together with the component that drives it, ready for the
// dialog stack; what is missing (the stack, the template, the component) is logged.
#pragma once

#include <memory>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "ui/dialog_manager.h"

namespace trio {

template <class T>
struct MadeDialog {
  std::unique_ptr<engine::Node> tree;
  T* component = nullptr;
};

template <class T>
MadeDialog<T> MakeDialog(const char* resourcePath, const char* what) {
  if (!DialogManager::GetInstance()) {
    engine::DevLog::Write(std::string("Utils: no dialog stack in the scene for the ") + what);
    return {};
  }
  std::string error;
  MadeDialog<T> made{engine::Templates::Create(resourcePath, error)};
  if (!made.tree) {
    engine::DevLog::Write("Utils: " + error);
    return {};
  }
  made.component = made.tree->template GetComponent<T>();
  if (!made.component) {
    engine::DevLog::Write(std::string("Utils: ") + resourcePath + " has no " + what);
    return {};
  }
  return made;
}

}  // namespace trio
