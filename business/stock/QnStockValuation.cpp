// PE and PB of a block of stocks over sample dates: one row per stock and a
// block row holding the ratio of the sums (market value over earnings or
// book value) under the chosen share weighting.
#include <cmath>
#include <initializer_list>
#include <optional>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/ValuationInputs.h"
#include "core/table/NoValue.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using namespace Valuation;

// RunValuation serves all three public methods, which only pack their arguments into Settings. It
// loads shares, earnings and book values for all companies once, then walks stock by stock and
// date by date. Each sample combines a price, the share counts and a report figure into a ratio,
// and Contribute adds the same parts to that date's sums for the final block row. The report
// values are restricted to the current company first, because the keys are built from it. A
// missing price or figure gives a cell without a value rather than an error.
constexpr int32_t kTradableShares = 30300014;
constexpr int32_t kTotalShares = 30300019;
constexpr int32_t kBookValue = 30900067;
constexpr int32_t kEarnings = 30900089;
constexpr int32_t kPublishedVariant = 10;
// Stepping back through reports stops once the year falls below this one.
constexpr int32_t kFirstSteppedYear = 2005;
constexpr int32_t kRestatedYear = 2007;
constexpr int kDay = 0;

enum class Family { PE, PB, PEPB };

// The public methods fill this by position, so a new or moved field has to be changed in all three
// initialisers.
struct Settings {
  Family family;
  // Takes effect only together with Family::PEPB.
  bool withPB;
  // 1 discards losses, 2 discards figures below minPerShare per weight share; other values keep
  // everything.
  int lossMode;
  double minPerShare;
  // 0 weights by total shares, 1 by tradable shares. Any other value adds nothing to the sums, so
  // the block row has no ratios.
  int weighting;
  int reportMask;
  uint32_t fixedYear;
  uint32_t fixedPeriod;
  // 1 takes the report itself, 2 rolls over twelve months, 3 scales last year's annual figure;
  // anything else yields 0 and hence no ratio.
  int valueMethod;
  bool useClosePrice;
};

// Market value and its denominator summed over the block at one sample.
struct Sums {
  double numerator = 0;
  double denominator = 0;
  double Ratio() const {
    // Both sums must be clearly off zero, so a date to which no stock contributed shows no value
    // instead of dividing by 0.
    return std::fabs(numerator) > kTiny && std::fabs(denominator) > kTiny ? numerator / denominator
                                                                          : Core::NOVALUE_DOUBLE;
  }
};

// PE of a report: a quarter's, a half-year's or nine months' earnings scaled
// to a year.
double Annualised(double value, int32_t period) {
  // Periods 1, 3, 5 and 9 stand for three, six, nine and twelve months. 30 in period 1 and 90 in
  // period 5 both become 120; 9 stays as it is.
  switch (period) {
    case 1: return value * 4;
    case 3: return value * 2;
    case 5: return value * 4 / 3;
    default: return value;
  }
}

// Compares magnitudes, so losses pass; only figures at or near zero count as missing.
bool AllBeyondTiny(double a, double b, double c) {
  return std::fabs(a) > kTiny && std::fabs(b) > kTiny && std::fabs(c) > kTiny;
}

// The latest report of (year, period) or before that has a row, stepping
// 9, 5, 3, 1 and then to the year before's 9; no stepping before 2005.
Report SteppedBack(const ReportValues& reports, Report report) {
  // Ends even when no report has a row: from period 1 of 2005 it moves to period 9 of 2004 and
  // leaves the loop with that. A report before 2005 comes back unchanged.
  while (report.year >= kFirstSteppedYear) {
    if (reports.Count(ReportKey(reports.Company(), report.year, report.period, kCurrentVariant)) > 0)
      break;
    switch (report.period) {
      case 9: report.period = 5; break;
      case 5: report.period = 3; break;
      case 3: report.period = 1; break;
      default: report = {report.year - 1, 9}; break;
    }
  }
  return report;
}

