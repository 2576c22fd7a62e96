#include "services/DemoStockEvents.h"

#include "services/DemoCompanyRecords.h"
#include "services/DemoShareHolders.h"

namespace Qn::Services {

std::vector<DemoTable> DemoStockEventTables(const DemoUniverse& universe) {
  return {DemoTopTenHolderTable(universe), DemoTopTenTradableTable(universe), DemoOfficerTable(universe),
          DemoReportDateTable(universe),   DemoExpressReportTable(universe),  DemoPreAnnouncementTable(universe)};
}

}  // namespace Qn::Services
