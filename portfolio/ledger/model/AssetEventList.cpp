#include "portfolio/ledger/model/AssetEventList.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "portfolio/ledger/model/CAssetChangeEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

void InsertEventOrdered(CAssetChangeEvent* event, AssetEventList& list) {
  // Events mostly arrive in time order, so the common case is an append
  // without a search.
  if (list.empty() || !IsEarlier(*event, *list.back())) {
    list.push_back(event);
    return;
  }
  auto it = list.end();
  while (it != list.begin()) {
    auto previous = std::prev(it);
    if (IsEarlier(**previous, *event)) break;
    it = previous;
  }
  list.insert(it, event);
}

void MoveEventsOrdered(AssetEventList& destination, AssetEventList& source) {
  for (CAssetChangeEvent* event : source) InsertEventOrdered(event, destination);
  source.clear();
}

int RemoveMatchingEvent(const CAssetChangeEvent& event, AssetEventList& list, CAssetChangeEvent** removed) {
  if (removed) *removed = nullptr;
  int position = 0;
  for (CAssetChangeEvent* element : list) {
    if (HasSameKey(*element, event)) {
      list.remove(element);
      if (removed) *removed = element;
      return position;
    }
    ++position;
  }
  // No match removes nothing: answering a position here would let a replace
  // keep the old record beside the new one.
  return -1;
}

void DeleteListedEvents(AssetEventList& list) {
  for (CAssetChangeEvent* event : list) delete event;
  list.clear();
}

void SpreadTradeStamps(AssetEventList& list) {
  std::vector<CAssetChangeEvent*> events(list.begin(), list.end());
  std::set<std::pair<int, int>> taken;
  for (CAssetChangeEvent* event : events) {
    const int maxMoves = event->TradeRowStampMoves();
    if (maxMoves <= 0) continue;
    CQnAMDateTime stamp(event->GetDate(), event->GetTime());
    int moves = 0;
    while (taken.count({stamp.GetDate(), stamp.GetTime()}) > 0 && moves < maxMoves) {
      stamp.AddSeconds(1);
      ++moves;
    }
    taken.emplace(stamp.GetDate(), stamp.GetTime());
    if (moves == 0) continue;
    // A follower no longer listed (its stored event was removed) stays where it is.
    CAssetChangeEvent* follower = event->GetFollower();
    if (follower && std::find(events.begin(), events.end(), follower) == events.end()) event->SetFollower(nullptr);
    event->MoveOn(moves);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const CAssetChangeEvent* a, const CAssetChangeEvent* b) { return IsEarlier(*a, *b); });
  list.assign(events.begin(), events.end());
}

}  // namespace Qn::AM::LC
