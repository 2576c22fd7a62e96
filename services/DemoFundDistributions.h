#pragma once
// The demo funds' cash dividends, the one source of every record of them:
// the NAV falls by the cash per unit on the ex-dividend date while the
// accumulated NAV goes on (DemoDataFiles), and the ex-dividend records and
// their hints (DemoFundChartFiles), the adjustment ratios of table 25
// (DemoFundNavs), the dividend events of table 532 (DemoFundEvents) and the
// bonus file 30165 (DemoFundRecords) each give the same dates and amounts.
//
// The off-exchange open-end funds with an odd id but money market pay: a
// few percent of the NAV, a bond fund less, in some years and not in others
// (trade dates 200 and 400, and one in the calendar's last weeks while the
// demo portfolio holds the funds). The units are registered two trade dates
// before the ex-dividend date and paid three after it; the second dividend
// is reinvested.
#include <cstdint>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

struct DemoDistribution {
  int32_t recordDate = 0;
  int32_t exDate = 0;
  int32_t payDate = 0;
  double cashPerUnit = 0;
  int32_t reinvestmentDate = 0;  // 0: paid in cash
};

// In date order; empty for a fund that pays none or a security that is not a fund.
std::vector<DemoDistribution> DemoFundDistributions(const DemoUniverse& universe, int32_t fundId);
// The cash per unit of the distributions with the ex-dividend date on or before the date.
double DemoCashPaidBy(const std::vector<DemoDistribution>& distributions, int32_t date);

}  // namespace Qn::Services
