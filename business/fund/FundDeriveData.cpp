// The growth rates of the NAV growth service and their weighted sum.
#include "business/fund/FundDeriveData.h"

#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveTables.h"

namespace Qn::Business {

namespace {

// A service value: -FLT_MAX is none.
double GrowthOf(float value) { return Core::IsNoValue(value) ? Core::NOVALUE_DOUBLE : static_cast<double>(value); }

}  // namespace

// The table is reset before the service is asked, so a failed request leaves the growth cells at
// no value; the wrappers below rely on this and ignore the returned bool.
bool FundDeriveData::CalcFundNvr(Core::Table& result, const std::vector<int>& funds, const NavGrowthPeriods& periods) {
  ResetFundResult(result, funds, periods.size());
  std::vector<float> values;
  if (!AskNavGrowth(funds, periods, values))
    return false;
  const size_t perFund = periods.size();
  // The values arrive flat, fund by fund with one per period: with 3 periods, k = 7 lands in
  // column 7 % 3 + 1 = 2 of row 7 / 3 = 2.
  for (size_t k = 0; k < values.size(); ++k)
    result.SetCell(static_cast<uint32_t>(k % perFund + 1), static_cast<uint32_t>(k / perFund), GrowthOf(values[k]));
  return true;
}

double FundDeriveData::CalcFundNvr_OneFund(int fund, int start, int end, int) {
  Core::Table result;
  CalcFundNvr(result, {fund}, {{start, end}});
  return DoubleCell(result, 1, 0);
}

bool FundDeriveData::CalcFundNvr_OneFund(std::vector<double>& out, int fund, const std::set<int>& dates, int start) {
  NavGrowthPeriods periods;
  int from = start;
  // The set iterates in ascending order, so each date closes one period and opens the next: start
  // 1 with dates 5 and 9 gives (1, 5) and (5, 9).
  for (const int date : dates) {
    periods.emplace(from, date);
    from = date;
  }
  Core::Table result;
  CalcFundNvr(result, {fund}, periods);
  for (uint32_t col = 1; col <= dates.size(); ++col)
    out.push_back(DoubleCell(result, col, 0));
  return true;
}

bool FundDeriveData::CalcFundNvr_Funds(std::vector<double>& out, const std::vector<int>& funds, int end, int start) {
  Core::Table result;
  CalcFundNvr(result, funds, {{start, end}});
  for (uint32_t row = 0; row < funds.size(); ++row)
    out.push_back(DoubleCell(result, 1, row));
  return true;
}

// `growth` needs one column per period and one row per entry of `funds` in the same order, because
// the weights are found by position and the ids are not compared.
bool FundDeriveData::CalcWeightedFundNvr(std::vector<double>& out, Core::Table& growth, const std::vector<int>& funds,
                                         const NavGrowthPeriods& periods) {
  Core::Table_Indicator weights;
  MakeDatedIndicatorTable(weights, {kWeightIndicator});
  std::vector<int> ends;
  for (const auto& period : periods)
    ends.push_back(period.second);
  if (!FillIndicatorAtDates(weights, funds, ends, 1))
    return false;
  const uint32_t perFund = static_cast<uint32_t>(ends.size());
  for (uint32_t col = 1; col < growth.GetColCount(); ++col) {
    double sum = 0;
    for (uint32_t row = 0; row < growth.GetRowCount(); ++row) {
      const double g = DoubleCell(growth, col, row);
      // Weights lie fund by fund with one row per period end: with 3 periods, row 2 and column 2
      // read weight row 2 * 3 + 2 - 1 = 7.
      const double w = DoubleCell(weights, 2, row * perFund + col - 1);
      if (!Core::IsNoValue(g) && !Core::IsNoValue(w))
        sum += w * g;
    }
    // A column without one usable pair appends 0, not the no-value marker.
    out.push_back(sum);
  }
  return true;
}

}  // namespace Qn::Business
