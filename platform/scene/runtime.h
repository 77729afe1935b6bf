// The frame loop of one world: the persistent root (objects that live for the whole run, such
// as the start-up component), the current scene, scene loads with activation held back, and
// the per-frame order: updates, tweens, scene change, destruction, drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"
#include "platform/world.h"

namespace engine {

// Components that want the application's notices implement this.
class ApplicationListener {
 public:
  virtual ~ApplicationListener() = default;
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
};

// The handle of a pending scene load. The scene is built when activation is allowed and
// replaces the current scene at the end of that frame; isDone() turns true then.
class SceneLoad {
 public:
  bool allowSceneActivation = true;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class Runtime;
  std::string name_;
  bool done_ = false;
};

class Runtime {
 public:
  using SceneFactory = std::function<std::unique_ptr<Node>(std::string& error)>;

  explicit Runtime(World& world);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();  // the runtime of the current world

  // ---- scenes
  void RegisterScene(std::string name, SceneFactory factory);
  // Replaces the current scene at once (start of the run, reload of the first scene).
  bool LoadScene(const std::string& name, std::string& error);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& firstSceneName() const { return firstScene_; }
  Node* scene() const { return scene_.get(); }
  Node& persistentRoot() { return *persistent_; }
  const std::string& sceneName() const { return sceneName_; }

  // ---- the frame
  // One frame of `dt` seconds (scaled by the time scale for game time).
  void Frame(float dt);
  // Builds this frame's draw list for a canvas drawn into `pixelW` x `pixelH` pixels.
  const DrawList& BuildDrawList(int pixelW, int pixelH);
  // The list the last BuildDrawList made.
  const DrawList& lastDrawList() const { return drawList_; }
  void Draw(Renderer& renderer);
  DrawContext CanvasContext(int pixelW, int pixelH) const;

  // ---- application
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetTimeScale(float s) { world_.frame.timeScale = s; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Stops the run: start-up could not go on. The app prints `message` and exits with `status`.
  void Fail(int status, std::string message);
  int failStatus() const { return failStatus_; }
  const std::string& failMessage() const { return failMessage_; }
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();
  // Opening a web address is the window's job; headless runs log it.
  std::function<bool(const std::string&)> openUrl;
  bool OpenURL(const std::string& url);

  // Screen pixels of the last drawn frame to canvas units and back (input, scripts).
  Vec2 PixelToCanvas(Vec2 pixel) const;

 private:
  void UpdateTree(float dt);
  void ActivatePendingScene();
  template <class F>
  void ForEachListener(F&& f);

  World& world_;
  std::unique_ptr<Node> persistent_;
  std::unique_ptr<Node> scene_;
  std::string sceneName_;
  std::string firstScene_;
  std::map<std::string, SceneFactory> factories_;
  std::vector<std::shared_ptr<SceneLoad>> pending_;
  std::vector<Component*> updateList_;
  SceneDrawer drawer_;
  DrawList drawList_;
  DrawContext lastContext_;
  int targetFrameRate_ = 60;
  bool multiTouch_ = true;
  bool quitRequested_ = false;
  int failStatus_ = 0;
  std::string failMessage_;
};

}  // namespace engine
