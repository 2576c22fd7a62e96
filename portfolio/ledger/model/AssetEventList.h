#pragma once
// The ordered event lists of the ledger: pointers to asset events kept in
// (date, time, type) order, so that within one second a trade runs before its
// settlement and a day's interest before its payment. A list does not own
// its events; whoever built the list deletes them.
#include <list>

namespace Qn::AM::LC {

class CAssetChangeEvent;

using AssetEventList = std::list<CAssetChangeEvent*>;

// Appends when the list is empty or the event is not earlier than the last
// element; otherwise puts it right after the last element (from the back)
// that is strictly earlier, or at the front, so it stands before the
// elements of an equal key.
void InsertEventOrdered(CAssetChangeEvent* event, AssetEventList& list);
// Inserts the source's events in the source's order, then empties the source
// (its nodes only).
void MoveEventsOrdered(AssetEventList& destination, AssetEventList& source);
// Finds the first element (from the front) whose key equals the event's,
// unlinks every node holding that element and answers its position; the
// element itself goes to `removed` when given. -1, and nothing removed, on an
// empty list or when no key matches.
int RemoveMatchingEvent(const CAssetChangeEvent& event, AssetEventList& list, CAssetChangeEvent** removed = nullptr);
// Deletes every event of the list and empties it.
void DeleteListedEvents(AssetEventList& list);
// Gives each event that stores a trade row at its stamp a second no earlier
// one of the list holds, as its Save would find in the trade table: in list
// order, an event whose second is taken moves one second on (its follower
// with it) until it finds one free, at most TradeRowStampMoves() times; one
// that finds none stays at the last second tried, where its Save, left no
// moves, fails as it would have. The list is then put back in key order,
// equal keys as they stood. Each trade's state record is then written where
// its row is stored, and a rebuild that reads the stored rows back runs them
// in the same order.
void SpreadTradeStamps(AssetEventList& list);

}  // namespace Qn::AM::LC
