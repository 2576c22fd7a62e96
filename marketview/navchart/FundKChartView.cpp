// The chart's geometry and view: the layout of the client area, which
// points are visible, their pixels, zoom and scroll, and the information rows.
#include <algorithm>

#include "data/records/FundShareRecords.h"
#include "marketview/navchart/FundKChartPaintTools.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundChartFormat.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build puts the painting files' constants beside these.
namespace view {

constexpr int kInset = 2;
// Room for two title rows of 18 pixels: the first starts at 2 and the second at 22, which ends at
// 40.
constexpr int kTitleHeight = 40;
constexpr int kValueAxisWidth = 70;
constexpr int kPercentAxisWidth = 50;
constexpr int kDateAxisHeight = 25;
constexpr int kNavigatorHeight = 36;
// Both the side of a square post mark and the strip at the top of the plot that the grid leaves
// free for it.
constexpr int kMarkBand = 15;

}  // namespace view

// Cuts the client area into strips: title at the top, navigator and date axis from the bottom, and
// the plot between its two axes in what remains. A part that is hidden gets an empty rectangle,
// which the drawing methods test. The result depends on the point count and m_visibleCount, so it
// must run again when those change the navigator.
void FundKChartWnd::CalcLayout() {
  CRect area;
  if (m_hWnd) GetClientRect(&area);
  area.DeflateRect(view::kInset, view::kInset);
  const int width = area.Width();

  bool valueAxis = m_showValueAxis && width >= view::kValueAxisWidth;
  bool percentAxis = m_showPercentAxis && width >= view::kPercentAxisWidth;
  // When both axes do not fit, the value axis wins. A width of 100 keeps the value axis alone; at
  // 60 it is too wide itself, and the percent axis is shown instead.
  if (m_showValueAxis && m_showPercentAxis && width < view::kValueAxisWidth + view::kPercentAxisWidth) {
    valueAxis = width >= view::kValueAxisWidth;
    percentAxis = !valueAxis && width >= view::kPercentAxisWidth;
  }
  const int plotLeft = valueAxis ? area.left + view::kValueAxisWidth : area.left;
  const int plotRight = percentAxis ? area.right - view::kPercentAxisWidth : area.right;

  const int titleBottom = std::min(area.top + view::kTitleHeight, area.bottom);
  m_titleRect.SetRect(area.left, area.top, area.right, titleBottom);
  const bool navigator = GetPointCount() >= m_visibleCount && area.bottom - titleBottom > view::kNavigatorHeight;
  const int navigatorTop = navigator ? area.bottom - view::kNavigatorHeight : area.bottom;
  m_navigatorRect.SetRect(area.left, navigatorTop, area.right, area.bottom);
  const int dateTop =
      navigatorTop - titleBottom >= view::kDateAxisHeight + 1 ? navigatorTop - view::kDateAxisHeight : navigatorTop;
  m_dateAxisRect.SetRect(area.left, dateTop, area.right, navigatorTop);

  m_plotRect.SetRect(plotLeft, titleBottom, plotRight, dateTop);
  m_valueAxisRect.SetRect(area.left, titleBottom, plotLeft, dateTop);
  m_percentAxisRect.SetRect(plotRight, titleBottom, area.right, dateTop);
  // The whole strip stands in as the thumb until DrawNavigator sets the real one.
  m_thumbRect = m_navigatorRect;
  // One navigator column per point, or fewer points per pixel when they do not fit.
  const int points = GetPointCount();
  const int navigatorWidth = m_navigatorRect.Width();
  m_navigatorPixelsPerPoint =
      points > 0 && navigatorWidth < points ? static_cast<double>(navigatorWidth) / points : 1.0;

  // Limits zooming in to about 100 pixels per point, but never below 6 points: a plot 1202 wide
  // gives 12, one 400 wide gives 6.
  const int fit = (m_plotRect.Width() - 2) / 100;
  m_minimumVisibleCount = fit > 5 ? fit : 6;
}

