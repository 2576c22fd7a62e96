// The hot-focus quote table, the ready-made risk indicators of the data
// engine, and the risk analysis of securities against a benchmark computed
// here from their daily or periodic prices, also under a menu item's columns.
#include <algorithm>
#include <vector>

#include "business/indicators/IndicatorFile.h"
#include "business/indicators/IndicatorWithParameterArray.h"
#include "business/stat/DailyBars.h"
#include "business/stat/QnBusiness.h"
#include "business/stat/ReadyMadeIndicators.h"
#include "business/stat/RiskFreeReturns.h"
#include "business/stat/StatProgress.h"
#include "core/math/CStat_Math.h"
#include "core/table/NoValue.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Columns of the risk analysis after the two inserted text columns.
constexpr uint32_t kRiskNameCol = 0, kRiskCodeCol = 1, kFirstFigureCol = 3;

// Walks the reference's days end - n + 1 .. end beside the security's bars,
// the day `end` landing in slot n - 1: visits each slot with the security's
// latest bar on or before the reference's day. False, as soon as it is
// known, when a day has no such bar or lies after the security's last day.
template <class Visit>
bool WalkAlignedDays(const DailyBars& days, const DailyBars& own, int end, int n, Visit&& visit) {
  const int lastOwnDate = own.DateAt(own.Count() - 1);
  int k = -1;  // the security's latest day on or before the reference's day
  for (int i = std::max(0, end - n + 1); i <= end; ++i) {
    const int date = days.DateAt(i);
    if (date > lastOwnDate)
      return false;  // after the security's last day: no trade date at all
    while (k + 1 < own.Count() && own.DateAt(k + 1) <= date)
      ++k;
    if (k < 0)
      return false;  // no trade on or before the date
    visit(n - 1 - (end - i), *own.At(k), date);
  }
  return true;
}

// The daily form of SynTradeData, given the reference's bars and the index
// of its day `end`, which lands in the last slot: both histories walked as
// arrays, the security's days merged into the reference's.
bool AlignDailyBars(const DailyBars& days, Data::Security& security, int end, Data::HisTradeData* out, int n) {
  std::fill(out, out + std::clamp(n - 1 - end, 0, n), Data::HisTradeData{});
  return WalkAlignedDays(days, DailyBars(security), end, n,
                         [out](int slot, const Data::HisTradeData& bar, int date) {
                           out[slot] = bar;
                           if (bar.date != date) {
                             out[slot].date = date;
                             out[slot].volume = 0;
                             out[slot].amount = 0;
                           }
                         });
}

// The closes alone of AlignDailyBars, times the factor: the price returns of
// a whole market read only the closes, and copying every bar cost as much
// as the figures.
bool AlignDailyCloses(const DailyBars& days, Data::Security& security, int end, double factor, double* out, int n) {
  std::fill(out, out + std::clamp(n - 1 - end, 0, n), 0.0);
  return WalkAlignedDays(days, DailyBars(security), end, n, [out, factor](int slot, const Data::HisTradeData& bar, int) {
    out[slot] = bar.close * factor;
  });
}

// The average traded price of a bar; 0 without one or without volume.
double AveragePrice(const Data::HisTradeData* bar) {
  return bar && bar->volume > 0 ? bar->amount / bar->volume : 0;
}

}  // namespace

bool QnBusiness::BlockHotFocus(Core::Table& table, std::vector<int> ids) {
  table.Clear();
  table.AddCol(Core::dtype_int4, false);
  for (int col = 1; col <= 8; ++col)
    table.AddCol(Core::dtype_double, false);
  table.AddCol(Core::dtype_val_string, false);
  table.AddCol(Core::dtype_int4, false);
  for (const int id : ids) {
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security || !security->IsValid())
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    const float price = security->GetClosePrice(false);
    table.SetCell(0, row, static_cast<int32_t>(id));
    table.SetCell(1, row, price > 0 ? static_cast<double>(price) : Core::NOVALUE_DOUBLE);
    table.SetCell(2, row, security->GetRaise());
    table.SetCell(3, row, security->GetPreTradeRaise(5));
    table.SetCell(4, row, security->GetAmplitude());
    table.SetCell(5, row, security->GetTradeRate());
    table.SetCell(6, row, security->GetDelegateTradeRate());
    table.SetCell(7, row, security->GetVolumeRate());
    table.SetCell(8, row, security->GetAmount());
    table.SetCell(9, row, security->GetName());
    table.SetCell(10, row, static_cast<int32_t>(security->GetRaiseFlag()));
  }
  return true;
}

