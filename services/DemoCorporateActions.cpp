/*
 * Computes each stock's distributions and rights issues from its place and the trading calendar,
 * then writes both sets as divided files. The two record methods turn a security id into its place
 * first, and the writer passes them to WriteDivided as callbacks.
 */
#include "services/DemoCorporateActions.h"

#include "services/DemoSecurityRecords.h"
#include "services/DemoStockFigures.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"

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
  // Without trading dates there is no date to place a record on, so the list stays empty, as it
  // does for a security that is no stock.
  if (k < 0 || universe.tradeDates.empty())
    return {};
  const int32_t exRights = DemoDateAt(universe, 1, 2);
  // Steps back to the last day of the year before: 20240605 gives (2024 - 1) × 10000 + 1231 =
  // 20231231.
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
  const int k = PlaceOf(universe, securityId);
  // The place -1 of a security that is no stock is also below kDemoOwnStocks, so this test covers
  // it.
  if (universe.tradeDates.empty() || (k != 0 && k < kDemoOwnStocks))
    return {};
  std::vector<RightsIssue> issues{{DemoDateAt(universe, 1, 3, 2), DemoDateAt(universe, 1, 3), 5.5, "配股", 0.3}};
  if (k == 0)
    issues.push_back({DemoDateAt(universe, 3, 4, 1), DemoDateAt(universe, 3, 4), 8.8, kFullRightsKind, 0.25});
  return issues;
}

bool WriteDemoCorporateActions(const DemoUniverse& universe, const std::string& dataFolder) {
  std::vector<int32_t> stocks;
  for (const auto& [k, id] : DemoStockPlaces(universe))
    stocks.push_back(id);
  // The rights issues are not written when the distributions fail.
  return WriteDivided(dataFolder, kBigFileFolder, kBonusFileId, stocks, 96,
                      [&](int32_t id) { return Encoded(DemoStockBonuses(universe, id), EncodeStockBonus); }) &&
         WriteDivided(dataFolder, kBigFileFolder, kRightsIssueFileId, stocks, 112,
                      [&](int32_t id) { return Encoded(DemoRightsIssues(universe, id), EncodeRightsIssue); });
}

}  // namespace Qn::Services
