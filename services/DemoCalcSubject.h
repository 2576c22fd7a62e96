#pragma once
// One fund as the meanings of the demo catalogue's indicators see it
// (DemoCalcMeanings.cpp): its NAV series with the dividend adjustment, its
// bars, dividends and facts, and the figures computed over a period. Real
// figures are none where arithmetic cannot give them (no NAV yet, too few
// returns, a zero spread).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/DemoCalcValues.h"
#include "services/DemoFundNavs.h"

namespace Qn::Services {

// A column's parameter values read by position, with the latest dates for
// the codes (DemoCalcValues.h).
class CalcParams {
 public:
  CalcParams(const std::vector<std::string>& values, const DemoCalcDates& dates) : m_values(values), m_dates(dates) {}
  // The leading integer of the value; 0 when there is none or no such position.
  int64_t Number(size_t position) const;
  bool IsDate(size_t position) const { return Number(position) >= 10000000; }
  // A date, or the latest data date.
  int32_t Date(size_t position) const;
  // The quarter end of a report period, or the latest report period.
  int32_t Period(size_t position) const;
  // A year from 1900 to 2100, or the latest data date's.
  int32_t Year(size_t position) const;
  // A count of 1 or more, else `fallback`.
  int32_t Count(size_t position, int32_t fallback) const;
  double Real(size_t position) const;

 private:
  const std::vector<std::string>& m_values;
  const DemoCalcDates& m_dates;
};

// yyyymmdd arithmetic: months back (the day kept, or the month's last) and calendar days between.
int32_t DemoMonthsBefore(int32_t date, int months);
int32_t DemoDaysBetween(int32_t from, int32_t to);

class DemoCalcSubject {
 public:
  DemoCalcSubject(DemoCalculator& calculator, const DemoSecurity& security, const FundInfo& info);

  const DemoSecurity& Security() const { return m_security; }
  const FundInfo& Info() const { return m_info; }
  const DemoCalcDates& Dates() const { return m_calculator.Dates(); }
  const DemoUniverse& Universe() const { return m_calculator.Universe(); }
  const std::vector<DemoFundNav>& Navs() const { return m_navs; }
  const std::vector<FundBonus>& Bonuses() const { return m_bonuses; }
  // The exchange's daily bars; empty for a fund that does not trade there.
  const std::vector<KLineBar>& Bars();

  // The NAV current on the date; null before the first.
  const DemoFundNav* NavAt(int32_t date) const;
  // The unit NAV with every dividend up to the date reinvested.
  std::optional<double> AdjustedNavAt(int32_t date) const;
  // Dividend-adjusted growth over (start, end] as a fraction (DemoNavGrowth).
  std::optional<double> Growth(int32_t start, int32_t end) const;
  // The growth over a year's length, as a fraction.
  std::optional<double> AnnualisedGrowth(int32_t start, int32_t end) const;
  // Annualised (250 trade days) standard deviation and downside deviation
  // of the daily adjusted returns in (start, end], as fractions.
  std::optional<double> Volatility(int32_t start, int32_t end) const;
  std::optional<double> DownsideDeviation(int32_t start, int32_t end) const;
  // The largest fall from a peak of the adjusted NAV over [start, end], as a fraction.
  std::optional<double> MaxDrawdown(int32_t start, int32_t end) const;
  // The regression slope of the fund's daily returns on the index's.
  std::optional<double> Beta(int32_t start, int32_t end, int32_t indexId) const;
  // The index's growth over (start, end], as a fraction.
  std::optional<double> IndexGrowth(int32_t start, int32_t end, int32_t indexId) const;
  // Annualised mean and deviation of the daily returns over the index's.
  std::optional<double> InformationRatio(int32_t start, int32_t end, int32_t indexId) const;

 private:
  struct DailyReturn {
    int32_t from = 0, to = 0;
    double value = 0;
  };
  std::vector<DailyReturn> Returns(int32_t start, int32_t end) const;
  std::optional<double> IndexReturn(const std::vector<KLineBar>& bars, int32_t from, int32_t to) const;

  DemoCalculator& m_calculator;
  const DemoSecurity& m_security;
  const FundInfo& m_info;
  std::vector<DemoFundNav> m_navs;
  std::vector<DemoFundDividend> m_dividends;
  std::vector<double> m_adjusted;  // per NAV
  std::vector<FundBonus> m_bonuses;
  std::optional<std::vector<KLineBar>> m_bars;
};

// The meaning of an indicator of the demo catalogue; null for another id.
using DemoCalcMeaning = std::string (*)(DemoCalcSubject&, const CalcParams&);
DemoCalcMeaning DemoCalcMeaningOf(int32_t indicator);

}  // namespace Qn::Services
