// The risk indicators of a block of stocks with the columns of a menu item.
#include "business/stock/QnStock.h"

namespace Qn::Business {

bool QnStock::BlockRiskIndicatorAdv(int menuItemId, Core::Table_Indicator& out, std::set<int>& ids, int endDate,
                                    long benchmarkId, int startDate, int count, int periodType, bool logarithmic,
                                    bool priceMode, int deviationMode, int startIndex, bool exdividend,
                                    int riskFreeType, double riskFreeRate, bool riskFreeAtDate) {
  return RiskIndicatorAdvOfMenuItem(menuItemId, out, ids, endDate, benchmarkId, startDate, count, periodType,
                                    logarithmic, priceMode, deviationMode, startIndex, exdividend, riskFreeType,
                                    riskFreeRate, riskFreeAtDate);
}

}  // namespace Qn::Business
