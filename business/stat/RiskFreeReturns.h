#pragma once
// The risk-free return of one period of the risk analysis: none, the
// deposit rate of the benchmark interest-rate table in force on each day
// (series 1, code 8), or a fixed rate; all in percent a year, of which a
// calendar day earns 1/365. A period earns its days since the previous
// period date; with `atDate` it earns one day's share of the period date's
// rate instead.
#include <cstdint>

namespace Qn::Business {

struct RiskFreeRule {
  int type = 0;  // 0 none, 1 the rate table, 2 the fixed rate
  double fixedRate = 0;
  bool atDate = false;
};

// One day's share of an annual rate in percent.
inline double DailyShare(double percentAYear) { return percentAYear / 100.0 / 365.0; }

// The period from `previous` to `date` (yyyymmdd). The fixed rate counts the
// days after `previous` up to `date`, the rate table those from `previous`
// up to the day before `date`: either way date - previous days. A day
// without a rate in force earns nothing.
double RiskFreeReturn(const RiskFreeRule& rule, int32_t previous, int32_t date);

}  // namespace Qn::Business
