// The yield chart's picture: titles, the two plots with their grids, labels,
// lines and extremes, the date bar, the overview strip, the cross-hair and
// the right edge.
#include <algorithm>
#include <vector>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartPaintTools.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/ValueCallout.h"
#include "marketview/yieldchart/CurrencyChartWnd.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

namespace yieldchartpaint {

// DrawDateBar also uses this as its slot width, and a span narrower than one box gets no dates at
// all.
constexpr int kDateBoxWidth = 50;
constexpr int kDateBoxHeight = 20;

// A value label of the axis strip: white, right-aligned, 13 pixels high from y - 6.
void DrawAxisLabel(CDC* dc, const CRect& axis, int y, const CString& text) {
  const CRect box(axis.left + 1, y - 6, axis.right - 1, y + 7);
  KChart::DrawTextIn(dc, text, box, DT_RIGHT, KChart::kWhite);
}

// Serves both the value label on the axis strip and the date label on the date bar. The text gets
// the box less one pixel on each side, so the fill shows as a margin around it.
void DrawCrossLabel(CDC* dc, const CRect& box, const CString& text) {
  dc->FillSolidRect(&box, KChart::kLabelBox);
  CRect inside = box;
  inside.DeflateRect(1, 1);
  KChart::DrawTextIn(dc, text, inside, DT_CENTER, KChart::kBlack);
}

}  // namespace yieldchartpaint

// Painting goes through the same PaintChart that ExportPicture calls, so screen and exported
// picture differ only in the cross-hair.
void CurrencyChartWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, KChart::kBlack);
  PaintChart(&dc, true);
}

