/*
 * Carries out script commands on a live world: input goes to the input router, quitting to the
 * runtime, and trees and shots to the saving hooks a derived class supplies. A shot is a two-step
 * affair. The request stores its file name as pending, and CapturePending later reads the pixels
 * while a frame is being drawn. Only an offscreen run that has already drawn takes the shot at
 * once, by drawing the last frame again.
 */
#include "app/script_host.h"

#include <sstream>
#include <string_view>

#include "app/scene_dump.h"
#include "platform/input/input_router.h"

namespace trio {

void WorldScriptHost::PointerDown(engine::Vec2 p) { world_.input->PointerDown(ToCanvas(p)); }
void WorldScriptHost::PointerMove(engine::Vec2 p) { world_.input->PointerMove(ToCanvas(p)); }
void WorldScriptHost::PointerUp(engine::Vec2 p) { world_.input->PointerUp(ToCanvas(p)); }
void WorldScriptHost::BackKey() { world_.input->BackKey(); }
void WorldScriptHost::Quit() { runtime_.Quit(); }

bool WorldScriptHost::NodeCentre(const std::string& path, engine::Vec2& out) {
  engine::Node* root = runtime_.scene();
  if (!root) return false;
  std::string_view rel = path;
  const std::string prefix = root->name() + "/";
  // The root's name is optional: under a root named MainScene, "MainScene/Top" and "Top" lead to
  // the same node.
  if (rel.starts_with(prefix)) rel.remove_prefix(prefix.size());
  engine::Node* n = root->Find(rel);
  // A node hidden by itself or by a parent counts as not found.
  if (!n || !n->activeInHierarchy()) return false;
  const engine::Vec2 c = n->LocalToWorldPoint(n->LocalRect().Center());
  // Back to script coordinates: on a canvas 1280 high, a centre at y 200 becomes 1080.
  out = {c.x, world_.canvasHeight - c.y};
  return true;
}

bool WorldScriptHost::WriteTree(const std::string& file, std::string& error) {
  if (!AcceptsFile(file, error)) return false;
  std::ostringstream text;
  // With no scene loaded the file is still written, empty.
  if (runtime_.scene()) DumpActiveNodes(*runtime_.scene(), world_.canvasHeight, text);
  return SaveText(text.str(), file, error);
}

bool WorldScriptHost::Screenshot(const std::string& file, std::string& error) {
  if (!AcceptsFile(file, error)) return false;
  pendingShot_ = file;
  // With a window, or before the first frame, the name just stays pending for the frame loop to
  // pick up.
  if (!offscreen_ || !drawnOnce_) return true;
  return CaptureLastFrame(error);
}

bool WorldScriptHost::CaptureLastFrame(std::string& error) {
  if (pendingShot_.empty() || !offscreen_) return true;
  // Headless frames are rasterised only when a shot reads them: the frame built last is
  // drawn now, exactly as it would have been drawn when it was built.
  offscreen_->BeginFrame(engine::Color{0, 0, 0, 1});
  runtime_.lastDrawList().Submit(*offscreen_);
  const bool ok = CapturePending(*offscreen_, error);
  offscreen_->EndFrame();
  return ok;
}

bool WorldScriptHost::CapturePending(engine::Renderer& renderer, std::string& error) {
  if (pendingShot_.empty()) return true;
  // The request is taken off before the read, so a failed shot is not tried again on the next
  // frame. The explicit clear is needed because a moved-from string has no guaranteed content.
  const std::string file = std::move(pendingShot_);
  pendingShot_.clear();
  engine::Bitmap bitmap;
  if (!renderer.ReadPixels(bitmap)) {
    error = "cannot read the frame for " + file;
    return false;
  }
  return SaveShot(bitmap, file, error);
}

}  // namespace trio
