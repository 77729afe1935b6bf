// The first scene: two logos fade in while the main scene loads; the main scene may replace
// the splash only once the first logo has fully faded in, so the splash is up at least 1.0 s.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/widgets/graphic.h"

namespace trio {

class Splash : public engine::Component {
 public:
  // The logo widgets are named by their paths below the splash's node.
  Splash(std::string logoPath, std::string logo2Path);
  std::string_view ClassName() const override { return "Splash"; }

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // Starts the load of "MainScene" with its activation held back.
  void LoadAsyncScene();

  bool isComplateAni() const { return m_isComplateAni; }

 private:
  std::string m_logoPath;
  std::string m_logo2Path;
  engine::Graphic* m_logo = nullptr;
  engine::Graphic* m_logo2 = nullptr;
  bool m_isComplateAni = false;
  std::shared_ptr<engine::SceneLoad> m_async;
};

void RegisterSplashComponent();

}  // namespace trio
