// The confirmation dialogs: buttons per type, texts by id or plain, and the accept and refuse
// steps running after the dialog has closed.
#include "ui/confirm.h"

#include <gtest/gtest.h>

#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/dialog_world.h"

namespace trio {
namespace {

using testing_support::DialogWorld;
using Type = Confirm::ConfirmType;

// Opens confirmation dialogs in the fixture's headless world, presses their buttons through the
// real click handlers, then reads the dialog stack, the texts and the counters raised by the
// steps. The tests run a frame after opening before they look at buttons or press them. Closing
// and the chosen step both happen inside the click, so results are read straight after it without
// another frame. Buttons that are hidden cannot be pressed through the helper, which is why the
// repeated-press test calls the handlers directly.
class ConfirmTest : public DialogWorld {
 protected:
  // A failed ASSERT here leaves only this helper, not the calling test, so the test goes on and
  // its later expectations may fail as well.
  static void Press(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
    button->GetComponent<engine::Button>()->Click();
  }
  // A null button counts as hidden, so a template that lacks a button still satisfies a type that
  // does not show it.
  static bool Shown(const engine::Node* button) { return button && button->activeInHierarchy(); }
};

// One row of the visibility table: a type and whether each of the four buttons is to be seen. The
// rows are filled by position, so the order of the flags matters.
struct TypeCase {
  Type type;
  bool confirm, ok, cancel, vedio;
};

class ConfirmTypeTest : public ConfirmTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ConfirmTypeTest, ShowsTheButtonsOfItsType) {
  const TypeCase& c = GetParam();
  for (const char* path : {"Prefabs/confirm", "Prefabs/confirm02"}) {
    std::string error;
    std::unique_ptr<engine::Node> made = engine::Templates::Create(path, error);
    ASSERT_NE(made, nullptr) << error;
    auto* confirm = made->GetComponent<Confirm>();
    ASSERT_NE(confirm, nullptr) << path;
    EXPECT_EQ(confirm->type(), Type::OkAndCancel) << "the type at creation";
    // The type changes while the tree is still outside the scene. The raw pointer stays good after
    // the move below, which hands over ownership and leaves the node where it is.
    confirm->SetType(c.type);
    Dialogs().show(std::move(made), false);
    Frame();
    EXPECT_EQ(Shown(confirm->m_btn_confirm), c.confirm) << path;
    EXPECT_EQ(Shown(confirm->m_btn_ok), c.ok) << path;
    EXPECT_EQ(Shown(confirm->m_btn_cancel), c.cancel) << path;
    EXPECT_EQ(Shown(confirm->m_btn_vedio), c.vedio) << path;
    // Empties the stack so the second template starts as the first one did.
    Dialogs().Close();
  }
}

// Gives each case a readable suffix. The enum value is the index, so the names must keep the
// enum's order, and a new type needs an entry here or the lookup runs past the array.
std::string TypeName(const ::testing::TestParamInfo<TypeCase>& info) {
  static const char* const names[] = {"OK", "OkAndCancel", "VEDIO", "VEDIO2"};
  return names[static_cast<int>(info.param.type)];
}

// OK uses the confirm button, not the ok button. VEDIO2 shows the same pair as OkAndCancel, while
// VEDIO puts the vedio button beside cancel.
INSTANTIATE_TEST_SUITE_P(AllTypes, ConfirmTypeTest,
                         ::testing::Values(TypeCase{Type::OK, true, false, false, false},
                                           TypeCase{Type::OkAndCancel, false, true, true, false},
                                           TypeCase{Type::VEDIO, false, false, true, true},
                                           TypeCase{Type::VEDIO2, false, true, true, false}),
                         TypeName);

TEST_F(ConfirmTest, ShowConfirmHasOneButtonWhoseStepRunsOnceTheDialogIsClosed) {
  int calls = 0;
  Confirm* confirm = Utils::ShowConfirm(
      [&] {
        // The count proves that the step ran; without it, the expectation inside the lambda could
        // be skipped unnoticed.
        ++calls;
        EXPECT_FALSE(Dialogs().IsShow());
      },
      "TXT_NO_50052", true);
  ASSERT_NE(confirm, nullptr);
  Frame();
  EXPECT_EQ(confirm->type(), Type::OK);
  EXPECT_EQ(confirm->m_txt_content->text(), "Do you want to quit the game?");
  EXPECT_FALSE(Dialogs().isIgnoreBack());
  Press(confirm->m_btn_confirm);
  EXPECT_EQ(calls, 1);
}

TEST_F(ConfirmTest, OkAndCancelEachRunTheirOwnStep) {
  for (bool accept : {true, false}) {
    int oks = 0, cancels = 0;
    Confirm* confirm = Utils::ShowConfirmOrCancel([&] { ++oks; }, [&] { ++cancels; }, "TXT_NO_60039", true);
    ASSERT_NE(confirm, nullptr);
    Frame();
    EXPECT_EQ(confirm->type(), Type::OkAndCancel);
    Press(accept ? confirm->m_btn_ok : confirm->m_btn_cancel);
    EXPECT_EQ(oks, accept ? 1 : 0);
    EXPECT_EQ(cancels, accept ? 0 : 1);
    EXPECT_FALSE(Dialogs().IsShow());
    // Lets the closed dialog go before the next pass opens another with fresh counters.
    Frame();
  }
}

// The order matters: the stack goes from 1 to 0 and back to 1. If the step ran before the close,
// closing from the top would take the new dialog instead.
TEST_F(ConfirmTest, AStepThatOpensAnotherDialogPutsItOnTop) {
  engine::Node* next = MakeDialog("next");
  Confirm* confirm = Utils::ShowConfirm([&] { Dialogs().show(next, false); }, "TXT_NO_50052");
  Frame();
  Press(confirm->m_btn_confirm);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(Dialogs().Top(), next);
}

TEST_F(ConfirmTest, ASecondPressDoesNotCloseTheDialogBelow) {
  engine::Node* below = MakeDialog("below");
  Dialogs().show(below, false);
  int calls = 0;
  Confirm* confirm = Utils::ShowConfirmOrCancel([&] { ++calls; }, [&] { ++calls; }, "TXT_NO_60039");
  Frame();
  // The first call closes the dialog but its node lives until a frame runs, so the later calls
  // still reach it. Both steps share one counter, so a second step of either kind would make it 2.
  confirm->OnClickOk();
  confirm->OnClickCancel();
  confirm->OnClickOk();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Dialogs().Top(), below);
}

