#pragma once
// The days on which a demo security does not trade although its market
// does: one stock halts on the first day of the day-quote window (so the
// period statistics must take its next own trade day), and one exchange fund
// misses a whole week of its benchmark (so the risk figures meet a period in
// which it did not trade). Every other security trades on every date of the
// calendar. The daily bars, the calendars and the day quotes follow this.
#include <cstdint>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kDemoHaltedStock = 1000003;
inline constexpr int32_t kDemoSkippingFund = 2000008;

// The first date of the day-quote window: the third trade date before the
// first ex-dividend date of the stocks (a quarter into the calendar).
int32_t DemoHaltDate(const DemoUniverse& universe);
// The dates of the week the fund misses: the calendar week of the 40th
// trade date from the end.
std::vector<int32_t> DemoSkippedWeek(const DemoUniverse& universe);
// The calendar dates on which the security trades, ascending.
std::vector<int32_t> DemoOwnTradeDates(const DemoUniverse& universe, int32_t securityId);

}  // namespace Qn::Services
