#pragma once
// Cash entries as the ledger takes them: one `LC::CCashInOutEvent` each,
// gathered in a composite that the event manager adds, deletes or replaces
// as one (kind LC::CAssetEventManager::kCashEvents).
#include <span>

#include "portfolio/ledger/datamanage/CCashEntry.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"

namespace Qn::AM::UI {

// Appends one event per entry, in order, over the composite's details, then
// gives the composite the stamp of its first event (none: kept, the
// placeholder it was made with). The
// composite owns the events (its DeleteEvents frees them).
void AddCashEvents(LC::CCompositeAssetEvent& composite, std::span<const CCashEntry> entries);

}  // namespace Qn::AM::UI
