// The risk analysis of a set of funds under the columns a menu item names.
#include "business/fund/VaZero.h"

namespace Qn::Business {

bool VaZero::BlockRiskIndicatorAdvFund(int menuItemId, Core::Table_Indicator& table, std::set<int>& securities,
                                       int endDate, long benchmarkId, int startDate, int count, int periodType,
                                       bool logarithmic, bool priceMode, int deviationMode, int startIndex,
                                       bool exdividend, int riskFreeType, double riskFreeRate, bool riskFreeAtDate) {
  return RiskIndicatorAdvOfMenuItem(menuItemId, table, securities, endDate, benchmarkId, startDate, count, periodType,
                                    logarithmic, priceMode, deviationMode, startIndex, exdividend, riskFreeType,
                                    riskFreeRate, riskFreeAtDate);
}

}  // namespace Qn::Business
