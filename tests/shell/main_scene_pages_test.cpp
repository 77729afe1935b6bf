// The main scene's page switch by name and the start of a game from the cards.
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "ui/dialog_manager.h"
#include "shell/game_list.h"
#include "shell/main_scene_world.h"
#include "shell/page_view.h"

namespace trio {
namespace {

// Drives the loaded main scene through onClickBottom, hub events, taps and card clicks, then reads
// back the current page name, which nodes are active, the child count of panel_content, the button
// sound and the bar position. SetUp has already loaded the scene when a test body runs, so values
// a test stores there act on a running scene. Pages are made on demand and looked up by name,
// while a started game runs in the scene's own container. Tests needing templates that may be
// absent skip themselves.
class MainScenePages : public testing_support::MainSceneWorld {
 protected:
  void SetUp() override { Start(); }
  // The cards come with the game list's template.
  bool HasCards() { return Scene().gameview != nullptr; }

  // Pages of the table whose templates come in later work; empty when all of them exist.
  std::string AbsentPage() const {
    // Gives the first name in this order that has no template, so one run tries at most one absent
    // page.
    for (const char* page : {"achive", "task", "skin", "setting", "G003"})
      if (!HasTemplate(std::string("Prefabs/") + page)) return page;
    return {};
  }
  engine::Node* MainPage() { return Find("panel_content/gamelist"); }
  // Counts direct children by name, including a node still waiting to be destroyed, so run a frame
  // after Destroy before relying on it.
  size_t ShopCopies() {
    size_t n = 0;
    for (const auto& child : Find("panel_content")->children()) n += child->name() == "shop";
    return n;
  }
};

TEST_F(MainScenePages, TheShopIsMadeUnderThePageLayerOnFirstUseAndOnlyShownAfterwards) {
  EXPECT_EQ(Scene().Page("shop"), nullptr);
  // The checks below follow without a frame between, so the page must be made, shown and named
  // current inside this call.
  Scene().onClickBottom("shop");
  engine::Node* shop = Scene().Page("shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->parent(), Find("panel_content"));
  EXPECT_EQ(shop->name(), "shop");
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_FALSE(MainPage()->activeSelf());
  EXPECT_EQ(Scene().CurBtnType(), "shop");
  EXPECT_EQ(Played("sounds/button"), 1u);

  Scene().onClickBottom("main");
  // The pointer from the first use is read again here, which relies on leaving the page hiding it
  // rather than destroying it.
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_TRUE(MainPage()->activeSelf());
  EXPECT_EQ(Scene().CurBtnType(), "main");

  // "shop02" is the same page: the one made before comes back.
  Scene().onClickBottom("shop02");
  Frame();
  EXPECT_EQ(Scene().Page("shop"), shop);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(ShopCopies(), 1u);
  EXPECT_EQ(Scene().CurBtnType(), "shop");
}

TEST_F(MainScenePages, APageThatTakesItselfAwayIsMadeAgainOnItsNextUse) {
  Scene().onClickBottom("shop");
  Frame();
  Scene().Page("shop")->Destroy();
  // The frame lets the destruction finish; afterwards the scene must answer null instead of
  // handing out the dead node.
  Frame();
  EXPECT_EQ(Scene().Page("shop"), nullptr);
  // Going through main makes the next shop request a real switch, since a request for the current
  // page is ignored.
  Scene().onClickBottom("main");
  Scene().onClickBottom("shop");
  Frame();
  ASSERT_NE(Scene().Page("shop"), nullptr);
  EXPECT_TRUE(Scene().Page("shop")->activeSelf());
  EXPECT_EQ(ShopCopies(), 1u);
}

TEST_F(MainScenePages, ChoosingTheCurrentPageAgainDoesNothing) {
  int homes = 0;
  const EventToken token = GlobalEventHandle::AddDoGoHome([&] { ++homes; });
  Scene().onClickBottom("shop");
  Frame();
  // Drops the sound of the first switch, so the zero expected below covers the repeated request
  // alone.
  Audio().ClearOneShots();
  const engine::Vec2 bar = Find("panel_bottom/m_img_buttons")->anchoredPosition();
  // The alias resolves to "shop" before the comparison with the current page, so it counts as the
  // same page too.
  Scene().onClickBottom("shop02");
  Frame();
  EXPECT_EQ(Scene().CurBtnType(), "shop");
  EXPECT_TRUE(Scene().Page("shop")->activeSelf());
  EXPECT_FALSE(MainPage()->activeSelf());
  EXPECT_EQ(Find("panel_bottom/m_img_buttons")->anchoredPosition(), bar);
  EXPECT_EQ(Played("sounds/button"), 0u);
  EXPECT_EQ(homes, 0);
  // The handler holds a reference to the local counter and must leave the hub before that counter
  // goes out of scope.
  GlobalEventHandle::RemoveDoGoHome(token);
}

TEST_F(MainScenePages, MainChosenWhileItShowsResetsTheGameListAndBringsTheBarsBack) {
  int homes = 0;
  const EventToken token = GlobalEventHandle::AddDoGoHome([&] { ++homes; });
  engine::Node* bar = Find("panel_bottom/m_img_buttons");
  const engine::Vec2 rest = bar->anchoredPosition();
  Scene().DoPageOutAni();
  Frame();
  // Proves the bar has really left its place; otherwise the later comparison with the rest
  // position would pass without any return.
  ASSERT_NE(bar->anchoredPosition(), rest);

  Scene().onClickBottom("main");
  EXPECT_EQ(homes, 1);
  Wait(0.6f);
  EXPECT_EQ(bar->anchoredPosition(), rest);

  // The same request while another page covers the list is a page switch, not a reset.
  Scene().onClickBottom("shop");
  Scene().onClickBottom("main");
  // The count stays at 1 because the list was hidden when main was requested.
  EXPECT_EQ(homes, 1);
  GlobalEventHandle::RemoveDoGoHome(token);
}

TEST_F(MainScenePages, APageWithoutItsTemplateOrAnUnknownNameLeavesEverythingAsItWas) {
  // A page whose template is missing, while one is, and a name no page has.
  std::vector<std::string> names{"nowhere"};
  if (const std::string absent = AbsentPage(); !absent.empty()) names.push_back(absent);
  engine::Node* bar = Find("panel_bottom/m_img_buttons");
  const engine::Vec2 rest = bar->anchoredPosition();
  const size_t pages = Find("panel_content")->ChildCount();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Log and sounds are cleared for each name, so the expected single MainScene line and zero
    // sounds belong to this request only.
    engine::DevLog::ClearRecent();
    Audio().ClearOneShots();
    Scene().onClickBottom(name);
    Frame();
    EXPECT_EQ(Scene().CurBtnType(), "main");
    EXPECT_EQ(Scene().Page(name), nullptr);
    EXPECT_TRUE(MainPage()->activeSelf());
    EXPECT_EQ(Find("panel_content")->ChildCount(), pages);
    EXPECT_EQ(bar->anchoredPosition(), rest);
    EXPECT_EQ(Played("sounds/button"), 0u);
    EXPECT_EQ(LogLinesWith("MainScene"), 1u);
  }
}

TEST_F(MainScenePages, TheHubOpensPagesAndReturnsToTheMainPage) {
  GlobalEventHandle::EmitClickPageButtonHandle("shop", 0);
  EXPECT_EQ(Scene().CurBtnType(), "shop");
  // This event carries no page name and leads to the main page, hiding the shop rather than
  // removing it.
  GlobalEventHandle::EmitDoClickBottom();
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_TRUE(MainPage()->activeSelf());
  EXPECT_FALSE(Scene().Page("shop")->activeSelf());
}

TEST_F(MainScenePages, TheTopBarPlusAndTheShopButtonOpenTheShop) {
  Tap(Find("panel_top/gem/btn_add"));
  EXPECT_EQ(Scene().CurBtnType(), "shop");
  // Without leaving the shop first, the last check would hold even if the second tap did nothing.
  Scene().onClickBottom("main");
  Wait(0.6f);
  Tap(Find("panel_bottom/m_btn_shop"));
  EXPECT_EQ(Scene().CurBtnType(), "shop");
}

TEST_F(MainScenePages, TheSignInButtonShowsTheSignInPage) {
  Tap(Find("panel_bottom/m_img_buttons/m_btn_activity"));
  ASSERT_NE(Scene().Page("activity"), nullptr);
  EXPECT_TRUE(Scene().Page("activity")->activeSelf());
  EXPECT_EQ(Scene().CurBtnType(), "activity");
}

TEST_F(MainScenePages, TheFourthCardStartsNothing) {
  if (!HasCards()) GTEST_SKIP() << "the game list is not in this build";
  // Card indices start at 0, so 3 is the fourth card.
  Scene().gameview->SetPageIdx(3);
  Audio().ClearOneShots();
  const size_t pages = Find("panel_content")->ChildCount();
  Scene().OnClickStartGame(0);
  Frame();
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_EQ(Find("panel_content")->ChildCount(), pages);
  EXPECT_EQ(Played("sounds/button"), 0u);
  // The recorded "buttons" position is the bar's rest place, so equality means no game start moved
  // it out.
  EXPECT_EQ(Find("panel_bottom/m_img_buttons")->anchoredPosition(), Scene().m_nodesPositions.at("buttons"));
}

TEST_F(MainScenePages, TheFirstGameCardOnAFreshInstallOpensTheLessonPage) {
  if (!HasTemplate("Prefabs/G00103")) GTEST_SKIP() << "the lesson page is not in this build";
  if (!HasCards()) GTEST_SKIP() << "the game list is not in this build";
  ASSERT_TRUE(Scene().gameview->OnClickHandle != nullptr);
  Scene().gameview->SetPageIdx(1);
  // Calls the handler the scene attached to the card view, with the value 0 that the view reports
  // for a tap, so no touch input is involved.
  Scene().gameview->OnClickHandle(0);
  Frame();
  EXPECT_EQ(Scene().CurBtnType(), "G00103");
  ASSERT_NE(Scene().Page("G00103"), nullptr);
  EXPECT_TRUE(Scene().Page("G00103")->activeSelf());
  // No game was started behind the lesson.
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
}

TEST_F(MainScenePages, AfterTheLessonTheFirstGameStartsInTheContainerWithTheBarsOut) {
  if (!GameList::HasGameScreen(1) || !HasCards()) GTEST_SKIP() << "game 1 has no play screen in this build";
  // With this value at 1 the first game starts directly; on a fresh store the same card opens the
  // lesson.
  Store().SetInt(StoredKeys::GuideGame01.name(), 1);
  Scene().gameview->SetPageIdx(1);
  GlobalEventHandle::EmitClickPageButtonHandle("Game01", 7);
  Frame(2);
  // A running game is not a page: the current name stays "main" while the game sits under content.
  EXPECT_EQ(Scene().CurBtnType(), "main");
  ASSERT_NE(Scene().content, nullptr);
  EXPECT_TRUE(Scene().content->activeInHierarchy());
  ASSERT_NE(Scene().gameContral, nullptr);
  EXPECT_EQ(Scene().gameContral->m_gameDict.count(1), 1u);
  engine::Node* bar = Find("panel_bottom/m_img_buttons");
  // The bar's out position is its rest position moved 500 units left, with the height unchanged.
  const engine::Vec2 out = Scene().m_nodesPositions.at("buttons") + engine::Vec2{-500, 0};
  EXPECT_EQ(bar->anchoredPosition(), out);
}

}  // namespace
}  // namespace trio