bool QnBusiness::BlockRiskIndicator(int, std::set<int>& securities, int, Core::Table_Indicator& table,
                                    bool withPrice) {
  StatProgress progress(u"风险分析...", StatProgress::Cancel::None);
  progress.SetFraction(0.1);
  const IndicatorsAdded added =
      PrepareReadyMadeTable(*m_pLogicalBusiness, securities, table,
                            {30300194, 30300036, 30300037, 30300038, 30300039, 30300040, 30300041}, progress);
  if (added == IndicatorsAdded::kMissing) {
    progress.SetFraction(1.0);
    return false;
  }
  progress.SetFraction(0.5);
  const bool filled = securities.empty() ? added == IndicatorsAdded::kAll
                                         : m_pLogicalBusiness->GetData(table, false, nullptr);
  if (!filled)
    return false;
  progress.SetFraction(0.8);
  LabelReadyMadeRows(*this, securities, table, withPrice);
  progress.Finish();
  return true;
}

bool QnBusiness::SynTradeData(Data::Security* reference, Data::Security* security, Data::HisTradeData* out,
                              int endDate, int n, int periodType, bool calendar) {
  if (!reference || !security || !out || n < 1)
    return false;
  const int end = reference->GetTradeDateIndex(endDate, 0, periodType, calendar);
  if (periodType == 0)
    return AlignDailyBars(DailyBars(*reference), *security, end, out, n);
  // Slots before the reference's first period stay empty; the others are all written.
  std::fill(out, out + std::clamp(n - 1 - end, 0, n), Data::HisTradeData{});
  for (int i = std::max(0, end - n + 1); i <= end; ++i) {
    const int date = reference->GetTradeDateByIndex(i, periodType, calendar);
    // The calendar answers its first date for a date before it: that is no trade at or before the date either.
    const int own = security->GetTradeDateOffset(date, 0, periodType, calendar);
    if (own < 0 || own > date)
      return false;
    const Data::HisTradeData* bar = security->GetTradeDataByIndex(
        security->GetTradeDateIndex(own, 0, periodType, calendar), periodType, calendar);
    Data::HisTradeData& slot = out[n - 1 - (end - i)];
    slot = bar ? *bar : Data::HisTradeData{};
    if (!bar)
      continue;
    if (own != date) {  // the security did not trade in this period: its last bar stands, without turnover
      slot.date = date;
      slot.volume = 0;
      slot.amount = 0;
    }
  }
  return true;
}