// Shows the newest points: with 500 points and a visible count of 120, it asks for 120 starting at
// 380. The layout comes first because SetView computes its scales from the rectangles.
void FundKChartWnd::ResetView() {
  CalcLayout();
  const int points = GetPointCount();
  if (points == 0) {
    Redraw();
    return;
  }
  CalcNavigatorScale();
  const int count = std::min(m_visibleCount, points);
  SetView(count, points - count);
}

// Called on a change of view, since the interval's rectangles are pixels that belong to the old
// one.
void FundKChartWnd::ClearInterval() {
  m_intervalFirst = m_intervalLast = -1;
  m_intervalHighlight.SetRectEmpty();
  m_rubberBand.SetRectEmpty();
  m_draggingBand = false;
  m_intervalStartLink.SetRectEmpty();
  m_intervalEndLink.SetRectEmpty();
  m_boxMode = 0;
}

// Moves the view to count points starting at first. A range outside the series is ignored, not
// trimmed, so callers must fit it beforehand.
void FundKChartWnd::SetView(int count, int first) {
  const int points = GetPointCount();
  if (points == 0 || first < 0 || count < 1) return;
  const int last = first + count - 1;
  // An unchanged range is ignored too. A caller that changed the data behind it has to reset the
  // visible ends first, as RestartView does.
  if (last >= points || (first == m_visibleFirst && last == m_visibleLast)) return;
  ClearInterval();
  m_visibleFirst = first;
  m_visibleLast = last;
  const std::vector<NavPoint>& main = m_series.front().points;
  m_visibleDates.clear();
  for (int i = first; i <= last; ++i) m_visibleDates.push_back(main[i].date);
  m_viewPostDates.clear();
  for (const int32_t date : m_postDates)
    if (date >= m_visibleDates.front() && date <= m_visibleDates.back()) m_viewPostDates.push_back(date);
  BuildViewPoints();
  // Comes after the range and dates are set, as the post marks are placed from both.
  CalcScales();
  Redraw();
}

// The navigator shows only while the history outgrows the view: a change
// either way lays the window out again.
void FundKChartWnd::SetVisibleCount(int count) {
  const int points = GetPointCount();
  const bool navigator = points >= m_visibleCount;
  m_visibleCount = count;
  if (navigator != (points >= m_visibleCount)) CalcLayout();
}

void FundKChartWnd::ZoomIn() {
  ClearInterval();
  // Requested before the early return, because the cleared interval has to vanish even when no
  // further zoom is possible.
  Redraw();
  if (m_visibleCount <= m_minimumVisibleCount) return;
  const int points = GetPointCount();
  const int wanted = std::max(m_minimumVisibleCount, m_visibleCount * 2 / 3);
  // The right end stays in place. From 120 visible points ending at 499, wanted is 80 and first is
  // 420; if fewer points lie to the left than wanted, the view starts at 0.
  const int first = wanted <= m_visibleLast + 1 ? m_visibleLast - wanted + 1 : 0;
  const int count = first + wanted > points ? points - first : wanted;
  // Set before SetView, whose scale divides by m_visibleCount.
  SetVisibleCount(wanted);
  SetView(count, first);
}

void FundKChartWnd::ZoomOut() {
  ClearInterval();
  Redraw();
  const int points = GetPointCount();
  if (m_visibleCount < points) {
    const int wanted = m_visibleCount * 3 / 2;
    // The right end is held here too: 80 points ending at 499 become 120 from 380. Near the start
    // first stops at 0, and the view grows to the right instead.
    const int first = std::max(0, m_visibleLast - wanted + 1);
    SetVisibleCount(wanted);
    SetView(std::min(wanted, points - first), first);
  } else if (points > 0 && (m_visibleFirst != 0 || m_visibleLast != points - 1)) {
    SetView(points, 0);
  }
}

void FundKChartWnd::ScrollToStart() {
  ClearInterval();
  Redraw();
  if (m_visibleFirst >= 1) SetView(m_visibleLast - m_visibleFirst + 1, 0);
}

