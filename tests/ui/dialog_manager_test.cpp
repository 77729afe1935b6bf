// The dialog stack: covers, the pop-in, closing from the top with its callback rules, and the
// stack staying true when a dialog goes by other means.
#include "ui/dialog_manager.h"

#include <gtest/gtest.h>

#include "platform/tween/node_tweens.h"
#include "platform/widgets/image.h"
#include "ui/dialog_world.h"

namespace trio {
namespace {

using testing_support::DialogWorld;

// Checks the dialog stack through the scene tree as well as through its own answers. Showing a
// dialog moves it under a cover of its own, and the covers hang below one common layer. Close
// takes the top entry, hides it at once and runs the callback, while the node itself is destroyed
// by the next frame, so tests look both before and after a frame. Whether the back key is ignored
// follows the dialog now on top, and is false when the stack is empty.
class DialogManagerTest : public DialogWorld {};

TEST_F(DialogManagerTest, ADialogOpensInItsOwnCoverAndPopsInFromHalfSize) {
  engine::Node* dialog = MakeDialog("a");
  // Set before showing, so that a change made by moving the dialog under its cover would be
  // noticed.
  dialog->SetAnchoredPosition({12, 34});
  Dialogs().show(dialog, false);

  ASSERT_TRUE(Dialogs().IsShow());
  EXPECT_EQ(Dialogs().Top(), dialog);
  engine::Node* cover = dialog->parent();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->parent(), Dialogs().coverParent());
  EXPECT_EQ(cover->localPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(cover->Size(), engine::Vec2(640, 1136));  // full screen, so nothing below is touched
  auto* backdrop = cover->GetComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->raycastTarget());
  EXPECT_NEAR(backdrop->alpha(), 0.6f, 0.01f);
  EXPECT_EQ(dialog->anchoredPosition(), engine::Vec2(12, 34));  // local placement kept
  EXPECT_FLOAT_EQ(dialog->localScale().x, 0.5f);
  EXPECT_EQ(Audio().oneShots().back(), "sounds/popup");

