// The skin page and the unlock dialog in a headless scene with the dialog stack, toasts and the
// video simulator: the marks of a fresh installation, buying and trying skin 2, choosing a skin,
// the end of a trial re-skinning every skinned widget at once, the countdown and the back key.
#include "progression/skin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/templates/template_loader.h"
#include "platform/time/calendar.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "progression/skin_unlock.h"
#include "services/ads_manager.h"
#include "support/headless_world.h"
#include "support/text_overflows.h"
#include "ui/skin_component.h"

namespace trio {
namespace {

using testing_support::HeadlessWorld;
using testing_support::WorldSetup;
namespace layers = testing_support::layers;

// The tests run on this fixed clock, so a trial begun in one of them is dated 23 December 2026 and
// the expiry test can count days from it.
constexpr engine::LocalDateTime kToday{2026, 12, 23, 10, 0, 0};

class SkinTest : public HeadlessWorld {
 protected:
  // The game state is initialised before the scene is built, and the clock is set before both. The
  // page click listener comes last and fills `pages`, which the last but one test reads to see
  // where the back key and the header button lead.
  SkinTest() : HeadlessWorld(WorldSetup().At(kToday)) {
    GM::GetInstance().Init();
    LoadScene("MainScene", [](std::string&) {
      auto root = std::make_unique<engine::Node>("MainScene");
      layers::Sounds(*root);
      layers::Stretched(*root, "panel_content");
      layers::Dialogs(*root);
      layers::Toasts(*root);
      layers::BackKey(*root);
      layers::Services(*root);
      return root;
    });
    ListenToPageClicks();
  }

  // Puts a new page under panel_content and runs one frame before handing it out. A template that
  // fails to load gives a test failure and a null result; EXPECT is used because ASSERT cannot
  // return from a function that has a value to return.
  Skin* OpenPage() {
    std::string error;
    engine::Node* page = engine::Templates::Instantiate("Prefabs/skin", Find("panel_content"), error);
    EXPECT_NE(page, nullptr) << error;
    if (!page) return nullptr;
    page->SetName("skin");
    Frame();
    return page->GetComponent<Skin>();
  }
  // Skin ids start at 1 and m_items at 0, so skin 2 is m_items[1].
  static std::string Status(const Skin& page, int id) {
    return page.m_items[static_cast<size_t>(id) - 1]->Find("img_status")->GetComponent<engine::Image>()->picture();
  }
  // Reads the text id and not the shown words, so the expectations hold in whatever language is
  // set.
  static std::string StateText(const Skin& page, int id) {
    return page.m_items[static_cast<size_t>(id) - 1]->Find("txt_state")->GetComponent<engine::Text>()->textId();
  }
  void TapSkin(const Skin& page, int id) { TapCentre(*page.m_items[static_cast<size_t>(id) - 1]); }
  // Works only while skin 2 is locked, since tapping an owned skin puts it in use without a
  // dialog. The result is null when no dialog is on top or the top one is of another kind.
  SkinUnLock* OpenUnlock(Skin& page) {
    TapSkin(page, 2);
    Wait(0.4f);  // popped in
    engine::Node* top = Dialogs().Top();
    return top ? top->GetComponent<SkinUnLock>() : nullptr;
  }
  void TapIn(const engine::Node& root, const char* path) { TapCentre(*root.Find(path)); }

  // One number per skin, in id order: 0 is owned, 1 locked and 2 on trial. "0,2" therefore means
  // skin 1 owned and skin 2 on trial.
  std::string SkinData() { return Store().GetString("LocalData_SkinData", "0,1"); }
  std::string FreeTime() { return Store().GetString("LocalData_SkinFreeTime", "-1,-1"); }
  int Chosen() { return Store().GetInt("LocalData_SkinID", 1); }

