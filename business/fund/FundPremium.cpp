// The premium of a fund's close price over its unit NAV.
#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveData.h"
#include "business/fund/FundDeriveTables.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

bool FundDeriveData::CalcFundPremium(Core::Table& result, const std::vector<int>& funds, const std::vector<int>& dates) {
  ResetFundResult(result, funds, dates.size());
  if (funds.empty() || dates.empty())
    return false;
  Core::Table_Indicator navs, rows;
  MakeDatedIndicatorTable(navs, {kUnitNavIndicator});
  return ReadIndicatorRows(rows, navs, funds) && CalcFundPremiumFrom(result, rows, funds, dates);
}

bool FundDeriveData::CalcFundPremiumFrom(Core::Table& result, const Core::Table_Indicator& navRows,
                                         const std::vector<int>& funds, const std::vector<int>& dates) {
  ResetFundResult(result, funds, dates.size());
  Core::Table_Indicator navs;
  MakeDatedIndicatorTable(navs, {kUnitNavIndicator});
  if (navRows.GetRowCount() == 0 || !FillIndicatorAtDatesFrom(navs, navRows, funds, dates, 1))
    return false;
  const uint32_t perFund = static_cast<uint32_t>(dates.size());
  for (uint32_t k = 0; k < funds.size(); ++k) {
    Data::Security* security = GetSecurityNow(funds[k]);
    if (!security)
      continue;
    security->LoadHisTrade(false);
    security->LoadTradeDate(true);
    for (uint32_t j = 0; j < perFund; ++j) {
      const double nav = DoubleCell(navs, 2, k * perFund + j);
      // The close of the date's bar or of the last bar before it: a date after
      // the last bar takes the last, a date before the first has no close.
      const Data::HisTradeData* bar = security->GetTradeDataByNatureDate(dates[j], Invalid_Index_Last, 0, true);
      if (!bar || bar->date > dates[j] || !Positive(nav) || !Positive(bar->close))
        continue;
      result.SetCell(j + 1, k, (static_cast<double>(bar->close) - nav) / nav * 100);
    }
  }
  return true;
}

}  // namespace Qn::Business
