/*
 * Defines the game-wide events and empties them together. Each is a static list that outlives
 * scenes and holds plain pointers to its listeners, so a listener has to unsubscribe before it is
 * destroyed.
 */
#include "core/global_event_handle.h"

namespace trio {

EventList<int, bool> GlobalEventHandle::GetDiamondHandle;
EventList<int> GlobalEventHandle::ConsumeDiamondHandle;
EventList<bool> GlobalEventHandle::AddExpHandle;
EventList<> GlobalEventHandle::DoClickBottom;
EventList<> GlobalEventHandle::DoGoHome;
EventList<bool, const GlobalEventHandle::NodeList&> GlobalEventHandle::DoUseProps;
EventList<const std::string&, bool> GlobalEventHandle::AdsHandle;
EventList<const std::string&, int> GlobalEventHandle::OnClickPageButtonHandle;
EventList<int> GlobalEventHandle::DoRefreshCheckPoint;
EventList<int> GlobalEventHandle::OnRefreshTaskHandle;
EventList<int> GlobalEventHandle::OnRefreshAchiveHandle;
EventList<const GlobalEventHandle::MaxScoreTexts&> GlobalEventHandle::OnRefreshMaxScoreHandle;
EventList<> GlobalEventHandle::DoTransiformSkin;

// A new event needs a line here, or its old subscribers survive a reset. Clear also marks entries
// as removed, so an emit already under way skips the subscribers it has not reached.
void GlobalEventHandle::Reset() {
  GetDiamondHandle.Clear();
  ConsumeDiamondHandle.Clear();
  AddExpHandle.Clear();
  DoClickBottom.Clear();
  DoGoHome.Clear();
  DoUseProps.Clear();
  AdsHandle.Clear();
  OnClickPageButtonHandle.Clear();
  DoRefreshCheckPoint.Clear();
  OnRefreshTaskHandle.Clear();
  OnRefreshAchiveHandle.Clear();
  OnRefreshMaxScoreHandle.Clear();
  DoTransiformSkin.Clear();
}

}  // namespace trio
