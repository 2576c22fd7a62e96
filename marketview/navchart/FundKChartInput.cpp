// The chart's mouse and keys: the hit test, the drags of the navigator thumb
// and of a selected interval, the rubber band, the date pop-ups, the wheel,
// the keyboard and the cross-hair steps of the arrow keys.
//
// Hit codes: 31, 32 the interval links of a shown box, 30 elsewhere in the
// box; 600 + k post mark k; 20 the plot below the mark band, 21, 22, 23 the
// left edge, body and right edge of the interval highlight; 11, 12, 13 the
// thumb's left edge, body and right edge; 14, 15 the date axis links;
// 500 + k the drop or close square of legend rectangle k; 0 nothing.
#include <algorithm>
#include <cstdlib>

#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/posts/DlgF10Info.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CToolTipCtrl.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace chartinput {

// Pixels at the top of the plot kept for post marks. HitTest looks for nothing but marks there, so
// no drag starts in the strip.
constexpr int kMarkBand = 15;
constexpr int kEdgeSlack = 2;

// Two pixels either way count: an edge at 100 takes x from 98 to 102.
bool NearEdge(int x, int edge) { return std::abs(x - edge) <= kEdgeSlack; }

}  // namespace chartinput

// The order of the tests sets which target wins where areas overlap: a shown box covers the plot,
// and its links are tried before its body. A press on code 30 matches no case in OnLeftDown, so
// the box swallows it.
int FundKChartWnd::HitTest(int x, int y) const {
  if (GetPointCount() == 0) return 0;
  const CPoint pt(x, y);
  if (m_boxMode != 0) {
    if (m_intervalStartLink.PtInRect(pt)) return 31;
    if (m_intervalEndLink.PtInRect(pt)) return 32;
    if (m_boxRect.PtInRect(pt)) return 30;
  }
  const auto markAt = [&]() {
    for (size_t k = 0; k < m_postMarks.size(); ++k)
      if (m_postMarks[k].box.PtInRect(pt)) return 600 + static_cast<int>(k);
    return 0;
  };
  if (m_plotRect.PtInRect(pt)) {
    if (y <= m_plotRect.top + chartinput::kMarkBand) return markAt();
    // PtInRect leaves out the right and bottom borders. A highlight from 100 to 150 gives 21 for x
    // 100 to 102, 22 for 103 to 147 and 23 for 148 and 149.
    if (!m_intervalHighlight.IsRectEmpty() && m_intervalHighlight.PtInRect(pt)) {
      if (chartinput::NearEdge(x, m_intervalHighlight.left)) return 21;
      if (chartinput::NearEdge(x, m_intervalHighlight.right)) return 23;
      return 22;
    }
    return 20;
  }
  // The thumb's edges are compared by x alone, before the body, so they can be caught two pixels
  // outside the thumb and at any height of the navigator. On a very narrow thumb the left edge
  // wins.
  if (m_navigatorRect.PtInRect(pt)) {
    if (chartinput::NearEdge(x, m_thumbRect.left)) return 11;
    if (chartinput::NearEdge(x, m_thumbRect.right)) return 13;
    if (m_thumbRect.PtInRect(pt)) return 12;
  }
  if (m_dateAxisRect.PtInRect(pt)) {
    if (m_startDateLink.PtInRect(pt)) return 14;
    if (m_endDateLink.PtInRect(pt)) return 15;
  }
  if (m_titleRect.PtInRect(pt)) {
    int code = 0;
    for (size_t k = 0; k < m_legendRects.size(); ++k) {
      const CRect& r = m_legendRects[k];
      // The square takes the right end of the legend, as wide as the legend is high: a rectangle
      // from x 20 to 120, 16 high, answers for x 104 to 119. With overlapping squares the last one
      // wins, as the loop runs on.
      const CRect square(r.right - r.Height(), r.top, r.right, r.bottom);
      if (!r.IsRectEmpty() && square.PtInRect(pt)) code = 500 + static_cast<int>(k);
    }
    if (code) return code;
  }
  return markAt();
}

