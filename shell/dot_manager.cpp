/*
 * Switches three dots by the state of the record stores and keeps them on the buttons they follow.
 * Awake finds the dots and joins the stores' events, Start looks up the buttons and computes the
 * first state, and Update repeats only the placing. The two jobs use separate nodes: the checks
 * show, hide and scale the dot itself, while Follow switches and moves its parent. A lifetime
 * observer clears pointers to destroyed nodes, so later checks and updates skip them.
 */
#include "shell/dot_manager.h"

#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"
#include "platform/scene/lifetime.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/local_data.h"
#include "services/login_data.h"
#include "services/task_data.h"

namespace trio {

DotManager* DotManager::m_instance = nullptr;

namespace {

constexpr float kPopSeconds = 0.3f;
// A round button's rim at 45 degrees lies at 0.707 of its half size from the centre; a little
// further out puts the dot on the rim rather than inside the button.
constexpr float kRimFraction = 0.74f;

// Works on a store whose Get returns a record with a status. Only reached counts: a running task
// has nothing to collect yet, and a claimed one has nothing left.
template <class Store, size_t N>
bool AnyReached(const Store& store, const std::array<int, N>& ids) {
  for (int id : ids)
    if (store.Get(id).status == LocalData::kReached) return true;
  return false;
}

std::unique_ptr<engine::Component> MakeDotManager(engine::Node&, const nlohmann::json& p,
                                                  std::string& error) {
  DotManager::Dot achiev, task, login;
  // The chain stops at the first failure, so `error` describes that one.
  if (!engine::CheckMembers(p, {"achiev", "achievFollow", "task", "taskFollow", "login", "loginFollow"},
                            error) ||
      !engine::ReadMember(p, "achiev", achiev.path, error) ||
      !engine::ReadMember(p, "achievFollow", achiev.follow, error) ||
      !engine::ReadMember(p, "task", task.path, error) ||
      !engine::ReadMember(p, "taskFollow", task.follow, error) ||
      !engine::ReadMember(p, "login", login.path, error) ||
      !engine::ReadMember(p, "loginFollow", login.follow, error))
    return nullptr;
  // A dot without a path cannot be found at all, while an empty follow name is allowed and makes
  // FindButtons pass that dot over.
  if (achiev.path.empty() || task.path.empty() || login.path.empty()) {
    error = "DotManager needs the dot paths \"achiev\", \"task\" and \"login\"";
    return nullptr;
  }
  return std::make_unique<DotManager>(std::move(achiev), std::move(task), std::move(login));
}

}  // namespace

DotManager::DotManager(Dot achiev, Dot task, Dot login)
    : m_followers{Follower{std::move(achiev)}, Follower{std::move(task)}, Follower{std::move(login)}} {}

// Repeats the steps of OnDestroy for a manager that goes without it. After OnDestroy the token is
// 0, so the observer is not removed twice.
DotManager::~DotManager() {
  // Another manager may have taken the pointer in its own Awake, and must keep it.
  if (m_instance == this) m_instance = nullptr;
  LeaveRecords();
  if (m_lifetimeToken != 0) engine::ObjectLifetime::RemoveObserver(m_lifetimeToken);
}

void DotManager::Awake() {
  m_instance = this;
  // The indices follow the constructor's order: achievement, task, sign-in.
  engine::Node* dots[3] = {};
  for (size_t i = 0; i < m_followers.size(); ++i) {
    dots[i] = node()->Find(m_followers[i].dot.path);
    // A missing dot is only logged; its pointer stays null and Show ignores it.
    if (!dots[i]) engine::DevLog::Write("DotManager: no dot at \"" + m_followers[i].dot.path + "\"");
  }
  m_achievDot = dots[0];
  m_taskDot = dots[1];
  m_loginDot = dots[2];
  m_lifetimeToken = engine::ObjectLifetime::AddObserver([this](const void* object) { Forget(object); });
  AchiveData::CheckDotHandle.Add(this, &DotManager::CheckAchiev);
  TaskData::CheckDotHandle.Add(this, &DotManager::CheckTask);
  LoginData::CheckDotHandle.Add(this, &DotManager::CheckLogin);
}

void DotManager::LeaveRecords() {
  AchiveData::CheckDotHandle.Remove(this, &DotManager::CheckAchiev);
  TaskData::CheckDotHandle.Remove(this, &DotManager::CheckTask);
  LoginData::CheckDotHandle.Remove(this, &DotManager::CheckLogin);
}

void DotManager::Start() {
  FindButtons();
  CheckAchiev();
  CheckTask();
  CheckLogin();
  // Placing the dots here already puts them on their buttons before the first Update.
  for (Follower& f : m_followers) Follow(f);
}

void DotManager::Update(float) {
  for (Follower& f : m_followers) Follow(f);
}

void DotManager::OnDestroy() {
  if (m_instance == this) m_instance = nullptr;
  LeaveRecords();
  if (m_lifetimeToken != 0) engine::ObjectLifetime::RemoveObserver(m_lifetimeToken);
  m_lifetimeToken = 0;
}

void DotManager::CheckAchiev() { Show(m_achievDot, AnyReached(AchiveData::GetInstance(), kAchiveTypes)); }

void DotManager::CheckTask() { Show(m_taskDot, AnyReached(TaskData::GetInstance(), kTaskIds)); }

void DotManager::CheckLogin() { Show(m_loginDot, LoginData::GetInstance().HasWaitingReward()); }

void DotManager::Check() {
  CheckAchiev();
  CheckTask();
  // The sign-in moves on in the same day change, so its dot is brought up to date with the others.
  CheckLogin();
}

void DotManager::Show(engine::Node* dot, bool shown) {
  // The stores ask for a check after every change, so an unchanged state must end here; otherwise
  // a visible dot would pop in again each time.
  if (!dot || dot->activeSelf() == shown) return;
  // A pop still running would go on writing the scale after the lines below have set it.
  engine::Tweens::Current().Kill(dot);
  dot->SetLocalScale(1);
  dot->SetActive(shown);
  if (!shown) return;
  // A dot that appears pops in, so the player notices the news.
  dot->SetLocalScale(0);
  engine::DOScale(dot, 1, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void DotManager::FindButtons() {
  engine::Node* root = node()->root();
  for (Follower& f : m_followers) {
    f.anchor = nullptr;
    f.button = nullptr;
    if (f.dot.follow.empty()) continue;
    engine::Node* dot = node()->Find(f.dot.path);
    if (!dot) continue;
    if (dot->parent() == node()) {
      // Following moves the dot's parent; the dot itself is shown and hidden by the checks.
      engine::DevLog::Write("DotManager: \"" + f.dot.path +
                            "\" needs a parent of its own to follow a button");
      continue;
    }
    f.button = root->FindDeep(f.dot.follow);
    if (!f.button) {
      engine::DevLog::Write("DotManager: no button \"" + f.dot.follow + "\" for \"" + f.dot.path +
                            "\"; the dot stays where it is");
      continue;
    }
    // Set last, so an anchor exists only together with its button; a dot that was passed over
    // above has neither and Follow leaves it alone.
    f.anchor = dot->parent();
  }
}

void DotManager::Follow(Follower& f) {
  if (!f.anchor || !f.button) return;
  const bool visible = f.button->activeInHierarchy();
  if (f.anchor->activeSelf() != visible) f.anchor->SetActive(visible);
  if (!visible) return;
  const engine::Rect r = f.button->LocalRect();
  // The factor is 0.5 + 0.5 * 0.74 = 0.87. For a button with x = -50 and w = 100 this gives -50 +
  // 87 = 37, which is 0.74 of the half size 50.
  const engine::Vec2 rim{r.x + r.w * (0.5f + 0.5f * kRimFraction), r.y + r.h * (0.5f + 0.5f * kRimFraction)};
  f.anchor->SetWorldPosition(f.button->LocalToWorldPoint(rim));
}

// Compares addresses only and never reads the object, which is on its way out. Button and anchor
// are dropped together because Follow needs both; the dot pointers are cleared separately because
// the checks use them without a follower.
void DotManager::Forget(const void* object) {
  for (Follower& f : m_followers) {
    if (f.button == object || f.anchor == object) {
      f.button = nullptr;
      f.anchor = nullptr;
    }
  }
  if (object == m_achievDot) m_achievDot = nullptr;
  if (object == m_taskDot) m_taskDot = nullptr;
  if (object == m_loginDot) m_loginDot = nullptr;
}

void RegisterDotManagerComponent() { engine::ComponentRegistry::Register("DotManager", MakeDotManager); }

}  // namespace trio
