#include "portfolio/ledger/model/AssetEventList.h"

#include <algorithm>

#include "portfolio/ledger/model/CAssetChangeEvent.h"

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

}  // namespace Qn::AM::LC