// The reference value of one sample by the value method, for GetPEValue and
// GetPBValue (the last row of a key counts).
double PlainValue(const ReportValues& reports, Report r, const Settings& s) {
  // No stepping back here: the three figures come from the given report, the annual report of the
  // year before and the same period of that year.
  const int32_t c = reports.Company();
  const double cur = reports.Last(ReportKey(c, r.year, r.period, kCurrentVariant));
  const double prevAnnual = reports.Last(ReportKey(c, r.year - 1, 9, kCurrentVariant));
  const double prevSame = reports.Last(ReportKey(c, r.year - 1, r.period, kCurrentVariant));
  const bool pb = s.family == Family::PB;
  switch (s.valueMethod) {
    case 1:
      return pb ? cur : Annualised(cur, r.period);
    case 2:
      // With 30 now, 100 for last year and 25 for its same period, the rolling figure is 105. For
      // an annual report the last two are equal and cancel out, leaving the current figure.
      return AllBeyondTiny(cur, prevAnnual, prevSame) ? cur + prevAnnual - prevSame : 0.0;
    case 3:
      // Scales last year by the growth of the period: 30 * 100 / 25 = 120. Book values must all be
      // positive, while earnings need only differ from zero.
      if (pb ? cur > 0 && prevAnnual > 0 && prevSame > 0 : AllBeyondTiny(cur, prevAnnual, prevSame))
        return cur * prevAnnual / prevSame;
      return 0.0;
    default:
      return 0.0;
  }
}

// Rolling twelve months of GetPEPBValue: the latest report with a row, with
// the previous annual earnings of 2007 rescaled to the restated 2006 figures.
double RollingEarnings(const ReportValues& reports, Report r) {
  // Steps back first, so the earlier figures are those of the report actually found. Without a
  // previous annual report the result is 0, which means no ratio.
  const int32_t c = reports.Company();
  if (r.year >= kFirstSteppedYear)
    r = SteppedBack(reports, r);
  const int64_t annualKey = ReportKey(c, r.year - 1, 9, kCurrentVariant);
  if (reports.Count(annualKey) == 0)
    return 0.0;
  double prevAnnual = reports.First(annualKey);
  const int64_t sameKey = ReportKey(c, r.year - 1, r.period, kCurrentVariant);
  // Without exactly one record for the same period of last year nothing can be rolled, so last
  // year's annual figure stands in.
  if (reports.Count(sameKey) != 1)
    return prevAnnual;
  const double prevSame = reports.Only(sameKey);
  // An annual 100 with a same-period figure restated from 20 to 22 becomes 110, which puts the
  // terms of the sum below on one basis. Period 9 is left out, as its own annual figure already
  // covers the year.
  if (r.year == kRestatedYear && r.period != 9) {
    const int64_t publishedKey = ReportKey(c, r.year - 1, r.period, kPublishedVariant);
    const double published = reports.Only(publishedKey);
    if (reports.Count(publishedKey) == 1 && std::fabs(published) > kTiny && std::fabs(prevSame) > kTiny)
      prevAnnual = prevAnnual * prevSame / published;
  }
  const double cur = reports.Only(ReportKey(c, r.year, r.period, kCurrentVariant));
  return AllBeyondTiny(cur, prevAnnual, prevSame) ? cur + prevAnnual - prevSame : 0.0;
}

// The earnings of one sample by the value method, for GetPEPBValue.
double ExactEarnings(const ReportValues& reports, Report r, int valueMethod) {
  // Only method 2 steps back to an earlier report; 1 and 3 use the given one and yield no usable
  // figure if it is missing.
  const int32_t c = reports.Company();
  switch (valueMethod) {
    case 1:
      return Annualised(reports.First(ReportKey(c, r.year, r.period, kCurrentVariant)), r.period);
    case 2:
      return RollingEarnings(reports, r);
    case 3: {
      const double cur = reports.Only(ReportKey(c, r.year, r.period, kCurrentVariant));
      const double prevAnnual = reports.Only(ReportKey(c, r.year - 1, 9, kCurrentVariant));
      const double prevSame = reports.Only(ReportKey(c, r.year - 1, r.period, kCurrentVariant));
      return AllBeyondTiny(cur, prevAnnual, prevSame) ? cur * prevAnnual / prevSame : 0.0;
    }
    default:
      return 0.0;
  }
}