  // Every skinned widget of the scene that is not showing skin `id` (by path).
  std::vector<std::string> NotInSkin(int id) {
    std::vector<std::string> wrong;
    // A std::function, because the lambda has to call itself through the captured name.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
      if (auto* skin = n.GetComponent<SkinComponent>()) {
        const size_t i = static_cast<size_t>(id) - 1;
        const auto* text = n.GetComponent<engine::Text>();
        const auto* image = n.GetComponent<engine::Image>();
        // Each flag picks what is compared: the text colour, the image tint or the picture. A flag
        // whose widget is absent is passed over, and a node with several mismatches is still
        // listed once.
        if ((skin->m_isFont && text && text->color() != skin->m_colors.at(i)) ||
            (skin->m_isColor && image && image->color() != skin->m_colors.at(i)) ||
            (skin->m_isSprite && image && image->picture() != skin->m_sprites.at(i)))
          wrong.push_back(n.Path());
      }
      for (const auto& child : n.children()) walk(*child);
    };
    walk(*runtime_->scene());
    return wrong;
  }
  // Guards the checks made with NotInSkin, which would also return an empty list in a scene that
  // had no skinned widget at all.
  size_t SkinnedWidgets() {
    size_t count = 0;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
      if (n.GetComponent<SkinComponent>()) ++count;
      for (const auto& child : n.children()) walk(*child);
    };
    walk(*runtime_->scene());
    return count;
  }
};

TEST_F(SkinTest, AFreshInstallationShowsSkinOneInUseAndSkinTwoLocked) {
  Skin* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->m_items.size(), 2u);
  EXPECT_EQ(Status(*page, 1), "images/skin_chosen");
  EXPECT_EQ(Status(*page, 2), "images/skin_locked");
  EXPECT_EQ(StateText(*page, 1), "TXT_NO_63001");
  EXPECT_EQ(StateText(*page, 2), "TXT_NO_60061");
  EXPECT_GT(SkinnedWidgets(), 5u);
  EXPECT_TRUE(NotInSkin(1).empty());
}

TEST_F(SkinTest, ALockedSkinOpensTheUnlockDialogWithItsPictureAndPrice) {
  Skin* page = OpenPage();
  SkinUnLock* unlock = OpenUnlock(*page);
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->SkinID(), 2);
  EXPECT_EQ(unlock->m_skinIcon->picture(), "images/skin_preview2");
  EXPECT_EQ(unlock->m_skinPrice->text(), "100");
  // Closing it changes nothing.
  TapIn(*unlock->node(), "panel/header/btn_close");
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(SkinData(), "0,1");
  EXPECT_EQ(Chosen(), 1);
}

TEST_F(SkinTest, BuyingNeedsTheWholePriceAndExactlyOneHundredLeavesNothing) {
  struct Case {
    int diamonds;
    bool bought;
  };
  // The price is 100, so 99 is the largest sum that must fail and 100 the smallest that must
  // succeed, leaving 0.
  for (const Case c : {Case{99, false}, Case{100, true}}) {
    SCOPED_TRACE(c.diamonds);
    // Both passes share one game state and store, so each begins by locking skin 2 and putting
    // skin 1 in use.
    GM::GetInstance().SetSkinData(2, 1);
    GM::GetInstance().SetLocalSkinID(1);
    SetDiamonds(c.diamonds);
    Skin* page = OpenPage();
    SkinUnLock* unlock = OpenUnlock(*page);
    ASSERT_NE(unlock, nullptr);
    engine::Node* dialog = unlock->node();
    TapIn(*dialog, "panel/btn_buy");
    if (!c.bought) {
      EXPECT_EQ(GM::GetInstance().Diamond(), 99);
      EXPECT_EQ(SkinData(), "0,1");
      EXPECT_EQ(Dialogs().Top(), dialog) << "the dialog stays for another way";
      ASSERT_NE(Find("panel_toast/toasts"), nullptr);
      EXPECT_EQ(Find("panel_toast/toasts")->children().size(), 1u);
      EXPECT_TRUE(NotInSkin(1).empty());
      // A refused purchase leaves the dialog open, so it is closed here to let the next pass start
      // with an empty stack.
      Dialogs().Close(nullptr);
    } else {
      EXPECT_EQ(GM::GetInstance().Diamond(), 0);
      // The fallback of -1 tells a stored zero from a balance that was never written.
      EXPECT_EQ(Store().GetInt("LocalData_Diamond", -1), 0);
      EXPECT_EQ(SkinData(), "0,0");
      EXPECT_EQ(Chosen(), 2);
      EXPECT_FALSE(Dialogs().IsShow());
      EXPECT_EQ(Status(*page, 1), "images/skin_owned");
      EXPECT_EQ(Status(*page, 2), "images/skin_chosen");
      // The streamed part runs only when the expectation fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(NotInSkin(2).empty()) << NotInSkin(2).front();
    }
    page->node()->Destroy();
    Frame();
  }
}

