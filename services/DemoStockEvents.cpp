/*
 * Collects the company event tables of the separate builders into one list, in a fixed order, with
 * the trade events and the restricted shares last.
 */
#include "services/DemoStockEvents.h"

#include "services/DemoCompanyPlans.h"
#include "services/DemoCompanyRecords.h"
#include "services/DemoRestrictedShares.h"
#include "services/DemoShareChanges.h"
#include "services/DemoShareHolders.h"
#include "services/DemoTradeEvents.h"

namespace Qn::Services {

std::vector<DemoTable> DemoStockEventTables(const DemoUniverse& universe) {
  std::vector<DemoTable> tables{
      DemoTopTenHolderTable(universe),     DemoTopTenTradableTable(universe), DemoOfficerTable(universe),
      DemoReportDateTable(universe),       DemoExpressReportTable(universe),  DemoPreAnnouncementTable(universe),
      DemoDistributionPlanTable(universe), DemoFinancingPlanTable(universe),  DemoShareChangeTable(universe),
      DemoHolderCountTable(universe)};
  // The returned vector lives until the loop ends and belongs to nobody else, so its tables can be
  // moved out instead of copied.
  for (DemoTable& table : DemoTradeEventTables(universe))
    tables.push_back(std::move(table));
  tables.push_back(DemoRestrictedShareTable(universe));
  return tables;
}

}  // namespace Qn::Services
