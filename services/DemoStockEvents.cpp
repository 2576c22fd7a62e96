#include "services/DemoStockEvents.h"

#include "services/DemoShareHolders.h"

namespace Qn::Services {

std::vector<DemoTable> DemoStockEventTables(const DemoUniverse& universe) {
  return {DemoTopTenHolderTable(universe), DemoTopTenTradableTable(universe)};
}

}  // namespace Qn::Services
