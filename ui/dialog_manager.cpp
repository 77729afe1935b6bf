/*
 * Keeps a stack of modal dialogs, each in its own cover node under one layer node. show checks the
 * dialog, makes the cover, moves the dialog into it, starts the pop-in and pushes the pair on
 * m_childs. Close and the Dismiss calls end in Remove, which drops the entry and destroys the
 * cover with the dialog in it, while nodes destroyed from elsewhere are reported to Forget by the
 * callbacks that Watch sets. Awake has to run before the first show, because it picks the layer
 * node.
 */
#include "ui/dialog_manager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/audio_manager.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"

namespace trio {

namespace {

// The pop-in takes 0.3 seconds in all: from 0.5 up to 1.1 in 0.2 seconds, then back to 1.0 in 0.1.
constexpr float kStartScale = 0.5f;
constexpr float kOvershootScale = 1.1f;
constexpr float kOvershootSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr const char* kPopupSound = "sound_eff_popup";

std::unique_ptr<engine::Component> MakeDialogManager(engine::Node&, const nlohmann::json& params,
                                                     std::string& error) {
  std::string cover, parent;
  if (!engine::CheckMembers(params, {"cover", "parent"}, error) ||
      !engine::ReadMember(params, "cover", cover, error) ||
      !engine::ReadMember(params, "parent", parent, error))
    return nullptr;
  if (cover.empty()) {
    error = "DialogManager needs the cover template in \"cover\"";
    return nullptr;
  }
  return std::make_unique<DialogManager>(std::move(cover), std::move(parent));
}

}  // namespace

DialogManager* DialogManager::s_instance = nullptr;

DialogManager::DialogManager(std::string coverTemplate, std::string parentPath)
    : m_coverTemplate(std::move(coverTemplate)), m_parentPath(std::move(parentPath)) {}

DialogManager::~DialogManager() {
  // Expires the weak pointers held by the destruction callbacks, so nodes that outlive the manager
  // no longer call into it.
  m_self.reset();
  // Compared first because a newer manager may have taken the slot in its Awake, and must keep it.
  if (s_instance == this) s_instance = nullptr;
}

DialogManager* DialogManager::GetInstance() { return s_instance; }

void DialogManager::Awake() {
  s_instance = this;
  m_parent = m_parentPath.empty() ? node() : node()->Find(m_parentPath);
  if (!m_parent) {
    engine::DevLog::Write("DialogManager: no node \"" + m_parentPath + "\" for the covers; using \"" +
                          node()->Path() + "\"");
    m_parent = node();
  }
}

void DialogManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

engine::Node* DialogManager::MakeCover() {
  std::string error;
  engine::Node* cover = engine::Templates::Instantiate(m_coverTemplate, m_parent, error);
  if (!cover) {
    // Without its cover a dialog would let touches through to the screen below; a plain
    // backdrop keeps it modal.
    engine::DevLog::Write("DialogManager: " + error + "; using a plain cover");
    cover = m_parent->CreateChild("cover");
    cover->StretchToParent();
    auto* backdrop = cover->AddComponent<engine::Image>();
    backdrop->SetColor(engine::Color::FromHex("#1E1A3A99"));
  }
  cover->SetLocalPosition({0, 0});
  return cover;
}

void DialogManager::show(engine::Node* obj, bool isIgnoreBack) {
  if (!obj) {
    engine::DevLog::Write("DialogManager: show without a dialog");
    return;
  }
  if (Contains(obj)) {
    engine::DevLog::Write("DialogManager: \"" + obj->name() + "\" is already open");
    return;
  }
  if (!obj->parent()) {
    engine::DevLog::Write("DialogManager: \"" + obj->name() + "\" belongs to no tree; hand it over to show");
    return;
  }
  // Moving such a dialog into a cover would close a loop in the tree: the cover hangs under the
  // layer, the layer under the dialog and the dialog under the cover.
  if (obj == m_parent || m_parent->IsDescendantOf(obj)) {
    engine::DevLog::Write("DialogManager: \"" + obj->name() + "\" holds the dialog layer itself");
    return;
  }
  // Made only after the checks above, so a refused call leaves no empty cover blocking the screen.
  engine::Node* cover = MakeCover();
  obj->SetParent(cover, /*keepWorld=*/false);
  Watch(cover, obj);
  obj->SetLocalScale(kStartScale);
  engine::Tweens::Sequence()
      .Append(engine::DOScale(obj, kOvershootScale, kOvershootSeconds))
      .Append(engine::DOScale(obj, 1.0f, kSettleSeconds).SetEase(engine::Ease::InOutBack))
      .SetTarget(cover);
  m_childs.push_back({cover, obj, isIgnoreBack});
  PlaySoundEffect(kPopupSound);
}

engine::Node* DialogManager::show(std::unique_ptr<engine::Node> obj, bool isIgnoreBack) {
  if (!obj) {
    engine::DevLog::Write("DialogManager: show without a dialog");
    return nullptr;
  }
  // Parked under the layer first, so the general path above places it like any other.
  engine::Node* dialog = m_parent->AddChild(std::move(obj));
  show(dialog, isIgnoreBack);
  return dialog;
}

void DialogManager::Close(std::function<void()> callfunc) {
  if (m_childs.empty()) return;
  // Removed before the callback runs, so callfunc sees the stack without this dialog and can open
  // the next one.
  Remove(m_childs.size() - 1);
  if (callfunc) callfunc();
}

bool DialogManager::isIgnoreBack() const { return !m_childs.empty() && m_childs.back().isIgnoreBack; }

engine::Node* DialogManager::Top() const { return m_childs.empty() ? nullptr : m_childs.back().child; }

bool DialogManager::Contains(const engine::Node* dialog) const {
  for (const DialogData& d : m_childs)
    if (d.child == dialog) return true;
  return false;
}

void DialogManager::Dismiss(const engine::Node* dialog) {
  for (size_t i = m_childs.size(); i-- > 0;)
    if (m_childs[i].child == dialog) {
      Remove(i);
      return;
    }
}

// Climbs from inside towards the root and returns at the first node that is an open dialog, so the
// innermost one wins; a null start gives null.
engine::Node* DialogManager::DialogOf(const engine::Node* inside) const {
  for (const engine::Node* n = inside; n; n = n->parent())
    for (const DialogData& d : m_childs)
      if (d.child == n) return d.child;
  return nullptr;
}

bool DialogManager::DismissDialogOf(const engine::Node* inside) {
  engine::Node* dialog = DialogOf(inside);
  if (!dialog) return false;
  Dismiss(dialog);
  return true;
}

void DialogManager::CloseDialogOf(engine::Node* inside) {
  if (!inside) return;
  if (DialogManager* manager = GetInstance(); manager && manager->DismissDialogOf(inside)) return;
  inside->Destroy();
}

void DialogManager::Remove(size_t index) {
  // A copy, because erase invalidates references into the vector. The entry goes before the nodes
  // do, so Forget finds nothing left to do when their destruction callbacks fire.
  const DialogData d = m_childs[index];
  m_childs.erase(m_childs.begin() + static_cast<std::ptrdiff_t>(index));
  engine::TweenEngine& tweens = engine::Tweens::Current();
  // The pop-in may still be running. Its sequence has the cover as target while its scale tweens
  // work on the dialog, hence a kill for each node.
  tweens.Kill(d.child);
  tweens.Kill(d.parent);
  // Hidden at once so it neither draws nor takes touches for the rest of the frame; freed at
  // the frame's end.
  d.parent->SetActive(false);
  d.parent->Destroy();
}

void DialogManager::Watch(engine::Node* cover, engine::Node* dialog) {
  std::weak_ptr<DialogManager*> self = m_self;
  auto forget = [self](const engine::Node* gone) {
    if (auto manager = self.lock()) (*manager)->Forget(gone);
  };
  cover->OnDestroyed([forget, cover] { forget(cover); });
  dialog->OnDestroyed([forget, dialog] { forget(dialog); });
}

// Finding no entry is normal: Remove, or the callback of the other node in the pair, has taken it
// off already. When the cover itself is gone nothing more is needed, as the dialog sits inside it.
void DialogManager::Forget(const engine::Node* gone) {
  for (size_t i = 0; i < m_childs.size(); ++i) {
    const DialogData d = m_childs[i];
    if (d.parent != gone && d.child != gone) continue;
    m_childs.erase(m_childs.begin() + static_cast<std::ptrdiff_t>(i));
    // A dialog that destroyed itself must not leave its cover blocking the screen.
    if (d.child == gone) d.parent->Destroy();
    return;
  }
}

void RegisterDialogManagerComponent() {
  engine::ComponentRegistry::Register("DialogManager", MakeDialogManager);
}

}  // namespace trio
