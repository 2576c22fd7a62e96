// The yield chart's data, view, navigation and input.
#include "marketview/yieldchart/CurrencyChartWnd.h"

#include <algorithm>
#include <cmath>

#include "core/table/CExcel.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/controls/PopupMenu.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinApp.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace yieldchart {

constexpr int kInset = 2;
constexpr int kOverviewHeight = 36;
constexpr int kDateBarHeight = 25;
constexpr int kHeaderHeight = 20;
constexpr int kAxisWidth = 70;
// HitTest accepts this many pixels on either side of a marker edge, so an edge at x 377 is grabbed
// from 375 to 379.
constexpr int kEdgeGrip = 2;

}  // namespace yieldchart

IMPLEMENT_DYNAMIC(CurrencyChartWnd, CWnd)

CurrencyChartWnd::CurrencyChartWnd() : m_formats{CString(u"%.4f"), CString(u"%.2f%%")} {
  // Slot 0 is opened from the start date and slot 1 from the end date, the same numbering
  // OnCalendarDate uses for its first argument.
  m_calendars[0] = std::make_unique<KlinePopMonthCalCtrl>(0);
  m_calendars[1] = std::make_unique<KlinePopMonthCalCtrl>(1);
}

CurrencyChartWnd::~CurrencyChartWnd() {
  // The calendar windows are destroyed here, while their C++ objects still exist; the unique_ptr
  // members free those afterwards.
  for (auto& calendar : m_calendars)
    if (calendar && ::IsWindow(calendar->m_hWnd)) calendar->DestroyWindow();
}

