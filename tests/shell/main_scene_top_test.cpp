// The top bar of the main scene: the flying diamonds and the rolling counter, the experience
// display and the level-up, the free-video countdown, and the hub subscriptions' lifetime.
#include <algorithm>
#include <string>
#include <vector>

#include "services/ads_manager.h"
#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/drop/m002.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "ui/dialog_manager.h"
#include "shell/main_scene_world.h"
#include "ui/number_format.h"
#include "ui/overlay_number.h"

namespace trio {
namespace {

class MainSceneTop : public testing_support::MainSceneWorld {
 protected:
  OverlayNumber& Counter() { return *Scene().txt_diamond; }
  size_t FlyingDiamonds() {
    size_t n = 0;
    for (const auto& child : Find("panel_maxTop")->children())
      n += child->name() == "eff_gem" && !child->pendingDestroy();
    return n;
  }
  std::string TimerText() { return Shown(Scene().txt_ads_timer); }
  std::vector<std::string> ConfirmLevelUpsAfter(const std::vector<int>& gains);
  // Stores a free video completed `secondsAgo` before now.
  void WatchedAgo(int secondsAgo) {
    Store().SetString(StoredKeys::PreVedioTime.name(),
                      std::to_string(AdsManager::GetTimeStamp() - secondsAgo));
  }
};

TEST_F(MainSceneTop, TheBarShowsTheStoredBalanceLevelAndExperienceAtOnce) {
  Store().SetInt(StoredKeys::Diamond.name(), 1234);
  Store().SetInt(StoredKeys::Lv.name(), 3);
  const TPlayer* record = nullptr;
  Configs::LoadConfig();
  record = Configs::TPlayers.Find("3");
  ASSERT_NE(record, nullptr);
  Store().SetInt(StoredKeys::Exp.name(), record->Exp / 4);
  Start();
  EXPECT_EQ(Counter().StartNumber(), 1234);
  EXPECT_EQ(Shown(Scene().txt_diamond->node()->GetComponent<engine::Text>()), "1,234");
  EXPECT_EQ(Shown(Scene().txt_lv), "3");
  EXPECT_NEAR(Scene().img_exp->fillAmount(), static_cast<float>(record->Exp / 4) / record->Exp, 1e-4);
}

TEST_F(MainSceneTop, AnAnimatedGainFliesTenDiamondsAndRollsTheCounterOnlyWhenTheyHaveLanded) {
  Store().SetInt(StoredKeys::Diamond.name(), 10);
  Start();
  Audio().ClearOneShots();
  GM::GetInstance().AddDiamond(25, true);
  EXPECT_EQ(Played("sounds/coin"), 1u);
  Wait(0.12f);
  EXPECT_EQ(FlyingDiamonds(), 10u);
  Wait(0.7f);  // 0.82 s: the last one is still on its way
  EXPECT_EQ(Counter().StartNumber(), 10);
  EXPECT_GE(FlyingDiamonds(), 1u);
  Wait(0.1f);
  EXPECT_EQ(FlyingDiamonds(), 0u);
  EXPECT_EQ(Counter().EndNumber(), 35);
  Wait(0.6f);
  EXPECT_EQ(Counter().StartNumber(), 35);
}

TEST_F(MainSceneTop, TheDiamondsSetOffAroundTheMiddleAndHeadForTheDiamondIcon) {
  Start();
  GM::GetInstance().AddDiamond(5, true);
  Frame();
  engine::Node* gem = nullptr;
  for (const auto& child : Find("panel_maxTop")->children())
    if (child->name() == "eff_gem") gem = child.get();
  ASSERT_NE(gem, nullptr);
  // Spawned in the top layer within x -80..79 and y 0..79 of its centre, at scale 0.8.
  const engine::Vec2 from = gem->localPosition();
  EXPECT_GE(from.x, -80);
  EXPECT_LE(from.x, 79);
  EXPECT_GE(from.y, 0);
  EXPECT_LE(from.y, 79);
  EXPECT_FLOAT_EQ(gem->localScale().x, 0.8f);
  const engine::Vec2 target = Scene().icon_gem->worldPosition();
  const float start = engine::Distance(gem->worldPosition(), target);
  bool landed = false;
  gem->OnDestroyed([&] { landed = true; });
  float last = start;
  for (int i = 0; i < 60 && !landed; ++i) {
    last = engine::Distance(gem->worldPosition(), target);
    Frame();
  }
  EXPECT_TRUE(landed);
  // The in-back move covers the last stretch in its final frame; one frame before it the
  // diamond is within the last tenth or so of its way.
  EXPECT_LT(last, start * 0.15f);
}

TEST_F(MainSceneTop, APlainGainOrASpendingRollsTheCounterAtOnce) {
  Store().SetInt(StoredKeys::Diamond.name(), 100);
  Start();
  GM::GetInstance().AddDiamond(30, false);
  Frame();
  EXPECT_EQ(FlyingDiamonds(), 0u);
  EXPECT_EQ(Counter().EndNumber(), 130);
  EXPECT_GT(Counter().StartNumber(), 100);
  Wait(0.6f);
  EXPECT_EQ(Counter().StartNumber(), 130);

  Audio().ClearOneShots();
  GM::GetInstance().ConsumeGEM(20);
  EXPECT_EQ(Played("sounds/coin"), 1u);
  Wait(0.6f);
  EXPECT_EQ(Counter().StartNumber(), 110);
  // The continue dialog refreshes the counter directly.
  GM::GetInstance().SetDiamond(90);
  Scene().OnConsumeGEM(20);
  Wait(0.6f);
  EXPECT_EQ(Counter().StartNumber(), 90);
}

TEST_F(MainSceneTop, ALevelGainedOpensTheLevelUpDialogWithItsEffectSoundAndNewLevel) {
  if (!HasTemplate("Prefabs/LevelUp")) GTEST_SKIP() << "the level-up dialog is not in this build";
  Start();
  Audio().ClearOneShots();
  const TPlayer* record = Configs::TPlayers.Find("1");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(GM::GetInstance().AddExp(record->Exp + 1));
  Frame();
  EXPECT_EQ(Shown(Scene().txt_lv), "2");
  DialogManager& dialogs = *DialogManager::GetInstance();
  ASSERT_EQ(dialogs.Count(), 1u);
  EXPECT_EQ(dialogs.Top()->name(), "LevelUp");
  EXPECT_FALSE(dialogs.isIgnoreBack());
  EXPECT_EQ(Played("sounds/levelup"), 1u);
  const bool hasEffect = HasTemplate("Prefabs/effect/eff_levelup");
  if (hasEffect) {
    EXPECT_NE(Find("panel_maxTop/eff_levelup"), nullptr);
  }
  Wait(5.1f);
  EXPECT_EQ(Find("panel_maxTop/eff_levelup"), nullptr);
  // The back key is allowed to close it.
  PressBack();
  Wait(0.5f);
  EXPECT_FALSE(dialogs.IsShow());
}

TEST_F(MainSceneTop, ALevelGainedDuringTheDropGamePausesItUntilTheDialogsOk) {
  if (!HasTemplate("Prefabs/LevelUp")) GTEST_SKIP() << "the level-up dialog is not in this build";
  Start();
  M002 model;
  GM::GetInstance().SetSavedGameID(2);
  const TPlayer* record = Configs::TPlayers.Find("1");
  ASSERT_NE(record, nullptr);
  GM::GetInstance().AddExp(record->Exp + 1);
  EXPECT_TRUE(model.m_isPuase);
  Wait(1.0f);
  EXPECT_TRUE(model.m_isPuase);
  engine::Node* dialog = DialogManager::GetInstance()->Top();
  ASSERT_NE(dialog, nullptr);
  engine::Node* ok = dialog->FindDeep("m_btn_ok");
  ASSERT_NE(ok, nullptr);
  ok->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(model.m_isPuase);
}

// Levels 1 to 3 with thresholds 100 and 120 and rewards that tell the levels apart; the gains
// are made from level 1, then every level-up dialog is confirmed from the top. Returns what
// each dialog announced ("Level 2 +11"), in level order, and checks that each paid its own.
std::vector<std::string> MainSceneTop::ConfirmLevelUpsAfter(const std::vector<int>& gains) {
  Start();
  Configs::TPlayers.Put("1", TPlayer{1, 100, 5});
  Configs::TPlayers.Put("2", TPlayer{2, 120, 11});
  Configs::TPlayers.Put("3", TPlayer{3, 140, 23});
  GM& gm = GM::GetInstance();
  for (const int gain : gains) EXPECT_TRUE(gm.AddExp(gain));
  EXPECT_EQ(gm.Lv(), 3);
  Frame();

  DialogManager& dialogs = *DialogManager::GetInstance();
  std::vector<std::string> announced;
  while (dialogs.IsShow() && announced.size() < 5) {
    engine::Node* dialog = dialogs.Top();
    const std::string level = Shown(dialog->FindDeep("m_txt_lv_value")->GetComponent<engine::Text>());
    const std::string award = Shown(dialog->FindDeep("m_txt_awards")->GetComponent<engine::Text>());
    announced.push_back(level + " " + award);
    const int before = gm.Diamond();
    dialog->FindDeep("m_btn_ok")->GetComponent<engine::Button>()->Click();
    Wait(0.5f);
    EXPECT_EQ("+" + std::to_string(gm.Diamond() - before), award) << level;
  }
  EXPECT_EQ(gm.Diamond(), 11 + 23);
  std::sort(announced.begin(), announced.end());
  return announced;
}

TEST_F(MainSceneTop, ASecondLevelGainedWhileTheDialogIsOpenStacksADialogPayingItsOwnLevel) {
  if (!HasTemplate("Prefabs/LevelUp")) GTEST_SKIP() << "the level-up dialog is not in this build";
  EXPECT_EQ(ConfirmLevelUpsAfter({101, 120}), (std::vector<std::string>{"Level 2 +11", "Level 3 +23"}));
}

TEST_F(MainSceneTop, OneGainAcrossTwoLevelsOpensADialogForEach) {
  if (!HasTemplate("Prefabs/LevelUp")) GTEST_SKIP() << "the level-up dialog is not in this build";
  EXPECT_EQ(ConfirmLevelUpsAfter({100 + 120 + 1}), (std::vector<std::string>{"Level 2 +11", "Level 3 +23"}));
}

TEST_F(MainSceneTop, ALevelGainedInAnotherGameLeavesTheDropModelAlone) {
  Start();
  M002 model;
  GM::GetInstance().SetSavedGameID(1);
  GM::GetInstance().AddExp(Configs::TPlayers.Find("1")->Exp + 1);
  EXPECT_FALSE(model.m_isPuase);
}

TEST_F(MainSceneTop, TheVideoLabelCountsDownAndShowsFreeWithTheIconDancing) {
  WatchedAgo(30);
  Start();
  Frame();
  EXPECT_EQ(TimerText(), "09:30");
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());
  engine::Node* icon = Scene().icon_ads;
  Wait(0.5f);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);  // no dance while counting down
  EXPECT_EQ(TimerText(), "09:29");