// Takes the last index first. The bounds are held to the visible points, and a range that is empty
// after that leaves the old interval in place. Unchanged bounds return early, which spares the
// scan during a drag.
void FundKChartWnd::SetInterval(int last, int first) {
  if (last < first) return;
  first = std::max(first, m_visibleFirst);
  last = std::min(last, m_visibleLast);
  if (last < first || first < 0 || last >= GetPointCount()) return;
  if (first == m_intervalFirst && last == m_intervalLast) return;
  m_intervalFirst = first;
  m_intervalLast = last;
  m_intervalHigh = m_intervalLow = GetValueAt(first);
  // The base for the interval's change is the point before it, so an interval from 5 uses the
  // value at 4. One from 0 has nothing before it and uses its own first value.
  m_intervalPreviousClose = GetValueAt(first > 0 ? first - 1 : first);
  m_intervalClose = GetValueAt(last);
  for (int i = first + 1; i <= last; ++i) {
    const double value = GetValueAt(i);
    m_intervalHigh = std::max(m_intervalHigh, value);
    m_intervalLow = std::min(m_intervalLow, value);
  }
}

// Moves start and end to dates that exist in the main series and shows that range. The arguments
// are written back, and they may have changed even when the result is false. False means that no
// point lies in the range or that the view shows it already.
bool FundKChartWnd::SetDateRange(int32_t& start, int32_t& end, bool asInterval) {
  if (end < start) end = start;
  const int points = GetPointCount();
  if (points == 0 || end < GetDateAt(0) || start > GetDateAt(points - 1)) return false;
  const std::vector<NavPoint>& main = m_series.front().points;
  const auto byDate = [](const NavPoint& point, int32_t date) { return point.date < date; };
  // Both searches need the main series in ascending date order. They find the first point on or
  // after start and the last on or before end. With points on days 3, 5 and 8, a range of 4 to 7
  // gives index 1 twice, while 6 to 7 gives first 2 and last 1 and is refused below.
  const int first = static_cast<int>(std::lower_bound(main.begin(), main.end(), start, byDate) - main.begin());
  const int last = static_cast<int>(std::upper_bound(main.begin(), main.end(), end,
                                                     [](int32_t date, const NavPoint& point) {
                                                       return date < point.date;
                                                     }) -
                                    main.begin()) -
                   1;
  if (first >= points || last < first) return false;
  start = main[first].date;
  end = main[last].date;
  if (first == m_visibleFirst && last == m_visibleLast) return false;
  const int count = last - first + 1;
  // The minimum applies to the visible count alone; SetView still gets the number of points asked
  // for. With a minimum of 20 and a range of 5 points, the calls get 20 and 5.
  SetVisibleCount(std::max(m_minimumVisibleCount, count));
  SetView(count, first);
  if (asInterval) {
    // The bounds are read back from the view, so the interval matches what SetView settled on.
    // This must follow SetView, because SetInterval clamps to the visible points.
    SetInterval(m_visibleLast, m_visibleFirst);
    m_rubberBand.SetRectEmpty();
    m_draggingBand = false;
    m_intervalHighlight = CRect(m_plotRect.left + 1, m_plotRect.top + chartinput::kMarkBand,
                                BandRightOf(m_visibleLast), m_plotRect.bottom - 1);
    m_boxMode = 2;
    Redraw();
  }
  return true;
}

// The x just past the slot of a point, used as the highlight's right side. With the plot at 10,
// 4.5 pixels a point and a point three after the first visible one, it is 10 + 13 + 4 + 1 = 28.
// The minimum of 1 keeps a single point's highlight from vanishing when points are less than a
// pixel apart.
int FundKChartWnd::BandRightOf(int last) const {
  return m_plotRect.left + static_cast<int>((last - m_visibleFirst) * m_pixelsPerPoint) +
         std::max(1, static_cast<int>(m_pixelsPerPoint)) + 1;
}

