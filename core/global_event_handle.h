// The event hub through which the profile, the record stores, the reward-ad manager and the
// screens tell the main scene and the long-lived pages what changed. Listeners subscribe a
// member function when they are created and remove exactly that subscription when destroyed:
//   GlobalEventHandle::AddGetDiamondHandle(this, &MainScene::OnGetDiamond);
//   GlobalEventHandle::RemoveGetDiamondHandle(this, &MainScene::OnGetDiamond);
// Each Add also takes a std::function and returns a token that Remove takes back (tests, tools).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/event_list.h"

namespace engine {
class Node;
}

namespace trio {

class GlobalEventHandle {
 public:
  using NodeList = std::vector<engine::Node*>;
  using MaxScoreTexts = std::array<std::string, 3>;

  // `number` diamonds were added; `isPlayAni` asks for the flying-diamond animation.
  template <class C, class M>
  static void AddGetDiamondHandle(C* o, M m) {
    GetDiamondHandle.Add(o, m);
  }
  template <class C, class M>
  static void RemoveGetDiamondHandle(C* o, M m) {
    GetDiamondHandle.Remove(o, m);
  }
  static EventToken AddGetDiamondHandle(std::function<void(int, bool)> f) {
    return GetDiamondHandle.Add(std::move(f));
  }
  static void RemoveGetDiamondHandle(EventToken t) { GetDiamondHandle.Remove(t); }
  static void EmitGetDiamondHandle(int number, bool isPlayAni) { GetDiamondHandle(number, isPlayAni); }

  // `number` diamonds were spent.
  template <class C, class M>
  static void AddConsumeDiamondHandle(C* o, M m) {
    ConsumeDiamondHandle.Add(o, m);
  }
  template <class C, class M>
  static void RemoveConsumeDiamondHandle(C* o, M m) {
    ConsumeDiamondHandle.Remove(o, m);
  }
  static EventToken AddConsumeDiamondHandle(std::function<void(int)> f) {
    return ConsumeDiamondHandle.Add(std::move(f));
  }
  static void RemoveConsumeDiamondHandle(EventToken t) { ConsumeDiamondHandle.Remove(t); }
  static void EmitConsumeDiamondHandle(int number) { ConsumeDiamondHandle(number); }

  // Experience changed; `isLevelUp` once a level was gained.
  template <class C, class M>
  static void AddAddExpHandle(C* o, M m) {
    AddExpHandle.Add(o, m);
  }
  template <class C, class M>
  static void RemoveAddExpHandle(C* o, M m) {
    AddExpHandle.Remove(o, m);
  }
  static EventToken AddAddExpHandle(std::function<void(bool)> f) { return AddExpHandle.Add(std::move(f)); }
  static void RemoveAddExpHandle(EventToken t) { AddExpHandle.Remove(t); }
  static void EmitAddExpHandle(bool isLevelUp) { AddExpHandle(isLevelUp); }

  // Go back to the main page.
  template <class C, class M>
  static void AddDoClickBottom(C* o, M m) {
    DoClickBottom.Add(o, m);
  }
  template <class C, class M>
  static void RemoveDoClickBottom(C* o, M m) {
    DoClickBottom.Remove(o, m);
  }
  static EventToken AddDoClickBottom(std::function<void()> f) { return DoClickBottom.Add(std::move(f)); }
  static void RemoveDoClickBottom(EventToken t) { DoClickBottom.Remove(t); }
  static void EmitDoClickBottom() { DoClickBottom(); }

  // The game list returns to its home state.
  template <class C, class M>
  static void AddDoGoHome(C* o, M m) {
    DoGoHome.Add(o, m);
  }
  template <class C, class M>
  static void RemoveDoGoHome(C* o, M m) {
    DoGoHome.Remove(o, m);
  }
  static EventToken AddDoGoHome(std::function<void()> f) { return DoGoHome.Add(std::move(f)); }
  static void RemoveDoGoHome(EventToken t) { DoGoHome.Remove(t); }
  static void EmitDoGoHome() { DoGoHome(); }

