// The chart's data: loading a fund, its overlays, the NAV kind and the
// adjustment, the values of the visible points and the text export.
#include <algorithm>

#include "data/records/FundShareRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundAdjustment.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/MoneyMarketFund.h"
#include "marketview/shared/SubStockSet.h"
#include "marketview/toolbar/KLineToolbar.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace chartdata {

bool HasSeries(const std::vector<ChartSeries>& series, int32_t id) {
  return std::any_of(series.begin(), series.end(), [id](const ChartSeries& s) { return s.id == id; });
}

}  // namespace chartdata

// Loads in a fixed order: raw NAV lists, dividends and share records, overlays, adjustment, and
// then the main series at the front. The id is set before the overlays are read because
// AppendOverlay compares against it.
void FundKChartWnd::SetFund(int32_t fundId) {
  // A money-market fund is drawn by the yield chart over this window; the
  // NAV chart keeps what it had underneath.
  if (Qn::Data::Security* fund = GetSecurity(fundId); fund && IsMoneyMarketFund(*fund)) {
    // Loads the data even while this window has no handle. On this path m_fundId and the series
    // keep the previous fund, as the function returns before ClearData.
    m_currencyChart->LoadFund(fundId);
    if (m_hWnd) {
      // The yield chart's window is made the first time it is needed and afterwards only moved and
      // shown again.
      if (!::IsWindow(m_currencyChart->m_hWnd))
        m_currencyChart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kCurrencyChartId);
      if (::IsWindow(m_currencyChart->m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        m_currencyChart->MoveWindow(&client, TRUE);
        m_currencyChart->ShowWindow(SW_SHOW);
      }
    }
    return;
  }
  if (IsCurrencyChartShown()) m_currencyChart->ShowWindow(SW_HIDE);
  ClearData();
  m_fundId = fundId;

  // An empty file leaves the id set but no series, so GetPointCount gives 0 and AddOverlay
  // refuses.
  if (LoadFundNavFile(fundId, m_unitNav, m_accumulatedNav) == NavFileState::kEmpty) return;

  m_managerJobs->Load(fundId);

  std::vector<ExdividendItem> exdividends;
  LoadExdividendList(exdividends, fundId);
  BuildDividendNotes(m_dividendNotes, exdividends);

  Qn::Data::Security* security = GetSecurity(fundId);
  if (security) {
    const int count = security->GetVaZeroShareDataCount();
    for (int i = 0; i < count; ++i)
      if (Qn::Data::VaZeroShareData* record = security->GetVaZeroShareDataByIndex(i)) m_shareRecords.push_back(record);
  }

  // A copy, because the adjustment changes the points in place and the raw lists are needed again
  // by RebuildMainSeries.
  std::vector<NavPoint> working = m_navKind == kNavAccumulated ? m_accumulatedNav : m_unitNav;

  if (security && !working.empty()) {
    std::vector<int32_t> dates;
    GetPostDates(fundId, dates);
    for (const int32_t date : dates) {
      // Relies on ascending dates: the first one after the last NAV date ends the loop, while
      // dates before the first NAV date are just passed over.
      if (date > working.back().date) break;
      if (date >= working.front().date) m_postDates.push_back(date);
    }
  }

  // The overlays join a list that the main series, inserted below, is
  // thought to head already: they never rebuild it.
  bool overlaid = false;
  if (!working.empty()) {
    std::vector<int32_t> ids;
    ReadSubStockSet(ids, fundId);
    // The call stands left of the || so that it runs for each id; the other way round, the first
    // success would skip the remaining overlays.
    for (const int32_t id : ids) overlaid = AppendOverlay(id) || overlaid;
  }

  // Built for the accumulated kind as well, so a later switch to the unit NAV finds the factors
  // ready.
  BuildAdjustFactors(m_adjustFactors, exdividends);
  // With an overlay the main series is backward adjusted whatever the user chose. m_adjustMode
  // keeps the choice for the time when the overlays are gone.
  if (m_navKind == kNavUnit) ApplyAdjustment(overlaid ? kAdjustBackward : m_adjustMode, working, m_adjustFactors);
  // The front place marks the fund's own series; counts, dates, the export and the rebuild all
  // read it there.
  m_series.insert(m_series.begin(), ChartSeries{fundId, std::move(working)});

  if (m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
  ResetView();
  m_toolbar->SetSecurityId(fundId);
  if (::IsWindow(m_toolbar->m_hWnd)) m_toolbar->Invalidate(TRUE);
}

// Drops what belongs to the fund on show. The NAV kind and the adjustment mode stay, so the next
// fund opens with the same settings.
void FundKChartWnd::ClearData() {
  m_fundId = 0;
  m_unitNav.clear();
  m_accumulatedNav.clear();
  m_shareRecords.clear();
  m_postDates.clear();
  m_viewPoints.clear();
  m_series.clear();
  m_infoRows.clear();
  // The rows are gone, so the next information update must fill them even at the same index.
  m_lastInfoIndex = -1;
  m_managerJobs->Clear();
  m_minimum = m_maximum = 0;
  // -1 stands for no visible range, and BuildViewPoints makes no points while it is set.
  m_visibleFirst = m_visibleLast = -1;
  ClearInterval();
  m_startDateLink.SetRectEmpty();
  m_endDateLink.SetRectEmpty();
  m_visibleDates.clear();
  m_viewPostDates.clear();
  m_postMarks.clear();
  // A fund that stops the loading early shows nothing rather than the last one.
  if (m_hWnd) Invalidate();
}

// Adds one comparison series at the end and returns false, with the list unchanged, for id 0, an
// unknown security, the fund itself, a series already present or one without points. Funds use
// their NAV and other securities their prices, both backward adjusted.
bool FundKChartWnd::AppendOverlay(int32_t securityId) {
  Qn::Data::Security* security = securityId != 0 ? GetSecurity(securityId) : nullptr;
  if (!security || securityId == m_fundId || chartdata::HasSeries(m_series, securityId)) return false;
  std::vector<NavPoint> points;
  if (security->IsFund())
    LoadFundNavSeries(points, securityId);
  else
    LoadPriceSeries(points, securityId);
  if (points.empty()) return false;
  std::vector<ExdividendItem> exdividends;
  std::vector<AdjustFactor> factors;
  LoadExdividendList(exdividends, securityId);
  BuildAdjustFactors(factors, exdividends);
  ApplyAdjustment(kAdjustBackward, points, factors);
  m_series.push_back(ChartSeries{securityId, std::move(points)});
  return true;
}

bool FundKChartWnd::AddOverlay(int32_t securityId) {
  // Without the fund's own series the overlay would take its place at the front.
  if (m_series.empty()) return false;
  // A size of 1 means this is the first overlay. With later ones the main series has already been
  // brought to backward adjustment.
  const size_t before = m_series.size();
  if (!AppendOverlay(securityId)) return false;
  // Every series of a comparison is backward adjusted.
  if (before == 1 && m_navKind == kNavUnit && m_adjustMode != kAdjustBackward) {
    ChartSeries overlay = std::move(m_series.back());
    m_series.pop_back();
    RebuildMainSeries(kAdjustBackward);
    m_series.push_back(std::move(overlay));
  }
  return true;
}

bool FundKChartWnd::RemoveOverlay(int32_t securityId) {
  if (m_series.empty() || securityId == m_series.front().id) return false;
  // The search starts behind the main series, which must keep its place.
  const auto found = std::find_if(m_series.begin() + 1, m_series.end(),
                                  [securityId](const ChartSeries& s) { return s.id == securityId; });
  if (found == m_series.end()) return false;
  m_series.erase(found);
  // With the last overlay gone the comparison ends, and the unit NAV returns to the adjustment the
  // user had chosen.
  if (m_series.size() == 1 && m_navKind == kNavUnit) RebuildMainSeries(m_adjustMode);
  return true;
}

void FundKChartWnd::SaveOverlays() {
  std::vector<int32_t> ids;
  // Starts at 1 to leave out the fund itself. Without overlays an empty list is written.
  for (size_t i = 1; i < m_series.size(); ++i) ids.push_back(m_series[i].id);
  WriteSubStockSet(ids, m_fundId);
}

// Starts again from the raw list each time, since adjusting points that are already adjusted would
// apply the factors twice. The accumulated NAV ignores the mode.
void FundKChartWnd::RebuildMainSeries(int mode) {
  if (m_series.empty()) return;
  std::vector<NavPoint>& points = m_series.front().points;
  if (m_navKind == kNavAccumulated) {
    points = m_accumulatedNav;
    return;
  }
  points = m_unitNav;
  ApplyAdjustment(mode, points, m_adjustFactors);
}

void FundKChartWnd::SetNavKind(int kind) {
  if (kind == m_navKind) return;
  m_navKind = kind;
  // The old range and extremes belong to the other kind's values, so they are reset before the
  // view is set up again.
  m_minimum = m_maximum = 0;
  m_visibleFirst = m_visibleLast = -1;
  RebuildMainSeries(m_series.size() == 1 ? m_adjustMode : kAdjustBackward);
  ResetView();
}

void FundKChartWnd::SetAdjustMode(int mode) {
  // In a comparison or with the accumulated NAV the request is dropped, and the mode is not stored
  // for later either.
  if (m_series.size() != 1 || m_navKind != kNavUnit || mode == m_adjustMode) return;
  m_adjustMode = mode;
  RebuildMainSeries(mode);
  m_minimum = m_maximum = 0;
  m_visibleFirst = m_visibleLast = -1;
  ResetView();
}

// Fills one view point for each visible date, with the main series in values[0] and overlay s in
// values[s]. A single series keeps its own values; with overlays each becomes a change in percent.
// The extremes are found on the way.
void FundKChartWnd::BuildViewPoints() {
  m_viewPoints.clear();
  if (m_series.empty()) return;
  const std::vector<NavPoint>& main = m_series.front().points;
  if (m_visibleFirst < 0 || m_visibleLast < m_visibleFirst || m_visibleLast >= static_cast<int>(main.size())) return;
  const int first = m_visibleFirst;
  const int count = m_visibleLast - first + 1;
  m_viewPoints.reserve(count);

  if (m_series.size() == 1) {
    m_valueFormat = m_singleFormat;
    m_minimum = m_maximum = main[first].value;
    // The indexes count from the start of the series here and are made relative to the first
    // visible point after the loop. The strict comparisons keep the earliest of equal extremes.
    m_minimumIndex = m_maximumIndex = first;
    for (int i = first; i <= m_visibleLast; ++i) {
      const double value = main[i].value;
      if (value < m_minimum) m_minimum = value, m_minimumIndex = i;
      if (value > m_maximum) m_maximum = value, m_maximumIndex = i;
      m_viewPoints.push_back(ViewPoint{main[i].date, {value}});
    }
    m_minimumIndex -= first;
    m_maximumIndex -= first;
    return;
  }

  m_valueFormat = m_overlayFormat;
  // A comparison starts at 0 percent, so the range holds 0 even when all values lie on one side of
  // it.
  m_minimum = m_maximum = 0;
  m_minimumIndex = m_maximumIndex = 0;
  const auto take = [this](double value, int relative) {
    if (value < m_minimum) m_minimum = value, m_minimumIndex = relative;
    if (value > m_maximum) m_maximum = value, m_maximumIndex = relative;
  };
  // A base of 0 gives no percentage: the series stays at 0 as an overlay does.
  const double base = main[first].value;
  const bool based = !(base < 0.00001 && base > -0.00001);
  for (int i = first; i <= m_visibleLast; ++i) {
    // With a base of 1.25 a value of 1.5 becomes (1.5 / 1.25 - 1) * 100 = 20.
    const double value = based ? (main[i].value / base - 1) * 100 : 0;
    take(value, i - first);
    m_viewPoints.push_back(ViewPoint{main[i].date, {value}});
  }

  for (size_t s = 1; s < m_series.size(); ++s) {
    const std::vector<NavPoint>& points = m_series[s].points;
    // The slot is added before any test can skip the series, so values keeps one entry per series
    // and the index s stays right.
    for (ViewPoint& view : m_viewPoints) view.values.push_back(0);
    const size_t slot = s;
    // A series that ends before the visible range or begins after it has no shared date and
    // remains a line at 0.
    if (points.empty() || points.front().date > m_viewPoints.back().date ||
        points.back().date < m_viewPoints.front().date)
      continue;
    // Both lists run in date order, so one position moving forward is enough; overlay dates the
    // fund does not have are passed over.
    size_t next = 0;
    bool hasBase = false;
    double overlayBase = 0;
    double last = 0;
    for (int v = 0; v < count; ++v) {
      const int32_t date = m_viewPoints[v].date;
      while (next < points.size() && points[next].date < date) ++next;
      if (next >= points.size()) break;  // used up: the rest stay 0
      if (points[next].date != date) {
        // A date the overlay lacks repeats its last change. For view days 1 to 4 and an overlay of
        // 2.0 on day 2 and 2.1 on day 4, the values are 0, 0, 0 and 5.
        m_viewPoints[v].values[slot] = last;
        continue;
      }
      double number = 0;
      if (!hasBase) {
        // The base is the overlay's first value on a shared visible date, which can be later than
        // the main series' base date.
        overlayBase = points[next].value;
        // A base near or below 0 gives no usable percentage, and the whole series stays at 0.
        if (overlayBase < 0.00001) break;
        hasBase = true;
      } else {
        number = (points[next].value / overlayBase - 1) * 100;
      }
      ++next;
      m_viewPoints[v].values[slot] = last = number;
      take(number, v);
    }
  }
}

// Exports all points of the main series, not just the visible ones, with the adjustment now
// applied to them. A second column appears only when the fund's benchmark is among the overlays;
// other overlays are left out.
void FundKChartWnd::BuildExportText(CString& text) {
  text.Empty();
  Qn::Data::Security* fund = GetSecurity(m_fundId);
  if (!fund) return;
  // Gives the reference something lasting to bind to when there is no series, so only the header
  // line is written.
  static const std::vector<NavPoint> kNone;
  const std::vector<NavPoint>& main = m_series.empty() ? kNone : m_series.front().points;

  const ChartSeries* benchmark = nullptr;
  if (m_series.size() > 1) {
    const int32_t benchmarkId = GetFundBenchmarkId(m_fundId);
    if (benchmarkId > 0 && GetSecurity(benchmarkId))
      for (size_t s = 1; s < m_series.size(); ++s)
        if (m_series[s].id == benchmarkId) benchmark = &m_series[s];
  }

  CString line;
  if (!benchmark) {
    text.Format(u"日期\t%s\r\n", fund->GetName());
    for (const NavPoint& point : main) {
      line.Format(u"%s\t%s\r\n", FormatSlashDate(point.date), FormatValue(u"%.4f", point.value));
      text += line;
    }
    return;
  }

  text.Format(u"日期\t%s\t%s\r\n", fund->GetName(), GetSecurity(benchmark->id)->GetName());
  const std::vector<NavPoint>& other = benchmark->points;
  size_t next = 0;
  // Before the benchmark's first date the column shows a dash, on a missing date the last value,
  // and after its final date a dash again. With benchmark dates 2 and 4 and fund dates 1 to 5, the
  // column is dash, value 2, value 2, value 4, dash.
  CString last = u"-";
  for (const NavPoint& point : main) {
    while (next < other.size() && other[next].date < point.date) ++next;
    CString value = u"-";
    if (next < other.size()) {
      // Moves on only after a match, so a later benchmark date waits until the fund reaches it.
      if (other[next].date == point.date) last = FormatValue(u"%.4f", other[next++].value);
      value = last;
    }
    line.Format(u"%s\t%s\t%s\r\n", FormatSlashDate(point.date), FormatValue(u"%.4f", point.value), value);
    text += line;
  }
}

int FundKChartWnd::GetPointCount() const {
  return m_series.empty() ? 0 : static_cast<int>(m_series.front().points.size());
}

double FundKChartWnd::GetValueAt(int index) const {
  // An index outside the main series gives 0, so callers may pass -1 or ask while no fund is
  // loaded.
  if (index < 0 || index >= GetPointCount()) return 0;
  return m_series.front().points[index].value;
}

int32_t FundKChartWnd::GetDateAt(int index) const {
  if (index < 0 || index >= GetPointCount()) return 0;
  return m_series.front().points[index].date;
}

}  // namespace Qn::MarketView