// Turns a navigator x into a point index without clamping it, so callers must expect values
// outside the series. At half a pixel a point, 50 pixels from the left edge is index 100. A scale
// of about 1, or one that cannot be divided by, gives the pixel offset itself.
int FundKChartWnd::NavigatorIndex(int x) const {
  const int offset = x - m_navigatorRect.left;
  const double scale = m_navigatorPixelsPerPoint;
  if (scale > 0.9999 && scale < 1.0001) return offset;
  return scale > 0 ? static_cast<int>(offset / scale) : offset;
}

namespace chartinput {

// The point under a plot x, not held to the view (the callers clamp it).
int RawIndex(int x, int plotLeft, int visibleFirst, double pixelsPerPoint) {
  // Guards the division below while the plot has no usable scale.
  if (pixelsPerPoint < 0.0001) return visibleFirst;
  const double offset = (x - plotLeft - 1) / pixelsPerPoint;
  // The cast cuts toward zero, so without the extra step an x just left of the plot would count as
  // the first visible point. With first 100, an offset of -0.5 becomes -1.5 and yields 99.
  return visibleFirst + static_cast<int>(offset < 0 ? offset - 1 : offset);
}

}  // namespace chartinput

// Called by OnMouseMove once m_dragRect has moved within its limits. Kinds 11 to 13 change the
// view, kinds 21 to 23 the rubber band and the interval; the caller redraws.
void FundKChartWnd::OnDragMove() {
  const auto index = [this](int x) {
    return chartinput::RawIndex(x, m_plotRect.left, m_visibleFirst, m_pixelsPerPoint);
  };
  const int points = GetPointCount();
  const auto resize = [this](int count) { SetVisibleCount(std::max(m_minimumVisibleCount, count)); };
  switch (m_dragKind) {
    case 11: {
      // The last visible point stays put and the count follows from the new first: last 199 and
      // first 150 make 50 points.
      const int first = NavigatorIndex(m_dragRect.left);
      const int count = m_visibleLast - first + 1;
      resize(count);
      SetView(count, first);
      break;
    }
    case 12: {
      // A thumb at its limit goes straight to the end of the series. The truncated pixel position
      // could otherwise leave the outermost points out of reach.
      if (m_dragRect.left <= m_dragMinLeft) {
        ScrollToStart();
        break;
      }
      if (m_dragRect.right >= m_dragMaxRight) {
        ScrollToEnd();
        break;
      }
      const int first = NavigatorIndex(m_dragRect.left);
      const int count = m_visibleLast - m_visibleFirst + 1;
      if (first < 0)
        ScrollToStart();
      else if (first + count > points)
        ScrollToEnd();
      else
        SetView(count, first);
      break;
    }
    case 13: {
      // The dragged rectangle is a strip one pixel wide on the thumb's right border, so its left
      // side is the thumb's last pixel.
      const int last = NavigatorIndex(m_dragRect.left);
      const int count = last - m_visibleFirst + 1;
      resize(count);
      SetView(count, m_visibleFirst);
      break;
    }
    // The edge not dragged keeps its point: the index under a slot's
    // truncated left pixel can be the point before.
    case 21:
      m_rubberBand.left = m_dragRect.left;
      SetInterval(m_intervalLast, index(m_rubberBand.left));
      break;
    case 22: {
      m_rubberBand.OffsetRect(m_dragRect.left - m_rubberBand.left, 0);
      const int first = index(m_rubberBand.left);
      // Both ends move by the same number of points, so the length holds: interval 40 to 50 with a
      // new first of 43 asks for 43 to 53.
      SetInterval(m_intervalLast + first - m_intervalFirst, first);
      break;
    }
    case 23:
      m_rubberBand.right = m_dragRect.right;
      SetInterval(index(m_rubberBand.right), m_intervalFirst);
      break;
    default:
      break;
  }
}