// The order matters: DrawPlot fills its whole rectangle, so the series must follow it, and the
// cross-hair comes last to lie on top. The font and background mode are put back because the
// device context belongs to the caller.
void CurrencyChartWnd::PaintChart(CDC* dc, bool crossHair) {
  CFont* oldFont = dc->SelectObject(GDIResource::Font(0, 0));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  DrawTitles(dc);
  DrawPlot(dc, 0);
  DrawPlot(dc, 1);
  // Without a visible range m_first is -1 and must not index m_points. The else branch empties the
  // date boxes, since HitTest reads them and no dates are drawn.
  if (!m_points.empty() && m_first >= 0) {
    DrawSeries(dc, 0);
    DrawSeries(dc, 1);
    DrawDateBar(dc);
    DrawOverview(dc);
    if (crossHair) DrawCrossHair(dc);
  } else {
    m_startDateBox.SetRectEmpty();
    m_endDateBox.SetRectEmpty();
  }
  CRect client;
  GetClientRect(&client);
  // Layout keeps its areas two pixels inside the client, so this edge covers none of them.
  dc->FillSolidRect(client.right - 2, client.top, 2, client.Height(), HQColor::GetInstance()->Border());
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

void CurrencyChartWnd::DrawTitles(CDC* dc) {
  Qn::Data::Security* fund = m_fundId != 0 ? GetSecurity(m_fundId) : nullptr;
  if (!fund) return;
  static constexpr const char16_t* kTitles[2] = {u"%s [万元收益]", u"%s [七日年化收益率]"};
  for (int s = 0; s < 2; ++s) {
    const CRect& header = m_headerRects[s];
    if (header.Height() <= 0) continue;
    CString title;
    title.Format(kTitles[s], fund->GetName());
    // The text starts at the plot's left edge, not the header's, so it lines up with the plot when
    // the axis strip is shown.
    KChart::DrawTextIn(dc, title, CRect(m_plotRects[s].left, header.top, header.right, header.bottom), DT_LEFT,
                       KChart::kWhite);
  }
}

// Filling the whole plot in the frame colour and then its inside in black leaves a border one
// pixel wide. Without points only this empty frame is drawn.
void CurrencyChartWnd::DrawPlot(CDC* dc, int s) {
  const CRect& plot = m_plotRects[s];
  if (plot.Width() <= 0 || plot.Height() <= 0) return;
  dc->FillSolidRect(&plot, KChart::kFrame);
  CRect inside = plot;
  inside.DeflateRect(1, 1);
  dc->FillSolidRect(&inside, KChart::kBlack);
  if (m_points.empty() || m_first < 0) return;

  // For a plot from 0 to 200 this gives usableTop 15, height 185, middle 108 and bottom 198. The
  // strip above usableTop stays clear of the line, whose maximum GetValueY puts at plot.top + 16.
  const int usableTop = plot.top + 15;
  const int height = plot.bottom - usableTop;
  const int middle = plot.bottom - height / 2;
  const int bottom = plot.bottom - 2;
  const double low = m_minimum[s];
  const double range = m_maximum[s] - low;
  const CString& format = m_formats[s];
  struct Level {
    int y;
    bool grid;
    bool label;
    double value;
  };
  std::vector<Level> levels;
  // A range this small gets one label, the minimum at mid-height, and a second grid line without a
  // label.
  if (range < 0.001) {
    levels = {{middle, true, true, low}, {usableTop, true, false, 0}};
  } else if (range < 0.002) {
    levels = {{usableTop, true, false, 0}, {bottom, false, true, low}};
  } else {
    levels = {{usableTop, true, true, m_maximum[s]}, {bottom, false, true, low}};
    // Inner levels are added only where the 13-pixel labels have room. With plot 0 to 200 and
    // values from 1.0 to 1.4, the middle level at 108 reads 1.2, and the quarters at 62 and 154
    // read 1.3 and 1.1.
    if (height >= 40) levels.push_back({middle, true, true, low + range / 2});
    if (range >= 0.003 && height > 65) {
      levels.push_back({middle - height / 4, true, true, m_maximum[s] - range / 4});
      levels.push_back({middle + height / 4, true, true, low + range / 4});
    }
  }
  for (const Level& level : levels) {
    if (level.grid && m_showGrid)
      KChart::DrawLine(dc, PS_DOT, 1, KChart::kFrame, CPoint(plot.left, level.y), CPoint(plot.right, level.y));
    if (level.label && m_showAxisLabels && m_axisRects[s].Width() > 0)
      yieldchartpaint::DrawAxisLabel(dc, m_axisRects[s], level.y, FormatValue(format, level.value));
  }
}

// A point without a figure is left out of the polyline, so the line runs straight from the point
// before the gap to the one after it.
void CurrencyChartWnd::DrawSeries(CDC* dc, int s) {
  std::vector<POINT> line;
  line.reserve(static_cast<size_t>(m_last - m_first + 1));
  for (int i = m_first; i <= m_last; ++i) {
    const double v = m_points[i].values[s];
    if (!IsNoValue(v)) line.push_back({GetPointX(i), GetValueY(s, v)});
  }
  KChart::DrawPolyline(dc, PS_SOLID, 1, KChart::kWhite, line);
  // Below this range CalcScales sets the scale to 0 and the line is flat, so there are no separate
  // extremes to mark.
  if (m_maximum[s] - m_minimum[s] < 0.0001) return;
  const CRect& plot = m_plotRects[s];
  DrawValueCallout(FormatValue(m_formats[s], m_minimum[s]), plot, dc, GetPointX(m_minimumIndex[s]), plot.bottom - 3);
  DrawValueCallout(FormatValue(m_formats[s], m_maximum[s]), plot, dc, GetPointX(m_maximumIndex[s]), plot.top + 16);
}

// Besides drawing the dates, this sets m_startDateBox and m_endDateBox, which HitTest and
// OnLButtonDown use to open the calendars. The boxes therefore match the last painted picture.
void CurrencyChartWnd::DrawDateBar(CDC* dc) {
  // Emptied before the early returns, so a bar that shows no dates leaves no box to click.
  m_startDateBox.SetRectEmpty();
  m_endDateBox.SetRectEmpty();
  const CRect& bar = m_dateBarRect;
  if (bar.Height() <= 0) return;
  const int left = m_plotRects[0].left;
  const int right = m_plotRects[0].right;
  KChart::DrawLine(dc, PS_SOLID, 1, KChart::kFrame, CPoint(left, bar.top), CPoint(left, bar.top + 20));
  KChart::DrawLine(dc, PS_SOLID, 1, KChart::kFrame, CPoint(right, bar.top), CPoint(right, bar.top + 20));
  int spanLeft = left + 1;
  int spanRight = right - 1;
  if (spanRight - spanLeft < yieldchartpaint::kDateBoxWidth) return;

  const int w = yieldchartpaint::kDateBoxWidth;
  const auto boxCentredOn = [&](int x) { return CRect(x - w / 2, bar.top, x - w / 2 + w, bar.top + yieldchartpaint::kDateBoxHeight); };
  const auto label = [&](const CRect& box, int index) {
    KChart::DrawTextIn(dc, FormatShortDate(m_points[index].date), box, DT_CENTER, KChart::kWhite);
  };
  const int visible = m_last - m_first + 1;
  // Points more than 60 pixels apart leave room for a 50-pixel box under each, so every visible
  // date is written.
  if (m_pointWidth > 60) {
    for (int i = m_first; i <= m_last; ++i) label(boxCentredOn(GetPointX(i)), i);
    if (m_first != m_last) {
      m_startDateBox = boxCentredOn(GetPointX(m_first));
      m_endDateBox = boxCentredOn(GetPointX(m_last));
    }
  } else {
    // With fewer points than the plot has room for, the end box moves left to stand under the last
    // point. For left 72 and 20 points of 5 pixels, spanRight is 198 and the box runs from 148 to
    // 198, around the last point at 170.
    if (visible < m_wantedCount) spanRight = left + static_cast<int>(visible * m_pointWidth) + 26;
    const int slots = (spanRight - spanLeft) / w;
    if (slots >= 1) {
      m_startDateBox = CRect(spanLeft, bar.top, spanLeft + w, bar.top + yieldchartpaint::kDateBoxHeight);
      label(m_startDateBox, m_first);
    }
    if (slots >= 2 && m_first != m_last) {
      m_endDateBox = CRect(spanRight - w, bar.top, spanRight, bar.top + yieldchartpaint::kDateBoxHeight);
      label(m_endDateBox, m_last);
    }
    if (slots > 2) {
      // Up to four more dates stand at the centres of equal parts of the gap between the end
      // boxes. A span from 73 to 573 has 10 slots, hence 4 parts in a gap from 123 to 523, with
      // centres at 173, 273, 373 and 473.
      const int parts = std::min(slots - 2, 4);
      const int gapLeft = m_startDateBox.right;
      const int gapWidth = spanRight - w - gapLeft;
      for (int p = 0; p < parts; ++p) {
        const int centre = gapLeft + gapWidth * (2 * p + 1) / (2 * parts);
        const int index = GetIndexAtX(centre);
        // The index is -1 where no visible point lies under the centre, and that date is skipped.
        if (index >= 0) label(boxCentredOn(centre), index);
      }
    }
  }
  // A white line under a box marks the dates that open a calendar.
  for (const CRect* box : {&m_startDateBox, &m_endDateBox})
    if (!box->IsRectEmpty()) dc->FillSolidRect(box->left, box->bottom - 3, box->Width(), 1, KChart::kWhite);
}

// Draws the whole fund whatever range is visible, one pixel column at a time, then inverts the
// marker over the visible part.
void CurrencyChartWnd::DrawOverview(CDC* dc) {
  const CRect& strip = m_overviewRect;
  if (strip.Height() <= 0 || strip.Width() <= 0) return;
  dc->FillSolidRect(&strip, KChart::kBlack);
  dc->FillSolidRect(strip.left, strip.top, strip.Width(), 1, KChart::kNavigatorTop);
  const int total = static_cast<int>(m_overviewValues.size());
  const int columns = std::min(total, strip.Width());
  std::vector<POINT> outline;
  outline.reserve(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    // With 2000 points on 500 pixels, m_overviewPixelsPerPoint is 0.25 and column 100 shows point
    // 400. With no more points than pixels, each point has its own column and the rest of the
    // strip stays empty.
    const int index = total > strip.Width() ? std::min(total - 1, static_cast<int>(c / m_overviewPixelsPerPoint)) : c;
    // The scale spans 26 pixels, so the lowest value lies 5 pixels above the bottom and the
    // highest 31.
    const int y =
        strip.bottom - static_cast<int>((m_overviewValues[index] - m_overviewMinimum) * m_overviewScale) - 5;
    const int x = strip.left + c;
    const int top = std::max<int>(y, strip.top);
    if (top < strip.bottom) dc->FillSolidRect(x, top, 1, strip.bottom - top, KChart::kNavigatorArea);
    outline.push_back({x, y});
  }
  KChart::DrawPolyline(dc, PS_SOLID, 2, KChart::kNavigatorOutline, outline);
  const CRect marker = GetMarkerRect();
  if (!marker.IsRectEmpty()) dc->InvertRect(&marker);
}

// The vertical line crosses both plots wherever the mouse is within their width, while the
// horizontal one appears only in the plot under the mouse.
void CurrencyChartWnd::DrawCrossHair(CDC* dc) {
  const CPoint& m = m_mouse;
  for (int s = 0; s < 2; ++s) {
    const CRect& plot = m_plotRects[s];
    if (m.x >= plot.left && m.x < plot.right)
      KChart::DrawLine(dc, PS_SOLID, 1, KChart::kCross, CPoint(m.x, plot.top), CPoint(m.x, plot.bottom));
    if (plot.PtInRect(m))
      KChart::DrawLine(dc, PS_SOLID, 1, KChart::kCross, CPoint(plot.left, m.y), CPoint(plot.right, m.y));
    // A flat series has scale 0, so this test also keeps the division below from dividing by zero.
    // With plot.bottom 200, scale 500 and minimum 1.0, a mouse at y 99 reads 100 / 500 + 1.0 =
    // 1.2.
    if (m.y >= plot.top + 15 && m.y <= plot.bottom - 1 && m_showAxisLabels && m_scale[s] >= 0.0001 &&
        m_axisRects[s].Width() > 2) {
      const CRect box(m_axisRects[s].left + 1, m.y - 9, m_axisRects[s].right - 1, m.y + 10);
      yieldchartpaint::DrawCrossLabel(dc, box, FormatValue(m_formats[s], (plot.bottom - 1 - m.y) / m_scale[s] + m_minimum[s]));
    }
  }
  const CRect& bar = m_dateBarRect;
  if (bar.Height() <= 0 || m.x <= m_plotRects[0].left || m.x >= m_plotRects[0].right - 1) return;
  const int index = GetIndexAtX(m.x);
  if (index < 0) return;
  CRect box(m.x - 50, bar.top + 1, m.x + 50, bar.top + 19);
  // The box is pushed back inside the bar. The left edge is checked last, so it wins when the bar
  // is narrower than the box.
  if (box.right > bar.right) box.OffsetRect(bar.right - box.right, 0);
  if (box.left < bar.left) box.OffsetRect(bar.left - box.left, 0);
  yieldchartpaint::DrawCrossLabel(dc, box, FormatDateWithWeekday(m_points[index].date));
}

}  // namespace Qn::MarketView
