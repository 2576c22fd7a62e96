/*
 * Turns parameter text into dates, counts and numbers with fallbacks, and one fund's NAVs and
 * index bars into figures for a period. The constructor builds a dividend-adjusted series that
 * runs index for index beside the NAVs. Returns walks the two together, and Volatility,
 * DownsideDeviation, Beta and InformationRatio all start from its list. The index comparisons get
 * bars from the calculator and measure them between the fund's own NAV dates. NAVs and bars must
 * be in ascending date order, because loops stop at the first later date and the bar lookup is a
 * binary search.
 */
#include "services/DemoCalcSubject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>

#include "services/DemoFundRecords.h"
#include "services/DemoMarket.h"

namespace Qn::Services {

namespace {

namespace chrono = std::chrono;

chrono::year_month_day YmdOf(int32_t date) {
  return chrono::year(date / 10000) / chrono::month(static_cast<unsigned>(date / 100 % 100)) /
         chrono::day(static_cast<unsigned>(date % 100));
}

int32_t DateOf(chrono::year_month_day ymd) {
  return static_cast<int32_t>(int(ymd.year()) * 10000 + unsigned(ymd.month()) * 100 + unsigned(ymd.day()));
}

}  // namespace

int32_t DemoMonthsBefore(int32_t date, int months) {
  // Subtracting months leaves the day number alone, so 20240331 less one month is first 31
  // February, which ok() rejects. The last day of that month is taken instead, giving 20240229.
  const chrono::year_month_day shifted = YmdOf(date) - chrono::months(months);
  return DateOf(shifted.ok() ? shifted : chrono::year_month_day(shifted.year() / shifted.month() / chrono::last));
}

int32_t DemoDaysBetween(int32_t from, int32_t to) {
  return static_cast<int32_t>((chrono::sys_days(YmdOf(to)) - chrono::sys_days(YmdOf(from))).count());
}

int64_t CalcParams::Number(size_t position) const {
  return position < m_values.size() ? std::strtoll(m_values[position].c_str(), nullptr, 10) : 0;
}

int32_t CalcParams::Date(size_t position) const {
  // The upper limit also keeps the cast within int32_t.
  return IsDate(position) && Number(position) <= 99991231 ? static_cast<int32_t>(Number(position)) : m_dates.latest;
}

int32_t CalcParams::Period(size_t position) const {
  const int64_t code = Number(position);
  if (code < 100000 || code > 999999)
    return m_dates.stand;
  static const std::map<int, int> kQuarterEnds = {{1, 331}, {2, 630}, {3, 630}, {4, 930},
                                                   {5, 930}, {6, 1231}, {9, 1231}};
  // Code 202406 splits into 2024 and 06, giving 20240000 + 1231 = 20241231. A suffix that is not
  // in the table, such as 07, takes the fallback.
  const auto end = kQuarterEnds.find(static_cast<int>(code % 100));
  return end == kQuarterEnds.end() ? m_dates.stand : static_cast<int32_t>(code / 100 * 10000 + end->second);
}

int32_t CalcParams::Year(size_t position) const {
  const int64_t year = Number(position);
  return year >= 1900 && year <= 2100 ? static_cast<int32_t>(year) : m_dates.latest / 10000;
}

int32_t CalcParams::Count(size_t position, int32_t fallback) const {
  // Text without a leading number reads as 0 and so takes the fallback, as does a count above
  // 10000.
  const int64_t count = Number(position);
  return count >= 1 && count <= 10000 ? static_cast<int32_t>(count) : fallback;
}

double CalcParams::Real(size_t position) const {
  return position < m_values.size() ? std::strtod(m_values[position].c_str(), nullptr) : 0.0;
}

DemoCalcSubject::DemoCalcSubject(DemoCalculator& calculator, const DemoSecurity& security, const FundInfo& info)
    : m_calculator(calculator),
      m_security(security),
      m_info(info),
      m_navs(DemoFundNavSeries(calculator.Universe(), security.id)),
      m_dividends(DemoFundDividends(calculator.Universe(), security.id)),
      m_bonuses(DemoFundBonuses(calculator.Universe(), security.id)) {
  // Each NAV is multiplied by the ratio of every dividend dated on or before it: a NAV of 2.0
  // after one dividend of 1.1 over 1.0 becomes 2.2. Exactly one entry is pushed per NAV, which the
  // lookups by index into m_adjusted rely on.
  for (const DemoFundNav& nav : m_navs) {
    double adjusted = nav.nav;
    for (const DemoFundDividend& dividend : m_dividends)
      if (dividend.date <= nav.date && dividend.denominator > 0)
        adjusted *= dividend.numerator / dividend.denominator;
    m_adjusted.push_back(adjusted);
  }
}

const std::vector<KLineBar>& DemoCalcSubject::Bars() {
  // Loaded on the first call and kept, so a subject whose bars are not asked for does not build
  // them.
  if (!m_bars)
    m_bars = DemoSecurityBars(Universe(), m_security);
  return *m_bars;
}

const DemoFundNav* DemoCalcSubject::NavAt(int32_t date) const { return DemoNavAt(m_navs, date); }

std::optional<double> DemoCalcSubject::AdjustedNavAt(int32_t date) const {
  const DemoFundNav* nav = NavAt(date);
  if (!nav)
    return std::nullopt;
  // The NAV pointer lies inside m_navs, so its offset is also the position in m_adjusted.
  return m_adjusted[static_cast<size_t>(nav - m_navs.data())];
}

std::optional<double> DemoCalcSubject::Growth(int32_t start, int32_t end) const {
  return DemoNavGrowth(m_navs, m_dividends, start, end);
}

std::optional<double> DemoCalcSubject::AnnualisedGrowth(int32_t start, int32_t end) const {
  const auto growth = Growth(start, end);
  const DemoFundNav* from = NavAt(start);
  if (!growth || !from)
    return std::nullopt;
  const int32_t days = DemoDaysBetween(std::max(start, m_navs.front().date), end);
  if (days <= 0)
    return std::nullopt;
  // Compounds rather than scales: growth of 0.10 over 730 days gives 1.1 to the power 0.5, less 1,
  // or about 0.0488.
  return std::pow(1 + *growth, 365.0 / days) - 1;
}

std::vector<DemoCalcSubject::DailyReturn> DemoCalcSubject::Returns(int32_t start, int32_t end) const {
  std::vector<DailyReturn> returns;
  // Starts at 1 because a return needs the NAV before it. Only the later date has to fall in
  // (start, end], so the first return may reach back to a NAV dated on or before start.
  for (size_t i = 1; i < m_navs.size() && m_navs[i].date <= end; ++i)
    if (m_navs[i].date > start && m_adjusted[i - 1] > 0)
      returns.push_back({m_navs[i - 1].date, m_navs[i].date, m_adjusted[i] / m_adjusted[i - 1] - 1});
  return returns;
}

std::optional<double> DemoCalcSubject::Volatility(int32_t start, int32_t end) const {
  const std::vector<DailyReturn> returns = Returns(start, end);
  if (returns.size() < 2)
    return std::nullopt;
  double mean = 0;
  for (const DailyReturn& r : returns)
    mean += r.value / static_cast<double>(returns.size());
  double squares = 0;
  for (const DailyReturn& r : returns)
    squares += (r.value - mean) * (r.value - mean);
  // Divides by one less than the count, hence the minimum of two returns. Returns of 0.01 and
  // -0.01 have mean 0 and squares of 0.0002, so the result is the root of 0.0002 / 1 * 250, about
  // 0.224.
  return std::sqrt(squares / static_cast<double>(returns.size() - 1) * 250);
}

std::optional<double> DemoCalcSubject::DownsideDeviation(int32_t start, int32_t end) const {
  const std::vector<DailyReturn> returns = Returns(start, end);
  if (returns.empty())
    return std::nullopt;
  double squares = 0;
  for (const DailyReturn& r : returns)
    squares += r.value < 0 ? r.value * r.value : 0;
  // Gains add nothing to the sum but still count in the divisor, so 0.01 and -0.01 give the root
  // of 0.0001 / 2 * 250, about 0.112.
  return std::sqrt(squares / static_cast<double>(returns.size()) * 250);
}

std::optional<double> DemoCalcSubject::MaxDrawdown(int32_t start, int32_t end) const {
  const DemoFundNav* first = NavAt(start);
  // Begins at the NAV current on start, which may be dated earlier, or at the first NAV when start
  // precedes them all.
  size_t i = first ? static_cast<size_t>(first - m_navs.data()) : 0;
  if (m_navs.empty() || m_navs[i].date > end)
    return std::nullopt;
  double peak = m_adjusted[i], drawdown = 0;
  for (; i < m_navs.size() && m_navs[i].date <= end; ++i) {
    // The peak is raised before the fall is measured, so a new high counts as no fall. Values 1.0,
    // 1.2, 0.9, 1.1 give (1.2 - 0.9) / 1.2 = 0.25.
    peak = std::max(peak, m_adjusted[i]);
    drawdown = std::max(drawdown, (peak - m_adjusted[i]) / peak);
  }
  return drawdown;
}

std::optional<double> DemoCalcSubject::IndexReturn(const std::vector<KLineBar>& bars, int32_t from, int32_t to) const {
  const auto closeAt = [&bars](int32_t date) -> std::optional<double> {
    // upper_bound finds the first bar after the date, so the one before it is the last bar on or
    // before that date. If there is none, no close exists yet.
    const auto after = std::upper_bound(bars.begin(), bars.end(), date,
                                        [](int32_t d, const KLineBar& bar) { return d < bar.date; });
    if (after == bars.begin() || (after - 1)->close <= 0)
      return std::nullopt;
    return (after - 1)->close;
  };
  const auto a = closeAt(from), b = closeAt(to);
  if (!a || !b)
    return std::nullopt;
  return *b / *a - 1;
}

std::optional<double> DemoCalcSubject::IndexGrowth(int32_t start, int32_t end, int32_t indexId) const {
  return IndexReturn(m_calculator.IndexBars(indexId), start, end);
}

std::optional<double> DemoCalcSubject::Beta(int32_t start, int32_t end, int32_t indexId) const {
  const std::vector<KLineBar>& bars = m_calculator.IndexBars(indexId);
  // The index is measured between the same two dates as each fund return, so both sides cover
  // equal spans even where the NAV series has gaps. Returns without an index value are dropped.
  std::vector<std::pair<double, double>> pairs;  // (index, fund)
  for (const DailyReturn& r : Returns(start, end))
    if (const auto index = IndexReturn(bars, r.from, r.to))
      pairs.emplace_back(*index, r.value);
  if (pairs.size() < 2)
    return std::nullopt;
  double meanX = 0, meanY = 0;
  for (const auto& [x, y] : pairs) {
    meanX += x / static_cast<double>(pairs.size());
    meanY += y / static_cast<double>(pairs.size());
  }
  double covariance = 0, variance = 0;
  for (const auto& [x, y] : pairs) {
    covariance += (x - meanX) * (y - meanY);
    variance += (x - meanX) * (x - meanX);
  }
  // An index that did not move has no slope. The sums stay undivided because the count would
  // cancel in the ratio.
  if (variance <= 0)
    return std::nullopt;
  return covariance / variance;
}

std::optional<double> DemoCalcSubject::InformationRatio(int32_t start, int32_t end, int32_t indexId) const {
  const std::vector<KLineBar>& bars = m_calculator.IndexBars(indexId);
  std::vector<double> active;
  for (const DailyReturn& r : Returns(start, end))
    if (const auto index = IndexReturn(bars, r.from, r.to))
      active.push_back(r.value - *index);
  if (active.size() < 2)
    return std::nullopt;
  double mean = 0;
  for (const double a : active)
    mean += a / static_cast<double>(active.size());
  double squares = 0;
  for (const double a : active)
    squares += (a - mean) * (a - mean);
  const double deviation = std::sqrt(squares / static_cast<double>(active.size() - 1));
  if (deviation <= 0)
    return std::nullopt;
  // The mean grows by 250 and the deviation by its root, so a daily mean of 0.001 and deviation of
  // 0.01 give about 1.58.
  return mean * 250 / (deviation * std::sqrt(250.0));
}

}  // namespace Qn::Services
