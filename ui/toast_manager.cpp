/*
 * Makes toasts from a template and keeps them stacked, newest first. Show is the static way in: it
 * resolves the text and passes it to the manager that Awake registered last. CreatToast puts the
 * new toast at the front of the list, then ToastMove sends each toast to the slot of its position.
 * The list does not own the toasts; Forget takes them out when they fade out or are destroyed.
 */
#include "ui/toast_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/language.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "ui/toast.h"

namespace trio {

ToastManager* ToastManager::m_instance = nullptr;

ToastManager::ToastManager(std::string toastTemplate, std::string parentPath)
    : m_template(std::move(toastTemplate)), m_parentPath(std::move(parentPath)) {}

ToastManager::~ToastManager() {
  // Dropped first, so a toast that goes from here on can no longer reach the list.
  m_self.reset();
  // Another manager may have registered itself since, and it must stay registered.
  if (m_instance == this) m_instance = nullptr;
}

ToastManager* ToastManager::GetInstance() { return m_instance; }

void ToastManager::Awake() {
  m_instance = this;
  m_parent = m_parentPath.empty() ? node() : node()->Find(m_parentPath);
  if (!m_parent) {
    engine::DevLog::Write("ToastManager: no node \"" + m_parentPath + "\" for the toasts; using \"" +
                          node()->Path() + "\"");
    m_parent = node();
  }
}

void ToastManager::OnDestroy() {
  if (m_instance == this) m_instance = nullptr;
}

void ToastManager::Show(const std::string& text, bool isID) {
  const std::string shown = isID ? Language::GetText(text) : text;
  ToastManager* manager = GetInstance();
  if (!manager) {
    engine::DevLog::Write("Toast (no toast layer): " + shown);
    return;
  }
  // When no toast was made nothing moves, so no slot is left empty.
  if (manager->CreatToast(shown)) manager->ToastMove(kMoveSeconds);
}

Toast* ToastManager::CreatToast(const std::string& text) {
  std::string error;
  engine::Node* made = engine::Templates::Instantiate(m_template, m_parent, error);
  Toast* toast = made ? made->GetComponent<Toast>() : nullptr;
  if (!toast) {
    engine::DevLog::Write("ToastManager: " + (made ? m_template + " has no Toast" : error) +
                          "; not shown: " + text);
    if (made) made->Destroy();
    return nullptr;
  }
  m_toastList.insert(m_toastList.begin(), toast);
  std::weak_ptr<ToastManager*> self = m_self;
  // Can run twice for one toast, after its fade and again when its node is destroyed; the second
  // run finds nothing to erase. It only compares the pointer, so the toast need not exist any
  // more.
  auto forget = [self, toast] {
    if (auto manager = self.lock()) (*manager)->Forget(toast);
  };
  // Also when the toast goes another way (its layer torn down), so the list never holds it.
  made->OnDestroyed(forget);
  toast->InitToast(text, forget);
  return toast;
}

void ToastManager::ToastMove(float speed) {
  for (size_t k = 0; k < m_toastList.size(); ++k) m_toastList[k]->Move(speed, static_cast<int>(k) + 1);
}

// The others keep their slots. Toasts last equally long, so the oldest, at the end of the list,
// normally goes first and no other position changes.
void ToastManager::Forget(const Toast* toast) { std::erase(m_toastList, toast); }

void RegisterToastManagerComponent() {
  engine::ComponentRegistry::Register(
      "ToastManager",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string toast, parent;
        if (!engine::CheckMembers(p, {"toast", "parent"}, error) ||
            !engine::ReadMember(p, "toast", toast, error) || !engine::ReadMember(p, "parent", parent, error))
          return nullptr;
        if (toast.empty()) {
          error = "ToastManager needs the toast template in \"toast\"";
          return nullptr;
        }
        return std::make_unique<ToastManager>(std::move(toast), std::move(parent));
      });
}

}  // namespace trio