  clock_->Advance(571);
  Frame();
  EXPECT_TRUE(AdsManager::GetInstance().IsWatch());
  EXPECT_EQ(TimerText(), "Free!");
  Wait(0.5f);
  EXPECT_GT(icon->localScale().x, 1.05f);
  Wait(1.6f);  // past the swelling, into the shake
  EXPECT_GT(icon->rotation(), 5.0f);
  EXPECT_EQ(TimerText(), "Free!");
  // Each turn adds to where the icon stands: +20 then -20 brings it back towards upright, not
  // over to -20 (2.35 s in, three quarters of the way back: about +5, where absolute turns
  // would stand at -10).
  Wait(0.25f);
  EXPECT_GT(icon->rotation(), 0.0f);
  EXPECT_LT(icon->rotation(), 12.0f);

  // A countdown again stops the dance and resets the icon.
  GlobalEventHandle::EmitAdsHandle("09:59", false);
  EXPECT_FLOAT_EQ(icon->rotation(), 0.0f);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(MainSceneTop, AFreshInstallCanWatchAtOnce) {
  Start();
  Frame();
  EXPECT_TRUE(AdsManager::GetInstance().IsWatch());
  EXPECT_EQ(TimerText(), "Free!");
}

TEST_F(MainSceneTop, AGoneSceneHearsNoMoreOfTheHub) {
  Start();
  runtime_->RegisterScene("Empty", [](std::string&) { return std::make_unique<engine::Node>("Empty"); });
  std::string error;
  ASSERT_TRUE(runtime_->LoadScene("Empty", error)) << error;
  Frame();
  EXPECT_EQ(MainScene::instance(), nullptr);
  // Every one of the seven events reaches nothing (a subscriber left behind would be freed memory).
  GlobalEventHandle::EmitGetDiamondHandle(5, true);
  GlobalEventHandle::EmitConsumeDiamondHandle(5);
  GlobalEventHandle::EmitAddExpHandle(true);
  GlobalEventHandle::EmitDoClickBottom();
  GlobalEventHandle::EmitClickPageButtonHandle("shop", 0);
  GlobalEventHandle::EmitDoUseProps(false, {});
  GlobalEventHandle::EmitAdsHandle("00:10", false);
  Frame();
  EXPECT_EQ(runtime_->scene()->ChildCount(), 0u);
}

}  // namespace
}  // namespace trio