// The book value of one sample for GetPEPBValue: the latest report with a row.
double ExactBookValue(const ReportValues& reports, Report r) {
  if (r.year >= kFirstSteppedYear)
    r = SteppedBack(reports, r);
  return reports.Only(ReportKey(reports.Company(), r.year, r.period, kCurrentVariant));
}

// The price of the stock's bar for a date: the close, or the day's average
// (the close when nothing traded); none without a bar.
std::optional<double> PriceAt(Data::Security& stock, int32_t date, bool useClosePrice) {
  // A negative index means no bar was found for the date, and the bar of the latest trade date is
  // used instead.
  int index = stock.GetTradeDateIndex(date, 0, kDay, true);
  if (index < 0)
    index = stock.GetTradeDateIndex(stock.GetTradeDateLatest(), 0, kDay, true);
  const Data::HisTradeData* bar = index < 0 ? nullptr : stock.GetTradeDataByIndex(index, kDay, true);
  if (!bar)
    return std::nullopt;
  return BarPrice(*bar, useClosePrice);
}

// A figure after the loss rule: losses (mode 1) or figures below the
// minimum per weight share (mode 2) count as none.
double ApplyLossMode(double value, double weight, const Settings& s) {
  // For mode 2, a weight of 1000 and a minimum of 0.05 set the threshold at 50: a value of 40
  // becomes 0, while 50 is kept. A zeroed figure then drops out of both the ratio and the sums.
  if (s.lossMode == 1 && value < 0)
    return 0.0;
  if (s.lossMode == 2 && weight * s.minPerShare > value)
    return 0.0;
  return value;
}

// The stock's ratio at a sample, adding its part to the block's sums;
// `shares` holds W and S at the sample.
double Contribute(double price, ShareHistory::Counts shares, double value, const Settings& s, Sums& sums) {
  // Applied before the sums, so a discarded figure takes its market value out of the block as
  // well.
  value = ApplyLossMode(value, shares.weight, s);
  if (std::fabs(value) > kTiny) {
    if (s.weighting == 0) {
      sums.numerator += price * shares.weight;
      sums.denominator += value;
    } else if (s.weighting == 1) {
      sums.numerator += price * shares.second;
      // Takes only the tradable part of the figure, to match the numerator: 500 with 400 of 1000
      // shares counts as 200.
      if (std::fabs(shares.weight) > kTiny)
        sums.denominator += value * shares.second / shares.weight;
    }
  }
  // Without shares there is no market value, and so no ratio.
  if (std::fabs(value) <= kTinyEarnings || shares.weight == 0)
    return Core::NOVALUE_DOUBLE;
  // The stock's own ratio is based on total shares under either weighting: price 10, 1000 shares
  // and 500 earned give 20. Scaling both parts to 400 tradable shares, 4000 / 200, gives the same.
  return price * shares.weight / value;
}

CString WeightingTitle(int weighting) {
  if (weighting == 0)
    return u"总股本加权";
  if (weighting == 1)
    return u"流通股本加权";
  return CString();
}

// Binds the indicators over the parameter columns and fills the table with
// every record; false when an indicator is missing or refused.
bool LoadAll(QnStock& self, Core::Table_Indicator& table, Core::tagDataType keyType, uint32_t keyColumns,
             std::initializer_list<int32_t> indicators, Core::DataEngine::Cache* posCache) {
  // The first keyColumns entries are bound, so there can be two key columns at most. Indicators
  // follow the keys in list order, which fixes the column numbers used by the callers.
  static constexpr uint32_t kParameterColumns[] = {0, 1};
  for (uint32_t i = 0; i < keyColumns; ++i)
    table.AddParameterColumn(keyType, false);
  for (const int32_t id : indicators)
    if (!self.GetLogicalBusiness()->SetIndicatorIntoTable(self.GetIndicatorDataNow(id), kParameterColumns,
                                                          static_cast<int>(keyColumns), table))
      return false;
  return self.GetLogicalBusiness()->GetData(table, true, posCache);
}