void FundKChartWnd::ScrollToEnd() {
  ClearInterval();
  Redraw();
  const int points = GetPointCount();
  // Nothing to do before a first view exists or when the last point is already visible.
  if (m_visibleFirst < 0 || m_visibleLast >= points - 1) return;
  const int count = m_visibleLast - m_visibleFirst + 1;
  SetView(count, points - count);
}

void FundKChartWnd::Relayout() {
  CalcLayout();
  // The scales are taken from the plot rectangle, so they must follow the layout.
  CalcScales();
  Redraw();
}

void FundKChartWnd::Redraw() {
  if (IsCurrencyChartShown())
    m_currencyChart->Invalidate(FALSE);
  else if (m_hWnd)
    Invalidate(FALSE);
}

void FundKChartWnd::CalcScales() {
  // Divides by the wanted count, not the points present, so a short history fills only the left
  // part. A plot 802 wide with a count of 100 gives 8 pixels per point.
  m_pixelsPerPoint = static_cast<double>(m_plotRect.Width() - 2) / m_visibleCount;
  const double range = m_maximum - m_minimum;
  // The 18 pixels are the 16 above the maximum and the 2 below the minimum. A height of 318 and a
  // range of 0.5 give 600 pixels per unit; a flat range gives 0, which the users of the scale test
  // for.
  m_pixelsPerValue = range < 0.0001 && range > -0.0001 ? 0 : (m_plotRect.Height() - 18) / range;

  // Marks of another view would stand at the wrong points.
  m_postMarks.clear();
  if (m_viewPostDates.empty() || m_visibleDates.empty()) return;
  size_t point = 0;
  for (const int32_t date : m_viewPostDates) {
    while (point + 1 < m_visibleDates.size() && m_visibleDates[point + 1] <= date) ++point;
    // Seven pixels to the left centres the 15-pixel box on the point. A date without a point of
    // its own, such as a weekend, stands at the last point before it; both date lists must be
    // ascending.
    const int left = GetPointX(m_visibleFirst + static_cast<int>(point)) - 7;
    const CRect box(left, m_plotRect.top + 1, left + view::kMarkBand, m_plotRect.top + 1 + view::kMarkBand);
    // A box that touches the previous one is merged into it: after a box from 100 to 115, one
    // starting at 112 adds its date there instead of a second mark.
    if (!m_postMarks.empty() && m_postMarks.back().box.right >= box.left)
      m_postMarks.back().dates.push_back(date);
    else
      m_postMarks.push_back(PostMark{box, {date}});
  }
}

void FundKChartWnd::CalcNavigatorScale() {
  if (m_series.empty() || m_series.front().points.empty()) return;
  // Taken over the whole history, not the visible part, so the outline stays the same while the
  // view moves.
  const std::vector<NavPoint>& main = m_series.front().points;
  double low = main.front().value, high = low;
  for (const NavPoint& point : main) {
    if (point.value < low) low = point.value;
    if (point.value > high) high = point.value;
  }
  m_navigatorMinimum = low;
  // Spreads the range over 26 pixels. A flat history would divide by almost nothing, so it leaves
  // the scale unchanged.
  if (high - low > 0.0001) m_navigatorPixelsPerValue = 26 / (high - low);
}

int FundKChartWnd::GetPointX(int index) const {
  if (m_visibleFirst < 0 || index < m_visibleFirst) return -1;
  // The middle of the point's slot: with 8 pixels per point, the fourth visible point is at 24 + 4
  // + 1 = 29 from the plot's left. Points after the view are not refused.
  return static_cast<int>((index - m_visibleFirst) * m_pixelsPerPoint) + static_cast<int>(m_pixelsPerPoint) / 2 +
         m_plotRect.left + 1;
}

