// The controller of the shell: the scene the splash loads, in which every page, dialog and game
// screen is shown. It starts with a short cover of its own (the splash's look fading away while
// the music stays muted) and holds the layers pages, dialogs and toasts are placed in.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

namespace engine {
class Node;
}

namespace trio {

class MainScene : public engine::Component, public engine::ApplicationListener {
 public:
  explicit MainScene(std::string splashPath);
  ~MainScene() override;
  std::string_view ClassName() const override { return "MainScene"; }

  static MainScene* instance() { return s_instance; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The start cover: music muted, the cover fades to alpha 0 over 0.5 s, then music back on
  // and the cover hidden.
  void RunSplash();
  engine::Node* splashCover() const { return m_splash; }

  // Erases every stored key, then brings the profile up again (a new installation date).
  void ClearLocalData();
  // Erases every stored key and nothing else.
  void OnClickExpButton(int value);

  // The play-time counters are reported when the game goes to the background or ends.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static MainScene* s_instance;
  std::string m_splashPath;
  engine::Node* m_splash = nullptr;
};

void RegisterMainSceneComponent();

}  // namespace trio
