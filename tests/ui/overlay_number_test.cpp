/*
 * Drives a counter that rolls its displayed number towards a target, one step per frame, and
 * checks the step, the number of frames and the text along the way. SetStartNumber places the
 * counter and redraws it, setNum picks the target and the step, and each runtime frame then moves
 * the number until it lands. The fixture supplies a running runtime with one text and one counter
 * on the same node. A separate test covers building the component from JSON parameters.
 */
#include "ui/overlay_number.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/configs.h"
#include "core/language.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"

namespace trio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A counter with a grouping format on a text of a running world, in English.
class OverlayNumberTest : public ::testing::Test {
 protected:
  // The text is added before the counter and both sit on one node, because the counter draws into
  // its node's text widget. The frame at the end lets the counter start before a test uses it.
  OverlayNumberTest() {
    world_.store = std::make_unique<engine::MemoryStore>();
    runtime_ = std::make_unique<engine::Runtime>(world_);
    Language::ResetInstance();
    Language::GetInstance().Set(Language::kEnglish);
    engine::Node* node = runtime_->persistentRoot().CreateChild("diamond");
    text_ = node->AddComponent<engine::Text>();
    counter_ = node->AddComponent<OverlayNumber>("{0:0,00}");
    runtime_->Frame(kFrame);  // started
  }
  // The runtime goes first, so the counter and text are destroyed while the language instance is
  // still the one they ran with.
  ~OverlayNumberTest() override {
    runtime_.reset();
    Language::ResetInstance();
  }

  // Frames until the counter shows its target (at most `limit`); checks every frame's text.
  int FramesToTarget(int limit = 100) {
    // Stays 0 when the counter already stands on its target. If the roll never lands, the limit is
    // returned and the caller's comparison fails instead of hanging.
    int frames = 0;
    int previous = counter_->StartNumber();
    // The direction is fixed before the first frame, so a roll that overshoots and turns back is
    // caught by the checks below.
    const bool rising = counter_->EndNumber() > previous;
    while (counter_->StartNumber() != counter_->EndNumber() && frames < limit) {
      runtime_->Frame(kFrame);
      ++frames;
      const int now = counter_->StartNumber();
      EXPECT_EQ(text_->text(), FormatScore(now)) << "frame " << frames;
      // Never past the target, never back.
      if (rising) {
        EXPECT_GE(now, previous);
        EXPECT_LE(now, counter_->EndNumber());
      } else {
        EXPECT_LE(now, previous);
        EXPECT_GE(now, counter_->EndNumber());
      }
      previous = now;
    }
    return frames;
  }

  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Text* text_ = nullptr;
  OverlayNumber* counter_ = nullptr;
};