// The old points go before the new id is set, so a message handled during SetFocus finds an empty
// chart, not the former fund's points under the new id. The focus is needed because
// PreTranslateMessage handles only keys sent to this window.
void CurrencyChartWnd::LoadFund(int32_t fundId) {
  m_points.clear();
  m_overviewValues.clear();
  m_first = m_last = -1;
  m_fundId = fundId;
  std::vector<YieldPoint> points = LoadYieldFile(fundId);
  if (m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
  ShowPoints(std::move(points));
}

// Resetting m_first and m_last matters even when new data replaces old: SetRange returns early on
// an unchanged range and would keep the former extremes. Layout runs before SetRange because the
// point width and the strip's scale depend on the number of points.
void CurrencyChartWnd::ShowPoints(std::vector<YieldPoint> points) {
  m_points = std::move(points);
  m_overviewValues.clear();
  m_first = m_last = -1;
  Layout();
  if (m_points.empty()) {
    // SetRange is not reached without points, so the repaint is asked for here.
    if (m_hWnd) Invalidate();
    return;
  }
  CalcOverview();
  const int total = static_cast<int>(m_points.size());
  const int count = std::min(m_wantedCount, total);
  // Opens on the last points: 100 wanted of 250 shows 150 to 249.
  SetRange(total - count, count);
}

// Prepares the strip's values from the first series only. They depend on the points alone, not on
// the visible range or the window size, so zooming and resizing don't repeat this.
void CurrencyChartWnd::CalcOverview() {
  // A day without a figure keeps the line at the day before (the first
  // figure for days before any), so the strip shows no false drop.
  m_overviewValues.assign(m_points.size(), 0);
  const auto firstKnown = std::find_if(m_points.begin(), m_points.end(),
                                       [](const YieldPoint& p) { return !IsNoValue(p.values[0]); });
  double previous = firstKnown == m_points.end() ? 0 : firstKnown->values[0];
  for (size_t i = 0; i < m_points.size(); ++i) {
    if (!IsNoValue(m_points[i].values[0])) previous = m_points[i].values[0];
    m_overviewValues[i] = previous;
  }
  const auto [low, high] = std::minmax_element(m_overviewValues.begin(), m_overviewValues.end());
  m_overviewMinimum = low == m_overviewValues.end() ? 0 : *low;
  const double range = low == m_overviewValues.end() ? 0 : *high - *low;
  // A range of 0.5 gives 52 pixels per unit. A flat series gets 0, which draws the strip as a
  // level line.
  m_overviewScale = range > 0.0001 ? 26 / range : 0;
}

// Divides the client from the bottom up: overview strip, date bar, then two panels sharing what is
// left. It must run again when the size, the number of points, m_wantedCount or m_showAxisLabels
// changes. The visible range is left alone.
void CurrencyChartWnd::Layout() {
  CRect area;
  if (m_hWnd) GetClientRect(&area);
  area.DeflateRect(yieldchart::kInset, yieldchart::kInset);
  // A window smaller than the insets would turn the rectangle inside out, so it is reduced to zero
  // size instead.
  if (area.Width() < 0) area.right = area.left;
  if (area.Height() < 0) area.bottom = area.top;
  const int total = static_cast<int>(m_points.size());

  // The strip appears once there are at least as many points as wanted. Otherwise its rectangle
  // has no height, which GetMarkerRect and DrawOverview take as hidden.
  const bool overview = total >= m_wantedCount && area.Height() > 41;
  m_overviewRect = CRect(area.left, area.bottom - (overview ? yieldchart::kOverviewHeight : 0), area.right, area.bottom);
  int bottom = m_overviewRect.top;
  const bool dateBar = bottom - area.top > yieldchart::kDateBarHeight;
  m_dateBarRect = CRect(area.left, bottom - (dateBar ? yieldchart::kDateBarHeight : 0), area.right, bottom);
  bottom = m_dateBarRect.top;

  // A client of 600 x 400 with both strips shown has the overview at 362 to 398, the date bar at
  // 337 to 362 and the panels at 2 to 169 and 169 to 337.
  const int middle = area.top + (bottom - area.top) / 2;
  const CRect panels[2] = {CRect(area.left, area.top, area.right, middle), CRect(area.left, middle, area.right, bottom)};
  for (int s = 0; s < 2; ++s) {
    const CRect& panel = panels[s];
    const int header = std::min(yieldchart::kHeaderHeight, panel.Height());
    const int axis = m_showAxisLabels ? std::min(yieldchart::kAxisWidth, panel.Width()) : 0;
    m_headerRects[s] = CRect(panel.left, panel.top, panel.right, panel.top + header);
    m_axisRects[s] = CRect(panel.left, panel.top + header, panel.left + axis, panel.bottom);
    m_plotRects[s] = CRect(panel.left + axis, panel.top + header, panel.right, panel.bottom);
  }

  const int usable = m_plotRects[0].Width() - 2;
  // Zooming in stops at one point per 100 pixels, but never below 6 points: 900 usable pixels give
  // 9, 524 give 6.
  m_minimumCount = usable / 100 > 5 ? usable / 100 : 6;
  // The width follows the wanted count, not the number of points shown, so a short history fills
  // only the left part of the plot. It is a fraction and may be less than a pixel.
  m_pointWidth = m_wantedCount > 0 ? static_cast<double>(usable) / m_wantedCount : 0;
  const int stripWidth = m_overviewRect.Width();
  // Stays at 1 while the points fit the strip, and shrinks only when they don't: 2000 points on
  // 500 pixels give 0.25.
  m_overviewPixelsPerPoint = total > stripWidth && total > 0 ? static_cast<double>(stripWidth) / total : 1;
  CalcScales();
}

void CurrencyChartWnd::CalcScales() {
  for (int s = 0; s < 2; ++s) {
    const double range = m_maximum[s] - m_minimum[s];
    // The 18 pixels are 16 free at the top and 2 at the bottom, matching GetValueY. A plot 198
    // high with a range of 0.4 gets 450 pixels per unit. Zero stands for a flat series.
    m_scale[s] = range < 0.0001 ? 0 : (m_plotRects[s].Height() - 18) / range;
  }
}

// Takes the first index and a count, and ignores a range that doesn't fit the points instead of
// trimming it, so callers work out valid numbers first. With 250 points, 150 and 100 is accepted,
// since the last index is 249. The extremes cover only the visible points, so the vertical scale
// is fitted anew after each move.
void CurrencyChartWnd::SetRange(int s, int n) {
  const int total = static_cast<int>(m_points.size());
  if (total == 0 || s < 0 || n < 1 || s + n - 1 >= total) return;
  if (m_first == s && m_last == s + n - 1) return;
  m_first = s;
  m_last = s + n - 1;
  for (int k = 0; k < 2; ++k) {
    const double start = m_points[s].values[k];
    m_minimum[k] = m_maximum[k] = IsNoValue(start) ? 0 : start;
    m_minimumIndex[k] = m_maximumIndex[k] = s;
    for (int i = s; i <= m_last; ++i) {
      const double v = m_points[i].values[k];
      if (IsNoValue(v)) continue;
      // The strict comparisons keep the earliest point when a value occurs more than once, so the
      // callout stands at its first occurrence.
      if (v < m_minimum[k]) m_minimum[k] = v, m_minimumIndex[k] = i;
      if (v > m_maximum[k]) m_maximum[k] = v, m_maximumIndex[k] = i;
    }
  }
  CalcScales();
  if (m_hWnd) Invalidate();
}

// Changes the width of a point, not the range, so the callers follow it with SetRange or
// ShowEndingAtLast. It repaints itself because SetRange does nothing when the range stays the
// same.
void CurrencyChartWnd::SetWantedCount(int count) {
  if (count == m_wantedCount) return;
  m_wantedCount = count;
  Layout();
  if (m_hWnd) Invalidate();
}

// Keeps the right-hand point in place while the count changes. When too few points lie before it,
// the range starts at 0 and grows to the right: last 40 with 100 wanted of 250 shows 0 to 99.
void CurrencyChartWnd::ShowEndingAtLast(int n) {
  const int total = static_cast<int>(m_points.size());
  const int s = std::max(0, m_last - n + 1);
  SetRange(s, std::min(n, total - s));
}

// Each step keeps two thirds of the points, such as 90, 60, 40, down to m_minimumCount.
void CurrencyChartWnd::ZoomIn() {
  if (m_points.empty() || m_minimumCount >= m_wantedCount) return;
  const int count = std::max(m_minimumCount, m_wantedCount * 2 / 3);
  SetWantedCount(count);
  ShowEndingAtLast(count);
}

// Each step widens by half and may ask for more than there is. From 200 wanted of 250 points it
// goes to 300; all 250 are shown and the plot keeps room for 50 more. After that, further steps
// only show the whole range.
void CurrencyChartWnd::ZoomOut() {
  const int total = static_cast<int>(m_points.size());
  if (total == 0) return;
  if (m_wantedCount < total) {
    const int count = m_wantedCount * 3 / 2;
    SetWantedCount(count);
    ShowEndingAtLast(count);
  } else {
    SetRange(0, total);
  }
}

// The number of visible points is kept: 150 to 249 becomes 0 to 99.
void CurrencyChartWnd::ShowFirstPage() {
  if (m_first > 0) SetRange(0, m_last - m_first + 1);
}

void CurrencyChartWnd::ShowLastPage() {
  const int total = static_cast<int>(m_points.size());
  if (m_first >= 0 && m_last < total - 1) {
    const int count = m_last - m_first + 1;
    SetRange(total - count, count);
  }
}

// Gives the middle of the point's column. With the plot's left at 72 and a width of 5.24, the
// tenth point after m_first lies at 52 + 2 + 72 + 1 = 127. The first plot serves both series,
// since Layout gives them the same left and right edges.
int CurrencyChartWnd::GetPointX(int index) const {
  return static_cast<int>((index - m_first) * m_pointWidth) + static_cast<int>(m_pointWidth) / 2 +
         m_plotRects[0].left + 1;
}

int CurrencyChartWnd::GetValueY(int series, double value) const {
  const CRect& plot = m_plotRects[series];
  int base = plot.bottom - 2;
  // A flat series runs through the middle of its plot.
  if (m_scale[series] < 0.00001 || m_maximum[series] - m_minimum[series] < 0.00001)
    base -= (plot.bottom - 2 - plot.top - 16) / 2;
  return base - static_cast<int>((value - m_minimum[series]) * m_scale[series]);
}

// The reverse of GetPointX: x 127 in its example has offset 54, and 54 / 5.24 gives 10 again. The
// result is -1 outside the plot and to the right of the last visible point, so callers must test
// it before indexing.
int CurrencyChartWnd::GetIndexAtX(int x) const {
  if (m_first < 0 || m_pointWidth <= 0) return -1;
  const int offset = x - m_plotRects[0].left - 1;
  if (offset < 0 || x >= m_plotRects[0].right) return -1;
  const int index = m_first + static_cast<int>(offset / m_pointWidth);
  return index <= m_last ? index : -1;
}

// With 2000 points at 0.25 pixels and the strip's left at 2, the range 1500 to 1899 gives a marker
// from 377 to 477. The result is a null rectangle when there is no range or the strip is hidden.
CRect CurrencyChartWnd::GetMarkerRect() const {
  if (m_first < 0 || m_overviewRect.Height() <= 0) return CRect();
  const int left = m_overviewRect.left + static_cast<int>(m_first * m_overviewPixelsPerPoint);
  const int width = static_cast<int>((m_last - m_first + 1) * m_overviewPixelsPerPoint);
  return CRect(left, m_overviewRect.top, left + width, m_overviewRect.bottom);
}

// The edges are tested before the body because their grip reaches into the marker, and the left
// edge comes first when the marker is so narrow that both match.
int CurrencyChartWnd::HitTest(CPoint point) const {
  if (m_points.empty()) return kHitNone;
  const CRect marker = GetMarkerRect();
  if (!marker.IsRectNull() && point.y >= marker.top && point.y < marker.bottom) {
    if (std::abs(point.x - marker.left) <= yieldchart::kEdgeGrip) return kHitMarkerLeft;
    if (std::abs(point.x - marker.right) <= yieldchart::kEdgeGrip) return kHitMarkerRight;
    if (marker.PtInRect(point)) return kHitMarker;
  }
  if (m_dateBarRect.PtInRect(point)) {
    if (m_startDateBox.PtInRect(point)) return kHitStartDate;
    if (m_endDateBox.PtInRect(point)) return kHitEndDate;
  }
  return kHitNone;
}

// Puts the real mouse cursor and the cross-hair on a point of the first series. Where the point
// has no figure, the height stays as it was.
void CurrencyChartWnd::PlaceCursorOn(int index) {
  if (index < 0 || index >= static_cast<int>(m_points.size())) return;
  const double value = m_points[index].values[0];
  CPoint at(GetPointX(index), IsNoValue(value) ? m_mouse.y : GetValueY(0, value));
  // The cross-hair follows at once; the cursor's own move may come later or not at all.
  m_mouse = at;
  // This converts the point in place, so m_mouse, which holds client coordinates, had to be set
  // first.
  ClientToScreen(&at);
  ::SetCursorPos(at.x, at.y);
  Invalidate();
}

void CurrencyChartWnd::MoveCrossLeft() {
  const int index = GetIndexAtX(m_mouse.x);
  // Covers both -1, when the mouse is on no point, and 0, when nothing lies further left.
  if (index <= 0) return;
  int taken = index - 1;
  if (index == m_first) {
    // At the left edge the whole range moves back by one: 150 to 249 becomes 149 to 248, and the
    // cursor stays on the first visible point.
    SetRange(m_first - 1, m_last - m_first + 1);
    taken = m_first;
  }
  PlaceCursorOn(taken);
}

void CurrencyChartWnd::MoveCrossRight() {
  const int total = static_cast<int>(m_points.size());
  const int index = GetIndexAtX(m_mouse.x);
  if (index < 0 || index >= total - 1) return;
  const int x = GetPointX(index);
  // When points are narrower than a pixel, several share one x, and GetIndexAtX would return the
  // same index again after a move. The loop goes on to the next point that lies further right, so
  // each key press gets ahead.
  for (int next = index + 1; next <= m_last; ++next)
    if (GetPointX(next) > x) {
      PlaceCursorOn(next);
      return;
    }
  if (m_last >= total - 1) return;
  // GetIndexAtX found a point, so m_pointWidth is above zero here. At a pixel or more per point
  // the step is 1, and 100 to 199 becomes 101 to 200.
  const int step = std::max(1, static_cast<int>(1 / m_pointWidth));
  if (m_last + step > total - 1) return;
  SetRange(m_first + 1, m_last + step - m_first);
  PlaceCursorOn(m_last);
}

// The chosen date replaces one end of the range and the other stays. An end before the start is
// raised to the start. Dates without a point are allowed: the range runs from the first point on
// or after the start to the last on or before the end, and nothing changes if no point lies
// between. This relies on the points being in ascending date order.
void CurrencyChartWnd::OnCalendarDate(int which, int32_t date) {
  const int total = static_cast<int>(m_points.size());
  if (total == 0 || m_first < 0) return;
  int32_t start = which == 0 ? date : m_points[m_first].date;
  int32_t end = which == 1 ? date : m_points[m_last].date;
  if (end < start) end = start;
  if (end < m_points.front().date || start > m_points.back().date) return;
  int first = -1, last = -1;
  for (int i = 0; i < total; ++i) {
    if (first < 0 && m_points[i].date >= start) first = i;
    if (m_points[i].date <= end) last = i;
  }
  if (first < 0 || last < first) return;
  if (first == m_first && last == m_last) return;
  const int count = last - first + 1;
  // Choosing 3 days with a minimum of 6 leaves the right half of the plot empty instead of
  // stretching the points.
  SetWantedCount(std::max(m_minimumCount, count));
  SetRange(first, count);
}

void CurrencyChartWnd::OnMouseMove(CPoint point) {
  m_mouse = point;
  if (m_dragHit != kHitNone) {
    DragTo(point);
  } else {
    const int hit = HitTest(point);
    LPCTSTR cursor = hit == kHitMarkerLeft || hit == kHitMarkerRight ? IDC_SIZEWE
                     : hit == kHitMarker                             ? IDC_SIZEALL
                                                                     : IDC_ARROW;
    ::SetCursor(::LoadCursor(nullptr, cursor));
  }
  // The cross-hair is part of the painted picture, so each move needs a repaint.
  Invalidate();
}

// Starts a drag of the marker or opens a calendar. For a drag it sets the limits between which
// DragTo may move the edge, or the marker's left side when the whole marker is moved. The std::max
// calls keep the upper limit from falling below the lower one, which std::clamp requires.
void CurrencyChartWnd::OnLButtonDown(CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  if (m_dragHit != kHitNone) return;
  const int hit = HitTest(point);
  const CRect marker = GetMarkerRect();
  const CRect& strip = m_overviewRect;
  const int dataEnd = strip.left + static_cast<int>(m_points.size() * m_overviewPixelsPerPoint);
  switch (hit) {
    case kHitMarkerLeft:
      m_dragLow = strip.left;
      m_dragHigh = std::max(marker.right - 2, strip.left + 2);
      break;
    case kHitMarkerRight:
      m_dragLow = marker.left + 2;
      m_dragHigh = std::max(dataEnd, marker.left + 2);
      break;
    case kHitMarker:
      m_dragLow = strip.left;
      // On a strip from 2 to 502 filled with data, a marker 100 wide can have its left side from 2
      // to 402.
      m_dragHigh = std::max(strip.left, std::min(strip.right, dataEnd) - marker.Width());
      break;
    case kHitStartDate:
    case kHitEndDate: {
      const bool start = hit == kHitStartDate;
      const CRect& box = start ? m_startDateBox : m_endDateBox;
      // The calendar opens at the lower left corner of the date's box. Returning here leaves
      // m_dragHit unset, so no drag begins.
      CPoint corner(box.left, box.bottom);
      ClientToScreen(&corner);
      const int index = start ? m_first : m_last;
      const int32_t date = index >= 0 ? m_points[index].date : 0;
      m_calendars[start ? 0 : 1]->PopWindow(corner, date, this);
      return;
    }
    default:
      return;
  }
  m_dragHit = hit;
  m_dragRect = marker;
  m_dragMouse = point;
  // Capture keeps the mouse messages coming when the pointer leaves the window during the drag.
  SetCapture();
}

void CurrencyChartWnd::OnLButtonUp() {
  if (m_dragHit == kHitNone) return;
  m_dragHit = kHitNone;
  ::ReleaseCapture();
}

// Works in steps from the last accepted position. A move that leaves the edge where it was returns
// before m_dragRect and m_dragMouse are updated, so its distance still counts in the next one.
void CurrencyChartWnd::DragTo(CPoint point) {
  const int dx = point.x - m_dragMouse.x;
  if (dx == 0) return;
  CRect moved = m_dragRect;
  const int total = static_cast<int>(m_points.size());
  const CRect& strip = m_overviewRect;
  const double ppp = m_overviewPixelsPerPoint;
  const bool scaled = std::fabs(ppp - 1) >= 0.0001;
  const auto indexAt = [&](int x) {
    const int offset = x - strip.left;
    // At 0.25 pixels per point, offset 375 is point 1500.
    return scaled ? static_cast<int>(offset / ppp) : offset;
  };
  if (m_dragHit == kHitMarkerLeft) {
    moved.left = std::clamp(m_dragRect.left + dx, m_dragLow, m_dragHigh);
    if (moved.left == m_dragRect.left) return;
    // The right end stays fixed. With m_last 1899, an edge dragged to offset 300 gives first 1200
    // and 700 points.
    const int first = std::clamp(indexAt(moved.left), 0, m_last);
    const int count = m_last - first + 1;
    SetWantedCount(std::max(m_minimumCount, count));
    SetRange(first, count);
  } else if (m_dragHit == kHitMarkerRight) {
    moved.right = std::clamp(m_dragRect.right + dx, m_dragLow, m_dragHigh);
    if (moved.right == m_dragRect.right) return;
    // The marker's right edge stands after its last point.
    const int last = std::clamp(indexAt(moved.right) - 1, m_first, total - 1);
    const int count = last - m_first + 1;
    SetWantedCount(std::max(m_minimumCount, count));
    SetRange(m_first, count);
  } else {
    const int left = std::clamp(m_dragRect.left + dx, m_dragLow, m_dragHigh);
    if (left == m_dragRect.left) return;
    moved.OffsetRect(left - m_dragRect.left, 0);
    const int count = m_last - m_first + 1;
    // At either limit the range is set to the exact start or end of the data, because an index
    // truncated from pixels could stop a few points short.
    if (left <= m_dragLow)
      SetRange(0, count);
    else if (left >= m_dragHigh)
      SetRange(total - count, count);
    else
      SetRange(std::min(indexAt(left), total - count), count);
  }
  m_dragRect = moved;
  m_dragMouse = point;
}

void CurrencyChartWnd::OnContextMenu(CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kExcelMenuCommand, u"输出到Excel...");
  menu.AppendMenu(MF_STRING, kTextMenuCommand, u"输出到Text...");
  menu.AppendMenu(MF_STRING, kClipboardMenuCommand, u"输出到剪贴板...");
  menu.AppendMenu(MF_STRING, kPictureMenuCommand, u"输出图形...");
  // TrackPopupMenu takes screen coordinates, and the chosen item comes back to WindowProc as
  // WM_COMMAND.
  ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

LRESULT CurrencyChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the mouse cases that pass this on use it; for other messages lParam holds something else.
  const CPoint mouse(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      Invalidate();
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kThirdSwitchCommand:
          m_thirdSwitch = !m_thirdSwitch;
          if (CWnd* parent = GetParent()) parent->PostMessage(kSideFlagMessage, m_thirdSwitch ? 1 : 0, 0);
          return 0;
        case kGridCommand:
        case kAxisLabelsCommand:
          (LOWORD(wParam) == kGridCommand ? m_showGrid : m_showAxisLabels) ^= true;
          Layout();
          Invalidate();
          return 0;
        case kExcelMenuCommand:
        case kTextMenuCommand:
        case kClipboardMenuCommand:
          // The offset maps menu commands to messages, so both sets must stay consecutive and in
          // the same order: Excel, text, clipboard. Posting lets the export run after this command
          // has returned.
          PostMessage(kExportExcelMessage + (LOWORD(wParam) - kExcelMenuCommand), 0, 0);
          return 0;
        case kPictureMenuCommand:
          ExportPicture();
          return 0;
        default:
          break;
      }
      break;
    case kExportPictureMessage:
      ExportPicture();
      return 0;
    case kExportExcelMessage:
      ExportToExcel();
      return 0;
    case kExportTextMessage:
      ExportToText();
      return 0;
    case kExportClipboardMessage:
      ExportToClipboard();
      return 0;
    case kZoomInMessage:
      ZoomIn();
      return 0;
    case kZoomOutMessage:
      ZoomOut();
      return 0;
    case WM_CALENDAR_DATE:
      OnCalendarDate(static_cast<int>(wParam), static_cast<int32_t>(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(mouse);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(mouse);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_LBUTTONDBLCLK:
      PostSecurityPageCommand();
      return 0;
    case WM_RBUTTONDOWN:
      OnContextMenu(mouse);
      return 0;
    case WM_MOUSEWHEEL: {
      // The upper word is signed: 0xFF88 must become -120, not 65416. One message zooms one step,
      // however large the delta.
      const int delta = static_cast<int16_t>(HIWORD(wParam));
      if (delta == 0) break;
      if (delta > 0)
        ZoomIn();
      else
        ZoomOut();
      return 1;
    }
    case WM_CAPTURECHANGED:
      // Losing the mouse ends a drag as releasing the button does.
      m_dragHit = kHitNone;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// Takes the chart's keys before they are dispatched; returning TRUE ends their handling. Keys for
// other windows, or pressed with Ctrl or Shift held, go to the base class.
BOOL CurrencyChartWnd::PreTranslateMessage(MSG* msg) {
  if ((msg->message != WM_KEYDOWN && msg->message != WM_KEYUP) || msg->hwnd != m_hWnd)
    return CWnd::PreTranslateMessage(msg);
  if ((::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_SHIFT) & 0x8000))
    return CWnd::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  CWnd* parent = GetParent();
  if (msg->message == WM_KEYUP) {
    // The page keys belong to the parent, which receives both the press and the release.
    if ((key == VK_PRIOR || key == VK_NEXT) && parent) {
      parent->SendMessage(kPageKeyUpMessage, key, msg->lParam);
      return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
  }
  switch (key) {
    case VK_RETURN:
      PostSecurityPageCommand();
      return TRUE;
    case VK_PRIOR:
    case VK_NEXT:
      if (parent) parent->SendMessage(kPageKeyDownMessage, key, msg->lParam);
      return TRUE;
    case VK_HOME:
      ShowFirstPage();
      return TRUE;
    case VK_END:
      ShowLastPage();
      return TRUE;
    case VK_LEFT:
      MoveCrossLeft();
      return TRUE;
    case VK_RIGHT:
      MoveCrossRight();
      return TRUE;
    case VK_UP:
      ZoomIn();
      return TRUE;
    case VK_DOWN:
      ZoomOut();
      return TRUE;
    default:
      return CWnd::PreTranslateMessage(msg);
  }
}

}  // namespace Qn::MarketView
