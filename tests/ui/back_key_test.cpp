// The back key: through the dialog stack first, then to the active page's own back action,
// and one press acting once however many pages listen.
#include <gtest/gtest.h>

#include "ui/dialog_world.h"

namespace trio {
namespace {

using testing_support::BackPage;
using testing_support::DialogWorld;

class BackKeyTest : public DialogWorld {};

TEST_F(BackKeyTest, ClosesTheDialogsFromTheTopAndOnlyThenRunsThePagesAction) {
  engine::Node* first = MakeDialog("first");
  engine::Node* second = MakeDialog("second");
  Dialogs().show(first, false);
  Dialogs().show(second, false);

  PressBack();
  EXPECT_EQ(Dialogs().Top(), first);
  EXPECT_EQ(Page().actions, 0);
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(Page().actions, 0);
  PressBack();
  EXPECT_EQ(Page().actions, 1);
  Frame(3);  // a press lasts one frame
  EXPECT_EQ(Page().actions, 1);
}

TEST_F(BackKeyTest, ADialogThatRefusesTheKeyStaysOpenButItsOwnButtonsStillCloseIt) {
  Dialogs().show(MakeDialog("below"), false);
  engine::Node* signIn = MakeDialog("signin");
  Dialogs().show(signIn, true);
  PressBack();
  PressBack();
  EXPECT_EQ(Dialogs().Top(), signIn);
  EXPECT_EQ(Dialogs().Count(), 2u);
  EXPECT_EQ(Page().actions, 0);

  DialogManager::CloseDialogOf(signIn);  // what its own close button does
  EXPECT_EQ(Dialogs().Count(), 1u);
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(BackKeyTest, OnePressActsOnceWhenSeveralPagesListen) {
  engine::Node* other = runtime_->scene()->CreateChild("other_page");
  auto* otherPage = other->AddComponent<BackPage>();
  other->SetSiblingIndex(0);  // before the first page in the frame
  Dialogs().show(MakeDialog("first"), false);
  Dialogs().show(MakeDialog("second"), false);
  Frame();

  PressBack();
  EXPECT_EQ(Dialogs().Count(), 1u);
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
  PressBack();
  EXPECT_EQ(Page().actions + otherPage->actions, 1);
}

TEST_F(BackKeyTest, AnInactivePageDoesNotReactButAnOpenDialogStillCloses) {
  Page().node()->SetActive(false);
  PressBack();
  EXPECT_EQ(Page().actions, 0);

  // No page takes the press: the scene's router still closes what is on top.
  Dialogs().show(MakeDialog("a"), false);
  PressBack();
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(Page().actions, 0);
}

TEST_F(BackKeyTest, RoutingCalledDirectlyFollowsTheSameRules) {
  int actions = 0;
  auto action = [&] { ++actions; };
  Utils::AndroidBack(action);
  EXPECT_EQ(actions, 1);
  Utils::AndroidBack(nullptr);  // no action given: nothing to run

  Dialogs().show(MakeDialog("refusing"), true);
  Utils::AndroidBack(action);
  EXPECT_EQ(Dialogs().Count(), 1u);
  Dialogs().show(MakeDialog("open"), false);
  Utils::AndroidBack(action);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(actions, 1);

  world_.input->BackKey();
  Utils::BackListener(nullptr, action);  // no page: nothing
  EXPECT_EQ(actions, 1);
}

TEST_F(BackKeyTest, WithoutARouterEveryListenerSeesThePress) {
  runtime_->scene()->Find("back")->Destroy();
  Frame();
  ASSERT_EQ(AndroidBack::GetInstance(), nullptr);
  int actions = 0;
  world_.input->BackKey();
  Utils::BackListener(Page().node(), [&] { ++actions; });
  Utils::BackListener(Page().node(), [&] { ++actions; });
  EXPECT_EQ(actions, 2);
}

}  // namespace
}  // namespace trio