// The step is the distance divided by 30 and rounded up, which for falls means towards zero. From
// 0 to 31 gives 2: fifteen frames reach 30 and the sixteenth is cut to 31. From 159 to 100, -59 /
// 30 becomes -1, hence 59 frames. From 120 to 100, -20 / 30 becomes 0, which lands in one frame.
// In the last row a thirtieth full step of 22 would pass the largest int, so the landing must not
// overflow.
TEST_F(OverlayNumberTest, RollsInStepsRoundedUpAndLandsExactly) {
  const struct {
    int from, to;
    int step;
    int frames;
  } cases[] = {
      {0, 100, 4, 25},     // ceil(100 / 4)
      {120, 100, 0, 1},    // a small fall lands at once
      {159, 100, -1, 59},  // a larger fall moves by the whole part
      {0, 10, 1, 10},          {0, 30, 1, 30},       {0, 31, 2, 16},     {0, 59, 2, 30},
      {0, 1000000, 33334, 30}, {500, -100, -20, 30}, {-100, -129, 0, 1}, {2147483000, 2147483647, 22, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Restarts the same counter for each row and redraws at once, without a frame.
    counter_->SetStartNumber(c.from);
    EXPECT_EQ(text_->text(), FormatScore(c.from));
    counter_->setNum(c.to);
    EXPECT_EQ(counter_->Step(), c.step);
    EXPECT_EQ(FramesToTarget(), c.frames);
    EXPECT_EQ(counter_->StartNumber(), c.to);
    EXPECT_EQ(text_->text(), FormatScore(c.to));
  }
}

// The distance of 6 gives a step of 1, so the first frame shows 1000, where grouping begins, and
// five more reach 1005.
TEST_F(OverlayNumberTest, TheScenesFormatTakesOverFromAThousand) {
  counter_->SetStartNumber(999);
  EXPECT_EQ(text_->text(), "999");
  counter_->setNum(1005);
  runtime_->Frame(kFrame);
  EXPECT_EQ(text_->text(), "1,000");
  EXPECT_EQ(FramesToTarget(), 5);
  EXPECT_EQ(text_->text(), "1,005");
}

TEST_F(OverlayNumberTest, ANewTargetMidRollTakesANewStep) {
  counter_->SetStartNumber(0);
  counter_->setNum(300);  // step 10
  for (int i = 0; i < 5; ++i) runtime_->Frame(kFrame);
  EXPECT_EQ(counter_->StartNumber(), 50);
  // The new step is measured from the number currently shown, 50, not from where the first roll
  // began.
  counter_->setNum(20);  // a fall of 30: step -1
  EXPECT_EQ(counter_->Step(), -1);
  EXPECT_EQ(FramesToTarget(), 30);
}

TEST_F(OverlayNumberTest, ResetSetterAndStillTarget) {
  counter_->SetStartNumber(1234);
  EXPECT_EQ(text_->text(), "1,234");
  counter_->Reset();
  EXPECT_EQ(text_->text(), "0");
  EXPECT_EQ(counter_->EndNumber(), 0);

  // This overload only stores the number, unlike SetStartNumber.
  counter_->StartNumber(70);  // does not redraw, and rolls nowhere by itself
  EXPECT_EQ(text_->text(), "0");
  // Start and target are now both 70, so the frame has nothing to roll and the old text stays.
  counter_->setNum(70);
  runtime_->Frame(kFrame);
  EXPECT_EQ(text_->text(), "0");
}

TEST_F(OverlayNumberTest, WithoutATextWidgetSetNumDoesNothing) {
  engine::Node* bare = runtime_->persistentRoot().CreateChild("bare");
  auto* counter = bare->AddComponent<OverlayNumber>();
  runtime_->Frame(kFrame);
  counter->SetStartNumber(5);
  counter->setNum(100);
  // SetStartNumber moved the target to 5 as well; a target still at 5 shows that setNum returned
  // without storing 100.
  EXPECT_EQ(counter->EndNumber(), 5);
  runtime_->Frame(kFrame);
  EXPECT_EQ(counter->StartNumber(), 5);
}

// The frame run while the node is inactive does not count towards the roll: all 25 steps of 4 are
// still to come once it is shown.
TEST_F(OverlayNumberTest, AnInactiveCounterHoldsItsRollUntilShownAgain) {
  counter_->SetStartNumber(0);
  counter_->setNum(100);
  text_->node()->SetActive(false);
  runtime_->Frame(kFrame);
  EXPECT_EQ(counter_->StartNumber(), 0);
  text_->node()->SetActive(true);
  EXPECT_EQ(FramesToTarget(), 25);
}

TEST(OverlayNumberFactoryTest, TakesAnOptionalFormatAndRefusesBadOnes) {
  RegisterOverlayNumberComponent();
  const engine::ComponentFactory* factory = engine::ComponentRegistry::Find("OverlayNumber");
  ASSERT_NE(factory, nullptr);
  // Declared outside the loop so that it outlives each component made for it.
  engine::Node node("n");
  const struct {
    const char* params;
    const char* format;  // null: refused
  } cases[] = {
      {R"({"type": "OverlayNumber"})", "{0}"},
      {R"({"format": "{0:0,00}"})", "{0:0,00}"},
      {R"({"format": "{0:#,##0} pts"})", "{0:#,##0} pts"},
      {R"({"format": "{1}"})", nullptr},
      {R"({"format": "{0:X}"})", nullptr},
      {R"({"format": 3})", nullptr},
      {R"({"fromat": "{0}"})", nullptr},
  };
  // "{1}" is refused because a counter has a single number to write, and the misspelt key because
  // unknown parameters are errors. Without a format the counter falls back to "{0}".
  for (const auto& c : cases) {
    std::string error;
    std::unique_ptr<engine::Component> made = (*factory)(node, nlohmann::json::parse(c.params), error);
    if (!c.format) {
      EXPECT_EQ(made, nullptr) << c.params;
      EXPECT_FALSE(error.empty()) << c.params;
      continue;
    }
    auto* counter = dynamic_cast<OverlayNumber*>(made.get());
    ASSERT_NE(counter, nullptr) << c.params << ": " << error;
    EXPECT_EQ(counter->formatString(), c.format);
  }
}

}  // namespace
}  // namespace trio
