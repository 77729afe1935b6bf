/*
 * Subscribes handlers to the static event lists of GlobalEventHandle, emits events and compares a
 * log of the calls. Handlers append text to one shared vector, so a single comparison checks
 * order, number of calls and arguments together. A handler joins either as an object with a member
 * function, and leaves by naming the same pair, or as a lambda, which leaves by the token that
 * adding it returned. Several tests change a list in the middle of an emit, since handlers may add
 * others, remove others or remove themselves.
 */
#include "core/global_event_handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trio {
namespace {

using Calls = std::vector<std::string>;

// A listener as the screens write them: subscribes member functions, records what it got.
class Listener {
 public:
  // Keeps a reference to the log, which must outlive the listener; the fixture's calls_ does.
  Listener(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
  // Logs "a:5+ani" for listener a with 5 and true, and "a:2" with 2 and false.
  void OnGetDiamond(int number, bool isPlayAni) {
    calls_.push_back(name_ + ":" + std::to_string(number) + (isPlayAni ? "+ani" : ""));
  }
  // Has the same signature as OnGetDiamond, so one object can join the same event with two
  // different methods.
  void OnOtherDiamond(int number, bool) { calls_.push_back(name_ + ":other" + std::to_string(number)); }
  void OnGoHome() { calls_.push_back(name_ + ":home"); }

  std::string name_;
  Calls& calls_;
};

class GlobalEventHandleTest : public ::testing::Test {
 protected:
  // The lists are shared by the whole process, so handlers left over from elsewhere would show up
  // in this test's log.
  void SetUp() override { GlobalEventHandle::Reset(); }
  // Listeners local to a test body are already destroyed here while their entries may still be
  // listed. Reset drops those entries before a later test can emit to them.
  void TearDown() override { GlobalEventHandle::Reset(); }
  Calls calls_;
};

TEST_F(GlobalEventHandleTest, EmittingWithoutSubscribersDoesNothing) {
  GlobalEventHandle::EmitGetDiamondHandle(5, true);
  GlobalEventHandle::EmitConsumeDiamondHandle(5);
  GlobalEventHandle::EmitAddExpHandle(true);
  GlobalEventHandle::EmitDoClickBottom();
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitDoUseProps(false, {});
  GlobalEventHandle::EmitAdsHandle("09:59", false);
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  GlobalEventHandle::EmitDoRefreshCheckPoint(1);
  GlobalEventHandle::EmitRefreshTaskHandle(1);
  GlobalEventHandle::EmitRefreshAchiveHandle(1);
  GlobalEventHandle::EmitRefreshMaxScoreHandle({"1", "2", "3"});
  // This event is a public list object; calling the object is the emit.
  GlobalEventHandle::DoTransiformSkin();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(GlobalEventHandleTest, SubscribersAreCalledInOrderWithTheArguments) {
  Listener a("a", calls_), b("b", calls_);
  // b joins before a, although a was created first, to show that calls follow the order of
  // subscription.
  GlobalEventHandle::AddGetDiamondHandle(&b, &Listener::OnGetDiamond);
  GlobalEventHandle::AddGetDiamondHandle(&a, &Listener::OnGetDiamond);
  GlobalEventHandle::EmitGetDiamondHandle(5, true);
  GlobalEventHandle::EmitGetDiamondHandle(2, false);
  EXPECT_EQ(calls_, (Calls{"b:5+ani", "a:5+ani", "b:2", "a:2"}));
}

TEST_F(GlobalEventHandleTest, RemovingTakesOutTheLastEqualEntryOnly) {
  Listener a("a", calls_), b("b", calls_);
  GlobalEventHandle::AddGetDiamondHandle(&a, &Listener::OnGetDiamond);
  GlobalEventHandle::AddGetDiamondHandle(&b, &Listener::OnGetDiamond);
  GlobalEventHandle::AddGetDiamondHandle(&a, &Listener::OnGetDiamond);
  GlobalEventHandle::AddGetDiamondHandle(&a, &Listener::OnOtherDiamond);
  // The list holds a, b, a and a's other method. The search runs from the end and needs both
  // object and method to match, so it passes over the last entry and takes the third. Removing the
  // first one instead would log b:1, a:1, a:other1.
  GlobalEventHandle::RemoveGetDiamondHandle(&a, &Listener::OnGetDiamond);
  GlobalEventHandle::EmitGetDiamondHandle(1, false);
  EXPECT_EQ(calls_, (Calls{"a:1", "b:1", "a:other1"}));  // the later a:1 went, not the earlier

  calls_.clear();
  // b is in this list, but with another method, so nothing matches. The next call names a pair
  // that was never added to the go-home list. Both must leave the diamond list as it was.
  GlobalEventHandle::RemoveGetDiamondHandle(&b, &Listener::OnOtherDiamond);  // never subscribed
  GlobalEventHandle::RemoveDoGoHome(&a, &Listener::OnGoHome);                // another event
  GlobalEventHandle::EmitGetDiamondHandle(2, false);
  EXPECT_EQ(calls_, (Calls{"a:2", "b:2", "a:other2"}));

  calls_.clear();
  GlobalEventHandle::RemoveGetDiamondHandle(&a, &Listener::OnGetDiamond);
  // No entry with this pair is left. The call must do nothing, and in particular not take a's
  // other method instead.
  GlobalEventHandle::RemoveGetDiamondHandle(&a, &Listener::OnGetDiamond);  // one too many
  GlobalEventHandle::EmitGetDiamondHandle(3, false);
  EXPECT_EQ(calls_, (Calls{"b:3", "a:other3"}));
}

TEST_F(GlobalEventHandleTest, SubscribingDuringAnEmitTakesEffectFromTheNextEmit) {
  Listener late("late", calls_);
  // Adds an entry to the very list that is being emitted. The running emit must neither reach the
  // new entry nor be upset by the growth of the list.
  const EventToken token = GlobalEventHandle::AddDoGoHome([&] {
    calls_.push_back("first");
    GlobalEventHandle::AddDoGoHome(&late, &Listener::OnGoHome);
  });
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(calls_, (Calls{"first"}));
  // Without this the second emit would log "first" again and subscribe late once more.
  GlobalEventHandle::RemoveDoGoHome(token);
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(calls_, (Calls{"first", "late:home"}));
}

// Listeners leave the hub when destroyed; one destroyed by an earlier handler of the same emit
// must not be called.
class SelfRemovingListener {
 public:
  // Registers its own address, so the destructor has to name the same object and method to take
  // the entry out again.
  explicit SelfRemovingListener(Calls& calls) : calls_(calls) {
    GlobalEventHandle::AddOnClickPageButtonHandle(this, &SelfRemovingListener::OnClickPageButton);
  }
  // Without this the list would keep a pointer to a destroyed object and the next emit would call
  // through it.
  ~SelfRemovingListener() {
    GlobalEventHandle::RemoveOnClickPageButtonHandle(this, &SelfRemovingListener::OnClickPageButton);
  }
  void OnClickPageButton(const std::string& name, int value) {
    calls_.push_back(name + std::to_string(value));
  }

 private:
  Calls& calls_;
};

TEST_F(GlobalEventHandleTest, ASubscriberRemovedDuringAnEmitIsNotCalledAnyMore) {
  std::unique_ptr<SelfRemovingListener> page;
  // Has to be subscribed before the page exists, so that it runs first. It captures the still
  // empty pointer by reference and destroys whatever page it holds when the event comes.
  GlobalEventHandle::AddOnClickPageButtonHandle([&](const std::string&, int) {
    calls_.push_back("closer");
    page.reset();
  });
  page = std::make_unique<SelfRemovingListener>(calls_);
  // The closer destroys the page, whose destructor removes its entry while this emit is still
  // under way. The emit therefore has to notice the removal before it gets to that entry;
  // otherwise it would call a destroyed object.
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  EXPECT_EQ(calls_, (Calls{"closer"}));
}

TEST_F(GlobalEventHandleTest, AHandlerMayUnsubscribeItself) {
  Listener after("after", calls_);
  // Declared ahead of the lambda and captured by reference, because the token is known only after
  // the lambda has been added. A copy would hold 0.
  EventToken token = 0;
  token = GlobalEventHandle::AddDoGoHome([&] {
    calls_.push_back("once");
    // The handler leaves the list while its own call is running. The entry behind it must not be
    // skipped: the first emit still logs "after:home", and the second logs that alone.
    GlobalEventHandle::RemoveDoGoHome(token);
  });
  GlobalEventHandle::AddDoGoHome(&after, &Listener::OnGoHome);
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(calls_, (Calls{"once", "after:home", "after:home"}));
}

// Each handler writes a prefix of its own, so an emit that reached the wrong list would show in
// the log. The 13 events give 15 entries, as the experience and task events are emitted twice.
TEST_F(GlobalEventHandleTest, EveryEventDeliversItsArguments) {
  GlobalEventHandle::AddGetDiamondHandle(
      [&](int n, bool a) { calls_.push_back("diamond " + std::to_string(n) + (a ? " ani" : "")); });
  GlobalEventHandle::AddConsumeDiamondHandle(
      [&](int n) { calls_.push_back("consume " + std::to_string(n)); });
  GlobalEventHandle::AddAddExpHandle([&](bool up) { calls_.push_back(up ? "exp up" : "exp"); });
  GlobalEventHandle::AddDoClickBottom([&] { calls_.push_back("bottom"); });
  GlobalEventHandle::AddDoGoHome([&] { calls_.push_back("home"); });
  // Logs the flag as 1 or 0 and only counts the nodes without touching them, which is why the emit
  // below can pass two null pointers and expect "props 1 2".
  GlobalEventHandle::AddDoUseProps([&](bool del, const GlobalEventHandle::NodeList& objs) {
    calls_.push_back("props " + std::to_string(del) + " " + std::to_string(objs.size()));
  });
  GlobalEventHandle::AddAdsHandle(
      [&](const std::string& t, bool end) { calls_.push_back("ads " + t + (end ? " end" : "")); });
  GlobalEventHandle::AddOnClickPageButtonHandle(
      [&](const std::string& name, int v) { calls_.push_back("page " + name + " " + std::to_string(v)); });
  GlobalEventHandle::AddDoRefreshCheckPoint(
      [&](int lv) { calls_.push_back("checkpoint " + std::to_string(lv)); });
  // This event and the next three are joined through the Add of their public lists.
  GlobalEventHandle::OnRefreshTaskHandle.Add([&](int id) { calls_.push_back("task " + std::to_string(id)); });
  GlobalEventHandle::OnRefreshAchiveHandle.Add(
      [&](int id) { calls_.push_back("achive " + std::to_string(id)); });
  // The scores arrive as three ready-made texts, not as numbers.
  GlobalEventHandle::OnRefreshMaxScoreHandle.Add([&](const GlobalEventHandle::MaxScoreTexts& s) {
    calls_.push_back("max " + s[0] + "," + s[1] + "," + s[2]);
  });
  GlobalEventHandle::DoTransiformSkin.Add([&] { calls_.push_back("skin"); });

  GlobalEventHandle::EmitGetDiamondHandle(5, true);
  GlobalEventHandle::EmitConsumeDiamondHandle(20);
  GlobalEventHandle::EmitAddExpHandle(false);
  GlobalEventHandle::EmitAddExpHandle(true);
  GlobalEventHandle::EmitDoClickBottom();
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitDoUseProps(true, {nullptr, nullptr});
  GlobalEventHandle::EmitAdsHandle("04:07", true);
  GlobalEventHandle::EmitClickPageButtonHandle("Game03", 1001);
  GlobalEventHandle::EmitDoRefreshCheckPoint(3);
  GlobalEventHandle::EmitRefreshTaskHandle(1002);
  GlobalEventHandle::OnRefreshTaskHandle(1003);  // emitters may call the public lists directly
  GlobalEventHandle::EmitRefreshAchiveHandle(7);
  GlobalEventHandle::EmitRefreshMaxScoreHandle({"40", "50", "0"});
  GlobalEventHandle::DoTransiformSkin();
  EXPECT_EQ(calls_, (Calls{"diamond 5 ani", "consume 20", "exp", "exp up", "bottom", "home", "props 1 2",
                           "ads 04:07 end", "page Game03 1001", "checkpoint 3", "task 1002", "task 1003",
                           "achive 7", "max 40,50,0", "skin"}));
}

TEST_F(GlobalEventHandleTest, PublicListsAreJoinedAndLeftByMemberFunctions) {
  // A plain local struct is enough to subscribe; no base class is needed.
  struct Item {
    Calls* calls;
    int id;
    void DoRefresh(int changed) { calls->push_back(std::to_string(id) + "<-" + std::to_string(changed)); }
  };
  Item first{&calls_, 1}, second{&calls_, 2};
  GlobalEventHandle::OnRefreshTaskHandle.Add(&first, &Item::DoRefresh);
  GlobalEventHandle::OnRefreshTaskHandle.Add(&second, &Item::DoRefresh);
  // Both entries use the same method, so only the object's address tells them apart. Just the
  // second item, with id 2, logs the 9.
  GlobalEventHandle::OnRefreshTaskHandle.Remove(&first, &Item::DoRefresh);
  GlobalEventHandle::EmitRefreshTaskHandle(9);
  EXPECT_EQ(calls_, (Calls{"2<-9"}));
}

// Covers an event joined through a wrapper function and one joined through its public list. For
// the first, the silent emit is the proof; the second can also be asked directly whether it is
// empty.
TEST_F(GlobalEventHandleTest, ResetEmptiesEveryList) {
  Listener a("a", calls_);
  GlobalEventHandle::AddGetDiamondHandle(&a, &Listener::OnGetDiamond);
  GlobalEventHandle::DoTransiformSkin.Add([&] { calls_.push_back("skin"); });
  GlobalEventHandle::Reset();
  GlobalEventHandle::EmitGetDiamondHandle(1, false);
  GlobalEventHandle::DoTransiformSkin();
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(GlobalEventHandle::DoTransiformSkin.empty());
}

}  // namespace
}  // namespace trio