int FundKChartWnd::GetPointY(int index) const {
  // Only visible points have a value on the plot's scale (a percentage with overlays).
  if (m_visibleFirst < 0 || index < m_visibleFirst || index > m_visibleLast ||
      index - m_visibleFirst >= static_cast<int>(m_viewPoints.size()))
    return -1;
  return GetValueY(m_viewPoints[index - m_visibleFirst].values[0]);
}

int FundKChartWnd::GetValueY(double value) const {
  // A flat range has no scale: its line runs along the middle of the plot.
  int base = m_plotRect.bottom - 2;
  // With the plot from 0 to 300 the base is 298, and half of 298 - 16 moves a flat line up by 141
  // to 157.
  if (m_pixelsPerValue < 0.00001 || m_maximum - m_minimum < 0.00001) base -= (base - (m_plotRect.top + 16)) / 2;
  return base - static_cast<int>((value - m_minimum) * m_pixelsPerValue);
}

int FundKChartWnd::GetIndexAtX(int x) const {
  if (GetPointCount() == 0 || m_visibleFirst < 0 || m_pixelsPerPoint < 0.0001) return -1;
  if (x < m_plotRect.left + 1 || x > m_plotRect.right - 1) return -1;
  // The reverse of GetPointX: at 8 pixels per point, 27 pixels into the plot is the fourth visible
  // point. To the right of a short history the last point is returned.
  return std::min(m_visibleLast, m_visibleFirst + static_cast<int>((x - m_plotRect.left - 1) / m_pixelsPerPoint));
}

void FundKChartWnd::UpdateInfoRows(int index) {
  // The index last shown is remembered, so moving within one point does not format the rows again.
  if (m_visibleFirst < 0 || index < m_visibleFirst || index > m_visibleLast || index == m_lastInfoIndex) return;
  if (index >= GetPointCount()) return;
  m_lastInfoIndex = index;
  if (m_infoRows.empty())
    m_infoRows = {{u"净值", u"-", KChart::kOrange},
                  {u"累计净值", u"-", KChart::kOrange},
                  {u"前日净值", u"-", KChart::kWhite},
                  {u"日收益率", u"-", KChart::kWhite},
                  {u"总份额", u"-", KChart::kOrange}};
  const std::vector<NavPoint>& main = m_series.front().points;
  const double value = main[index].value;
  const int32_t date = main[index].date;
  m_infoRows[0].value.Format(u"%.4f", value);
  // The first point has no day before it, so the previous value and the return show a dash.
  // Otherwise 1.02 after 1.00 reads as 2.00%.
  if (index > 0) {
    const double previous = main[index - 1].value;
    m_infoRows[2].value.Format(u"%.4f", previous);
    const double change = (value - previous) / previous * 100;
    m_infoRows[3].value.Format(u"%.2f%%", change);
    m_infoRows[3].color = change > 0 ? KChart::kUp : change < 0 ? KChart::kDown : KChart::kWhite;
  } else {
    m_infoRows[2].value = u"-";
    m_infoRows[3].value = u"-";
    m_infoRows[3].color = KChart::kWhite;
  }

  const auto accumulated = std::lower_bound(m_accumulatedNav.begin(), m_accumulatedNav.end(), date,
                                            [](const NavPoint& point, int32_t d) { return point.date < d; });
  // The search gives the first entry on or after the date, so the date must be compared as well; a
  // day without an accumulated value shows a dash, not its neighbour's. The list must be sorted by
  // date.
  if (accumulated != m_accumulatedNav.end() && accumulated->date == date)
    m_infoRows[1].value.Format(u"%.4f", accumulated->value);
  else
    m_infoRows[1].value = u"-";

  const Qn::Data::VaZeroShareData* share = nullptr;
  // Takes the last record dated on or before the point, as a share count holds until the next one.
  // Stopping at the first later record relies on ascending dates.
  for (const Qn::Data::VaZeroShareData* record : m_shareRecords) {
    if (record->date > date) break;
    share = record;
  }
  m_infoRows[4].value = share ? FormatShareCount(share->totalShare) : CString(u"-");
}

}  // namespace Qn::MarketView
