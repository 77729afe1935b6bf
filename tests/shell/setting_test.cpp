// The settings dialog and the language choice, opened from the top bar of the real main scene:
// the switches act at once and are stored, the language choice marks the current language and
// re-texts every open screen at once, and every text fits in every language.
#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/language.h"
#include "core/language_component.h"
#include "core/stored_keys.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/toggle.h"
#include "shell/main_scene_world.h"
#include "shell/setting.h"
#include "shell/setting_language.h"
#include "support/text_overflows.h"

namespace trio {
namespace {

// Drives the settings and language dialogs by taps on the running main scene, then checks what is
// drawn, stored, heard and re-texted. SettingTest holds the helpers that open the dialogs and read
// them back, and its derived fixtures differ in what they prepare before Start(): nothing, an
// empty store with another locale, or another text rasterizer. OpenLanguages() needs the Setting
// that OpenSetting() returns, because it taps a row inside it. Values a dialog should show must be
// set before that dialog is opened.
constexpr const char* kOn = "images/setting_switch_on";
constexpr const char* kOff = "images/setting_switch_off";

class SettingTest : public testing_support::MainSceneWorld {
 protected:
  // Settings open from the top bar and grown in.
  Setting& OpenSetting() {
    Tap(Find("panel_top/btn_setting"));
    // Waits out the opening growth, so that later taps on rows meet the dialog at its full size.
    Wait(0.4f);
    engine::Node* top = Dialogs().Top();
    EXPECT_NE(top, nullptr);
    return *top->GetComponent<Setting>();
  }
  // Settings must be the open dialog, since the language row is tapped inside it. The result is a
  // component of the dialog then on top, so it lives no longer than that dialog's node.
  SettingLanguage& OpenLanguages(Setting& setting) {
    TapRow(setting, "m_btn_language");
    Wait(0.4f);
    return *Dialogs().Top()->GetComponent<SettingLanguage>();
  }
  void TapRow(Setting& setting, const char* row) { Tap(setting.node()->Find(row)); }
  // The index is used unchecked, so it must be a valid position in m_toggles. The tests below tie
  // 4 to Portuguese, 5 to Japanese and 6 to Russian.
  void TapToggle(SettingLanguage& languages, int index) { Tap(languages.m_toggles[static_cast<size_t>(index)]->node()); }
  static std::string Picture(const engine::Image* image) { return image ? image->picture() : "<none>"; }
  // The default -99 differs from the 0 and 1 the switches write, so a key that was never stored
  // cannot pass for a choice.
  int StoredInt(const StoredKey& key) { return Store().GetInt(key.name(), -99); }
  // Gathers every marked toggle and not just the first, so that two marks at once, such as {0, 5},
  // or no mark at all fail the comparison with a single index.
  std::vector<int> TogglesOn(const SettingLanguage& languages) {
    std::vector<int> on;
    for (size_t i = 0; i < languages.m_toggles.size(); ++i)
      if (languages.m_toggles[i]->isOn()) on.push_back(static_cast<int>(i));
    return on;
  }
  // Every localised text under `root` that shows none of its localisers' ids in the current
  // language and font (a node may carry the template's localiser and an implicit one), with
  // what it shows.
  static std::vector<std::string> StaleTexts(engine::Node& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<std::string> stale;
    for (engine::Text* text : texts) {
      // Texts that are switched off are skipped, as only what is on screen has to be current.
      if (!text->node()->activeInHierarchy()) continue;
      bool localised = false, current = false;
      for (const auto& c : text->node()->components()) {
        const auto* l = dynamic_cast<const LanguageComponent*>(c.get());
        // A localiser that has not started does not count. A text that has no other kind is
        // treated as not localised and is never reported.
        if (!l || !l->started()) continue;
        localised = true;
        // One match is enough: with two localisers on a node, a text that shows the second one's
        // id is current although the first one's differs.
        current = current || text->text() == Language::GetText(l->id()) + l->suffix();
      }
      // The right words in another language's font are stale too, so a change of language has to
      // replace both.
      if (localised && (!current || text->font() != Language::GetFont()))
        stale.push_back(text->node()->name() + " \"" + text->text() + "\" in " + text->font());
    }
    return stale;
  }
};

class SettingDialog : public SettingTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(SettingDialog, OpensFromTheTopBarWithTheStoredSwitchesDrawn) {
  // Written after Start() but before the dialog opens, so the switch is drawn as on only if the
  // dialog reads the store when it opens.
  Store().SetInt(StoredKeys::LinkSymbols.name(), 1);
  Setting& setting = OpenSetting();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"setting"});
  EXPECT_EQ(setting.audioManager, AudioManager::GetInstance());
  EXPECT_EQ(Picture(setting.m_img_music_switch), kOn);
  EXPECT_EQ(Picture(setting.m_img_effect_switch), kOn);
  EXPECT_EQ(Picture(setting.m_img_symbols_switch), kOn);
  EXPECT_EQ(Shown(setting.m_txt_language), "English");
}

