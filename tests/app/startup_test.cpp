// Bringing the game up: the start-up sequence when the start-up component is created, the
// first-run marker on its first frame, and the splash holding the main scene back until its
// first logo has faded in.
#include <gtest/gtest.h>

#include <memory>

#include "core/configs.h"
#include "app/main_component.h"
#include "core/splash.h"
#include "platform/audio/silent_audio.h"
#include "platform/scene/runtime.h"
#include "platform/templates/template_loader.h"
#include "shell/main_scene.h"
#include "support/headless_world.h"

namespace trio {
namespace {

class StartupTest : public testing_support::HeadlessWorld {
 protected:
  StartupTest() : HeadlessWorld(testing_support::WorldSetup().TablesByStartUp()) {}
  void StartMain() { runtime_->persistentRoot().CreateChild("Main")->AddComponent<Main>(); }
};

TEST_F(StartupTest, CreatingTheStartUpComponentRunsTheSequenceAtOnce) {
  ASSERT_TRUE(Configs::TPlayers.empty());
  StartMain();
  EXPECT_EQ(runtime_->failStatus(), 0) << runtime_->failMessage();
  EXPECT_EQ(runtime_->targetFrameRate(), 60);
  EXPECT_FALSE(runtime_->multiTouchEnabled());
  // Every table is there before any screen starts.
  EXPECT_EQ(Configs::TPlayers.size(), 120u);
  EXPECT_NE(Configs::TSounds.Find("sound_eff_button"), nullptr);
  EXPECT_NE(Configs::TG00301.Find("30001"), nullptr);
}

TEST_F(StartupTest, TheFirstRunMarkerIsWrittenOnTheFirstFrameOnlyWhenMissing) {
  StartMain();
  EXPECT_FALSE(world_.store->HasKey("data"));  // not while creating
  runtime_->Frame(kFrame);
  EXPECT_TRUE(world_.store->HasKey("data"));
  EXPECT_EQ(world_.store->GetInt("data", -1), 0);

  // A later run finds it and leaves it alone.
  world_.store->SetInt("data", 5);
  runtime_->persistentRoot().Find("Main")->Destroy();
  runtime_->Frame(kFrame);
  StartMain();
  runtime_->Frame(kFrame);
  EXPECT_EQ(world_.store->GetInt("data", -1), 5);
}

TEST_F(StartupTest, ABrokenTableStopsTheRunWithTheResourceNamed) {
  world_.resources = std::make_unique<engine::Resources>("/nonexistent-assets");
  StartMain();
  EXPECT_EQ(runtime_->failStatus(), 2);
  EXPECT_NE(runtime_->failMessage().find("Config/Player"), std::string::npos) << runtime_->failMessage();
  EXPECT_TRUE(runtime_->quitRequested());
}

TEST_F(StartupTest, TheSplashShowsTheMainSceneOnlyOnceTheFirstLogoHasFadedIn) {
  runtime_->RegisterScene("Splash", [](std::string& e) { return engine::Templates::Create("Scenes/Splash", e); });
  int mainBuilds = 0;
  runtime_->RegisterScene("MainScene", [&mainBuilds](std::string&) {
    ++mainBuilds;  // this main scene is ready at once: only the fade may hold it back
    return std::make_unique<engine::Node>("MainScene");
  });
  StartMain();
  std::string error;
  ASSERT_TRUE(runtime_->LoadScene("Splash", error)) << error;
  auto* splash = runtime_->scene()->GetComponent<Splash>();
  ASSERT_NE(splash, nullptr);
  engine::Graphic* logo2 = runtime_->scene()->Find("logo2")->GetComponent<engine::Graphic>();
  EXPECT_FALSE(runtime_->scene()->Find("logo")->activeSelf());  // hidden until started
  EXPECT_FLOAT_EQ(logo2->alpha(), 0);

  int frames = 0;
  bool fadedBeforeSwitch = false;
  while (runtime_->sceneName() == "Splash" && frames < 200) {
    fadedBeforeSwitch = splash->isComplateAni();  // the splash is gone once the scene changed
    runtime_->Frame(kFrame);
    ++frames;
  }
  EXPECT_TRUE(fadedBeforeSwitch);
  EXPECT_EQ(runtime_->sceneName(), "MainScene");
  EXPECT_EQ(mainBuilds, 1);
  EXPECT_GE(frames, 60);  // at least the 1.0 s fade
  EXPECT_LE(frames, 62);  // and shown as soon as it is allowed
}

TEST_F(StartupTest, TheMainSceneCoverFadesOutInHalfASecondWithTheMusicMuted) {
  std::string error;
  runtime_->RegisterScene("MainScene", [](std::string& e) { return engine::Templates::Create("Scenes/MainScene", e); });
  StartMain();
  ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
  runtime_->Frame(kFrame);
  ASSERT_NE(MainScene::instance(), nullptr);
  engine::Node* cover = MainScene::instance()->splashCover();
  ASSERT_NE(cover, nullptr);
  auto& audio = static_cast<engine::SilentAudio&>(*world_.audio);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_TRUE(audio.IsMusicMuted());
  for (int i = 0; i < 15; ++i) runtime_->Frame(kFrame);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_GT(cover->GetComponent<engine::Graphic>()->alpha(), 0.0f);
  for (int i = 0; i < 20; ++i) runtime_->Frame(kFrame);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(audio.IsMusicMuted());
  EXPECT_TRUE(audio.IsMusicPlaying());
}

}  // namespace
}  // namespace trio