bool QnBusiness::RiskIndicatorAdv(Core::Table_Indicator& table, std::set<int>& securities, int endDate,
                                  long benchmarkId, bool calendar, int startDate, int count, int periodType,
                                  bool logarithmic, bool priceMode, int deviationMode, int startIndex,
                                  bool exdividend, int riskFreeType, double riskFreeRate, bool riskFreeAtDate) {
  if (securities.empty() || table.GetColCount() == 0)
    return false;
  table.InsertCol(0, Core::dtype_val_string, false);
  table.InsertCol(0, Core::dtype_val_string, false);
  Data::SecurityQuotation* benchmark = GetSecurityNow(benchmarkId);
  if (!benchmark)
    return false;
  benchmark->LoadHisTrade(false);
  benchmark->LoadTradeDate(true);

  int end = benchmark->GetTradeDateOffset(endDate, 0, periodType, calendar);
  if (end < 0)
    end = benchmark->GetTradeDateLatest();
  const int last = benchmark->GetTradeDateIndex(end, 0, periodType, calendar);
  int start = 0;
  if (startDate > 0) {
    start = benchmark->GetTradeDateOffset(startDate, 0, periodType, calendar);
    const int first = start < 0 ? 0 : benchmark->GetTradeDateIndex(start, 0, periodType, calendar);
    if (start < 0)
      start = benchmark->GetTradeDateByIndex(0, periodType, calendar);
    count = last - first;
  }
  if (count < 1)
    return false;
  const int n = count + 1;

  std::vector<Data::HisTradeData> bars(n), own(n);
  for (int j = 0; j < n; ++j)
    if (const Data::HisTradeData* bar = benchmark->GetTradeDataByIndex(last - count + j, periodType, calendar))
      bars[j] = *bar;
  if (startDate <= 0)
    start = benchmark->GetTradeDateByIndex(last - count + 1, periodType, calendar);

  std::vector<double> b(count), f(count), r(count);
  for (int j = 0; j < count; ++j)
    b[j] = CalcRatio(bars[j].close, bars[j + 1].close, logarithmic);
  if (riskFreeType != 0) {
    const RiskFreeRule rule{riskFreeType, riskFreeRate, riskFreeAtDate};
    for (int j = 0; j < count; ++j) {
      const int date = bars[j + 1].date;
      int previous = benchmark->GetTradeDateOffset(date, -1, periodType, calendar);
      if (previous <= 0)
        previous = benchmark->GetTradeDateByIndex(0, 0, calendar);
      f[j] = RiskFreeReturn(rule, previous, date);
    }
  }

  StatProgress progress(u"风险分析计算", StatProgress::Cancel::None);
  Core::CStat_Math stat;
  stat.m_nStart = startIndex;
  stat.m_nStdType = deviationMode;
  // Rows for every security at once (growing a table row by row costs more
  // than the figures); the rows left unused go at the end.
  const uint32_t firstRow = table.GetRowCount();
  table.AddRow(static_cast<uint32_t>(securities.size()));
  // The daily form aligns every security on the benchmark's bars: looked up once.
  const DailyBars benchmarkDays(*benchmark);
  const int endIndex = benchmark->GetTradeDateIndex(end, 0, periodType, calendar);
  const bool dailyCloses = priceMode && periodType == 0;
  std::vector<double> closes(dailyCloses ? n : 0);
  size_t added = 0;
  for (const int id : securities) {
    progress.Step(added, securities.size());
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security)
      continue;
    // The history and the calendar load on first use: the daily closes need no calendar.
    const double factor = security->GetExdividendScale(start, end, exdividend);
    if (dailyCloses) {
      if (!AlignDailyCloses(benchmarkDays, *security, endIndex, factor, closes.data(), n))
        continue;
      for (int j = 0; j < count; ++j)
        r[j] = CalcRatio(closes[j], closes[j + 1], logarithmic);
    } else {
      if (periodType == 0 ? !AlignDailyBars(benchmarkDays, *security, endIndex, own.data(), n)
                          : !SynTradeData(benchmark, security, own.data(), end, n, periodType, calendar))
        continue;
      for (int j = 0; j < count; ++j) {
        const Data::HisTradeData& to = own[j + 1];
        if (priceMode) {
          r[j] = CalcRatio(own[j].close * factor, to.close * factor, logarithmic);
        } else if (to.volume > 0) {
          // From the average price of the security's own bar before this one.
          const Data::HisTradeData* before = security->GetTradeDataByIndex(
              security->GetTradeDateIndex(to.date, 0, periodType, calendar) - 1, periodType, calendar);
          r[j] = CalcRatio(AveragePrice(before) * factor, AveragePrice(&to) * factor, logarithmic);
        } else {
          r[j] = 0;
        }
      }
    }
    const double deviation = stat.Std(count, r.data());
    const double beta = stat.Beta(count, r.data(), f.data(), b.data());
    const double figures[] = {deviation,
                              stat.Alpha(count, beta, r.data(), f.data(), b.data()),
                              beta,
                              stat.Sharpe(count, deviation, r.data(), f.data()),
                              stat.Treynor(count, beta, r.data(), f.data()),
                              stat.TrackError(count, r.data(), b.data())};
    const uint32_t row = firstRow + static_cast<uint32_t>(added++);
    table.SetCell(kRiskNameCol, row, security->GetName());
    table.SetCell(kRiskCodeCol, row, security->GetCode(false));
    for (uint32_t i = 0; i < std::size(figures); ++i)
      table.SetCell(kFirstFigureCol + i, row, figures[i]);
  }
  table.DeleteRow(firstRow + static_cast<uint32_t>(added), static_cast<uint32_t>(securities.size() - added));
  progress.Finish();
  return true;
}

bool QnBusiness::RiskIndicatorAdvOfMenuItem(int menuItemId, Core::Table_Indicator& table, std::set<int>& securities,
                                            int endDate, long benchmarkId, int startDate, int count, int periodType,
                                            bool logarithmic, bool priceMode, int deviationMode, int startIndex,
                                            bool exdividend, int riskFreeType, double riskFreeRate,
                                            bool riskFreeAtDate) {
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
  RiskIndicatorAdv(table, securities, endDate, benchmarkId, false, startDate, count, periodType, logarithmic, priceMode,
                   deviationMode, startIndex, exdividend, riskFreeType, riskFreeRate, riskFreeAtDate);
  table.DeleteCol(2, 1);
  return true;
}

}  // namespace Qn::Business
