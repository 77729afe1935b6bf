/*
 * Sends pointer presses through the input router to a Toggle and also sets it from code, then
 * compares its state, the checkmark node's visibility and the values its handlers heard. The
 * fixture's handler records each notification in a list that the tests compare with the changes
 * that should have been announced.
 */
#include "platform/widgets/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_router.h"
#include "platform/render/fake_graphics.h"
#include "platform/widgets/image.h"

namespace engine {
namespace {

using testing::CanvasRoot;

class ToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* n = root->CreateChild("toggle");
    n->AddComponent<Image>();
    mark = n->CreateChild("bg")->CreateChild("mark");
    toggle = n->AddComponent<Toggle>();
    // The path is walked by child names from the toggle's own node.
    toggle->SetCheckmarkPath("bg/mark");
    toggle->AddValueChangedHandler([this](bool on) { heard.push_back(on); });
    world.input->SetRoot(root.get());
  }
  void Tap() {
    // The middle of the 640 x 1136 canvas, where the toggle sits; press and release on one point
    // make a tap.
    world.input->PointerDown({320, 568});
    world.input->PointerUp({320, 568});
  }
  World world;
  std::unique_ptr<Node> root = CanvasRoot();
  Node* mark = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, TapsFlipItAndShowTheCheckmark) {
  EXPECT_FALSE(mark->activeSelf());
  Tap();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->activeSelf());
  Tap();
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingNotifiesOnlyRealChangesAndOnlyWhenAsked) {
  // The false turns notification off: the checkmark follows, but nothing is added to heard.
  toggle->SetIsOn(true, false);
  EXPECT_TRUE(mark->activeSelf());
  toggle->SetIsOn(true);  // unchanged
  toggle->SetIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  toggle->SetInteractable(false);
  Tap();
  // It was already off, so a tap that got through would have turned it on.
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(ToggleTest, AHandlerRemovedDuringAChangeStillHearsThatOne) {
  int id = 0;
  int calls = 0;
  // The id is captured by reference because it is assigned only after this call returns; the
  // handler reads it later, during the change.
  id = toggle->AddValueChangedHandler([&](bool) {
    ++calls;
    toggle->RemoveValueChangedHandler(id);
  });
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(calls, 1);
  // The fixture's handler hears both changes, undisturbed by the other one leaving in the middle
  // of the first.
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace engine