// The cross-hair and the mouse go to the point together, so that the next
// mouse move does not take the cross-hair back.
void FundKChartWnd::PlaceCross(int index) {
  m_boxMode = 1;
  m_mouse = CPoint(GetPointX(index), GetPointY(index));
  // SetCursorPos needs screen coordinates, while m_mouse has to stay in client ones: the next
  // arrow step starts from it.
  CPoint screen = m_mouse;
  ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  Redraw();
}

// Steps from the point under m_mouse. At the left border of the view the view first scrolls back
// by one point, and the cross-hair stays where it is if that scroll did not happen.
void FundKChartWnd::MoveCrossLeft() {
  const int i = GetIndexAtX(m_mouse.x);
  if (i <= 0 || i < m_visibleFirst || i > m_visibleLast) return;
  int target = i - 1;
  if (i == m_visibleFirst) {
    SetView(m_visibleLast - m_visibleFirst + 1, m_visibleFirst - 1);
    if (m_visibleFirst != i - 1) return;
    target = m_visibleFirst;
  }
  PlaceCross(target);
}

void FundKChartWnd::MoveCrossRight() {
  const int i = GetIndexAtX(m_mouse.x);
  if (i < 0 || i >= GetPointCount() - 1) return;
  int target = -1;
  // Points that share the mouse's pixel are passed over.
  for (int j = i + 1; i < m_visibleLast && j <= m_visibleLast; ++j)
    if (GetPointX(j) > m_mouse.x) {
      target = j;
      break;
    }
  if (target < 0) {
    // The number of points that make up one pixel, so that the step can be seen. At 0.25 pixels a
    // point it is 4: a view of 100 to 199 asks for 103 points from 101, which ends at 203. At one
    // pixel or more the step is 1 and the count stays the same.
    const int step = m_pixelsPerPoint > 0 ? std::max(1, static_cast<int>(1 / m_pixelsPerPoint)) : 1;
    const int last = m_visibleLast;
    SetView(m_visibleLast - m_visibleFirst + step, m_visibleFirst + 1);
    // The view could not move on, so the cross-hair keeps its place.
    if (m_visibleLast == last) return;
    target = m_visibleLast;
  }
  PlaceCross(target);
}

// The first dividend mark within three pixels of x supplies the text. A mark without text gets a
// placeholder, so an empty result means that no mark is near or that the marks are off.
void FundKChartWnd::GetTipText(int x, CString& text) const {
  text.Empty();
  if (!m_showDividendMarks) return;
  for (const DividendTip& tip : m_dividendTips)
    if (std::abs(tip.x - x) < 4) {
      text = tip.text.IsEmpty() ? CString(u"暂无信息") : tip.text;
      return;
    }
}

