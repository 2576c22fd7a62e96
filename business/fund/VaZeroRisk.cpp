// The risk analysis of a set of funds under the columns a menu item names.
#include "business/fund/VaZero.h"
#include "business/indicators/IndicatorFile.h"

namespace Qn::Business {

bool VaZero::BlockRiskIndicatorAdvFund(int menuItemId, Core::Table_Indicator& table, std::set<int>& securities,
                                       int endDate, long benchmarkId, int startDate, int count, int periodType,
                                       bool logarithmic, bool priceMode, int deviationMode, int startIndex,
                                       bool exdividend, int riskFreeType, double riskFreeRate, bool riskFreeAtDate) {
  if (securities.empty())
    return false;
  IndicatorWithParameterArray list;
  IndicatorFile::GetInstance()->SetIWAP(list, menuItemId);
  list.BuildTableIndicator();
  table.CopyColumnInfoFrom(list.GetTableIndicator());
  // Keep the id column and the indicator columns: the analysis inserts its
  // name and code columns in front and writes the figures from column 3 on.
  table.DeleteCol(2, 1);
  table.DeleteCol(1, 1);
  // Whatever the analysis answers, the table shows what it wrote.
  RiskIndicatorAdv(table, securities, endDate, benchmarkId, false, startDate, count, periodType, logarithmic,
                   priceMode, deviationMode, startIndex, exdividend, riskFreeType, riskFreeRate, riskFreeAtDate);
  table.DeleteCol(2, 1);
  return true;
}

}  // namespace Qn::Business
