// The small red dots on the main scene's achievement, task and sign-in buttons: each is shown
// while something waits to be collected there. The record stores ask for a recheck after every
// change and the day change asks for all of them.
//
// The dots live in a layer of their own above the pages. A dot may follow a button of the scene
// (found by name): it then sits on the button's upper-right rim wherever the button moves, and
// is out of sight while the button is, so a dot never floats over a page that hid the bar.
#pragma once

#include <array>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Node;
}

namespace trio {

class DotManager : public engine::Component {
 public:
  // The achievement types and task ids whose records the dots read.
  static constexpr std::array<int, 6> kAchiveTypes{1, 2, 3, 4, 5, 6};
  static constexpr std::array<int, 5> kTaskIds{100101, 100102, 100103, 100104, 100105};

  struct Dot {
    std::string path;    // the dot below the manager's node
    std::string follow;  // name of the button it sits on; empty to stay where the template put it
  };

  DotManager(Dot achiev, Dot task, Dot login);
  ~DotManager() override;
  std::string_view ClassName() const override { return "DotManager"; }

  // The manager of the running main scene, null when there is none.
  static DotManager* GetInstance() { return m_instance; }

  void Awake() override;
  // Every dot is computed once the scene is up.
  void Start() override;
  // Keeps the dots on the buttons they follow.
  void Update(float dt) override;
  void OnDestroy() override;

  // Shown while any of the achievement types 1 to 6 has a reward to collect.
  void CheckAchiev();
  // Shown while any of the five daily tasks has a reward to collect.
  void CheckTask();
  // Shown while a sign-in day waits to be claimed.
  void CheckLogin();
  // All three: the day change resets the tasks and moves the sign-in on together.
  void Check();

  engine::Node* m_achievDot = nullptr;
  engine::Node* m_loginDot = nullptr;
  engine::Node* m_taskDot = nullptr;

 private:
  struct Follower {
    Dot dot;
    engine::Node* anchor = nullptr;  // the dot's parent, moved onto the button
    engine::Node* button = nullptr;
  };

  static void Show(engine::Node* dot, bool shown);
  void FindButtons();
  void Follow(Follower& f);
  void Forget(const void* object);

  // Leaves the records' dot events (twice is harmless).
  void LeaveRecords();

  static DotManager* m_instance;
  std::array<Follower, 3> m_followers;
  int m_lifetimeToken = 0;
};

// {"type": "DotManager",
//  "achiev": "achiev/m_achievDot", "achievFollow": "m_btn_achiev",
//  "task": "task/m_taskDot", "taskFollow": "m_btn_task",
//  "login": "login/m_loginDot", "loginFollow": "m_btn_activity"}
// The three dot paths are required, the buttons to follow optional.
void RegisterDotManagerComponent();

}  // namespace trio
