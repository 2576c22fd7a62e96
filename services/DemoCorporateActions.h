#pragma once
// The distributions and rights issues of the demo's stocks, as their
// divided record files hold them (keyed by the ex-rights date), with d(n/m)
// the trading date n/m of the way through the calendar:
// - every stock: at d(1/2) 0.2 bonus shares and 0.5 cash per share on share
//   bases 1e8 and 2e8, for the year before's annual report (yyyymmdd);
// - the second stock also at d(3/4): 0.37 cash only on bases 123,456,789
//   and -1 (unknown), year value 0;
// - the third stock also at d(3/4): 0.3 bonus shares only on bases
//   98,765,432.1, year value 2023;
// - the first stock's rights issues: "配股" at d(1/3), 0.3 per share at 5.5,
//   and at d(3/4) 0.25 per share at 8.8 with a kind text (GBK) filling its
//   36 bytes without a terminator;
// - each generated stock of a larger universe (DemoUniverseSize) also the
//   first stock's first rights issue, so that the benchmarks walk both kinds.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/SecurityRecords.h"

namespace Qn::Services {

inline constexpr char kFullRightsKind[] = "公开配股股东优先认购部分网上申购配售";

std::vector<StockBonus> DemoStockBonuses(const DemoUniverse& universe, int32_t securityId);
std::vector<RightsIssue> DemoRightsIssues(const DemoUniverse& universe, int32_t securityId);

// Writes the divided distribution and rights-issue files of the stocks into
// the data folder. False when one cannot be written.
bool WriteDemoCorporateActions(const DemoUniverse& universe, const std::string& dataFolder);

}  // namespace Qn::Services