  // The pop-in overshoots: scale 0.5 at the start, 1.1 after 0.2 seconds, and 1.0 after 0.1 more.
  Wait(0.2f);
  EXPECT_NEAR(dialog->localScale().x, 1.1f, 0.01f);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(dialog->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(dialog->localScale().y, 1.0f);
}

TEST_F(DialogManagerTest, CloseTakesTheTopDialogFirstAndThenRunsItsCallback) {
  engine::Node* first = MakeDialog("first");
  engine::Node* second = MakeDialog("second");
  bool secondGone = false;
  // Tells real destruction apart from mere hiding, which comes first.
  second->OnDestroyed([&] { secondGone = true; });
  // The two dialogs get opposite flags, so the answer shows whose flag counts: false while the
  // second is on top, true once the first is uncovered.
  Dialogs().show(first, true);
  Dialogs().show(second, false);
  EXPECT_EQ(Dialogs().Count(), 2u);
  EXPECT_FALSE(Dialogs().isIgnoreBack());

  int calls = 0;
  Dialogs().Close([&] {
    ++calls;
    EXPECT_EQ(Dialogs().Top(), first);  // already closed when the callback runs
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(second->activeInHierarchy());  // hidden at once
  EXPECT_TRUE(Dialogs().isIgnoreBack());
  Frame();
  EXPECT_TRUE(secondGone);
  EXPECT_TRUE(first->activeInHierarchy());

  Dialogs().Close();
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_FALSE(Dialogs().isIgnoreBack());
}

// The callback belongs to a dialog being closed, so it is skipped both on a stack never used and
// on one emptied again.
TEST_F(DialogManagerTest, CloseWithNoDialogOpenDoesNothingAndSkipsTheCallback) {
  bool ran = false;
  Dialogs().Close([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_FALSE(Dialogs().IsShow());

  Dialogs().show(MakeDialog("a"), false);
  Dialogs().Close();
  Dialogs().Close([&] { ran = true; });  // emptied again
  EXPECT_FALSE(ran);
}

TEST_F(DialogManagerTest, ClosingStopsTheAnimationsOfTheDialogAndItsCover) {
  engine::Node* dialog = MakeDialog("a");
  Dialogs().show(dialog, false);
  // Loops without end, so it cannot finish by itself and only the close can have stopped it.
  engine::TweenRef spin = engine::DORotateBy(dialog, 360, 1).SetLoops(-1);
  Frame(3);
  ASSERT_TRUE(spin.IsActive());
  Dialogs().Close();
  EXPECT_FALSE(spin.IsActive());
  Frame();
  // The count covers the whole world, so the pop-in and anything running on the cover must be gone
  // too.
  EXPECT_EQ(world_.tweens->ActiveCount(), 0u);
}

TEST_F(DialogManagerTest, ADialogThatDestroysItselfTakesItsCoverAlong) {
  engine::Node* below = MakeDialog("below");
  engine::Node* dialog = MakeDialog("gone");
  Dialogs().show(below, false);
  Dialogs().show(dialog, false);
  engine::Node* layer = Dialogs().coverParent();
  // Goes around Close, so the stack has to notice the loss by itself and drop both the entry and
  // the cover.
  dialog->Destroy();
  Frame(2);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(Dialogs().Top(), below);
  EXPECT_EQ(layer->ChildCount(), 1u);  // only the cover of the one left
}

TEST_F(DialogManagerTest, DismissClosesADialogUnderTheTopAndLeavesTheTopOpen) {
  engine::Node* below = MakeDialog("below");
  engine::Node* top = MakeDialog("top");
  Dialogs().show(below, false);
  Dialogs().show(top, true);
  // A node inside a dialog leads back to the dialog that holds it, here from a child to its
  // parent.
  EXPECT_EQ(Dialogs().DialogOf(below->CreateChild("button")), below);
  Dialogs().Dismiss(below);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(Dialogs().Top(), top);
  // The flag given with the top dialog stays in force, since removing a lower entry must not
  // disturb it.
  EXPECT_TRUE(Dialogs().isIgnoreBack());
}

TEST_F(DialogManagerTest, ADialogIsNotOpenedTwiceAndNothingIsNotOpenedAtAll) {
  engine::Node* dialog = MakeDialog("a");
  Dialogs().show(dialog, false);
  // The repeated call is ignored as a whole: the count stays 1 and its true flag does not replace
  // the false given first.
  Dialogs().show(dialog, true);
  // The cast picks the overload taking a plain pointer; the next line checks the owning one, which
  // returns null for an empty pointer.
  Dialogs().show(static_cast<engine::Node*>(nullptr), false);
  EXPECT_EQ(Dialogs().show(std::unique_ptr<engine::Node>(), false), nullptr);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_FALSE(Dialogs().isIgnoreBack());
}

TEST_F(DialogManagerTest, ATemplateMadeTreeIsHandedOverAndOwnedByItsCover) {
  std::string error;
  std::unique_ptr<engine::Node> made = engine::Templates::Create("Prefabs/confirm", error);
  ASSERT_NE(made, nullptr) << error;
  engine::Node* dialog = Dialogs().show(std::move(made), false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Dialogs().Top(), dialog);
  // Two steps up, from dialog to cover to layer, show that the tree was put in a cover like a
  // dialog made in code.
  EXPECT_EQ(dialog->parent()->parent(), Dialogs().coverParent());
}

TEST_F(DialogManagerTest, AMissingCoverTemplateStillGivesAModalCover) {
  engine::Node* layer = runtime_->scene()->CreateChild("other_layer");
  // The layer fills the scene, which gives the cover its full 640 x 1136 to stretch over.
  layer->StretchToParent();
  layer->AddComponent<DialogManager>("Prefabs/no_such_cover", "");
  // The newest manager has become the current instance. Without this check the test could run
  // against the fixture's own manager, whose cover template exists.
  ASSERT_EQ(DialogManager::GetInstance()->node(), layer);
  engine::Node* dialog = MakeDialog("a");
  DialogManager::GetInstance()->show(dialog, false);
  // The cover must still carry an image that takes touches, or presses would reach what lies below
  // the dialog.
  auto* backdrop = dialog->parent()->GetComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->raycastTarget());
  EXPECT_EQ(dialog->parent()->Size(), engine::Vec2(640, 1136));
}

}  // namespace
}  // namespace trio
