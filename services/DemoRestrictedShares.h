#pragma once
// The unlocking of restricted shares of the demo's companies, by the stock's
// place k among the stocks: table 65 by (company, batch n, kind byte k + 1,
// unlocking date) of places 0 to 2, batches n = 1 and 2 unlocking on
// kRestrictedShareDates[k][n - 1]: ints 30700006 = 100 + 10k + n, 30700010 =
// 1000n + k and 30700007 = 20231201 + 100k + n; doubles 30700008 (the shares
// unlocked) = (k + 1) × 1,234,567 + 100n and 30700009 = 0.25(k + 1) + n.
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kRestrictedShareTable = 65;
inline constexpr int32_t kRestrictedShareDates[3][2] = {
    {20240105, 20240705}, {20240331, 20241231}, {20240630, 20250630}};

DemoTable DemoRestrictedShareTable(const DemoUniverse& universe);

}  // namespace Qn::Services