void FundKChartWnd::OnMouseMove(CPoint point) {
  m_mouse = point;
  // The text is replaced only while the tip is hidden, so a tip on show keeps its words as the
  // mouse moves.
  if (m_toolTip && ::IsWindow(m_toolTip->m_hWnd) && !m_toolTip->IsWindowVisible()) {
    GetTipText(point.x, m_tipText);
    m_toolTip->UpdateTipText(m_tipText, this);
    if (m_tipText.IsEmpty())
      m_toolTip->Pop();
    else
      m_toolTip->Update();
  }
  // -1 stands for no legend under the mouse. Where legends overlap the last one wins, as in
  // HitTest.
  m_hotLegend = -1;
  for (size_t k = 0; k < m_legendRects.size(); ++k)
    if (m_legendRects[k].PtInRect(point)) m_hotLegend = static_cast<int>(k);

  // Drag states: 0 idle, 1 a thumb or interval drag with limits, 20 a free rubber band. The
  // pointer shape is chosen when idle and is kept during a drag.
  if (m_dragState == 0) {
    const int code = HitTest(point.x, point.y);
    LPCTSTR shape = IDC_ARROW;
    if (code == 11 || code == 13 || code == 21 || code == 23)
      shape = IDC_SIZEWE;
    else if (code == 12 || code == 22)
      shape = IDC_SIZEALL;
    else if (code == 14 || code == 15 || code == 31 || code == 32 || (code >= 600 && code <= 699))
      shape = IDC_HAND;
    m_cursor = ::LoadCursor(nullptr, shape);
    ::SetCursor(m_cursor);
  } else if (m_dragState == 1) {
    CRect moved = m_dragRect;
    moved.OffsetRect(point.x - m_dragStart.x, point.y - m_dragStart.y);
    if (moved.left < m_dragMinLeft)
      moved.OffsetRect(m_dragMinLeft - moved.left, 0);
    else if (moved.right > m_dragMaxRight)
      moved.OffsetRect(m_dragMaxRight - moved.right, 0);
    // Edge drags start with limits equal to the strip's own top and bottom, so vertical movement
    // cancels out here and a purely vertical mouse move does not reach OnDragMove.
    if (moved.top < m_dragMinTop)
      moved.OffsetRect(0, m_dragMinTop - moved.top);
    else if (moved.bottom > m_dragMaxBottom)
      moved.OffsetRect(0, m_dragMaxBottom - moved.bottom);
    if (moved != m_dragRect) {
      m_dragRect = moved;
      m_dragStart = point;
      OnDragMove();
    }
  } else if (m_dragState == 20) {
    // The right side may pass to the left of the left side; OnLeftUp normalizes the band on
    // release.
    m_rubberBand.right = point.x;
  }
  Redraw();
}

