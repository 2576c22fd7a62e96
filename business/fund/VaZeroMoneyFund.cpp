// The money-market fund service's two figures as tables: one row per fund,
// one double column per date, both in the caller's order.
#include "business/fund/MoneyFundService.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"

namespace Qn::Business {

// Besides filling the table, the income request type makes AskMoneyFundTable rebuild
// m_moneyColumnDates, which StatFundCurrencyIncome later reads to turn a column number back into
// its date.
bool VaZero::GetMmfFundNvr(std::vector<int> fundIds, std::vector<int> dates, Core::Table_Indicator* result) {
  return AskMoneyFundTable(kMoneyIncomeRequestType, fundIds, dates, result);
}

bool VaZero::GetMmfFundAcuNvr(std::vector<int> fundIds, std::vector<int> dates, Core::Table_Indicator* result) {
  return AskMoneyFundTable(kMoneyYieldRequestType, fundIds, dates, result);
}

// Lays out the whole table before asking the service, so a failed request returns false but leaves
// the fund ids and dates in place with no value in the figure cells. Only a null result or an
// empty list ends it earlier. The yield request leaves m_moneyColumnDates alone, so the dates of
// an earlier income request survive it.
bool VaZero::AskMoneyFundTable(int32_t type, const std::vector<int>& fundIds, const std::vector<int>& dates,
                               Core::Table_Indicator* result) {
  if (!result)
    return false;
  const bool income = type == kMoneyIncomeRequestType;
  result->Clear();
  if (income)
    m_moneyColumnDates.clear();
  if (fundIds.empty() || dates.empty())
    return false;
  result->AddCol(Core::dtype_int4, false);
  for (size_t k = 0; k < dates.size(); ++k) {
    result->AddCol(Core::dtype_double, false);
    if (income)
      m_moneyColumnDates[static_cast<int32_t>(k + 1)] = dates[k];
  }
  result->AddRow(static_cast<uint32_t>(fundIds.size()));
  for (size_t row = 0; row < fundIds.size(); ++row) {
    result->SetCell(0, static_cast<uint32_t>(row), static_cast<int32_t>(fundIds[row]));
    for (size_t k = 0; k < dates.size(); ++k)
      result->SetCell(static_cast<uint32_t>(k + 1), static_cast<uint32_t>(row), Core::NOVALUE_DOUBLE);
  }

  std::vector<double> values;
  if (!AskMoneyFund(type, fundIds, dates, values))
    return false;
  // The values come fund by fund: with 3 dates, i = 4 lands in column 2, row 1.
  for (size_t i = 0; i < values.size(); ++i)
    result->SetCell(static_cast<uint32_t>(1 + i % dates.size()), static_cast<uint32_t>(i / dates.size()), values[i]);
  return true;
}

}  // namespace Qn::Business
