/*
 * Turns cash entries into events that share the composite's details, and takes the composite's
 * stamp once, after the last event has been added.
 */
#include "portfolio/windows/CashEntryEvents.h"

#include "portfolio/ledger/model/CCashInOutEvent.h"

namespace Qn::AM::UI {

void AddCashEvents(LC::CCompositeAssetEvent& composite, std::span<const CCashEntry> entries) {
  for (const CCashEntry& entry : entries) {
    auto* event = new LC::CCashInOutEvent(entry.date, entry.time, entry.type, composite.GetDetails());
    event->SetRecord(entry.remark, entry.amount);
    composite.AddEvent(event);
  }
  composite.SyncStamp();
}

}  // namespace Qn::AM::UI