// Reports have a single 64-bit key, as built by ReportKey.
bool LoadReports(QnStock& self, Core::Table_Indicator& table, int32_t indicator, Core::DataEngine::Cache* posCache) {
  return LoadAll(self, table, Core::dtype_int8, 1, {indicator}, posCache);
}

// Row 0 holds the dates, then comes one row per stock and last the block row. The columns are
// name, code, one or two ratios per date and the id. Empty securities or a reversed date range
// return false before the table is cleared; later failures leave it partly built.
bool RunValuation(QnStock& self, Data::Security* calendar, Core::Table& table, const std::set<int>& securities,
                  uint32_t startDate, uint32_t endDate, int cycle, const Settings& s,
                  Core::DataEngine::Cache* posCache) {
  if (securities.empty() || endDate < startDate)
    return false;
  table.Clear();
  table.AddCol(Core::dtype_val_string, false);
  table.AddCol(Core::dtype_val_string, false);
  StatProgress progress(s.family == Family::PB ? u"市净率计算中" : u"市盈率计算中", StatProgress::Cancel::None);
  // Without a calendar there are no sample dates, which ends the run just below.
  const std::vector<int32_t> dates =
      calendar ? SampleDates(*calendar, startDate, endDate, cycle) : std::vector<int32_t>{};
  if (dates.empty()) {
    progress.SetFraction(1.0);
    return false;
  }
  const bool withPB = s.family == Family::PEPB && s.withPB;
  const uint32_t perDate = withPB ? 2 : 1;
  table.AddRow(1);
  // With two ratios per date both columns carry the same date, so a date's index gives its column:
  // with PB, the third date has its PE in column 6 and its PB in 7.
  for (size_t i = 0; i < dates.size(); ++i)
    for (uint32_t k = 0; k < perDate; ++k) {
      table.AddCol(Core::dtype_double, false);
      table.SetCell(table.GetColCount() - 1, 0, static_cast<double>(dates[i]));
    }
  table.AddCol(Core::dtype_int4, false);
  const uint32_t idCol = table.GetColCount() - 1;

  Core::Table_Indicator shareTable;
  if (!LoadAll(self, shareTable, Core::dtype_int4, 2,
               s.weighting == 1 ? std::initializer_list<int32_t>{kTotalShares, kTradableShares}
                                : std::initializer_list<int32_t>{kTotalShares},
               posCache))
    return false;
  Core::Table_Indicator valueTable;
  if (!LoadReports(self, valueTable, s.family == Family::PB ? kBookValue : kEarnings, posCache))
    return false;
  // Stays empty unless PB was asked for alongside PE.
  Core::Table_Indicator bookTable;
  if (withPB && !LoadReports(self, bookTable, kBookValue, posCache))
    return false;

  // Column 2 holds total shares, behind the two keys, and column 3 tradable shares. Without
  // tradable weighting column 3 was not loaded, so both arguments name column 2.
  const ShareHistory shares(shareTable, s.weighting == 1 ? 3 : 2, 2);
  ReportValues values(valueTable);
  ReportValues books(bookTable);
  std::vector<Sums> sums(dates.size());
  std::vector<Sums> bookSums(dates.size());
  // Reaches back two years because a sample early in a year may rest on the previous year's
  // report, which is compared with the year before that: a start of 20100115 gives 2008.
  const int32_t firstYear = static_cast<int32_t>(startDate / 10000) - 2;
  const int32_t lastYear = static_cast<int32_t>(endDate / 10000);
  size_t done = 0;
  for (const int id : securities) {
    Data::Security* stock = self.GetSecurityNow(id);
    // Counted before the check below, so skipped ids still move the progress; they get no row.
    progress.Step(++done, securities.size());
    if (!stock)
      continue;
    const int32_t company = stock->GetInstitutionId();
    stock->LoadHisTrade(false);
    stock->LoadTradeDate(true);
    // Has to come before any lookup for this stock, as Company() supplies the company part of
    // every key.
    values.Restrict(company, firstYear, lastYear);
    books.Restrict(company, firstYear, lastYear);
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    for (size_t i = 0; i < dates.size(); ++i) {
      const uint32_t col = 2 + perDate * static_cast<uint32_t>(i);
      double ratio = Core::NOVALUE_DOUBLE;
      double bookRatio = Core::NOVALUE_DOUBLE;
      // Without a price both cells stay empty and the stock adds nothing to this date's sums.
      if (const std::optional<double> price = PriceAt(*stock, dates[i], s.useClosePrice)) {
        const ShareHistory::Counts counts = shares.At(company, dates[i]);
        const Report report = ReportAt(dates[i], s.reportMask, s.fixedYear, s.fixedPeriod);
        const double value = s.family == Family::PEPB ? ExactEarnings(values, report, s.valueMethod)
                                                      : PlainValue(values, report, s);
        ratio = Contribute(*price, counts, value, s, sums[i]);
        if (withPB)
          bookRatio = Contribute(*price, counts, ExactBookValue(books, report), s, bookSums[i]);
      }
      table.SetCell(col, row, ratio);
      if (withPB)
        table.SetCell(col + 1, row, bookRatio);
    }
    table.SetCell(0, row, stock->GetName());
    table.SetCell(1, row, stock->GetCode(false));
    table.SetCell(idCol, row, static_cast<int32_t>(id));
  }
  const uint32_t blockRow = table.GetRowCount();
  table.AddRow(1);
  table.SetCell(0, blockRow, CString(Core::EMPTY_TEXT));
  table.SetCell(1, blockRow, WeightingTitle(s.weighting));
  // Larger stocks weigh more than in a mean of ratios: 1000 / 50 and 300 / 30 give 1300 / 80 =
  // 16.25, not 15.
  for (size_t i = 0; i < dates.size(); ++i) {
    const uint32_t col = 2 + perDate * static_cast<uint32_t>(i);
    table.SetCell(col, blockRow, sums[i].Ratio());
    if (withPB)
      table.SetCell(col + 1, blockRow, bookSums[i].Ratio());
  }
  progress.SetFraction(1.0);
  return true;
}

}  // namespace

