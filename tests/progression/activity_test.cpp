// The daily sign-in screen in a headless main scene: the day views showing the stored cycle, a
// claim paying and storing, the doubled claim through the simulated video, and the two ways the
// screen is shown (the "activity" page and the new-day dialog).
#include "progression/activity.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ad_simulator.h"
#include "services/ads_manager.h"
#include "services/java_invoke_cshape.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/language_component.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/scene/draw_order.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/calendar.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/achive_data.h"
#include "services/login_data.h"
#include "services/task_data.h"
#include "ui/android_back.h"
#include "ui/dialog_manager.h"
#include "ui/fit_text.h"
#include "ui/skin_component.h"
#include "shell/dot_manager.h"
#include "ui/utils.h"

namespace trio {
namespace {

// Time moves in steps of this size only, so Frames(60) is one second whatever the machine's speed.
constexpr float kFrame = 1.0f / 60.0f;
// A fixed day, so that no test depends on the real date or crosses midnight by accident.
constexpr engine::LocalDateTime kToday{2026, 5, 14, 10, 0, 0};

// Awards are read from the same table the game uses, so the tests hold when its numbers change.
int Item(int day) { return Configs::TActivitys.At(std::to_string(day)).Item; }

// Runs the sign-in screen on a real Runtime with a store in memory, a clock set by hand and silent
// audio. A test stores a cycle with SetSigns, calls LoadScene, and opens the screen with OpenPage
// or OpenDialog; taps then go through the input router, and the results are read from the nodes,
// the store and the two event lists.
class ActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(kToday);
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    // The audio refers to the resources, so those must be in place first, and the runtime is made
    // once all four services are.
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    // The tables are static and could still hold an earlier test's data. The services are reset as
    // well, after the tables have loaded.
    Configs::Clear();
    ASSERT_TRUE(Configs::LoadConfig(*world_.resources).ok);
    ResetGameServices();
    engine::ComponentRegistry::RegisterEngineComponents();
    RegisterLanguageComponent();
    RegisterLocalisedTemplateTexts();  // as the game registers its texts
    RegisterFitTextComponent();
    RegisterActivityComponent();
    RegisterSkinComponent();
    RegisterDotManagerComponent();
    RegisterADSimulatorComponent();
    // Installed yesterday, so today's sign-in dialog may open.
    world_.store->SetString("LocalData_InitTime", engine::FormatDate(engine::AddDays(kToday, -1)));
    GM::GetInstance().Init();
    // Records the amount and the animation flag of each payment event, which tells two single
    // payments from one doubled payment.
    diamondEvents_ = GlobalEventHandle::AddGetDiamondHandle([this](int n, bool ani) {
      paid_.push_back({n, ani});
    });
    pageEvents_ = GlobalEventHandle::AddOnClickPageButtonHandle([this](const std::string& name, int value) {
      pages_.push_back({name, value});
    });

    // The builder runs when LoadScene asks for the scene. If the dots' template fails, it returns
    // null and leaves the reason in error, which LoadScene then prints.
    runtime_->RegisterScene("MainScene", [](std::string& error) -> std::unique_ptr<engine::Node> {
      // The layers of the main scene this screen meets: pages, dots, dialogs, the video answers.
      auto root = std::make_unique<engine::Node>("MainScene");
      root->CreateChild("panel_content")->StretchToParent();
      engine::Node* dots = engine::Templates::Instantiate("Prefabs/main_dots", root.get(), error);
      if (!dots) return nullptr;
      engine::Node* dialogs = root->CreateChild("panel_dialog");
      dialogs->StretchToParent();
      dialogs->AddComponent<DialogManager>("Prefabs/cover", "");
      root->CreateChild("back")->AddComponent<AndroidBack>();
      root->CreateChild("services")->AddComponent<JavaInvokeCShape>();
      return root;
    });
  }
  void TearDown() override {
    // Both handlers capture this fixture, so they must be gone before it is; otherwise an event in
    // a later test would call into a destroyed object.
    GlobalEventHandle::RemoveGetDiamondHandle(diamondEvents_);
    GlobalEventHandle::RemoveOnClickPageButtonHandle(pageEvents_);
    // The runtime goes first, so that the scene's components are gone before the services and
    // tables they use are cleared.
    runtime_.reset();
    engine::Templates::ClearCache();
    ResetGameServices();
    Configs::Clear();
  }

