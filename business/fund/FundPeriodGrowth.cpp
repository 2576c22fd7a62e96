// Dividend-adjusted growth per period computed here: from NAVs for the funds
// that have them, from close prices for the rest.
#include <cmath>
#include <unordered_map>

#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveData.h"
#include "business/fund/FundDeriveTables.h"
#include "business/stat/StatProgress.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// One dividend row as a factor on the later NAV: numerator 1.1 over denominator 1 gives 1.1.
struct DividendRatio {
  int date;
  double ratio;
};

// Every security's dividend ratios, read once. A missing part counts as 1;
// a row whose denominator is not above 0 has the ratio 1.
std::unordered_map<int, std::vector<DividendRatio>> DividendRatios(const Core::Table_Indicator& table) {
  std::unordered_map<int, std::vector<DividendRatio>> ratios;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int id = 0;
    int date = 0;
    table.GetCell(0, row, id);
    table.GetCell(1, row, date);
    double numerator = DoubleCell(table, 2, row);
    double denominator = DoubleCell(table, 3, row);
    // The marker is a huge negative number and must not enter the division; a missing numerator
    // over 0.8 gives 1 / 0.8 = 1.25.
    if (Core::IsNoValue(numerator))
      numerator = 1;
    if (Core::IsNoValue(denominator))
      denominator = 1;
    ratios[id].push_back({date, denominator > 0 ? numerator / denominator : 1.0});
  }
  return ratios;
}

// Both values must be above 0, which the caller checks. The result is a fraction, not a
// percentage: from 1.00 to 1.10 gives 0.1 as simple rate and about 0.0953 as log rate.
double Growth(double from, double to, bool simpleRate) {
  return simpleRate ? to / from - 1 : std::log(to) - std::log(from);
}

}  // namespace

bool FundDeriveData::CalCloseFundNav(Core::Table& result, const std::vector<int>& funds,
                                     const NavGrowthPeriods& periods, bool allFunds, bool simpleRate) {
  StatProgress progress(u"获取收益率序列……", StatProgress::Cancel::None);
  ResetFundResult(result, funds, periods.size());

  Core::Table_Indicator navs;
  MakeDatedIndicatorTable(navs, {kUnitNavIndicator});
  // Each start plus the last end: periods (1, 5) and (5, 9) give the dates 1, 5, 9, so neighbours
  // share a NAV. This takes each period to end where the next one starts. No periods give no
  // dates, and the fill below then returns false.
  std::vector<int> dates;
  for (const auto& period : periods)
    dates.push_back(period.first);
  if (!periods.empty())
    dates.push_back(periods.rbegin()->second);
  if (!FillIndicatorAtDates(navs, funds, dates, 1))
    return false;

  Core::Table_Indicator factors;
  MakeDatedIndicatorTable(factors, {kRatioNumeratorIndicator, kRatioDenominatorIndicator});
  m_pLogicalBusiness->GetData(factors, true, nullptr);
  const auto ratios = DividendRatios(factors);
  // An empty list that outlives the loop, so that fundRatios can be a reference for funds without
  // dividends too.
  static const std::vector<DividendRatio> kNone;

  const uint32_t perFund = static_cast<uint32_t>(dates.size());
  for (uint32_t m = 0; m < funds.size(); ++m) {
    Data::SecurityQuotation* security = GetSecurityNow(funds[m]);
    if (!security)
      continue;
    // With allFunds, a security that is no fund still takes the price route.
    const bool navRoute = allFunds ? security->IsFund() : security->IsFund_Open_Normal() || security->IsFund_QDII();
    const auto own = ratios.find(funds[m]);
    const std::vector<DividendRatio>& fundRatios = own != ratios.end() ? own->second : kNone;
    // p is both the result column and the index of the period's end date; p - 1 is that of its
    // start.
    uint32_t p = 1;
    for (const auto& [start, end] : periods) {
      double from = 0;
      double to = 0;
      if (navRoute) {
        // With 4 dates per fund, m = 1 and p = 2 read rows 5 and 6.
        from = DoubleCell(navs, 2, perFund * m + p - 1);
        to = DoubleCell(navs, 2, perFund * m + p);
        // The start is excluded and the end included, so a dividend on a shared boundary counts in
        // one period only. An end NAV of 0.95 with a ratio of 1.1 becomes 1.045, a simple rate of
        // 0.045 from a start of 1.00.
        if (Positive(to))
          for (const DividendRatio& ratio : fundRatios)
            if (ratio.date > start && ratio.date <= end)
              to *= ratio.ratio;
      } else {
        from = security->GetClosePrice(start, false);
        const double close = security->GetClosePrice(end, false);
        // A missing close is passed on as no value instead of being scaled, so the check below
        // rejects it.
        to = Positive(close) ? close * security->GetExdividendScale(start, end, false) : Core::NOVALUE_DOUBLE;
      }
      // Otherwise the cell keeps the no value set by ResetFundResult.
      if (Positive(from) && Positive(to))
        result.SetCell(p, m, Growth(from, to, simpleRate));
      ++p;
    }
    progress.SetFraction(static_cast<double>(m) / static_cast<double>(funds.size()));
  }
  // The loop ends below 1, at 0.75 for 4 funds, so completion is set here.
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