TEST_F(SkinTest, AWatchedVideoUnlocksATrialFromTodayAndACancelledOneNothing) {
  Skin* page = OpenPage();
  SkinUnLock* unlock = OpenUnlock(*page);
  ASSERT_NE(unlock, nullptr);
  engine::Node* dialog = unlock->node();

  TapIn(*dialog, "panel/btn_video");
  // The video is a dialog of its own, stacked on the unlock dialog, hence two.
  ASSERT_EQ(Dialogs().Count(), 2u);
  // Half a second is well short of the video's end, so closing it now counts as cancelling.
  Wait(0.5f);
  TapCentre(*Dialogs().Top()->Find("btn_close"));
  Frame(2);
  EXPECT_EQ(SkinData(), "0,1");
  EXPECT_EQ(Chosen(), 1);
  EXPECT_EQ(Dialogs().Top(), dialog);

  TapIn(*dialog, "panel/btn_video");
  // Long enough for the simulated video to play to its end and give the reward.
  Wait(6);
  EXPECT_EQ(SkinData(), "0,2");
  // Every entry is written out as a date; skin 1's "-1" read as today.
  EXPECT_EQ(FreeTime(), engine::FormatDate(kToday) + "," + engine::FormatDate(kToday));
  EXPECT_EQ(Chosen(), 2);
  EXPECT_EQ(GM::GetInstance().Diamond(), 0) << "a skin video pays no diamonds";
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(Status(*page, 2), "images/skin_chosen");
  EXPECT_TRUE(NotInSkin(2).empty());
}