  // The cycle as the day step left it today: `signs` with the current day at its last reached day.
  void SetSigns(const std::string& signs) {
    world_.store->SetString("LocalData_SignData", signs);
    // Today counts as already stepped, so loading the scene leaves the list as given here.
    world_.store->SetString("LocalData_LastLogin", engine::FormatDate(kToday));
    int current = 0;
    // Digits sit at even positions, so position / 2 + 1 is the day. In "2,2,1,0,0,0,0" the last
    // digit other than 0 is at position 4, which gives day 3; a list of zeros gives 0.
    for (size_t i = 0; i < signs.size(); i += 2)
      if (signs[i] != '0') current = static_cast<int>(i / 2) + 1;
    world_.store->SetInt("LocalData_SerialLogin", current);
  }
  // A failed assertion here leaves only this helper and not the test that called it.
  void LoadScene() {
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
  }
  // The main scene's way: made from its template into the page container.
  Activity* OpenPage() {
    std::string error;
    engine::Node* page =
        engine::Templates::Instantiate("Prefabs/activity", runtime_->scene()->Find("panel_content"), error);
    EXPECT_NE(page, nullptr) << error;
    if (!page) return nullptr;
    page->SetName("activity");
    Frames(1);
    return page->GetComponent<Activity>();
  }
  // The new day's way.
  Activity* OpenDialog() {
    Utils::ShowLoginRewards();
    Frames(30);  // popped in
    engine::Node* top = Dialogs()->Top();
    return top ? top->GetComponent<Activity>() : nullptr;
  }
  DialogManager* Dialogs() { return DialogManager::GetInstance(); }

  // A touch pressed and released on the centre of `node`, as a player's tap.
  void Tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->activeInHierarchy()) << node->Path();
    const engine::Vec2 at = node->LocalToWorldPoint(node->LocalRect().Center());
    world_.input->PointerDown(at);
    world_.input->PointerUp(at);
    Frames(1);
  }
  void Back() {
    world_.input->BackKey();
    Frames(2);
  }

  // Days count from 1 and the list from 0; at() throws for a day outside the list instead of
  // reading past its end.
  static engine::Node* Day(Activity& a, int day) { return a.m_items.at(day - 1); }
  // The path starts at the day's own card, while Button below starts at the root of the screen.
  static engine::Node* Part(Activity& a, int day, const char* path) { return Day(a, day)->Find(path); }
  static engine::Node* Button(Activity& a, const char* path) { return a.node()->Find(path); }
  static std::string TextOf(engine::Node* n) { return n->GetComponent<engine::Text>()->text(); }
  static std::string TextIdOf(engine::Node* n) { return n->GetComponent<engine::Text>()->textId(); }
  static engine::Color ColorOf(engine::Node* n) { return n->GetComponent<engine::Image>()->color(); }
  int Diamonds() { return world_.store->GetInt("LocalData_Diamond", 0); }
  // The default differs from any real list, so a comparison can tell a missing entry from a list
  // of zeros.
  std::string Signs() { return world_.store->GetString("LocalData_SignData", "<missing>"); }

  // Declared before runtime_, which is built on it, so that it is also destroyed after it.
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::pair<int, bool>> paid_;
  std::vector<std::pair<std::string, int>> pages_;
  EventToken diamondEvents_{};
  EventToken pageEvents_{};
};

// Compares the three colour channels and leaves alpha out.
void ExpectColor(engine::Color got, engine::Color want) {
  EXPECT_FLOAT_EQ(got.r, want.r);
  EXPECT_FLOAT_EQ(got.g, want.g);
  EXPECT_FLOAT_EQ(got.b, want.b);
}