  // A play screen enters prop mode (`isDel` false, `objs` lifted above the cover) or leaves it.
  template <class C, class M>
  static void AddDoUseProps(C* o, M m) {
    DoUseProps.Add(o, m);
  }
  template <class C, class M>
  static void RemoveDoUseProps(C* o, M m) {
    DoUseProps.Remove(o, m);
  }
  static EventToken AddDoUseProps(std::function<void(bool, const NodeList&)> f) {
    return DoUseProps.Add(std::move(f));
  }
  static void RemoveDoUseProps(EventToken t) { DoUseProps.Remove(t); }
  static void EmitDoUseProps(bool isDel, const NodeList& objs) { DoUseProps(isDel, objs); }

  // Time left before the next reward video ("mm:ss"); `isEnd` when one can be watched.
  template <class C, class M>
  static void AddAdsHandle(C* o, M m) {
    AdsHandle.Add(o, m);
  }
  template <class C, class M>
  static void RemoveAdsHandle(C* o, M m) {
    AdsHandle.Remove(o, m);
  }
  static EventToken AddAdsHandle(std::function<void(const std::string&, bool)> f) {
    return AdsHandle.Add(std::move(f));
  }
  static void RemoveAdsHandle(EventToken t) { AdsHandle.Remove(t); }
  static void EmitAdsHandle(const std::string& timer, bool isEnd) { AdsHandle(timer, isEnd); }

  // Open the page or game called `name`.
  template <class C, class M>
  static void AddOnClickPageButtonHandle(C* o, M m) {
    OnClickPageButtonHandle.Add(o, m);
  }
  template <class C, class M>
  static void RemoveOnClickPageButtonHandle(C* o, M m) {
    OnClickPageButtonHandle.Remove(o, m);
  }
  static EventToken AddOnClickPageButtonHandle(std::function<void(const std::string&, int)> f) {
    return OnClickPageButtonHandle.Add(std::move(f));
  }
  static void RemoveOnClickPageButtonHandle(EventToken t) { OnClickPageButtonHandle.Remove(t); }
  static void EmitClickPageButtonHandle(const std::string& name, int value) {
    OnClickPageButtonHandle(name, value);
  }

  // The checkpoints of colour-link level `lv` changed.
  template <class C, class M>
  static void AddDoRefreshCheckPoint(C* o, M m) {
    DoRefreshCheckPoint.Add(o, m);
  }
  template <class C, class M>
  static void RemoveDoRefreshCheckPoint(C* o, M m) {
    DoRefreshCheckPoint.Remove(o, m);
  }
  static EventToken AddDoRefreshCheckPoint(std::function<void(int)> f) {
    return DoRefreshCheckPoint.Add(std::move(f));
  }
  static void RemoveDoRefreshCheckPoint(EventToken t) { DoRefreshCheckPoint.Remove(t); }
  static void EmitDoRefreshCheckPoint(int lv) { DoRefreshCheckPoint(lv); }

  // Public lists, joined and left directly (OnRefreshTaskHandle.Add(this, &TaskItem::DoRefresh))
  // and called directly by their emitters (OnRefreshTaskHandle(id)).
  static EventList<int> OnRefreshTaskHandle;                       // task `id` changed
  static EventList<int> OnRefreshAchiveHandle;                     // achievement `id` changed
  static EventList<const MaxScoreTexts&> OnRefreshMaxScoreHandle;  // best results of games 1-3
  static EventList<> DoTransiformSkin;                             // the skin in use changed
  static void EmitRefreshTaskHandle(int id) { OnRefreshTaskHandle(id); }
  static void EmitRefreshAchiveHandle(int id) { OnRefreshAchiveHandle(id); }
  static void EmitRefreshMaxScoreHandle(const MaxScoreTexts& array) { OnRefreshMaxScoreHandle(array); }

  // Empties every list (a fresh world in tests).
  static void Reset();

 private:
  static EventList<int, bool> GetDiamondHandle;
  static EventList<int> ConsumeDiamondHandle;
  static EventList<bool> AddExpHandle;
  static EventList<> DoClickBottom;
  static EventList<> DoGoHome;
  static EventList<bool, const NodeList&> DoUseProps;
  static EventList<const std::string&, bool> AdsHandle;
  static EventList<const std::string&, int> OnClickPageButtonHandle;
  static EventList<int> DoRefreshCheckPoint;
};

}  // namespace trio
