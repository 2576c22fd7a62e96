#pragma once
// The demo's company records behind the stock statistics, one table each
// (ids 26 and up): the top-ten holders (DemoShareHolders.h) and the company
// reports (DemoCompanyRecords.h), the company plans (DemoCompanyPlans.h),
// the share changes and holder counts (DemoShareChanges.h), the
// distribution and issue events (DemoTradeEvents.h) and the restricted
// shares (DemoRestrictedShares.h).
#include <vector>

#include "services/DemoTable.h"

namespace Qn::Services {

std::vector<DemoTable> DemoStockEventTables(const DemoUniverse& universe);

}  // namespace Qn::Services
