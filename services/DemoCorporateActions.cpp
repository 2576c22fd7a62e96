#include "services/DemoCorporateActions.h"

#include "services/DemoSecurityRecords.h"
#include "services/DemoStockFigures.h"

namespace Qn::Services {

namespace {

// The stock's place among the stocks; -1 for any other security.
int PlaceOf(const DemoUniverse& universe, int32_t securityId) {
  for (const auto& [k, id] : DemoStockPlaces(universe))
    if (id == securityId)
      return static_cast<int>(k);
  return -1;
}

}  // namespace

std::vector<StockBonus> DemoStockBonuses(const DemoUniverse& universe, int32_t securityId) {
  const int k = PlaceOf(universe, securityId);
  if (k < 0 || universe.tradeDates.empty())
    return {};
  const int32_t exRights = DemoDateAt(universe, 1, 2);
  const int32_t period = (exRights / 10000 - 1) * 10000 + 1231;
  std::vector<StockBonus> bonuses{{exRights, DemoDateAt(universe, 1, 2, 1), 1e8, 2e8, 0.2, 0.5, period}};
  const int32_t late = DemoDateAt(universe, 3, 4);
  if (k == 1)
    bonuses.push_back({late, DemoDateAt(universe, 3, 4, 1), 123456789, -1, 0, 0.37, 0});
  if (k == 2)
    bonuses.push_back({late, DemoDateAt(universe, 3, 4, 1), 98765432.1, 98765432.1, 0.3, 0, 2023});
  return bonuses;
}

std::vector<RightsIssue> DemoRightsIssues(const DemoUniverse& universe, int32_t securityId) {
  if (PlaceOf(universe, securityId) != 0 || universe.tradeDates.empty())
    return {};
  return {{DemoDateAt(universe, 1, 3, 2), DemoDateAt(universe, 1, 3), 5.5, "配股", 0.3},
          {DemoDateAt(universe, 3, 4, 1), DemoDateAt(universe, 3, 4), 8.8, kFullRightsKind, 0.25}};
}

}  // namespace Qn::Services