TEST_F(SettingDialog, MusicOffIsStoredAndSilentAtOnceWhileEffectsKeepPlaying) {
  Setting& setting = OpenSetting();
  // Without music playing here, the silence expected after the tap would prove nothing.
  ASSERT_TRUE(Audio().IsMusicPlaying());
  TapRow(setting, "m_btn_music");
  EXPECT_EQ(StoredInt(StoredKeys::Music), 0);
  EXPECT_FALSE(Audio().IsMusicPlaying());
  // The switch is checked in three places, the store, the player and the manager's own state,
  // because each could lag behind the others.
  EXPECT_EQ(AudioManager::GetInstance()->Switch_bg(), 0);
  EXPECT_EQ(Picture(setting.m_img_music_switch), kOff);
  // Drops the sounds recorded so far, including any from the taps, so that the count below is of
  // the one effect played next.
  Audio().ClearOneShots();
  PlaySoundEffect("sound_eff_button");
  EXPECT_EQ(Audio().oneShots().size(), 1u);

  TapRow(setting, "m_btn_music");
  EXPECT_EQ(StoredInt(StoredKeys::Music), 1);
  EXPECT_TRUE(Audio().IsMusicPlaying());
  EXPECT_EQ(Picture(setting.m_img_music_switch), kOn);
}

TEST_F(SettingDialog, EffectsOffAreStoredAndSilentWhileTheMusicPlaysOn) {
  Setting& setting = OpenSetting();
  TapRow(setting, "m_btn_effect");
  EXPECT_EQ(StoredInt(StoredKeys::Effect), 0);
  EXPECT_EQ(Picture(setting.m_img_effect_switch), kOff);
  // Cleared after the tap, so a click that sounded before the switch took effect does not spoil
  // the check for silence.
  Audio().ClearOneShots();
  PlaySoundEffect("sound_eff_button");
  EXPECT_TRUE(Audio().oneShots().empty());
  EXPECT_TRUE(Audio().IsMusicPlaying());
  TapRow(setting, "m_btn_effect");
  EXPECT_EQ(StoredInt(StoredKeys::Effect), 1);
  EXPECT_EQ(Picture(setting.m_img_effect_switch), kOn);
}

TEST_F(SettingDialog, TheSymbolSwitchStoresItsChoiceAndAnImpossibleValueCountsAsOff) {
  struct Case {
    // For {7, 0, 1} the switch is drawn off because 7 is not 1, and the tap then turns it on and
    // stores 1. Flipping the number by arithmetic, as in 1 - 7, would store -6 instead.
    int stored, shownBefore, storedAfter;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {7, 0, 1}, {-1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    Store().SetInt(StoredKeys::LinkSymbols.name(), c.stored);
    Setting& setting = OpenSetting();
    EXPECT_EQ(Picture(setting.m_img_symbols_switch), c.shownBefore ? kOn : kOff);
    TapRow(setting, "m_btn_symbols");
    EXPECT_EQ(StoredInt(StoredKeys::LinkSymbols), c.storedAfter);
    EXPECT_EQ(Picture(setting.m_img_symbols_switch), c.storedAfter ? kOn : kOff);
    Tap(setting.node()->Find("header/m_btn_close"));
    Wait(0.1f);
    // The next round has to open the settings afresh to draw its own stored value, so no dialog
    // may be left over.
    ASSERT_FALSE(Dialogs().IsShow());
  }
}

TEST_F(SettingDialog, CloseShutsOnlyItsOwnDialogAndTheSettingsCloseClicks) {
  Setting& setting = OpenSetting();
  SettingLanguage& languages = OpenLanguages(setting);
  EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"setting", "setting_language"}));
  Tap(languages.node()->Find("header/m_btn_close"));
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"setting"});
  // Counted just before the tap, so the clicks of earlier taps drop out and the close button has
  // to add exactly one.
  const size_t clicks = Played("sounds/button");
  Tap(Dialogs().Top()->Find("header/m_btn_close"));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(Played("sounds/button"), clicks + 1);
}

TEST_F(SettingDialog, TheBackKeyClosesTheLanguagesThenTheSettingsThenAsksToLeave) {
  Setting& setting = OpenSetting();
  OpenLanguages(setting);
  PressBack();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"setting"});
  PressBack();
  EXPECT_TRUE(OpenDialogs().empty());
  PressBack();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"confirm"});
}

TEST_F(SettingDialog, TheCurrentLanguageIsMarked) {
  struct Case {
    int language, toggle;
  } cases[] = {{10, 0}, {6, 1}, {40, 1}, {41, 2}, {20, 3}, {28, 4}, {22, 5}, {30, 6}, {42, 0}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language));
    // The language is set before the dialogs open, so this checks the mark made on opening, not
    // one made by a tap.
    Language::GetInstance().Set(c.language);
    SettingLanguage& languages = OpenLanguages(OpenSetting());
    EXPECT_EQ(TogglesOn(languages), std::vector<int>{c.toggle});
    EXPECT_EQ(languages.m_dicts.size(), 7u);
    // The first press closes the languages and the second the settings, which leaves the next
    // round a clear screen.
    PressBack();
    PressBack();
    ASSERT_FALSE(Dialogs().IsShow());
  }
}