TEST_F(ConfirmTest, ATextIdFollowsTheLanguageAndAPlainTextStaysAsGiven) {
  Confirm* byId = Utils::ShowConfirm(nullptr, "TXT_NO_50052");
  Confirm* plain = Utils::ShowConfirm(nullptr, "TXT_NO_50052");
  // Replaces the id before the first frame, so the plain text must also survive that frame.
  plain->SetText("share sucess", false);
  Frame();
  EXPECT_EQ(plain->m_txt_content->text(), "share sucess");

  // Switches language with both dialogs open. The text given by id changes its words and font at
  // once, with no frame in between.
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(byId->m_txt_content->text(), "Выйти из игры?");
  EXPECT_EQ(byId->m_txt_content->font(), Language::GetFont());
  EXPECT_EQ(plain->m_txt_content->text(), "share sucess");
  EXPECT_EQ(plain->m_txt_content->font(), "font/font_common");  // set when it was given

  plain->SetText("TXT_NO_50052", true);  // and back to an id
  EXPECT_EQ(plain->m_txt_content->text(), "Выйти из игры?");
  EXPECT_EQ(plain->m_txt_content->font(), "font/font_ru");
}

TEST_F(ConfirmTest, TheVideoOfferShowsItsValueAndAcceptingPaysItThroughAVideo) {
  Confirm* offer = Utils::ShowVideoConfirm(20, "TXT_NO_50015", Type::VEDIO2);
  ASSERT_NE(offer, nullptr);
  Frame();
  ASSERT_NE(offer->m_txt_value, nullptr);
  EXPECT_EQ(offer->m_txt_value->text(), "20");
  EXPECT_EQ(offer->m_txt_content->text(), "Watch a video to double your reward!");
  EXPECT_FALSE(offer->m_onClickCancelHandle);
  // Read before the press, so the payment is checked as a difference of 20 whatever the starting
  // balance is.
  const int before = GM::GetInstance().Diamond();

  Press(offer->m_btn_ok);
  // On the desktop the video is the five-second simulator, shown as the next dialog.
  ASSERT_TRUE(Dialogs().IsShow());
  EXPECT_NE(Dialogs().Top()->GetComponent<ADSimulator>(), nullptr);
  // Just past the simulator's five seconds, by when it has closed itself and the reward is paid.
  Wait(5.1f);
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(GM::GetInstance().Diamond(), before + 20);
}

// The dialog made by ShowConfirm has no value text, so setting a number must neither crash nor
// close it.
TEST_F(ConfirmTest, ANumberOnADialogWithoutAValueTextIsIgnored) {
  Confirm* confirm = Utils::ShowConfirm(nullptr, "TXT_NO_50052");
  EXPECT_EQ(confirm->m_txt_value, nullptr);
  confirm->SetValue(7);  // logged, nothing else
  Frame();
  EXPECT_TRUE(Dialogs().IsShow());
}

}  // namespace
}  // namespace trio