TEST_F(ActivityTest, TheDayViewsShowTheStoredCycle) {
  const struct {
    const char* name;
    std::optional<std::string> signs;  // nullopt: nothing stored
    int skin;
    // The state expected for days 1 to 7, in the same digits as the stored list; a list that
    // cannot be read whole counts as seven zeros.
    std::vector<int> want;
  } cases[] = {
      {"nothing stored", std::nullopt, 1, {0, 0, 0, 0, 0, 0, 0}},
      {"the first day waiting", "1,0,0,0,0,0,0", 1, {1, 0, 0, 0, 0, 0, 0}},
      {"three claimed, the fourth waiting", "2,2,2,1,0,0,0", 1, {2, 2, 2, 1, 0, 0, 0}},
      {"the whole week claimed", "2,2,2,2,2,2,2", 1, {2, 2, 2, 2, 2, 2, 2}},
      {"the second skin", "2,1,0,0,0,0,0", 2, {2, 1, 0, 0, 0, 0, 0}},
      {"a damaged list reads as a fresh cycle", "2,x,1", 1, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one fixture, so what the previous case stored must go before the next list
    // is written.
    world_.store->DeleteAll();
    if (c.signs) SetSigns(*c.signs);
    GM::GetInstance().SetLocalSkinID(c.skin);
    LoadScene();
    Activity* a = OpenPage();
    ASSERT_NE(a, nullptr);
    const std::vector<engine::Color>& colors = c.skin == 2 ? a->m_colors2 : a->m_colors;
    ASSERT_EQ(a->m_items.size(), 7u);
    bool anyWaiting = false;
    for (int d = 1; d <= 7; ++d) {
      SCOPED_TRACE("day " + std::to_string(d));
      const int s = c.want[d - 1];
      const TActivity& entry = Configs::TActivitys.At(std::to_string(d));
      EXPECT_EQ(TextOf(Part(*a, d, "img_icon/img_bg/txt_value")), std::to_string(entry.Item));
      EXPECT_EQ(TextIdOf(Part(*a, d, "txt_desc01")), entry.Desc);
      EXPECT_EQ(TextOf(Part(*a, d, "txt_desc01")), Language::GetText(entry.Desc));
      EXPECT_EQ(Part(*a, d, "img_finish")->activeSelf(), s == 2);
      // Waiting and unreached days share background 1 and claimed days take 2; what sets the
      // waiting day apart is its light.
      ExpectColor(ColorOf(Part(*a, d, "img_item_bg")), colors[s == 2 ? 2 : 1]);
      const std::string buttonText = s == 2 ? "TXT_NO_50006" : "TXT_NO_20001";
      EXPECT_EQ(TextIdOf(Part(*a, d, "button/txt")), buttonText);
      EXPECT_EQ(TextOf(Part(*a, d, "button/txt")), Language::GetText(buttonText));
      // Only the waiting day is highlighted and can be pressed.
      EXPECT_EQ(Part(*a, d, "img_light")->activeSelf(), s == 1);
      EXPECT_EQ(Day(*a, d)->GetComponent<engine::Button>()->interactable(), s == 1);
      anyWaiting = anyWaiting || s == 1;
    }
    // Both claim buttons are switched through their canvas groups and need a waiting day: a fresh
    // cycle and a fully claimed week turn them off alike.
    for (const char* path : {"panel/btn_no", "panel/btn_vedio"})
      EXPECT_EQ(Button(*a, path)->GetComponent<engine::CanvasGroup>()->interactable, anyWaiting) << path;
    // The services are made anew for the next case, so that nothing they remember from this list
    // shows up in it.
    ResetGameServices();
    GM::GetInstance().Init();
  }
}

TEST_F(ActivityTest, ClaimingTheWaitingDayPaysItsDiamondsAndStoresTheList) {
  SetSigns("2,2,1,0,0,0,0");
  LoadScene();
  Activity* a = OpenPage();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(DotManager::GetInstance()->m_loginDot->activeSelf());

  Tap(Part(*a, 3, "button"));
  EXPECT_EQ(Diamonds(), Item(3));
  // One event for the full amount, with the coin animation asked for.
  EXPECT_EQ(paid_, (std::vector<std::pair<int, bool>>{{Item(3), true}}));
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");
  EXPECT_TRUE(Part(*a, 3, "img_finish")->activeSelf());
  EXPECT_EQ(TextIdOf(Part(*a, 3, "button/txt")), "TXT_NO_50006");
  EXPECT_FALSE(DotManager::GetInstance()->m_loginDot->activeSelf());

  // Nothing else pays: the same day again, a day not reached, a claimed day, no such day.
  for (int id : {3, 4, 1, 0, 8}) a->OnClickButton(id);
  // The button for a plain claim finds no waiting day any more and must pay nothing as well.
  a->OnClickNo();
  EXPECT_EQ(Diamonds(), Item(3));
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");
  EXPECT_EQ(paid_.size(), 1u);
}

// A day is claimed by a tap anywhere on its card, not only on its small pill; every tappable
// part of the dialog is a comfortable target and lies inside the panel, not over the dimmed bars.
TEST_F(ActivityTest, TheWholeDayCardTakesTheTapAndEveryButtonLiesInsideThePanel) {
  SetSigns("2,1,0,0,0,0,0");
  LoadScene();
  Activity* a = OpenDialog();
  ASSERT_NE(a, nullptr);
  Frames(60);  // the dialog has grown in
  // The icon is a picture on the card and lies away from the pill, so a claim through it shows
  // that the card itself takes the touch.
  engine::Node* icon = Part(*a, 2, "img_icon");
  ASSERT_NE(icon, nullptr);
  Tap(icon);
  EXPECT_EQ(Signs(), "2,2,0,0,0,0,0");
  EXPECT_EQ(Diamonds(), Item(2));

  engine::Node* panel = a->node()->Find("panel");
  ASSERT_NE(panel, nullptr);
  // Maps two opposite corners into world space, which gives the right rectangle as long as the
  // node is neither rotated nor mirrored.
  auto worldRect = [](const engine::Node* n) {
    const engine::Rect local = n->LocalRect();
    const engine::Vec2 lo = n->LocalToWorldPoint({local.x, local.y});
    const engine::Vec2 hi = n->LocalToWorldPoint({local.x + local.w, local.y + local.h});
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  };
  const engine::Rect inside = worldRect(panel);
  std::vector<const engine::Node*> targets{a->node()->Find("panel/btn_no"), a->node()->Find("panel/btn_vedio"),
                                           a->node()->Find("panel/btn_ads")};
  for (int d = 1; d <= 7; ++d) targets.push_back(Day(*a, d));
  for (const engine::Node* t : targets) {
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->GetComponent<engine::Button>(), nullptr) << t->Path();
    const engine::Rect r = worldRect(t);
    // The shorter side decides: a button 300 wide but 60 high would fail.
    EXPECT_GE(std::min(r.w, r.h), 88.0f) << t->Path();
    // All four edges are compared, and a target that just touches the panel's border still counts
    // as inside.
    EXPECT_TRUE(r.x >= inside.x && r.y >= inside.y && r.x + r.w <= inside.x + inside.w &&
                r.y + r.h <= inside.y + inside.h)
        << t->Path() << " lies outside the panel";
  }
}

