/*
 * Supplies a fund's NAV series and its dividends as ratios, computes growth with dividends
 * reinvested, and lays both lists out as tables. DemoFundDividends looks up each distribution's
 * NAV in the series from DemoFundNavSeries, and DemoNavGrowth combines the two. Both lists are in
 * ascending date order, which the binary search in DemoNavAt needs of the series.
 */
#include "services/DemoFundNavs.h"

#include <algorithm>
#include <utility>

#include "services/DemoDataFiles.h"
#include "services/DemoFundDistributions.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace {

// This fund gets one extra dividend record with a denominator of zero, so that readers of the
// ratios meet that case.
constexpr int32_t kZeroDenominatorFund = 2000001;
constexpr size_t kZeroDenominatorDay = 500;

double WeightOf(int32_t fundId, size_t day) {
  // Gives 0.1 to 0.5 by id, with a step up of 0.05 from day index 600: fund 2000003 has 0.4 before
  // it and 0.45 after.
  return static_cast<double>(fundId % 5 + 1) / 10.0 + (day >= 600 ? 0.05 : 0.0);
}

}  // namespace

std::vector<DemoFundNav> DemoFundNavSeries(const DemoUniverse& universe, int32_t fundId) {
  if (!DemoFundOf(universe, fundId))
    return {};
  const std::vector<int32_t>& dates = universe.tradeDates;
  const std::vector<NavRecord> records = DemoNavRecords(universe, fundId);
  std::vector<DemoFundNav> series;
  series.reserve(records.size());
  // Both ascend: the record's trade day is found walking on from the last.
  size_t day = 0;
  for (const NavRecord& record : records) {
    // The index is not reset between records, so the whole series takes one pass over the
    // calendar. A record dated between two trade days takes the index of the later one.
    while (day < dates.size() && dates[day] < record.date)
      ++day;
    series.push_back({record.date, record.nav, WeightOf(fundId, day), record.second});
  }
  return series;
}

std::vector<DemoFundDividend> DemoFundDividends(const DemoUniverse& universe, int32_t fundId) {
  const std::vector<DemoDistribution> distributions = DemoFundDistributions(universe, fundId);
  if (distributions.empty())
    return {};
  const std::vector<DemoFundNav> series = DemoFundNavSeries(universe, fundId);
  std::vector<DemoFundDividend> dividends;
  for (const DemoDistribution& distribution : distributions) {
    const DemoFundNav* nav = DemoNavAt(series, distribution.exDate);
    // DemoNavAt falls back to an earlier NAV when the date has none, so the dates are compared
    // again and a distribution without a NAV on its own ex-date is dropped.
    if (!nav || nav->date != distribution.exDate)
      continue;
    // The ratio is the NAV with the cash added back over the NAV itself: 0.05 paid at a NAV of
    // 1.00 gives 1.05 / 1.00.
    dividends.push_back({nav->date, nav->nav + distribution.cashPerUnit, nav->nav});
  }
  if (fundId == kZeroDenominatorFund && kZeroDenominatorDay < series.size()) {
    dividends.push_back({series[kZeroDenominatorDay].date, 2.0, 0.0});
    // The extra record was appended at the end, so the list is sorted to restore date order.
    std::sort(dividends.begin(), dividends.end(),
              [](const DemoFundDividend& a, const DemoFundDividend& b) { return a.date < b.date; });
  }
  return dividends;
}

const DemoFundNav* DemoNavAt(const std::vector<DemoFundNav>& series, int32_t date) {
  // Finds the first entry after the date and steps back one, giving the NAV on or before it, or
  // null when the date precedes the series. The pointer refers into the caller's vector and is
  // valid only while that is unchanged.
  const auto after =
      std::upper_bound(series.begin(), series.end(), date, [](int32_t d, const DemoFundNav& nav) { return d < nav.date; });
  return after == series.begin() ? nullptr : &*(after - 1);
}

std::optional<double> DemoNavGrowth(const DemoUniverse& universe, int32_t fundId, int32_t start, int32_t end) {
  // Builds both lists on every call; a caller with several spans for one fund can build them once
  // and use the other overload, as the manager tenures do.
  return DemoNavGrowth(DemoFundNavSeries(universe, fundId), DemoFundDividends(universe, fundId), start, end);
}

std::optional<double> DemoNavGrowth(const std::vector<DemoFundNav>& series, const std::vector<DemoFundDividend>& dividends,
                                    int32_t start, int32_t end) {
  const DemoFundNav* from = DemoNavAt(series, start);
  const DemoFundNav* to = DemoNavAt(series, end);
  if (!from || !to || from->nav <= 0)
    return std::nullopt;
  double adjusted = to->nav;
  // A dividend on the start date is left out because the starting NAV is already the one after the
  // payment, while one on the end date counts. Zero denominators are skipped. From 1.00 to 1.05
  // with one ratio of 1.10 / 1.00, the growth is 1.05 * 1.10 / 1.00 - 1 = 0.155.
  for (const DemoFundDividend& dividend : dividends)
    if (dividend.date > start && dividend.date <= end && dividend.denominator > 0)
      adjusted *= dividend.numerator / dividend.denominator;
  return adjusted / from->nav - 1;
}

std::vector<DemoTable> DemoFundNavTables(const DemoUniverse& universe) {
  DemoTable navs{kFundNavTable, kFundNavKeyFile, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  // The value columns are declared in the order in which the records below pass their values;
  // changing one order without the other would swap the columns.
  navs.values = {{kUnitNavIndicator, kFundNavKeyFile + 1, {'D', 8}, {}},
                 {kAccumulatedNavIndicator, kFundNavKeyFile + 3, {'D', 8}, {}}};
  DemoTable dividends{kFundDividendTable, kFundDividendKeyFile, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  dividends.values = {{kRatioNumeratorIndicator, kFundDividendKeyFile + 1, {'D', 8}, {}},
                      {kRatioDenominatorIndicator, kFundDividendKeyFile + 2, {'D', 8}, {}}};
  // Every security is visited, but one that is not a fund has an empty series and so adds no rows
  // to either table.
  for (const DemoSecurity& fund : universe.securities) {
    for (const DemoFundNav& nav : DemoFundNavSeries(universe, fund.id))
      AddDemoRecord(navs, PieceInteger(fund.id, 4) + PieceInteger(nav.date, 4),
                    {PieceDouble(nav.nav), PieceDouble(nav.accumulated)});
    for (const DemoFundDividend& dividend : DemoFundDividends(universe, fund.id))
      AddDemoRecord(dividends, PieceInteger(fund.id, 4) + PieceInteger(dividend.date, 4),
                    {PieceDouble(dividend.numerator), PieceDouble(dividend.denominator)});
  }
  std::vector<DemoTable> tables;
  // Moved only after the loop, since the loop still adds records to both tables.
  tables.push_back(std::move(navs));
  tables.push_back(std::move(dividends));
  return tables;
}

}  // namespace Qn::Services
