// What each indicator of the demo catalogue (DemoIndicatorCatalogue.cpp)
// means to the stand-in's calculation service, computed from the demo data
// the terminal reads itself. Parameters by position (p0, p1, ...) as the
// indicator's structure orders them; E a date or the latest data date, P a
// report period's quarter end or the latest report period (DemoCalcValues.h).
// Returns, ratios of assets and drawdowns are percent; growth is dividend
// adjusted (DemoNavGrowth), risk figures use the daily adjusted NAV returns.
// Indicators on data the demo has not got for funds (holders, industries,
// stock holdings, profit and fees) take the fixed function like any other id.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/CalcIndicatorCatalogue.h"
#include "services/DemoCalcSubject.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundRecords.h"

namespace Qn::Services {

namespace {

using Subject = DemoCalcSubject;
using Params = CalcParams;

std::string Percent(std::optional<double> fraction) { return fraction ? CalcRealText(*fraction * 100) : ""; }
std::string Real(std::optional<double> value) { return value ? CalcRealText(*value) : ""; }
std::string Flag(bool value) { return value ? "1" : "0"; }
std::string DateText(int32_t date) { return date > 0 ? std::to_string(date) : ""; }

// A return over the months up to E p0.
template <int kMonths>
std::string MonthsReturn(Subject& s, const Params& p) {
  return Percent(s.Growth(DemoMonthsBefore(p.Date(0), kMonths), p.Date(0)));
}

// A period of a start and an end (structures 20 and 38): a start date, or a
// year before the end for a preset code, since a code would otherwise start
// the period on its own end and leave it empty; an end date or the latest date.
std::pair<int32_t, int32_t> FundPeriod(const Params& p) {
  const int32_t end = p.Date(1);
  return {p.IsDate(0) ? p.Date(0) : DemoMonthsBefore(end, 12), end};
}

// (annualised growth - risk-free rate) over a spread, with the rate in percent a year.
std::string ExcessOver(Subject& s, int32_t start, int32_t end, double riskFree, std::optional<double> spread) {
  const auto growth = s.AnnualisedGrowth(start, end);
  if (!growth || !spread || *spread == 0)
    return "";
  return CalcRealText((*growth - riskFree / 100) / *spread);
}

// The index of an index parameter: its id, else the reference index.
int32_t IndexOf(const Params& p, size_t position) { return static_cast<int32_t>(p.Number(position)); }

// The report period (0 or 1 of kReportPeriods) current on the date; -1 before the first.
int ReportAt(int32_t date) {
  int period = -1;
  for (int i = 0; i < static_cast<int>(std::size(kReportPeriods)); ++i)
    if (kReportPeriods[i] <= date)
      period = i;
  return period;
}

// The share of the assets in percent: stocks (or the deposits) over total assets, or net assets for base 2.
std::string AssetShare(const Params& p, int32_t fund, bool deposits) {
  const int period = ReportAt(p.Period(0));
  if (period < 0)
    return "";
  const AssetAllocation a = DemoAssetAllocation(fund, period);
  const double base = p.Number(1) == 2 ? a.netAssets : a.totalAssets;
  return base > 0 ? CalcRealText((deposits ? a.fifth : a.first) / base * 100) : "";
}

double PerUnit(const FundBonus& bonus) { return bonus.units > 0 ? bonus.cash / bonus.units : 0; }

// Dividends with the ex-dividend date in (start, end].
std::vector<FundBonus> BonusesIn(const Subject& s, int32_t start, int32_t end) {
  std::vector<FundBonus> in;
  for (const FundBonus& bonus : s.Bonuses())
    if (bonus.exDividendDate > start && bonus.exDividendDate <= end)
      in.push_back(bonus);
  return in;
}

// The n-th dividend of the year (n from 1; 0 or a code the last); none when there is no such.
std::optional<FundBonus> BonusOfYear(const Subject& s, int32_t year, int64_t n) {
  const std::vector<FundBonus> in = BonusesIn(s, (year - 1) * 10000 + 1231, year * 10000 + 1231);
  if (in.empty() || n > static_cast<int64_t>(in.size()))
    return std::nullopt;
  return n >= 1 ? in[static_cast<size_t>(n - 1)] : in.back();
}

std::string Paid(const Subject& s, const std::vector<FundBonus>& bonuses) {
  double paid = 0;
  for (const FundBonus& bonus : bonuses)
    paid += PerUnit(bonus) * s.Info().totalShare;
  return CalcRealText(paid);
}

const char* FundTypeText(const DemoSecurity& fund) {
  switch (FundCategoryOf(fund)) {
    case 5: return "股票型";
    case 6: return "混合型";
    case 7: return "债券型";
    case 8: return "货币型";
    case 9: return "QDII";
    default: return "其他";
  }
}

// Open-end funds take subscriptions and redemptions from their purchase start (the tenth trade date) on.
bool OpenOn(const Subject& s, int32_t date) {
  const auto& dates = s.Universe().tradeDates;
  return IsOpenEndFund(s.Security()) && dates.size() > 10 && date >= dates[10];
}

// Bars in the N trade days up to E p0 (N = p1, 1 at least).
std::vector<KLineBar> LastBars(Subject& s, const Params& p) {
  const std::vector<KLineBar>& bars = s.Bars();
  const auto end = std::upper_bound(bars.begin(), bars.end(), p.Date(0),
                                    [](int32_t d, const KLineBar& bar) { return d < bar.date; });
  const auto count = std::min<ptrdiff_t>(p.Count(1, 1), end - bars.begin());
  return {end - count, end};
}

template <class Figure>
std::string MeanOf(const std::vector<KLineBar>& bars, Figure figure) {
  if (bars.empty())
    return "";
  double sum = 0;
  for (const KLineBar& bar : bars)
    sum += figure(bar);
  return CalcRealText(sum / static_cast<double>(bars.size()));
}

struct Meaning {
  int32_t indicator;
  DemoCalcMeaning value;
};

// The mapping: indicator id, then what the service answers for a fund.
const Meaning kMeanings[] = {
    // 1001 unit NAV on E p0
    {1001, [](Subject& s, const Params& p) { return Real(s.NavAt(p.Date(0)) ? s.NavAt(p.Date(0))->nav : NAN); }},
    // 1002 accumulated NAV on E p0
    {1002, [](Subject& s, const Params& p) {
       return Real(s.NavAt(p.Date(0)) ? s.NavAt(p.Date(0))->accumulated : NAN);
     }},
    // 1003 unit NAV on E p0 with the dividends up to it reinvested
    {1003, [](Subject& s, const Params& p) { return Real(s.AdjustedNavAt(p.Date(0))); }},
    // 1101 to 1104 return over 1, 3, 6, 12 months up to E p0
    {1101, MonthsReturn<1>},
    {1102, MonthsReturn<3>},
    {1103, MonthsReturn<6>},
    {1104, MonthsReturn<12>},
    // 1105 return from the year end before E p0 to E p0
    {1105, [](Subject& s, const Params& p) { return Percent(s.Growth(p.Date(0) / 10000 * 10000 - 8870, p.Date(0))); }},
    // 1106 return from the first NAV to E p0
    {1106, [](Subject& s, const Params& p) {
       return s.Navs().empty() ? "" : Percent(s.Growth(s.Navs().front().date, p.Date(0)));
     }},
    // 1111 return over (E p0, E p1]
    {1111, [](Subject& s, const Params& p) { return Percent(s.Growth(p.Date(0), p.Date(1))); }},
    // 1112 annualised return of the fund period p0, p1
    {1112, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return Percent(s.AnnualisedGrowth(start, end));
     }},
    // 1113 return over the quarter ending at P p0
    {1113, [](Subject& s, const Params& p) { return Percent(s.Growth(DemoMonthsBefore(p.Period(0), 3), p.Period(0))); }},
    // 1114 return over the year p0
    {1114, [](Subject& s, const Params& p) {
       return Percent(s.Growth((p.Year(0) - 1) * 10000 + 1231, p.Year(0) * 10000 + 1231));
     }},
    // 1115 average yearly growth over the p2 years (3 by default) up to P p0
    {1115, [](Subject& s, const Params& p) {
       const int32_t years = p.Count(2, 3);
       const auto growth = s.Growth(DemoMonthsBefore(p.Period(0), 12 * years), p.Period(0));
       return growth && *growth > -1 ? Percent(std::pow(1 + *growth, 1.0 / years) - 1) : "";
     }},
    // 1116 return over the year up to P p0
    {1116, [](Subject& s, const Params& p) { return Percent(s.Growth(DemoMonthsBefore(p.Period(0), 12), p.Period(0))); }},
    // 1201 mean daily amount of the exchange's bars over p1 trade days up to E p0
    {1201, [](Subject& s, const Params& p) { return MeanOf(LastBars(s, p), [](const KLineBar& b) { return b.amount; }); }},
    // 1202 change of the close over p1 trade days up to E p0
    {1202, [](Subject& s, const Params& p) {
       const std::vector<KLineBar> bars = LastBars(s, p);
       return bars.empty() || bars.front().previousClose <= 0
                  ? ""
                  : CalcRealText((bars.back().close / bars.front().previousClose - 1) * 100);
     }},
    // 1203 mean close over p1 trade days up to E p0
    {1203, [](Subject& s, const Params& p) { return MeanOf(LastBars(s, p), [](const KLineBar& b) { return b.close; }); }},
    // 1204 volume over (E p0, E p1] over the tradable share
    {1204, [](Subject& s, const Params& p) {
       double volume = 0;
       bool any = false;
       for (const KLineBar& bar : s.Bars())
         if (bar.date > p.Date(0) && bar.date <= p.Date(1)) {
           volume += bar.volume;
           any = true;
         }
       return any && s.Info().tradableShare > 0 ? CalcRealText(volume / s.Info().tradableShare * 100) : "";
     }},
    // 1301 largest fall from a peak over [E p0, E p1]
    {1301, [](Subject& s, const Params& p) { return Percent(s.MaxDrawdown(p.Date(0), p.Date(1))); }},
    // 1302 the same over the fund period p0, p1
    {1302, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return Percent(s.MaxDrawdown(start, end));
     }},
    // 1303 (annualised return - p3 %) over the volatility of the fund period p0, p1
    {1303, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return ExcessOver(s, start, end, p.Real(3), s.Volatility(start, end));
     }},
    // 1304 (annualised return - p3 %) over the beta to the reference index
    {1304, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return ExcessOver(s, start, end, p.Real(3), s.Beta(start, end, kReferenceIndexId));
     }},
    // 1305 (annualised return - p3 %) over the downside deviation
    {1305, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return ExcessOver(s, start, end, p.Real(3), s.DownsideDeviation(start, end));
     }},
    // 1306 information ratio to the index p2 over (E p0, E p1]
    {1306, [](Subject& s, const Params& p) { return Real(s.InformationRatio(p.Date(0), p.Date(1), IndexOf(p, 2))); }},
    // 1307 Jensen's alpha to the index p1 over the year up to E p0, annualised fractions
    {1307, [](Subject& s, const Params& p) {
       const int32_t end = p.Date(0), start = DemoMonthsBefore(end, 12);
       const auto growth = s.Growth(start, end);
       const auto beta = s.Beta(start, end, IndexOf(p, 1));
       const auto index = s.IndexGrowth(start, end, IndexOf(p, 1));
       return growth && beta && index ? CalcRealText(*growth - *beta * *index) : "";
     }},
    // 1308 beta to the index p2 over (E p0, E p1]
    {1308, [](Subject& s, const Params& p) { return Real(s.Beta(p.Date(0), p.Date(1), IndexOf(p, 2))); }},
    // 1309 annualised volatility over the fund period p0, p1
    {1309, [](Subject& s, const Params& p) {
       const auto [start, end] = FundPeriod(p);
       return Percent(s.Volatility(start, end));
     }},
    // 1310 annualised downside deviation over the year up to the latest date
    {1310, [](Subject& s, const Params&) {
       return Percent(s.DownsideDeviation(DemoMonthsBefore(s.Dates().latest, 12), s.Dates().latest));
     }},
    // 1401 inception date
    {1401, [](Subject& s, const Params&) { return DateText(s.Info().establishDate); }},
    // 1402 the category's name
    {1402, [](Subject& s, const Params&) { return std::string(FundTypeText(s.Security())); }},
    // 1403 the management company (institution 6000101 in code table 51)
    {1403, [](Subject&, const Params&) { return std::string("演示基金管理有限公司"); }},
    // 1404 the managers of the fund file; none before inception
    {1404, [](Subject& s, const Params& p) {
       return p.Date(0) >= s.Info().establishDate ? s.Info().managers : std::string();
     }},
    // 1405 and 1410 calendar days from inception to E p0 (the managers run the fund from its start)
    {1405, [](Subject& s, const Params& p) {
       const int32_t days = DemoDaysBetween(s.Info().establishDate, p.Date(0));
       return days >= 0 ? std::to_string(days) : "";
     }},
    // 1406 annualised return from inception to E p0
    {1406, [](Subject& s, const Params& p) { return Percent(s.AnnualisedGrowth(s.Info().establishDate, p.Date(0))); }},
    // 1407 and 1408 an open-end fund past its purchase start on E p0; 1407 not
    // for a fund whose sell status suspends purchases
    {1407, [](Subject& s, const Params& p) {
       return Flag(OpenOn(s, p.Date(0)) && !DemoPurchaseSuspended(s.Security()));
     }},
    {1408, [](Subject& s, const Params& p) { return Flag(OpenOn(s, p.Date(0))); }},
    // 1409 no demo fund is structured
    {1409, [](Subject&, const Params&) { return Flag(false); }},
    {1410, [](Subject& s, const Params& p) {
       const int32_t days = DemoDaysBetween(s.Info().establishDate, p.Date(0));
       return days >= 0 ? std::to_string(days) : "";
     }},
    // 1411 maturity date of a closed-end fund; none for an open-end fund
    {1411, [](Subject& s, const Params&) { return DateText(s.Info().maturityDate); }},
    // 1501 net assets of the report current at P p0
    {1501, [](Subject& s, const Params& p) {
       const int period = ReportAt(p.Period(0));
       return period < 0 ? "" : CalcRealText(DemoAssetAllocation(s.Security().id, period).netAssets);
     }},
    // 1502 those net assets over the unit NAV at the report's date
    {1502, [](Subject& s, const Params& p) {
       const int period = ReportAt(p.Period(0));
       const DemoFundNav* nav = period < 0 ? nullptr : s.NavAt(kReportPeriods[period]);
       return nav && nav->nav > 0 ? CalcRealText(DemoAssetAllocation(s.Security().id, period).netAssets / nav->nav)
                                  : "";
     }},
    // 116 dividends with the ex-dividend date up to P p0
    {116, [](Subject& s, const Params& p) { return std::to_string(BonusesIn(s, 0, p.Period(0)).size()); }},
    // 1601 cash paid on the total share by those dividends
    {1601, [](Subject& s, const Params& p) { return Paid(s, BonusesIn(s, 0, p.Period(0))); }},
    // 1602 the last ex-dividend date up to E p0
    {1602, [](Subject& s, const Params& p) {
       const std::vector<FundBonus> in = BonusesIn(s, 0, p.Date(0));
       return in.empty() ? "" : DateText(in.back().exDividendDate);
     }},
    // 1603 cash per unit of the p1-th dividend (0 the last) of the year p0
    {1603, [](Subject& s, const Params& p) {
       const auto bonus = BonusOfYear(s, p.Year(0), p.Number(1));
       return bonus ? CalcRealText(PerUnit(*bonus)) : "";
     }},
    // 1604 cash paid by the dividends in (E p0, E p1]; a start code means from the first
    {1604, [](Subject& s, const Params& p) { return Paid(s, BonusesIn(s, p.IsDate(0) ? p.Date(0) : 0, p.Date(1))); }},
    // 1605 the plan of the p1-th dividend (a code the last) of the year p0
    {1605, [](Subject& s, const Params& p) {
       const auto bonus = BonusOfYear(s, p.Year(0), p.Number(1));
       if (!bonus)
         return std::string();
       char plan[64];
       std::snprintf(plan, sizeof plan, "每10份派%.2f元", PerUnit(*bonus) * 10);
       return std::string(plan);
     }},
    // 1701 and 1704 stocks, or bank deposits, over the assets (p1 = 2: net assets) of the report at P p0
    {1701, [](Subject& s, const Params& p) { return AssetShare(p, s.Security().id, false); }},
    {1704, [](Subject& s, const Params& p) { return AssetShare(p, s.Security().id, true); }},
    // 1702 stocks over net assets of the report at P p0
    {1702, [](Subject& s, const Params& p) {
       const int period = ReportAt(p.Period(0));
       if (period < 0)
         return std::string();
       const AssetAllocation a = DemoAssetAllocation(s.Security().id, period);
       return CalcRealText(a.first / a.netAssets * 100);
     }},
    // 1703 the latest report period on or before P p0
    {1703, [](Subject&, const Params& p) {
       const int period = ReportAt(p.Period(0));
       return period < 0 ? "" : DateText(kReportPeriods[period]);
     }},
};

}  // namespace

DemoCalcMeaning DemoCalcMeaningOf(int32_t indicator) {
  for (const Meaning& meaning : kMeanings)
    if (meaning.indicator == indicator)
      return meaning.value;
  return nullptr;
}

}  // namespace Qn::Services
