/*
 * Drives one world: it owns the current scene and a persistent tree that outlives scene changes,
 * advances both each frame and turns them into a draw list. Frame updates the clocks, then
 * components, then tweens; only after that does it swap scenes and free marked nodes, so neither
 * happens in the middle of the component walk. LoadSceneAsync merely queues a request that a later
 * step of Frame carries out. PixelToCanvas relies on the context stored by the last BuildDrawList.
 */
#include "platform/scene/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/tween/tween_engine.h"

namespace engine {

Runtime::Runtime(World& world) : world_(world), persistent_(std::make_unique<Node>("Persistent")) {
  world_.runtime = this;
}

Runtime::~Runtime() {
  // Scene objects may still talk to the world's services while they are destroyed.
  scene_.reset();
  persistent_.reset();
  // Another runtime may have registered with this world since, and its pointer must stay.
  if (world_.runtime == this) world_.runtime = nullptr;
}

Runtime& Runtime::Get() {
  Runtime* r = World::Get().runtime;
  if (!r) {
    std::fputs("engine: no runtime in the current world\n", stderr);
    std::abort();
  }
  return *r;
}

void Runtime::RegisterScene(std::string name, SceneFactory factory) {
  // Copied before the name is moved into the map below.
  if (firstScene_.empty()) firstScene_ = name;
  factories_[std::move(name)] = std::move(factory);
}

bool Runtime::LoadScene(const std::string& name, std::string& error) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    error = "no scene named \"" + name + "\"";
    return false;
  }
  // The new tree is built while the old one still stands, so a failing factory leaves the current
  // scene in place.
  std::unique_ptr<Node> next = it->second(error);
  if (!next) return false;
  scene_.reset();  // the old scene's components unsubscribe before the new one starts
  scene_ = std::move(next);
  sceneName_ = name;
  world_.input->SetRoot(scene_.get());
  return true;
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  pending_.push_back(load);
  return load;
}

void Runtime::ActivatePendingScene() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    auto load = pending_[i];
    // A request held back stays queued and is passed over, so a later one that is allowed can go
    // first.
    if (!load->allowSceneActivation) continue;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    std::string error;
    if (!LoadScene(load->name_, error)) {
      DevLog::Write("scene load failed: " + error);
      Fail(2, "scene " + load->name_ + ": " + error);
    }
    // Set after a failure too, so code waiting on the handle doesn't wait forever; Fail has
    // recorded the reason.
    load->done_ = true;
    return;  // one scene change per frame
  }
}

void Runtime::UpdateTree(float dt) {
  // Components added or destroyed during this walk are seen from the next frame on; the list
  // is gathered first so the tree may change freely while components run.
  updateList_.clear();
  auto gather = [this](auto& self, Node& n) -> void {
    if (!n.activeSelf()) return;
    // Disabled components are gathered as well; whether each may run is decided at its turn, after
    // earlier ones have had their effect.
    for (auto& c : n.components()) updateList_.push_back(c.get());
    for (size_t i = 0; i < n.ChildCount(); ++i) self(self, *n.Child(i));
  };
  gather(gather, *persistent_);
  if (scene_) gather(gather, *scene_);
  for (Component* c : updateList_) {
    if (c->destroyed() || !c->IsActiveAndEnabled() || c->node()->pendingDestroy()) continue;
    if (!c->started()) {
      // Start and the first Update share a frame, unless Start disables the component or
      // deactivates its node, which the second test catches.
      c->started_ = true;
      c->Start();
      if (c->destroyed() || !c->IsActiveAndEnabled()) continue;
    }
    c->Update(dt);
  }
}

void Runtime::Frame(float dt) {
  FrameTime& ft = world_.frame;
  ft.unscaledDeltaTime = dt;
  // At timeScale 0.5 a dt of 0.02 becomes 0.01. At 0 Update is still called, with dt 0, while
  // unscaled time runs on.
  ft.deltaTime = dt * ft.timeScale;
  ft.time += ft.deltaTime;
  ft.unscaledTime += dt;
  ft.frameCount++;
  if (world_.clock) world_.clock->Advance(dt);

  if (scene_) {
    scene_->SetSize({world_.canvasWidth, world_.canvasHeight});
    scene_->SetPivot({0.5f, 0.5f});
    // A root's anchored position is its world position, so the centre pivot at half the canvas
    // size puts the rectangle's lower left corner at (0, 0).
    scene_->SetAnchoredPosition({world_.canvasWidth / 2, world_.canvasHeight / 2});
  }
  UpdateTree(ft.deltaTime);
  world_.tweens->Update(ft.deltaTime, ft.unscaledDeltaTime);
  ActivatePendingScene();
  if (scene_) Node::FlushDestroyed(*scene_);
  Node::FlushDestroyed(*persistent_);
  world_.input->EndFrame();
}

DrawContext Runtime::CanvasContext(int pixelW, int pixelH) const {
  return MakeCanvasContext(pixelW, pixelH, world_.canvasWidth, world_.canvasHeight);
}

const DrawList& Runtime::BuildDrawList(int pixelW, int pixelH) {
  lastContext_ = CanvasContext(pixelW, pixelH);
  drawList_.Clear();
  if (scene_) drawer_.Append(*scene_, lastContext_, drawList_);
  // Appended after the scene, so persistent objects come later in the list.
  drawer_.Append(*persistent_, lastContext_, drawList_);
  return drawList_;
}

void Runtime::Draw(Renderer& renderer) {
  BuildDrawList(renderer.OutputWidth(), renderer.OutputHeight());
  renderer.BeginFrame(Color{0, 0, 0, 1});
  drawList_.Submit(renderer);
  renderer.EndFrame();
}

Vec2 Runtime::PixelToCanvas(Vec2 pixel) const { return lastContext_.canvasToPixels.Inverse().Apply(pixel); }

void Runtime::Fail(int status, std::string message) {
  // Status 0 means no failure so far, so callers must pass a nonzero status for theirs to be kept.
  if (failStatus_ != 0) return;  // the first reason is the one that matters
  failStatus_ = status;
  failMessage_ = std::move(message);
  quitRequested_ = true;
}

// Unlike UpdateTree, this also visits inactive nodes and disabled components, so a hidden screen
// still hears of pause, focus and quit. Listeners in the persistent tree are called first.
template <class F>
void Runtime::ForEachListener(F&& f) {
  std::vector<ApplicationListener*> listeners;
  auto gather = [&](auto& self, Node& n) -> void {
    for (auto& c : n.components())
      if (auto* l = dynamic_cast<ApplicationListener*>(c.get()); l && !c->destroyed()) listeners.push_back(l);
    for (size_t i = 0; i < n.ChildCount(); ++i) self(self, *n.Child(i));
  };
  gather(gather, *persistent_);
  if (scene_) gather(gather, *scene_);
  for (auto* l : listeners) f(*l);
}

void Runtime::NotifyPause(bool paused) { ForEachListener([&](ApplicationListener& l) { l.OnApplicationPause(paused); }); }
void Runtime::NotifyFocus(bool focused) { ForEachListener([&](ApplicationListener& l) { l.OnApplicationFocus(focused); }); }
void Runtime::NotifyQuit() { ForEachListener([](ApplicationListener& l) { l.OnApplicationQuit(); }); }

bool Runtime::OpenURL(const std::string& url) {
  if (openUrl) return openUrl(url);
  DevLog::Write("open url (no window): " + url);
  return false;
}

}  // namespace engine