// One ratio per date from annual, rolling or scaled earnings, using PlainValue without stepping
// back to older reports.
bool QnStock::GetPEValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate,
                         int cycle, int lossMode, double minPerShare, int weighting, int reportMask,
                         unsigned fixedYear, unsigned fixedPeriod, int valueMethod, bool useClosePrice,
                         Core::DataEngine::Cache* posCache) {
  const Settings s{Family::PE, false,       lossMode,    minPerShare, weighting,
                   reportMask, fixedYear,   fixedPeriod, valueMethod, useClosePrice};
  return RunValuation(*this, m_pFirstIndex, table, securities, startDate, endDate, cycle, s, posCache);
}

// Differs from GetPEValue only in the family, which switches the loaded indicator to book value,
// leaves method 1 unscaled and requires positive figures in method 3.
bool QnStock::GetPBValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate,
                         int cycle, int lossMode, double minPerShare, int weighting, int reportMask,
                         unsigned fixedYear, unsigned fixedPeriod, int valueMethod, bool useClosePrice,
                         Core::DataEngine::Cache* posCache) {
  const Settings s{Family::PB, false,       lossMode,    minPerShare, weighting,
                   reportMask, fixedYear,   fixedPeriod, valueMethod, useClosePrice};
  return RunValuation(*this, m_pFirstIndex, table, securities, startDate, endDate, cycle, s, posCache);
}

// Its PE can differ from GetPEValue's for the same arguments, because method 2 goes through
// RollingEarnings with its stepping back and the 2007 rescaling. withPB doubles the columns per
// date.
bool QnStock::GetPEPBValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate,
                           int cycle, int lossMode, double minPerShare, int weighting, int reportMask,
                           unsigned fixedYear, unsigned fixedPeriod, int valueMethod, bool useClosePrice, bool withPB,
                           Core::DataEngine::Cache* posCache) {
  const Settings s{Family::PEPB, withPB,      lossMode,    minPerShare, weighting,
                   reportMask,   fixedYear,   fixedPeriod, valueMethod, useClosePrice};
  return RunValuation(*this, m_pFirstIndex, table, securities, startDate, endDate, cycle, s, posCache);
}

}  // namespace Qn::Business
