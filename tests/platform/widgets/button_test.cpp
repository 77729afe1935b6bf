/*
 * Drives a button through the input router with simulated touches and checks its click handlers
 * and its pressed look. The fixture puts one button on a canvas and makes that canvas the router's
 * root, so a touch has to be resolved to the button before it can click. Handlers write to a
 * shared log, and the tests compare its order and contents.
 */
#include "platform/widgets/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_router.h"
#include "platform/render/fake_graphics.h"
#include "platform/scene/draw_order.h"
#include "platform/widgets/image.h"

namespace engine {
namespace {

using testing::CanvasRoot;

// A button of 100 x 100 units at the canvas centre, taking touches through its image.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* n = root->CreateChild("btn");
    n->AddComponent<Image>();
    button = n->AddComponent<Button>();
    world.input->SetRoot(root.get());
  }
  // Press and release at one point, so no drag can start. The button covers 270..370 by 518..618,
  // so the default point hits it and (10, 10) misses.
  void Tap(Vec2 at = {320, 568}) {
    world.input->PointerDown(at);
    world.input->PointerUp(at);
  }
  World world;
  std::unique_ptr<Node> root = CanvasRoot();
  Button* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(ButtonTest, ATapClicksADragOrATouchElsewhereDoesNot) {
  button->AddClickHandler([&] { log.push_back("click"); });
  Tap();
  Tap({10, 10});
  world.input->PointerDown({320, 568});
  world.input->PointerMove({320, 620});  // past the drag threshold
  world.input->PointerUp({320, 568});    // back on the button, but it was a drag
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(ButtonTest, HandlersChangedDuringAClickTakeEffectNextTime) {
  int second = 0;
  second = button->AddClickHandler([&] { log.push_back("second"); });
  // Runs after "second" within the same click, so the removal has nothing left to stop until the
  // next tap, and "added" has to wait for that tap too.
  const int first = button->AddClickHandler([&] {
    log.push_back("first");
    button->RemoveClickHandler(second);
    button->AddClickHandler([&] { log.push_back("added"); });
  });
  Tap();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  log.clear();
  button->RemoveClickHandler(first);
  Tap();
  EXPECT_EQ(log, (std::vector<std::string>{"added"}));
  button->RemoveAllClickHandlers();
  Tap();
  EXPECT_EQ(log.size(), 1u);
  // An empty handler is not stored and gets id 0, so the count stays at 0.
  EXPECT_EQ(button->AddClickHandler(nullptr), 0);
  EXPECT_EQ(button->clickHandlerCount(), 0u);
}

TEST_F(ButtonTest, AHandlerThatRemovesTheButtonStopsTheRest) {
  button->AddClickHandler([&] {
    log.push_back("closing");
    button->node()->RemoveComponent(button);  // frees the button while its click runs
  });
  // The click must end before it gets here, because the button is already gone. The fixture's
  // pointer dangles after the tap and must not be used again.
  button->AddClickHandler([&] { log.push_back("after"); });
  Tap();
  EXPECT_EQ(log, (std::vector<std::string>{"closing"}));
}

TEST_F(ButtonTest, NotInteractableItselfOrThroughAGroupIgnoresTaps) {
  button->AddClickHandler([&] { log.push_back("click"); });
  button->SetInteractable(false);
  Tap();
  button->SetInteractable(true);
  auto* group = root->AddComponent<CanvasGroup>();
  // The group sits on the root, above the button, so it blocks the tap although the button's own
  // flag is true again.
  group->interactable = false;
  Tap();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(button->node()->localScale(), (Vec2{1, 1}));  // and no press look either
  group->interactable = true;
  Tap();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ButtonTest, ShrinksWhilePressedWithoutFightingOtherChanges) {
  Node* n = button->node();
  n->SetLocalScale(2);
  world.input->PointerDown({320, 568});
  EXPECT_TRUE(button->pressed());
  // 2 * 0.95 = 1.9: the press multiplies the scale the node already has.
  EXPECT_FLOAT_EQ(n->localScale().x, 1.9f);
  world.input->PointerUp({320, 568});
  EXPECT_EQ(n->localScale(), (Vec2{2, 2}));

  world.input->PointerDown({320, 568});
  n->SetLocalScale(3);  // a tween took over during the press
  world.input->PointerUp({320, 568});
  // Putting back the scale from before the press would give 2 here and undo the tween.
  EXPECT_EQ(n->localScale(), (Vec2{3, 3}));

  world.input->PointerDown({320, 568});
  n->SetActive(false);  // the dialog closed under the finger
  // Deactivating the node ends the press without a PointerUp and restores the scale of 3.
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(n->localScale(), (Vec2{3, 3}));
}

TEST_F(ButtonTest, TintTransitionDarkensTheGraphic) {
  button->SetTransition(ButtonTransition::Tint);
  auto* image = button->node()->GetComponent<Image>();
  image->SetColor({1, 0.5f, 1, 1});
  world.input->PointerDown({320, 568});
  // 0.5 * 0.8 = 0.4: the tint multiplies the image's own colour, which returns on release.
  EXPECT_FLOAT_EQ(image->color().g, 0.4f);
  world.input->PointerUp({320, 568});
  EXPECT_EQ(image->color(), (Color{1, 0.5f, 1, 1}));
}

}  // namespace
}  // namespace engine
