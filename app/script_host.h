// What a script does to the running world, shared by every kind of run: pointer and back key
// into the input router, node look-ups and tree dumps from the scene, shots read from the
// renderer. Where a shot or a tree goes (a file on the desktop, the page's driver in a browser)
// is up to the run's subclass.
#pragma once

#include <string>

#include "app/script_player.h"
#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"
#include "platform/world.h"

namespace trio {

class WorldScriptHost : public ScriptHost {
 public:
  // `offscreen` keeps its last frame, so a shot reads it at once; a window's or a page's frame
  // is read while the next one is drawn, before it is shown.
  WorldScriptHost(engine::World& world, engine::Runtime& runtime, engine::Renderer* offscreen)
      : world_(world), runtime_(runtime), offscreen_(offscreen) {}

  void PointerDown(engine::Vec2 p) override;
  void PointerMove(engine::Vec2 p) override;
  void PointerUp(engine::Vec2 p) override;
  void BackKey() override;
  void Quit() override;
  bool NodeCentre(const std::string& path, engine::Vec2& out) override;
  bool WriteTree(const std::string& file, std::string& error) override;
  bool Screenshot(const std::string& file, std::string& error) override;

  void MarkDrawn() { drawnOnce_ = true; }
  // Draws the frame built last on the offscreen renderer and reads a pending shot from it.
  bool CaptureLastFrame(std::string& error);
  // Called between drawing a frame and showing it.
  bool CapturePending(engine::Renderer& renderer, std::string& error);
  bool hasPendingShot() const { return !pendingShot_.empty(); }

 protected:
  // Where the output of `shot` and `tree` goes; false with `error` when it cannot.
  virtual bool SaveShot(const engine::Bitmap& frame, const std::string& file, std::string& error) = 0;
  virtual bool SaveText(const std::string& text, const std::string& file, std::string& error) = 0;
  // Called when a shot is asked, before anything is read: false refuses the file at once.
  virtual bool AcceptsFile(const std::string& file, std::string& error) = 0;

 private:
  engine::Vec2 ToCanvas(engine::Vec2 script) const { return {script.x, world_.canvasHeight - script.y}; }

  engine::World& world_;
  engine::Runtime& runtime_;
  engine::Renderer* offscreen_;
  bool drawnOnce_ = false;
  std::string pendingShot_;
};

}  // namespace trio