void FundKChartWnd::OnLeftDown(CPoint point) {
  // PreTranslateMessage acts on keys addressed to this window, so the chart needs the focus for
  // them.
  SetFocus();
  if (m_dragState != 0) return;
  const int code = HitTest(point.x, point.y);
  const int points = GetPointCount();
  // Records what is dragged and how far it may go; OnMouseMove applies the limits. The capture
  // keeps mouse messages coming when the pointer leaves the window, and OnLeftUp releases it.
  const auto startDrag = [&](const CRect& rect, int minLeft, int maxRight, int minTop, int maxBottom) {
    m_dragRect = rect;
    m_dragMinLeft = minLeft;
    m_dragMaxRight = maxRight;
    m_dragMinTop = minTop;
    m_dragMaxBottom = maxBottom;
    m_dragState = 1;
    m_dragKind = code;
    m_dragStart = point;
    SetCapture();
  };
  const CRect& thumb = m_thumbRect;
  const CRect& nav = m_navigatorRect;
  const int navigatorEnd = nav.left + static_cast<int>(points * m_navigatorPixelsPerPoint);
  switch (code) {
    case 11:
      // The left edge may go from the navigator's start to two pixels short of the thumb's right
      // side. The max keeps the limits from crossing when a thin thumb sits at the very start.
      startDrag(CRect(thumb.left, thumb.top, thumb.left + 1, thumb.bottom), nav.left,
                std::max(thumb.right - 2, nav.left + 2), thumb.top, thumb.bottom);
      return;
    case 12:
      startDrag(thumb, nav.left, navigatorEnd, nav.top, nav.bottom);
      return;
    case 13:
      startDrag(CRect(thumb.right - 1, thumb.top, thumb.right, thumb.bottom), thumb.left + 2,
                std::max(thumb.left + 2, navigatorEnd), thumb.top, thumb.bottom);
      return;
    case 21:
    case 22:
    case 23: {
      // The highlight turns into the rubber band for the length of the drag and is emptied
      // meanwhile. OnLeftUp turns it back, snapped to whole points.
      m_rubberBand = m_intervalHighlight;
      if (code == 21) m_rubberBand.left = point.x;
      if (code == 23) m_rubberBand.right = point.x;
      m_intervalHighlight.SetRectEmpty();
      m_draggingBand = true;
      const CRect band = m_rubberBand;
      const int viewRight =
          m_plotRect.left - 1 + static_cast<int>((m_visibleLast - m_visibleFirst + 1) * m_pixelsPerPoint);
      if (code == 21)
        startDrag(CRect(band.left, band.top, band.left + 1, band.bottom), m_plotRect.left + 2, band.right - 2, band.top,
                  band.bottom);
      else if (code == 22)
        startDrag(band, m_plotRect.left + 2, viewRight, band.top, band.bottom);
      else
        startDrag(CRect(band.right - 1, band.top, band.right, band.bottom), band.left + 2, viewRight, band.top,
                  band.bottom);
      return;
    }
    case 14:
      PopCalendar(0, m_startDateLink, GetDateAt(m_visibleFirst));
      return;
    case 15:
      PopCalendar(1, m_endDateLink, GetDateAt(m_visibleLast));
      return;
    case 31:
      PopCalendar(31, m_intervalStartLink, GetDateAt(m_intervalFirst));
      return;
    case 32:
      PopCalendar(32, m_intervalEndLink, GetDateAt(m_intervalLast));
      return;
    case 20: {
      // Read before ClearInterval, so that the toggle below depends on what was shown at the
      // press. A plain click shows a hidden box or hides a shown one; a wide enough drag later
      // sets mode 2 in OnLeftUp.
      const bool hadNoBox = m_boxMode == 0;
      ClearInterval();
      m_rubberBand = CRect(point.x, m_plotRect.top + chartinput::kMarkBand, point.x, m_plotRect.bottom - 1);
      m_draggingBand = true;
      m_dragState = 20;
      SetCapture();
      m_boxMode = hadNoBox ? 1 : 0;
      Redraw();
      return;
    }
    case 500:
      if (m_legendRects.size() > 0) {
        CPoint at(m_legendRects[0].left, m_legendRects[0].bottom);
        ClientToScreen(&at);
        TrackMenu(KindMenu(), at);
      }
      return;
    case 502:
      // The adjustment menu is offered for a unit value chart without overlays, the same condition
      // that the space key checks.
      if (m_navKind == kNavUnit && m_series.size() == 1 && m_legendRects.size() > 2) {
        CPoint at(m_legendRects[2].left, m_legendRects[2].bottom);
        ClientToScreen(&at);
        TrackMenu(AdjustMenu(), at);
      }
      return;
    default:
      break;
  }
  if (code >= 503 && code < 600) {
    // Legend rectangle 3 belongs to the first overlay, which is m_series[1] because the main
    // series comes first. Code 504 thus gives k = 1 and removes m_series[2].
    const size_t k = static_cast<size_t>(code - 503);
    if (k + 1 < m_series.size() && RemoveOverlay(m_series[k + 1].id)) AfterOverlayChange();
    return;
  }
  if (code >= 600) {
    const size_t k = static_cast<size_t>(code - 600);
    if (k < m_postMarks.size() && !m_postMarks[k].dates.empty()) {
      // A copy, so the dialog's list stays whole should the marks be rebuilt while it is up.
      const std::vector<int32_t> dates = m_postMarks[k].dates;
      ShowF10InfoDialog(dates, m_fundId);
    }
    return;
  }
  // HitTest counts the row at exactly kMarkBand as part of the strip and returns 0 there when no
  // mark is hit. With the plot's top at 0, that is y = 15. This rectangle lets a click on that row
  // toggle the box as one in the plot does, though without a rubber band.
  const CRect lowestMarkRow(m_plotRect.left + 1, m_plotRect.top + chartinput::kMarkBand, m_plotRect.right - 1,
                            m_plotRect.bottom - 1);
  if (code == 0 && points > 0 && lowestMarkRow.PtInRect(point)) {
    const bool hadNoBox = m_boxMode == 0;
    ClearInterval();
    m_boxMode = hadNoBox ? 1 : 0;
    Redraw();
  }
}

