#pragma once
// An ordered list of asset events run and stored as one (type 39): one entry
// of the user (a cash movement, a trade with its settlement), or the events a
// rebuild gathers. Running stops at the first failing event; storing first
// deletes every stored record after the composite's stamp, so the history
// after it is exactly what the composite's events write. Both show a progress
// window while they work.
#include "portfolio/ledger/model/AssetEventList.h"
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

// The stamp the portfolio gives a composite of the user's entries until its
// first event gives it one.
inline constexpr int kPlaceholderStampDate = 20080822;
inline constexpr int kPlaceholderStampTime = 154700;

class CCompositeAssetEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 39;

  // An empty list.
  CCompositeAssetEvent(int date, int time, CAssetDetails* details);
  // Frees the list's nodes only; the owner of the events calls DeleteEvents.
  ~CCompositeAssetEvent() override;

  // Puts the event into the list by its key; the list does not own it.
  void AddEvent(CAssetChangeEvent* event) { InsertEventOrdered(event, m_events); }
  // Deletes every event this object lists and empties its lists.
  virtual void DeleteEvents();
  // The composite's stamp becomes its first event's; nothing when empty.
  void SyncStamp();

  // Runs the events in order; the first non-zero code ends the run, is set as
  // the module's last error with the event's text, logged and answered.
  // kResultNoAccount without details.
  int Execute() override;
  // Deletes the stored cash, trade, interest-payment, bonus and rights
  // records after the stamp, then saves the events in order. A failing event
  // asks the user whether to go on with the others; "No" answers false.
  // False without details or when the deletion fails.
  bool Save() override;

  AssetEventList& GetEvents() { return m_events; }
  const AssetEventList& GetEvents() const { return m_events; }

 protected:
  AssetEventList m_events;
};

}  // namespace Qn::AM::LC
