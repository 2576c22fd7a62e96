#pragma once
// The distribution, share-issue and rights-issue events of the demo's
// stocks behind the trade prompts and the issue statistic, by the stock's
// place k among the stocks (s its security1 id, c its company):
// - table 60, distributions by (c, event n): security1 30300159, kind
//   30300160 (code table 18), ex-rights date 30300161 and registration date
//   30300164 (ints), bonus ratio 30300171 and cash 30300172 (doubles).
//   Every stock, n 1: kind 1, 20240613 / 20240612, ratio 0.1 × (k % 4),
//   cash 0.25 × (k % 3 + 1). Place 0, n 2: kind 3, ex-rights 0, registered
//   20241231, ratio 10,000,000, cash 999,999. Place 1, n 2: kind 9 (no
//   text), both dates 20240101, ratio -1, cash 1,000,000. One record of
//   security1 5999999 (no security; company 6999999) registered 20240612;
// - table 61, share issues by (n, s): amount 30300135, price 30300136
//   (doubles), kind 30300145 (code table 8), issue date 30300146, listing
//   date 30300147 (ints), method 30300144 (code table 9), raised 30300138
//   and costs 30300137 (doubles). Every stock, n 1: the first issue, kind
//   2, method 1, issued 20240103 + k % 20, listed 20240201 + k % 20,
//   amount (k + 1) × 10,000,000 at 5 + 0.25 × (k % 8), raised amount ×
//   price, costs 2 % of it. n 2 by k % 3: kind 1, method 2, 20240610 /
//   20240620; kind 15, method 7 (no text), issued 20240912, listed 0 (not
//   yet); kind 4 (no text), 20241231 / 20250105. Its amount (k + 1) × 2,000,000 + 0.5
//   at 8, raised (k + 1) × 16,000,000, costs (k + 1) × 300,000; place 0's
//   costs are -1 (unknown) and place 1's amount -1. Its indicators are keyed
//   by the entity (key kind 1): n 1 gives a stock's first issue and listing
//   dates;
// - table 62, rights issues by (n, s) of the places k % 4 == 0: registered
//   30300149, ex-rights 30300150 (ints), net raised 30300151, shares
//   30300152, price 30300153 (doubles), method text 30300155 (32 bytes),
//   costs 30300158, ratio 30300198 (doubles), listed 30300157 (int). n 1:
//   20240315 / 20240318, (k + 1) × 25,000,000, (k + 1) × 3,000,000 + 0.5,
//   8.8, "公开配股", (k + 1) × 400,000, 0.3, 20240401. Place 0, n 2:
//   20241231 / 0, 0, -1 shares, price 1,000,000, a text filling its field
//   without a terminator, costs 0, ratio 10,000,000, listed 20250110.
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kDistributionEventTable = 60;
inline constexpr int32_t kShareIssueTable = 61;
inline constexpr int32_t kRightsIssueTable = 62;
inline constexpr int32_t kUnknownSecurity1 = 5999999;
inline constexpr char16_t kFullRightsMethod[] = u"公开配股股东优先认购部分网上申购";

std::vector<DemoTable> DemoTradeEventTables(const DemoUniverse& universe);

}  // namespace Qn::Services
