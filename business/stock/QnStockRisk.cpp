// The risk indicators of a block of stocks with the columns of a menu item.
#include "business/indicators/IndicatorFile.h"
#include "business/indicators/IndicatorWithParameterArray.h"
#include "business/stock/QnStock.h"

namespace Qn::Business {

bool QnStock::BlockRiskIndicatorAdv(int menuItemId, Core::Table_Indicator& out, std::set<int>& ids, int endDate,
                                    long benchmarkId, int startDate, int count, int periodType, bool logarithmic,
                                    bool priceMode, int deviationMode, int startIndex, bool exdividend,
                                    int riskFreeType, double riskFreeRate, bool riskFreeAtDate) {
  if (ids.empty())
    return false;
  IndicatorWithParameterArray list;
  IndicatorFile::GetInstance()->SetIWAP(list, menuItemId);
  list.BuildTableIndicator();
  out.CopyColumnInfoFrom(list.GetTableIndicator());
  // The risk computation fills neither of these two columns.
  out.DeleteCol(2, 1);
  out.DeleteCol(1, 1);
  RiskIndicatorAdv(out, ids, endDate, benchmarkId, false, startDate, count, periodType, logarithmic, priceMode,
                   deviationMode, startIndex, exdividend, riskFreeType, riskFreeRate, riskFreeAtDate);
  out.DeleteCol(2, 1);
  return true;
}

}  // namespace Qn::Business
