// The top bar of the main scene: the diamond counter with its flying diamonds, the level and
// experience display with the level-up dialog, and the free-video button with its countdown.
#include <algorithm>
#include <memory>
#include <random>

#include "services/ads_manager.h"
#include "platform/time/uniform_int.h"
#include "services/ads_scripts.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/gm.h"
#include "games/common/game_module.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "progression/level_up.h"
#include "ui/dialog_manager.h"
#include "ui/localised_text.h"
#include "shell/main_scene.h"
#include "ui/number_format.h"
#include "ui/video_tip.h"
#include "ui/overlay_number.h"

namespace trio {

namespace {

constexpr const char* kFreeText = "TXT_NO_50037";
constexpr int kFreeVideoAward = 5;

constexpr int kGemCount = 10;
// Gems start 0.01 s apart, the first at 0 and the tenth at 0.09 s, and each flies for 0.8 s, so
// the counter rolls about 0.89 s after the call.
constexpr float kGemSpawnGap = 0.01f;
constexpr float kGemFlightSeconds = 0.8f;
constexpr float kGemScale = 0.8f;

constexpr float kLevelUpEffectSeconds = 5.0f;


}  // namespace

// ---- diamonds

void MainScene::OnGetDiamond(int /*num*/, bool isPlayAni) {
  if (isPlayAni) {
    // The balance is read before the flight starts and setNum gets this total, not the gain, which
    // is why the num argument is not needed.
    const int target = GM::GetInstance().Diamond();
    OverlayNumber* counter = txt_diamond;
    PlayGEMAni([counter, target] {
      if (counter) counter->setNum(target);
    });
  } else if (txt_diamond) {
    txt_diamond->setNum(GM::GetInstance().Diamond());
  }
  // Plays at once in both cases; it does not wait for the diamonds to land.
  PlaySoundEffect("sound_eff_coin");
}

void MainScene::OnConsumeGEM(int /*num*/) {
  if (txt_diamond) txt_diamond->setNum(GM::GetInstance().Diamond());
  PlaySoundEffect("sound_eff_coin");
}

// Without the panel or the icon there is nothing to fly to, so the callback runs immediately and
// the counter still gets its number.
void MainScene::PlayGEMAni(std::function<void()> callback) {
  if (!panel_maxTop || !icon_gem) {
    if (callback) callback();
    return;
  }
  // The counter rolls once the last of the ten diamonds has landed on the icon.
  struct Flight {
    int left = kGemCount;
    std::function<void()> done;
    std::mt19937 random;
  };
  // Shared by the spawn callbacks and the landing callbacks, which run after this function has
  // returned. Copying the pointer rather than the struct keeps them all on one countdown.
  auto flight = std::make_shared<Flight>();
  flight->done = std::move(callback);
  flight->random.seed(engine::RandomSeeds::Next());
  auto land = [flight] {
    if (--flight->left == 0 && flight->done) flight->done();
  };
  engine::Node* layer = panel_maxTop;
  engine::Node* icon = icon_gem;
  auto spawn = [flight, land, layer, icon] {
    std::string error;
    engine::Node* gem = engine::Templates::Instantiate("Prefabs/effect/eff_gem", layer, error);
    if (!gem) {
      engine::DevLog::Write("MainScene: no flying diamond: " + error);
      // A diamond that could not be created counts as landed. Otherwise left would stop above 0
      // and the counter would never roll.
      land();
      return;
    }
    const int x = engine::UniformInt(flight->random, -80, 79);
    const int y = engine::UniformInt(flight->random, 0, 79);
    gem->SetLocalPosition({static_cast<float>(x), static_cast<float>(y)});
    gem->SetLocalScale(kGemScale);
    // The target is the icon's world position at the moment of this spawn; an icon that moves
    // later is not followed.
    engine::DOMove(gem, icon->worldPosition(), kGemFlightSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([gem, land] {
          gem->Destroy();
          land();
        });
  };
  auto spawns = engine::Tweens::Sequence();
  for (int i = 0; i < kGemCount; ++i) spawns.InsertCallback(kGemSpawnGap * static_cast<float>(i), spawn);
  spawns.SetTarget(layer);
}

// ---- level and experience

void MainScene::RefreshExp() {
  // The bar shows experience as a share of the Exp in the current level's record: 30 of 120 fills
  // 0.25, and 150 of 120 is cut to 1. With no record, or an Exp of 0 or less, the bar keeps its
  // previous fill and nothing is divided by zero.
  const GM& gm = GM::GetInstance();
  if (txt_lv) txt_lv->SetText(FormatInteger(gm.Lv()));
  const TPlayer* record = Configs::TPlayers.Find(std::to_string(gm.Lv()));
  if (img_exp && record && record->Exp > 0)
    img_exp->SetFillAmount(std::min(1.0f, static_cast<float>(gm.Exp()) / static_cast<float>(record->Exp)));
}

// m_lvBeforeGain remembers the level seen at the previous call, so a gain across several levels
// can be told from a single step. If it is 3 and the level is now 5, dialogs open for 4 and 5. If
// it is still 0, or not below the new level, only the new level is announced.
void MainScene::OnAddExp(bool isLevelUp) {
  RefreshExp();
  const int lv = GM::GetInstance().Lv();
  if (!isLevelUp) {
    m_lvBeforeGain = lv;
    return;
  }
  // The running game is held while the dialog covers it (the column-drop board must not sink);
  // its OK lets it go.
  if (GameModule* game = GameModules::Find(GM::GetInstance().GetSavedGameID())) game->SetHeld(true);
  // Every level the gain crossed is announced and paid on its own.
  ShowLevelUp(m_lvBeforeGain > 0 && m_lvBeforeGain < lv ? m_lvBeforeGain + 1 : lv, lv);
  // Must follow ShowLevelUp, whose range starts from the old value.
  m_lvBeforeGain = lv;
}

void MainScene::OpenLevelUpDialog(int lv) {
  std::string error;
  DialogManager* dialogs = DialogManager::GetInstance();
  std::unique_ptr<engine::Node> dialog = engine::Templates::Create("Prefabs/LevelUp", error);
  // A template that fails to load is reported with its own error. An empty error here means that
  // the template was built but there is no dialog manager to take it.
  if (!dialog || !dialogs) {
    engine::DevLog::Write("MainScene: the level-up dialog cannot be shown: " +
                          (error.empty() ? "no dialog stack" : error));
    return;
  }
  // The level is set while the dialog is still owned here; show then takes the tree over.
  if (LevelUp* levelUp = dialog->GetComponent<LevelUp>()) levelUp->SetLevel(lv);
  dialogs->show(std::move(dialog), false);
}

void MainScene::ShowLevelUp(int fromLv, int toLv) {
  // The highest level goes first, so the lowest one is on top and is confirmed first.
  for (int lv = toLv; lv >= fromLv; --lv) OpenLevelUpDialog(lv);

  // From here on things happen once per gain, however many dialogs were opened above.
  std::string error;
  engine::Node* layer = panel_maxTop ? panel_maxTop : node();
  if (engine::Node* effect = engine::Templates::Instantiate("Prefabs/effect/eff_levelup", layer, error)) {
    // The effect node is removed after 5 seconds. The delay is tied to the effect itself, the node
    // its callback touches.
    engine::Tweens::Delay(kLevelUpEffectSeconds, [effect] { effect->Destroy(); }).SetTarget(effect);
  } else {
    engine::DevLog::Write("MainScene: no level-up effect: " + error);
  }
  PlaySoundEffect("sound_eff_levelUp");
  ShowInterstitialAdIfAny();
}

// ---- the free video

void MainScene::onClickAds() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kFreeVideoAward, nullptr);
}

void MainScene::ShowAdsTimer(const std::string& timer, bool free) {
  if (!txt_ads_timer) return;
  if (free) {
    ShowTextId(txt_ads_timer->node(), kFreeText);
    return;
  }
  txt_ads_timer->SetText(timer);
}

// Two separate signals are used: the label follows the ads manager's own IsWatch(), while the icon
// animation follows the isWatch argument.
void MainScene::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  ShowAdsTimer(timer, AdsManager::GetInstance().IsWatch());
  if (isWatch)
    PlayAdsTipAni();
  else
    StopAdsTipsAni();
}

// The running tip is stopped first, so repeated refreshes do not stack animations on the same
// icon.
void MainScene::PlayAdsTipAni() {
  if (!icon_ads) return;
  StopAdsTipsAni();
  PlayVideoTip(icon_ads);
}

void MainScene::StopAdsTipsAni() {
  if (!icon_ads) return;
  // The kill can cut a tween halfway, so the icon is put to rest afterwards, not before.
  engine::Tweens::Current().Kill(icon_ads);
  RestVideoIcon(icon_ads);
}

}  // namespace trio
