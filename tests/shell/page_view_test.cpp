// The card scroller in a small headless world: a view 600 wide (half width 300) holding a strip
// of four cells of 300 units, so card i is centred when the strip sits at -(150 + 300 i).
#include "shell/page_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/world.h"

namespace trio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCell = 300;
constexpr engine::Vec2 kCentre{320, 568};  // the view's centre on the canvas

float P(int i) { return -(kCell * 0.5f + kCell * static_cast<float>(i)); }

class PageViewTest : public ::testing::Test {
 protected:
  PageViewTest() {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
  }

  // The scene; `withStrip` false leaves the view without its content strip.
  void Build(bool withStrip = true) {
    runtime_->RegisterScene("Cards", [withStrip](std::string&) {
      auto root = std::make_unique<engine::Node>("Cards");
      engine::Node* view = root->CreateChild("view");
      view->SetSize({600, 400});
      view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
      if (withStrip) {
        engine::Node* strip = view->CreateChild("strip");
        strip->SetPivot({0, 0.5f});
        strip->SetSize({kCell * 4, 400});
        strip->SetAnchoredPosition({P(1), 0});
        auto* grid = strip->AddComponent<engine::GridLayout>();
        grid->SetCellSize({kCell, 400});
        grid->SetConstraint(engine::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(4);
        for (int i = 0; i < 4; ++i) strip->CreateChild("card" + std::to_string(i));
      }
      view->AddComponent<PageView>("strip", 800.0f);
      return root;
    });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("Cards", error)) << error;
    Frame();
    view_ = runtime_->scene()->Find("view")->GetComponent<PageView>();
    view_->OnClickHandle = [this](int value) { taps.push_back(value); };
    view_->OnDragHandle = [this] { ++drags; };
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Touches at horizontal offsets from the view's centre, a frame apart.
  void Down(float dx) {
    world_.input->PointerDown({kCentre.x + dx, kCentre.y});
    Frame();
  }
  void Move(float dx) {
    world_.input->PointerMove({kCentre.x + dx, kCentre.y});
    Frame();
  }
  void Up(float dx) {
    world_.input->PointerUp({kCentre.x + dx, kCentre.y});
    Frame();
  }
  // A swipe by `dx` in steps of at most 25 units, released where it ends.
  void Swipe(float dx) {
    Down(0);
    const int steps = static_cast<int>(std::abs(dx) / 25) + 1;
    for (int i = 1; i <= steps; ++i) Move(dx * static_cast<float>(i) / static_cast<float>(steps));
    Up(dx);
  }

  void OnPage(int idx) {
    view_->ScrollToPage(idx, nullptr, false);
    Frame();
  }
  float StripX() const { return view_->m_content->anchoredPosition().x; }
  float CardScale(int i) const { return view_->m_content->Child(static_cast<size_t>(i))->localScale().x; }

  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  PageView* view_ = nullptr;
  std::vector<int> taps;
  int drags = 0;
};

TEST_F(PageViewTest, CardPositionsFollowTheStripLayout) {
  Build();
  EXPECT_FLOAT_EQ(view_->m_edge, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(view_->PagePosition(i), P(i)) << "card " << i;
  EXPECT_EQ(view_->PageIdx(), 1);
}

struct SwipeCase {
  int startPage;
  float dx;  // + to the right (towards earlier cards)
  int expectedPage;
};
void PrintTo(const SwipeCase& c, std::ostream* os) {
  *os << "from card " << c.startPage << " by " << c.dx << " -> card " << c.expectedPage;
}

class PageViewSwipe : public PageViewTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageViewSwipe, ReleaseSnapsToTheExpectedCard) {
  const SwipeCase c = GetParam();
  Build();
  OnPage(c.startPage);
  Swipe(c.dx);
  Wait(1.5f);
  EXPECT_EQ(view_->PageIdx(), c.expectedPage);
  EXPECT_FLOAT_EQ(StripX(), P(c.expectedPage));
  EXPECT_FALSE(view_->m_isMove);
  EXPECT_GT(drags, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageViewSwipe,
                         ::testing::Values(SwipeCase{1, -130, 2}, SwipeCase{1, 130, 0},
                                           // the swipe target is capped at card 2
                                           SwipeCase{2, -150, 2}, SwipeCase{0, 150, 0},
                                           // short swipes go back to the nearest card
                                           SwipeCase{1, -100, 1}, SwipeCase{1, 100, 1}));

TEST_F(PageViewTest, ShortSwipeGoesToTheCardNearestTheStripNotToTheIndex) {
  Build();
  view_->SetPageIdx(2);  // the index alone: the strip still centres card 1
  Swipe(-100);
  Wait(1.0f);
  EXPECT_EQ(view_->PageIdx(), 1);
  EXPECT_FLOAT_EQ(StripX(), P(1));
}

TEST_F(PageViewTest, SnapOverTwoCellsAtTheDefaultSpeedTakesThreeQuarterSeconds) {
  Build();
  OnPage(0);
  int done = 0;
  view_->ScrollToPage(2, [&] { ++done; }, true);
  EXPECT_EQ(view_->PageIdx(), 2);  // at once, before the move ends
  Frame(43);                       // 0.717 s
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(view_->m_isMove);
  EXPECT_GT(StripX(), P(2));
  Frame(4);  // 0.783 s
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(view_->m_isMove);
  EXPECT_FLOAT_EQ(StripX(), P(2));
}

TEST_F(PageViewTest, ANewDragStopsASnapWhereItIs) {
  Build();
  OnPage(0);
  int done = 0;
  view_->ScrollToPage(2, [&] { ++done; }, true);
  Frame(10);
  Down(0);
  Move(12);  // the drag begins and stops the snap
  const float held = StripX();
  Wait(1.0f);
  EXPECT_FLOAT_EQ(StripX(), held);
  EXPECT_EQ(done, 0);
  Up(12);
}

TEST_F(PageViewTest, BeyondEitherEndTheStripCreepsOutwardsByTwoPerMovement) {
  Build();
  OnPage(0);
  Down(0);
  Move(12);  // would pass the first card: creeps instead
  EXPECT_FLOAT_EQ(StripX(), P(0) + 2);
  Move(32);
  EXPECT_FLOAT_EQ(StripX(), P(0) + 4);
  Move(31);  // back by 1, still outside: creeps outwards all the same
  EXPECT_FLOAT_EQ(StripX(), P(0) + 6);
  Move(-9);  // back by 40 brings it inside: it follows the finger again
  EXPECT_FLOAT_EQ(StripX(), P(0) + 6 - 40);
  Up(-9);

  OnPage(3);
  Down(0);
  Move(-12);
  Move(-40);
  EXPECT_FLOAT_EQ(StripX(), P(3) - 4);
  Up(-40);
}

struct ScaleCase {
  float offset;  // strip position relative to card 1 centred
  float card0, card1, card2, card3;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "strip offset " << c.offset; }

class PageViewScale : public PageViewTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PageViewScale, CardsShrinkWithTheirDistanceFromTheCentre) {
  const ScaleCase c = GetParam();
  Build();
  view_->ScrollToPage(1, nullptr, false);  // keeps rescaling every frame
  view_->m_content->SetAnchoredPosition({P(1) + c.offset, 0});
  Frame();
  EXPECT_NEAR(CardScale(0), c.card0, 1e-4f);
  EXPECT_NEAR(CardScale(1), c.card1, 1e-4f);
  EXPECT_NEAR(CardScale(2), c.card2, 1e-4f);
  EXPECT_NEAR(CardScale(3), c.card3, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageViewScale,
                         ::testing::Values(ScaleCase{0, 0.8f, 1.0f, 0.8f, 0.8f},     // centre; h; beyond h
                                           ScaleCase{75, 0.85f, 0.95f, 0.8f, 0.8f},  // a quarter of h off
                                           ScaleCase{150, 0.9f, 0.9f, 0.8f, 0.8f},   // half way between
                                           ScaleCase{-450, 0.8f, 0.8f, 0.9f, 0.9f}));

TEST_F(PageViewTest, CardsKeepTheirScaleWhileNothingMoves) {
  Build();
  view_->m_content->SetAnchoredPosition({P(1) + 150, 0});  // not a move of the view's own
  Frame();
  EXPECT_NEAR(CardScale(1), 1.0f, 1e-4f);
}

struct TapCase {
  const char* name;
  std::vector<float> moves;
  bool reported;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class PageViewTap : public PageViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PageViewTap, OnlyATouchThatStayedWithin30UnitsIsATap) {
  const TapCase& c = GetParam();
  Build();
  Down(0);
  for (float dx : c.moves) Move(dx);
  Up(c.moves.empty() ? 0 : c.moves.back());
  EXPECT_EQ(taps, c.reported ? std::vector<int>{0} : std::vector<int>{}) << c.name;
  Wait(1.0f);
  EXPECT_EQ(view_->PageIdx(), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageViewTap,
    ::testing::Values(TapCase{"still", {}, true}, TapCase{"below the router's threshold", {6}, true},
                      // the input router already calls these drags; the view still sees a tap
                      TapCase{"moved 20", {20}, true}, TapCase{"moved 29 then back", {15, 29, 3}, true},
                      TapCase{"strayed 35 and came back", {20, 35, 0}, false},
                      TapCase{"swiped", {-20, -40, -60}, false}));

TEST_F(PageViewTest, WithoutAStripTheViewIgnoresEveryTouch) {
  Build(false);
  EXPECT_EQ(view_->m_content, nullptr);
  Down(0);
  Up(0);
  Swipe(-200);
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(view_->PageIdx(), 1);
}

}  // namespace
}  // namespace trio
