// Toasts: stacking slots, the newest at slot 1, each fading away 2.5 s after it was made.
#include <gtest/gtest.h>

#include "platform/log/dev_log.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/dialog_world.h"
#include "ui/toast_manager.h"

namespace trio {
namespace {

using testing_support::DialogWorld;

// Works on the toast list, which keeps the newest toast at the front, so front() straight after
// Show is the toast just made.
class ToastTest : public DialogWorld {
 protected:
  // Needs a scene with a toast layer; without one GetInstance returns null, as the last test
  // shows.
  ToastManager& Toasts() { return *ToastManager::GetInstance(); }
  // Slots count from 1 and each is one toast height plus the gap, so slot 3 lies three such
  // distances up from zero.
  static float SlotY(const Toast* toast, int slot) {
    return (toast->image->node()->Size().y + Toast::kSlotGap) * static_cast<float>(slot);
  }
};

// The first toast is 1.05 s old at the checks, well short of its 2.5 s life, so all three pointers
// are still valid. Each later toast has pushed the earlier ones up by one slot.
TEST_F(ToastTest, ThreeToastsWithinASecondStackNewestAtSlotOne) {
  ToastManager::Show("first", false);
  Toast* first = Toasts().ToastList().front();
  Wait(0.4f);
  ToastManager::Show("second", false);
  Toast* second = Toasts().ToastList().front();
  Wait(0.4f);
  ToastManager::Show("third", false);
  Toast* third = Toasts().ToastList().front();
  Wait(0.25f);

  ASSERT_EQ(Toasts().ToastList().size(), 3u);
  EXPECT_EQ(Toasts().ToastList()[0], third);
  EXPECT_EQ(Toasts().ToastList()[2], first);
  EXPECT_FLOAT_EQ(third->node()->localPosition().y, SlotY(third, 1));
  EXPECT_FLOAT_EQ(second->node()->localPosition().y, SlotY(second, 2));
  EXPECT_FLOAT_EQ(first->node()->localPosition().y, SlotY(first, 3));
  EXPECT_EQ(first->node()->parent(), Toasts().toastParent());
  EXPECT_EQ(third->text->text(), "third");
}

TEST_F(ToastTest, EachToastGoesTwoAndAHalfSecondsAfterItWasMade) {
  bool firstGone = false, secondGone = false;
  ToastManager::Show("first", false);
  // A flag set on destruction, because the toast pointer itself could not be used once the toast
  // is gone.
  Toasts().ToastList().front()->node()->OnDestroyed([&] { firstGone = true; });
  Wait(0.5f);
  ToastManager::Show("second", false);
  Toasts().ToastList().front()->node()->OnDestroyed([&] { secondGone = true; });

  Wait(1.95f);  // 2.45 s after the first
  EXPECT_FALSE(firstGone);
  EXPECT_EQ(Toasts().ToastList().size(), 2u);
  // The first toast is now 2.55 s old and gone, while the second is only 2.05 s old. The last wait
  // takes the second to 2.55 s as well.
  Wait(0.1f);
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(Toasts().ToastList().size(), 1u);
  Wait(0.5f);
  EXPECT_TRUE(secondGone);
  EXPECT_TRUE(Toasts().ToastList().empty());
}

TEST_F(ToastTest, AToastStaysClearForHalfASecondThenFades) {
  ToastManager::Show("fading", false);
  Toast* toast = Toasts().ToastList().front();
  Wait(0.45f);
  // Fully clear means the alpha of the image's own colour, which need not be 1.
  EXPECT_FLOAT_EQ(toast->image->alpha(), toast->image->color().a);
  const float start = toast->image->alpha();
  // At 1.45 s the toast is between the end of its clear time and its removal, so the alpha must
  // have dropped without reaching zero.
  Wait(1.0f);
  EXPECT_LT(toast->image->alpha(), start);
  EXPECT_GT(toast->image->alpha(), 0.0f);
  EXPECT_LT(toast->text->alpha(), 1.0f);
}

// The second argument decides whether the string is looked up as a text id or shown unchanged.
TEST_F(ToastTest, ATextIdIsLookedUpAndAPlainTextShownAsItIs) {
  ToastManager::Show("TXT_NO_50001", true);
  EXPECT_EQ(Toasts().ToastList().front()->text->text(), "Not enough diamonds!");
  ToastManager::Show("share sucess", false);
  EXPECT_EQ(Toasts().ToastList().front()->text->text(), "share sucess");
  EXPECT_EQ(Toasts().ToastList().front()->text->font(), Language::GetFont());
}

TEST_F(ToastTest, WithoutAToastLayerTheTextGoesToTheDeveloperLog) {
  runtime_->scene()->Find("panel_toast")->Destroy();
  Frame();
  ASSERT_EQ(ToastManager::GetInstance(), nullptr);
  // Emptied so that the last entry can only come from the call below. The id is still turned into
  // its text before it is logged.
  engine::DevLog::ClearRecent();
  ToastManager::Show("TXT_NO_50014", true);
  ASSERT_FALSE(engine::DevLog::Recent().empty());
  EXPECT_NE(engine::DevLog::Recent().back().find("No video available"), std::string::npos);
}

}  // namespace
}  // namespace trio
