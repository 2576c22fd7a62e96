#pragma once
// Table 5 of the demo's indicator tables: every stock's ex-dividend events,
// keyed by (the security's underlying entity, its security1 id, ex-dividend
// date, event number from 1), as a security asks for its rows, with the
// price before the date (indicator 30400022) and the ex-rights reference
// price (30400023), both doubles. The terminal caches it whole to answer a
// security's ex-dividend rows.
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kExdividendTable = 5;
inline constexpr int32_t kExdividendKeyFile = 5000;
inline constexpr int32_t kPriceBeforeIndicator = 30400022;
inline constexpr int32_t kReferencePriceIndicator = 30400023;

DemoTable DemoExdividendTable(const DemoUniverse& universe);

}  // namespace Qn::Services