TEST_F(SkinTest, AVideoThatEndsAfterThePageAndTheDialogHaveGoneStillGivesTheTrial) {
  Skin* page = OpenPage();
  SkinUnLock* unlock = OpenUnlock(*page);
  ASSERT_NE(unlock, nullptr);
  TapIn(*unlock->node(), "panel/btn_video");
  ASSERT_EQ(Dialogs().Count(), 2u);
  // The unlock dialog lies under the video, so it is taken out by its node and not from the top.
  // With the page destroyed too, the trial has to be granted without either of them.
  Dialogs().Dismiss(unlock->node());
  page->node()->Destroy();
  Frame();
  ASSERT_EQ(Dialogs().Count(), 1u) << "the video plays on";
  Wait(6);
  EXPECT_EQ(SkinData(), "0,2");
  EXPECT_EQ(Chosen(), 2);
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(SkinTest, ChoosingTheSkinInUseAgainOnlyAppliesItAgain) {
  GM::GetInstance().SetSkinData(2, 0);
  GM::GetInstance().SetLocalSkinID(2);
  SetDiamonds(7);
  Skin* page = OpenPage();
  int changes = 0;
  // The handler holds a reference to the local counter, so it must be removed before this test
  // returns; removing it right after the tap also keeps the later taps out of the count.
  const EventToken token = GlobalEventHandle::DoTransiformSkin.Add([&changes] { ++changes; });
  TapSkin(*page, 2);
  GlobalEventHandle::DoTransiformSkin.Remove(token);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Chosen(), 2);
  EXPECT_EQ(SkinData(), "0,0");
  EXPECT_EQ(GM::GetInstance().Diamond(), 7);
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_TRUE(NotInSkin(2).empty());

  // An owned skin is put in use at once.
  TapSkin(*page, 1);
  EXPECT_EQ(Chosen(), 1);
  EXPECT_EQ(Status(*page, 1), "images/skin_chosen");
  EXPECT_EQ(Status(*page, 2), "images/skin_owned");
  EXPECT_TRUE(NotInSkin(1).empty());
  // An id beyond the skins is ignored.
  page->OnClickSkin(3);
  page->OnClickSkin(0);
  EXPECT_EQ(Chosen(), 1);
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(SkinTest, AnExpiringTrialInUseReskinsEveryWidgetToSkinOneAtOnce) {
  GM::GetInstance().SetSkinData(2, 2);
  GM::GetInstance().SetSkinFreeTime(2, kToday);
  GM::GetInstance().SetLocalSkinID(2);
  Skin* page = OpenPage();
  // A dialog made from another template is skinned too.
  std::string error;
  // Opened before the trial ends, so the walk over the scene covers widgets outside the page as
  // well.
  Dialogs().show(engine::Templates::Create("Prefabs/confirm", error), false);
  Frame();
  ASSERT_TRUE(NotInSkin(2).empty());

  struct Day {
    int after;
    bool ended;
  };
  // The trial is dated 23 December: one second into the 26th it still runs, one second into the
  // 27th it has ended. The running day must come first, because the end of the trial locks skin 2
  // again.
  for (const Day d : {Day{3, false}, Day{4, true}}) {
    SCOPED_TRACE(d.after);
    clock_->Set(engine::AddDays(engine::LocalDateTime{2026, 12, 23, 0, 0, 1}, d.after));
    GM::GetInstance().ResetSkinFreeTime();
    // No frame between: the change reaches every widget within the call.
    EXPECT_EQ(NotInSkin(d.ended ? 1 : 2), std::vector<std::string>{});
    EXPECT_EQ(SkinData(), d.ended ? "0,1" : "0,2");
    EXPECT_EQ(Chosen(), d.ended ? 1 : 2);
    EXPECT_EQ(GM::GetInstance().SkinID(), d.ended ? 1 : 2);
  }
  EXPECT_EQ(Status(*page, 1), "images/skin_chosen");
  EXPECT_EQ(Status(*page, 2), "images/skin_locked");
}

TEST_F(SkinTest, TheCountdownTheFreeVideoAndTheWayBack) {
  Skin* page = OpenPage();
  GlobalEventHandle::EmitAdsHandle("09:30", false);
  EXPECT_EQ(page->m_videoTimer->text(), "09:30");
  EXPECT_EQ(page->m_video->localScale().x, 1.0f);

  // The back key closes an open dialog first, then leaves the page.
  OpenUnlock(*page);
  ASSERT_TRUE(Dialogs().IsShow());
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_TRUE(pages.empty());
  PressBack();
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  // The header button asks for the same page as the back key, so the list gains a second equal
  // entry. The request is only recorded here, which is why the page is still there to tap.
  TapIn(*page->node(), "panel/header/btn_return");
  EXPECT_EQ(pages, (std::vector<std::string>{"main:0", "main:0"}));
}

TEST_F(SkinTest, EveryTextOfThePageAndTheDialogFitsInEveryLanguage) {
  // Real fonts are needed for real widths, so the rasterizer is put in before the page and the
  // dialog are made.
  world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources);
  // Simplified Chinese, English, Indonesian, Japanese, Portuguese, Russian.
  constexpr int kLanguages[] = {40, Language::kEnglish, 20, Language::kJapanese, 28, Language::kRussian};
  Skin* page = OpenPage();
  GlobalEventHandle::EmitAdsHandle("09:59", false);
  SkinUnLock* unlock = OpenUnlock(*page);
  ASSERT_NE(unlock, nullptr);
  // Without measured text nothing could overflow and the checks below would pass for no reason.
  ASSERT_GT(unlock->m_skinPrice->PreferredSize().x, 0) << "no text measured";
  for (int language : kLanguages) {
    SCOPED_TRACE(language);
    Language::GetInstance().Set(language);
    for (int skin : {1, 2}) {
      // Each state label in turn: in use, use, locked.
      GM::GetInstance().SetSkinData(2, skin == 2 ? 0 : 1);
      GM::GetInstance().SetLocalSkinID(skin);
      // The frame lets the new language and state reach the widgets before they are measured.
      Frame();
      EXPECT_EQ(testing::Overflows(*page->node()), std::vector<std::string>{});
      EXPECT_EQ(testing::Overflows(*unlock->node()), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace trio