TEST_F(ActivityTest, TheNewDayDialogClaimsAndClosesButIgnoresTheBackKey) {
  SetSigns("2,1,0,0,0,0,0");
  LoadScene();
  Activity* a = OpenDialog();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsDialog());
  EXPECT_TRUE(Dialogs()->isIgnoreBack());

  Back();
  ASSERT_EQ(Dialogs()->Count(), 1u) << "the back key leaves the sign-in open";

  // The plain claim button pays once, stores the day and closes the dialog with one tap.
  Tap(Button(*a, "panel/btn_no"));
  EXPECT_EQ(Diamonds(), Item(2));
  EXPECT_EQ(Signs(), "2,2,0,0,0,0,0");
  EXPECT_FALSE(Dialogs()->IsShow());
  // Claiming in the dialog must not ask the scene for another page.
  EXPECT_TRUE(pages_.empty());
}

TEST_F(ActivityTest, TheDoubleRewardPaysTwiceOnceTheVideoIsWatched) {
  SetSigns("2,2,1,0,0,0,0");  // day 3: 20 diamonds, 40 doubled
  LoadScene();
  Activity* a = OpenDialog();
  ASSERT_NE(a, nullptr);

  Tap(Button(*a, "panel/btn_vedio"));
  // The video opens over the sign-in, which stays beneath it until the reward has been given.
  ASSERT_EQ(Dialogs()->Count(), 2u);
  EXPECT_NE(Dialogs()->Top()->GetComponent<ADSimulator>(), nullptr);
  EXPECT_EQ(Diamonds(), 0) << "nothing before the video has been watched";

  // Six seconds of frames, enough for the simulated video to run out and both dialogs to close.
  Frames(6 * 60);
  EXPECT_EQ(Diamonds(), 2 * Item(3));
  // The double reward arrives as two events of 20 and not as one of 40, and the list below still
  // marks the day just once.
  EXPECT_EQ(paid_, (std::vector<std::pair<int, bool>>{{Item(3), true}, {Item(3), true}}));
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");
  EXPECT_FALSE(Dialogs()->IsShow()) << "the video and the sign-in both closed";
}