void FundKChartWnd::OnLeftUp(CPoint point) {
  const auto index = [this](int x) {
    return chartinput::RawIndex(x, m_plotRect.left, m_visibleFirst, m_pixelsPerPoint);
  };
  // The left side of a point's slot, the partner of BandRightOf: with the plot at 10 and 4.5
  // pixels a point, the third after the first visible starts at 10 + 13 + 1 = 24.
  const auto slotLeft = [this](int i) {
    return m_plotRect.left + static_cast<int>((i - m_visibleFirst) * m_pixelsPerPoint) + 1;
  };
  if (m_dragState == 1) {
    m_dragState = 0;
    ReleaseCapture();
    // A thumb drag has nothing left to do: OnDragMove has already changed the view at each step.
    if (m_dragKind < 21 || m_dragKind > 23) return;
    CRect& band = m_rubberBand;
    if (m_dragKind == 21) {
      band.left = point.x;
      band.NormalizeRect();
      // The dragged edge stays between the first visible point and the interval's last, so the
      // interval keeps at least one point.
      const int first = std::min(std::max(m_visibleFirst, index(band.left)), m_intervalLast);
      SetInterval(m_intervalLast, first);
      m_intervalHighlight = CRect(slotLeft(m_intervalFirst), band.top, band.right, band.bottom);
    } else if (m_dragKind == 22) {
      band.NormalizeRect();
      int first = std::max(m_visibleFirst, index(band.left));
      // The last point shifts as far as the first and is then held to the view: 40 to 50 moved to
      // 43 gives 53, or 51 if the view ends there.
      const int last = std::min(m_visibleLast, m_intervalLast + (first - m_intervalFirst));
      if (first > last) first = last;
      SetInterval(last, first);
      m_intervalHighlight = CRect(slotLeft(first), band.top, BandRightOf(last), band.bottom);
    } else {
      band.right = point.x;
      band.NormalizeRect();
      // Dropped to the left of its own interval, the right edge stops at the first point: 40 to 50
      // becomes 40 to 40.
      const int last = std::max(std::min(m_visibleLast, index(band.right)), m_intervalFirst);
      SetInterval(last, m_intervalFirst);
      m_intervalHighlight = CRect(band.left, band.top, BandRightOf(m_intervalLast), band.bottom);
    }
    band.SetRectEmpty();
    m_draggingBand = false;
    Redraw();
    return;
  }
  if (m_dragState != 20) return;
  m_dragState = 0;
  ReleaseCapture();
  CRect band = m_rubberBand;
  band.right = point.x;
  // A band drawn from right to left has its sides swapped here, so the index order below holds.
  band.NormalizeRect();
  m_rubberBand.SetRectEmpty();
  m_draggingBand = false;
  // Four pixels or less count as a click, and the box mode set in OnLeftDown stands.
  if (band.Width() > 4) {
    const int first = std::max(m_visibleFirst, index(band.left));
    const int last = std::min(m_visibleLast, index(band.right));
    if (last < first) {
      ClearInterval();
    } else {
      const int n = last - first + 1;
      // Zooms in when the selection is above the minimum but under half of the view. In a view of
      // 200 points with a minimum of 20, a selection of 50 zooms while one of 120 is just marked.
      if (n > m_minimumVisibleCount && n < (m_visibleLast - m_visibleFirst + 1) / 2) {
        SetVisibleCount(n);
        SetView(n, first);
      }
      SetInterval(last, first);
      // Built after the zoom, because slotLeft and BandRightOf measure from the current first
      // point and scale.
      m_intervalHighlight =
          CRect(slotLeft(first), m_plotRect.top + chartinput::kMarkBand, BandRightOf(last), m_plotRect.bottom - 1);
      m_boxMode = 2;
    }
  }
  Redraw();
}