TEST_F(SettingDialog, ChoosingRussianReTextsEveryOpenScreenAtOnceAndIsStored) {
  SettingLanguage& languages = OpenLanguages(OpenSetting());
  TapToggle(languages, 6);
  EXPECT_EQ(Language::GetInstance().Id(), Language::kRussian);
  EXPECT_EQ(StoredInt(StoredKeys::LanguageId), Language::kRussian);
  EXPECT_EQ(TogglesOn(languages), std::vector<int>{6});
  // Both dialogs still open, and everything on screen already Russian, in the Russian font.
  EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"setting", "setting_language"}));
  EXPECT_EQ(Language::GetFont(), Language::kFontRu);
  // Starts at the scene's root and not at the dialogs, so the pages behind them must have changed
  // as well.
  EXPECT_EQ(StaleTexts(*runtime_->scene()), std::vector<std::string>{});
  // The open dialogs are listed bottom first, so entry 0 is the settings dialog underneath the
  // language choice.
  auto* title = Dialogs().childs()[0].child->Find("header/m_txt_title")->GetComponent<engine::Text>();
  EXPECT_EQ(Shown(title), "Настройки");
  EXPECT_EQ(Shown(Dialogs().childs()[0].child->GetComponent<Setting>()->m_txt_language), "Русский");
  // An empty list of stale texts would also come from a page without localisers, so this makes
  // sure that the page behind has some.
  std::vector<LanguageComponent*> behind;
  Find("panel_content/gamelist")->GetComponentsInChildren(behind);
  EXPECT_FALSE(behind.empty()) << "the main page has localised texts";
}

TEST_F(SettingDialog, TappingTheChosenLanguageAgainKeepsItAndAnotherOneTakesOver) {
  SettingLanguage& languages = OpenLanguages(OpenSetting());
  int changes = 0;
  // The callback holds a reference to the local counter, so it has to be removed before the test
  // returns.
  const EventToken token = Language::GetInstance().AddEvent([&changes] { ++changes; });
  // Toggle 0 is already the current language. Tapping it must neither clear the mark nor raise a
  // change event, so the counter stays at 0.
  TapToggle(languages, 0);
  EXPECT_EQ(TogglesOn(languages), std::vector<int>{0});
  EXPECT_EQ(changes, 0);
  TapToggle(languages, 5);
  EXPECT_EQ(TogglesOn(languages), std::vector<int>{5});
  EXPECT_EQ(Language::GetInstance().Id(), Language::kJapanese);
  EXPECT_EQ(changes, 1);
  TapToggle(languages, 4);
  EXPECT_EQ(TogglesOn(languages), std::vector<int>{4});
  EXPECT_EQ(StoredInt(StoredKeys::LanguageId), Language::kPortuguese);
  EXPECT_EQ(changes, 2);
  Language::GetInstance().RemoveEvent(token);
}

// A device in Chinese with no stored choice: the simplified Chinese texts, toggle 1 marked, and
// nothing stored until the player picks.
class SettingOnAChineseDevice : public SettingTest {
 protected:
  // The store is emptied and the locale set before Start(), because the language is settled while
  // the game starts and a stored choice would hide the device's own.
  void SetUp() override {
    Store().DeleteAll();
    device_.Set("zh_CN.UTF-8");
    Start();
  }
};

TEST_F(SettingOnAChineseDevice, TheLanguageChoiceMarksChinese) {
  SettingLanguage& languages = OpenLanguages(OpenSetting());
  EXPECT_EQ(Language::GetInstance().Id(), Language::kChineseSimplified);
  EXPECT_EQ(TogglesOn(languages), std::vector<int>{1});
  // Marking a toggle while the dialog opens must not count as a choice by the player, so the key
  // is still absent.
  EXPECT_FALSE(Store().HasKey(StoredKeys::LanguageId.name()));
  EXPECT_EQ(Shown(Dialogs().childs()[0].child->GetComponent<Setting>()->m_txt_language), "简体中文");
}

// Measured with the game's own fonts: every text of both dialogs fits its box in every language
// the player can choose.
class SettingTexts : public SettingTest {
 protected:
  // The rasterizer is built from world_.resources, which must already exist, and is put in place
  // before Start() so that the scene's texts are measured with it.
  void SetUp() override {
    world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources);
    Start();
  }
};

TEST_F(SettingTexts, FitInEveryLanguage) {
  Setting& setting = OpenSetting();
  SettingLanguage& languages = OpenLanguages(setting);
  // If texts measured as zero wide, each would fit its box and the loop below would pass without
  // checking anything.
  ASSERT_GT(setting.m_txt_language->PreferredSize().x, 0) << "no text measured";
  // Both dialogs stay open for the whole loop, so each round measures live texts that have just
  // been changed in place.
  for (int toggle = 0; toggle < SettingLanguage::kToggleCount; ++toggle) {
    SCOPED_TRACE("toggle " + std::to_string(toggle));
    TapToggle(languages, toggle);
    // Gives the new texts one more frame to be laid out before they are measured.
    Frame();
    EXPECT_EQ(testing::Overflows(*setting.node()), std::vector<std::string>{});
    EXPECT_EQ(testing::Overflows(*languages.node()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace trio