TEST_F(ActivityTest, ACancelledVideoLeavesTheDayWaitingAndTheDialogOpen) {
  SetSigns("1,0,0,0,0,0,0");
  LoadScene();
  Activity* a = OpenDialog();
  ASSERT_NE(a, nullptr);

  Tap(Button(*a, "panel/btn_vedio"));
  ASSERT_EQ(Dialogs()->Count(), 2u);
  Frames(30);
  // Half a second in, the video is left by its own close button, long before it would have paid.
  Tap(Dialogs()->Top()->Find("btn_close"));
  Frames(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Signs(), "1,0,0,0,0,0,0");
  ASSERT_EQ(Dialogs()->Count(), 1u);
  // The very same sign-in is on top again, not a new one opened in its place.
  EXPECT_EQ(Dialogs()->Top(), a->node());

  // The doubled claim on the page, with no dialog to close.
  Tap(Button(*a, "panel/header/btn_return"));
  // Returning leaves day 1 unclaimed, which is what lets the page opened next claim it.
  EXPECT_FALSE(Dialogs()->IsShow());
  Activity* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->IsDialog());
  Tap(Button(*page, "panel/btn_vedio"));
  Frames(6 * 60);
  EXPECT_EQ(Diamonds(), 2 * Item(1));
  EXPECT_EQ(Signs(), "2,0,0,0,0,0,0");
  EXPECT_TRUE(page->node()->activeInHierarchy()) << "the page stays";
  EXPECT_TRUE(Part(*page, 1, "img_finish")->activeSelf());
}

TEST_F(ActivityTest, ReturnLeavesThePageForTheMainPageButOnlyClosesTheDialog) {
  SetSigns("2,2,2,1,0,0,0");
  LoadScene();
  Activity* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Tap(Button(*dialog, "panel/header/btn_return"));
  EXPECT_FALSE(Dialogs()->IsShow());
  EXPECT_TRUE(pages_.empty()) << "a dialog over a game or a page must not switch pages";
  // Leaving is not claiming: day 4 still waits.
  EXPECT_EQ(Signs(), "2,2,2,1,0,0,0");

  Activity* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(Button(*page, "panel/header/btn_return"));
  EXPECT_EQ(pages_, (std::vector<std::pair<std::string, int>>{{"main", 0}}));
  // So does the back key on the page.
  Back();
  // The back key adds a second request to the one from the button; the page only asks, and this
  // small scene has nothing that would switch pages.
  EXPECT_EQ(pages_.size(), 2u);
}

TEST_F(ActivityTest, AKeptPageShowsWhatChangedWhileItWasAwayOrBehindADialog) {
  SetSigns("2,1,0,0,0,0,0");
  LoadScene();
  Activity* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Part(*page, 2, "img_light")->activeSelf());

  // The new-day dialog over the page claims day 2.
  Activity* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // The dialog stores the claim while the page lies open beneath it; the page must pick up the
  // change without being shown again.
  Tap(Button(*dialog, "panel/btn_no"));
  Frames(1);
  EXPECT_TRUE(Part(*page, 2, "img_finish")->activeSelf());
  EXPECT_FALSE(Part(*page, 2, "img_light")->activeSelf());

  // Hidden, then the next day comes; shown again it has the new waiting day.
  page->node()->SetActive(false);
  // The cast holds because SetUp installed a SetClock. The clock now stands one day after the
  // stored last login.
  static_cast<engine::SetClock&>(*world_.clock).Set(engine::AddDays(kToday, 1));
  // The day step is run by hand, while the page is hidden: day 2 is claimed, so day 3 becomes the
  // waiting one.
  LoginData::GetInstance().RunSerialDay();
  ASSERT_EQ(Signs(), "2,2,1,0,0,0,0");
  // Being activated is what makes the page read the list again, as no frame runs before the
  // checks.
  page->node()->SetActive(true);
  EXPECT_TRUE(Part(*page, 3, "img_light")->activeSelf());
  EXPECT_TRUE(Button(*page, "panel/btn_no")->GetComponent<engine::CanvasGroup>()->interactable);
}

TEST_F(ActivityTest, TheFreeVideoPaysFiveDiamondsOnceTheCoolDownIsOver) {
  // No cycle is stored here: the free video does not depend on a waiting day.
  LoadScene();
  Activity* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The manager works out in Update whether a video may be watched, so it is run before being
  // asked.
  AdsManager::GetInstance().Update();  // a fresh install may watch at once
  ASSERT_TRUE(AdsManager::GetInstance().IsWatch());
  Tap(Button(*page, "panel/btn_ads"));
  // A page is not counted as a dialog, so the one on show is the video.
  ASSERT_EQ(Dialogs()->Count(), 1u);
  Frames(6 * 60);
  EXPECT_EQ(Diamonds(), Activity::kFreeVideoAward);
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());

  // During the cool-down nothing is shown and nothing paid.
  Tap(Button(*page, "panel/btn_ads"));
  EXPECT_FALSE(Dialogs()->IsShow());
  EXPECT_EQ(Diamonds(), Activity::kFreeVideoAward);
}

}  // namespace
}  // namespace trio
