#pragma once
// Share changes and holder counts of the demo's companies, by the stock's
// place k among the stocks:
// - table 34, share changes by (company, change number 1 to 4) of places 0
//   to 2: kind 30300173 = the number (1 to 4), 30300174 the number × 10
//   (int), the change date 30300175 = 20240110 + number × 100, doubles
//   30300177, 30300176, 30300179, 30300178 = (number × 1,000,000 + k) ×
//   the indicator's last digit and 30300180 = k;
// - table 35, holder counts by (company, report date) of places 0 to 3 at
//   20231231, 20240331 and 20240630 (q = 0, 1, 2): announcement 30300181 =
//   the report date + 20 (int), holders 30300185 = (k + 1) × 10,000 +
//   q × 1,000 and 30300190 = 1e8 / holders (doubles); place 2 has no
//   20231231 record and place 3's holders there are 0.
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kShareChangeTable = 34;
inline constexpr int32_t kHolderCountTable = 35;
inline constexpr int32_t kHolderCountDates[] = {20231231, 20240331, 20240630};

DemoTable DemoShareChangeTable(const DemoUniverse& universe);
DemoTable DemoHolderCountTable(const DemoUniverse& universe);

}  // namespace Qn::Services
