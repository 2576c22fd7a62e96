/*
 * Builds the table of restricted share unlockings, two batches for each of the first three stocks,
 * with values computed from place and batch.
 */
#include "services/DemoRestrictedShares.h"

#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"

namespace Qn::Services {

DemoTable DemoRestrictedShareTable(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kRestrictedShareTable, {kIntColumn, kIntColumn, {'U', 1}, kIntColumn},
                                {{30700006, kIntColumn},
                                 {30700008, kDoubleColumn},
                                 {30700009, kDoubleColumn},
                                 {30700010, kIntColumn},
                                 {30700007, kIntColumn}});
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    // The date table has rows for places 0 to 2, so a larger k must not reach the lookup below.
    if (k > 2)
      break;
    const auto place = static_cast<int32_t>(k);
    for (int32_t n = 1; n <= 2; ++n) {
      // Place 1, batch 2 unlocks on 20241231, with 112 for 30700006 and 2 * 1234567 + 200 =
      // 2469334 shares.
      const int32_t date = kRestrictedShareDates[k][n - 1];
      AddDemoRecord(table,
                    PieceInteger(DemoCompanyOf(id), 4) + PieceInteger(n, 4) + PieceInteger(place + 1, 1) +
                        PieceInteger(date, 4),
                    {PieceInteger(100 + 10 * place + n, 4), PieceDouble((place + 1) * 1234567.0 + 100 * n),
                     PieceDouble(0.25 * (place + 1) + n), PieceInteger(1000 * n + place, 4),
                     PieceInteger(20231201 + 100 * place + n, 4)});
    }
  }
  return table;
}

}  // namespace Qn::Services