// Two calendars serve four requests: id 1 has its own, while 0, 31 and 32 share m_startCalendar.
// The id is set on every opening, so that OnCalendarDate can tell which date was asked for.
void FundKChartWnd::PopCalendar(int calendarId, const CRect& link, int32_t date) {
  std::unique_ptr<KlinePopMonthCalCtrl>& calendar = calendarId == 1 ? m_endCalendar : m_startCalendar;
  if (!calendar) calendar = std::make_unique<KlinePopMonthCalCtrl>(calendarId == 1 ? 1 : 0);
  calendar->SetCalendarId(calendarId);
  CPoint corner(link.left, link.bottom);
  ClientToScreen(&corner);
  calendar->PopWindow(corner, date > 0 ? date : 0, this);
}

// The calendar supplies one end of the range, and the other comes from the current view or
// interval. If a picked start lies after the end, SetDateRange raises the end to it.
void FundKChartWnd::OnCalendarDate(WPARAM calendarId) {
  int32_t start = 0;
  int32_t end = 0;
  bool asInterval = false;
  const auto dateOf = [](const std::unique_ptr<KlinePopMonthCalCtrl>& calendar) {
    return calendar ? static_cast<int32_t>(calendar->GetDate()) : 0;
  };
  switch (calendarId) {
    case 0:
      start = dateOf(m_startCalendar);
      end = GetDateAt(m_visibleLast);
      break;
    case 1:
      start = GetDateAt(m_visibleFirst);
      end = dateOf(m_endCalendar);
      break;
    case 31:
      start = dateOf(m_startCalendar);
      end = GetDateAt(m_intervalLast);
      asInterval = true;
      break;
    case 32:
      start = GetDateAt(m_intervalFirst);
      // Id 32 picks an end date but was opened in the shared start calendar, so the date is read
      // from there.
      end = dateOf(m_startCalendar);
      asInterval = true;
      break;
    default:
      return;
  }
  SetDateRange(start, end, asInterval);
  // Takes the focus back from the calendar, so that the chart's keys work again.
  SetFocus();
}

BOOL FundKChartWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && m_tipText.IsEmpty() && m_toolTip &&
      ::IsWindow(m_toolTip->m_hWnd))
    m_toolTip->RelayEvent(msg);
  // Key releases pass this test for the sake of the page keys, whose presses and releases both go
  // to the parent. The other keys act on the press alone.
  if (msg->hwnd != m_hWnd || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP))
    return CWnd::PreTranslateMessage(msg);
  if ((::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_SHIFT) & 0x8000))
    return CWnd::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == VK_PRIOR || key == VK_NEXT) {
    if (CWnd* parent = GetParent())
      parent->SendMessage(msg->message == WM_KEYDOWN ? kPageKeyDownMessage : kPageKeyUpMessage, msg->wParam,
                          msg->lParam);
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(msg);
  switch (key) {
    case VK_RETURN:
      PostSecurityPageCommand();
      return TRUE;
    case VK_SPACE:
      if (m_navKind == kNavUnit && m_series.size() == 1) {
        // The view is noted before the adjustment mode changes and is put back afterwards, so the
        // same points stay on show as the mode cycles from none to backward to forward and back to
        // none.
        const int count = m_visibleLast - m_visibleFirst + 1;
        const int first = m_visibleFirst;
        const int next = m_adjustMode == kAdjustNone       ? kAdjustBackward
                         : m_adjustMode == kAdjustBackward ? kAdjustForward
                                                           : kAdjustNone;
        SetAdjustMode(next);
        SetView(count, first);
      }
      return TRUE;
    case VK_HOME:
      ScrollToStart();
      return TRUE;
    case VK_END:
      ScrollToEnd();
      return TRUE;
    case VK_UP:
      ZoomIn();
      return TRUE;
    case VK_DOWN:
      ZoomOut();
      return TRUE;
    case VK_LEFT:
      // The interval goes first, as PlaceCross switches the box to the cross-hair's mode 1. The
      // key counts as handled even if the cross-hair cannot move.
      ClearInterval();
      MoveCrossLeft();
      return TRUE;
    case VK_RIGHT:
      ClearInterval();
      MoveCrossRight();
      return TRUE;
    default:
      return CWnd::PreTranslateMessage(msg);
  }
}

}  // namespace Qn::MarketView
