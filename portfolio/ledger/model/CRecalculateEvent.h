#pragma once
// The rebuild of an account from a stamp to now: a composite that gathers,
// through the event manager, the stored events after its stamp (less the
// ones a change removes, plus the ones it adds) and every generated event
// (interest, payments, distributions, snapshots), merges them in time order,
// gives the trades of one second seconds of their own (SpreadTradeStamps),
// and is then run and stored like any composite. It owns every event in its
// lists; the event manager deletes them with DeleteEvents when the rebuild
// ends.
#include "portfolio/ledger/model/CCompositeAssetEvent.h"

namespace Qn::AM::LC {

class CRecalculateEvent : public CCompositeAssetEvent {
 public:
  // The stamp is the moment the account is rebuilt from; the details must
  // hold the account's state at that moment.
  CRecalculateEvent(int date, int time, CAssetDetails* details);
  ~CRecalculateEvent() override;

  // Deletes the events of every list, the main list, the sources and the
  // adjustments.
  void DeleteEvents() override;

  // Fills the source lists through a manager proxy over the details'
  // account (from the stamp to the server's now), applies the adjustments,
  // merges the sources into the main list and spreads its trade stamps.
  // False without details, when a source fails, or when an event to remove
  // is missing from the stored ones.
  bool Organize();

  // The adjustments the event manager fills before Organize: stored events
  // to remove and new events to add, cash (kind 0) and trades (kind 1).
  AssetEventList& CashRemovals() { return m_cashRemovals; }
  AssetEventList& TradeRemovals() { return m_tradeRemovals; }
  AssetEventList& CashAdditions() { return m_cashAdditions; }
  AssetEventList& TradeAdditions() { return m_tradeAdditions; }

 private:
  // Removes each removal's match from the stored list (deleting the stored
  // event), then merges the additions into it; false when one has no match.
  static bool Adjust(AssetEventList& stored, AssetEventList& removals, AssetEventList& additions);

  // The eight sources, merged in this order.
  AssetEventList m_storedCash;
  AssetEventList m_storedTrades;
  AssetEventList m_dailyInterest;
  AssetEventList m_interestPayments;
  AssetEventList m_bonusAndRights;
  AssetEventList m_fundReinvestments;
  AssetEventList m_listedFundDividends;
  AssetEventList m_snapshots;
  // The adjustments.
  AssetEventList m_cashRemovals;
  AssetEventList m_tradeRemovals;
  AssetEventList m_cashAdditions;
  AssetEventList m_tradeAdditions;
};

}  // namespace Qn::AM::LC
