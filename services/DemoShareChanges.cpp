/*
 * Generates two company tables whose values follow from the stock's place, so a reader can
 * recompute them. Both builders walk the stocks in place order, stop after the first few and key
 * each record by the company and a second integer. The fields carry no indicator ids, so they are
 * pushed in the order in which the table declares its columns.
 */
#include "services/DemoShareChanges.h"

#include <string>
#include <vector>

#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"

namespace Qn::Services {

DemoTable DemoShareChangeTable(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kShareChangeTable, {kIntColumn, kIntColumn},
                                {{30300173, kIntColumn},
                                 {30300174, kIntColumn},
                                 {30300175, kIntColumn},
                                 {30300177, kDoubleColumn},
                                 {30300176, kDoubleColumn},
                                 {30300179, kDoubleColumn},
                                 {30300178, kDoubleColumn},
                                 {30300180, kDoubleColumn}});
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    // Places ascend from 0, so the first one past the limit ends the loop.
    if (k > 2)
      break;
    for (int32_t number = 1; number <= 4; ++number) {
      std::vector<std::string> fields{PieceInteger(number, 4), PieceInteger(number * 10, 4),
                                      PieceInteger(20240110 + number * 100, 4)};
      // The order 177, 176, 179, 178 follows the column list above. For number 2 and place 1 the
      // first value is 2,000,001 × 7 = 14,000,007.
      for (const int32_t indicator : {30300177, 30300176, 30300179, 30300178})
        fields.push_back(PieceDouble((number * 1e6 + static_cast<double>(k)) * (indicator % 10)));
      fields.push_back(PieceDouble(static_cast<double>(k)));
      AddDemoRecord(table, PieceInteger(DemoCompanyOf(id), 4) + PieceInteger(number, 4), std::move(fields));
    }
  }
  return table;
}

DemoTable DemoHolderCountTable(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kHolderCountTable, {kIntColumn, kIntColumn},
                                {{30300181, kIntColumn}, {30300185, kDoubleColumn}, {30300190, kDoubleColumn}});
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    if (k > 3)
      break;
    for (size_t q = 0; q < std::size(kHolderCountDates); ++q) {
      // Here the record is absent altogether, unlike the zero count below, where the record
      // exists.
      if (k == 2 && q == 0)
        continue;
      // Place 3 gives 0 at q = 0 and 41,000 at q = 1. The zero also makes the last field 0 instead
      // of dividing by it.
      const double holders = k == 3 && q == 0 ? 0.0 : static_cast<double>((k + 1) * 10000 + q * 1000);
      AddDemoRecord(table, PieceInteger(DemoCompanyOf(id), 4) + PieceInteger(kHolderCountDates[q], 4),
                    {PieceInteger(kHolderCountDates[q] + 20, 4), PieceDouble(holders),
                     PieceDouble(holders > 0 ? 1e8 / holders : 0.0)});
    }
  }
  return table;
}

}  // namespace Qn::Services
