// The fund chart's picture: title strip, plot and grid, lines, manager
// marks, date axis, navigator, dividend marks, cross-hair and the right edge.
// Painting only reads the view the data side computed; it rebuilds the hit
// areas it draws (legend, date links, dividend tips, the navigator thumb).
#include <algorithm>
#include <vector>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartPaintTools.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/ValueCallout.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins this file with the chart's others.
namespace paint {

constexpr int kRowHeight = 18;     // title rows, kind and adjustment boxes
// Together with a square of kRowHeight for the drop arrow, a box is 52 + 18 = 70 pixels wide.
constexpr int kBoxTextWidth = 52;  // text part of the kind and adjustment boxes
constexpr int kOverlayLegendX = 492;
constexpr int kDateLabelWidth = 50;
constexpr int kDateLabelHeight = 20;

// The white-framed close box of an overlay name.
void DrawCloseBox(CDC* dc, const CRect& box) {
  dc->FillSolidRect(&box, KChart::kWhite);
  // The second fill leaves one pixel of white as the frame. For a 14-pixel square the inner fill
  // is 12 wide and the cross spans 8.
  CRect inside = box;
  inside.DeflateRect(1, 1);
  dc->FillSolidRect(&inside, KChart::kFrame);
  inside.DeflateRect(2, 2);
  KChart::SelectedPen pen(dc, PS_SOLID, 2, KChart::kWhite);
  dc->MoveTo(inside.left, inside.top);
  dc->LineTo(inside.right, inside.bottom);
  dc->MoveTo(inside.right, inside.top);
  dc->LineTo(inside.left, inside.bottom);
}

// A label box of the cross-hair: filled, black text one pixel inside.
void DrawCrossLabel(CDC* dc, const CRect& box, const CString& text) {
  dc->FillSolidRect(&box, KChart::kLabelBox);
  CRect inside = box;
  inside.DeflateRect(1, 1);
  KChart::DrawTextIn(dc, text, inside, DT_CENTER, KChart::kBlack);
}

}  // namespace paint

// Turns a level of the plot's scale into the percent shown on the right axis. With overlays the
// levels are percentages already, so the distance from the minimum is enough: level 3 over a
// minimum of -5 gives 8.
bool FundKChartWnd::PercentOfLevel(double level, double& percent) const {
  if (m_series.size() > 1) {
    percent = level - m_minimum;
    return true;
  }
  // A single series is read against its minimum; at or below 0 there is no
  // meaningful base, so no percent is shown rather than an inf or a flipped sign.
  if (m_minimum <= 0) return false;
  // A minimum of 1.20 and a level of 1.50 give 0.30 / 1.20 * 100 = 25.
  percent = (level - m_minimum) / m_minimum * 100;
  return true;
}

void FundKChartWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, KChart::kBlack);
  dc.SelectObject(GDIResource::Font(0, 0));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 0, 0));
  PaintChart(&dc, true);
}

// Later layers cover earlier ones, so the order matters: DrawGrid fills the plot black and must
// come before the lines, and the cross-hair goes on top of the data. Passing false leaves out the
// cross-hair and the information box.
void FundKChartWnd::PaintChart(CDC* dc, bool withCrossHair) {
  DrawTitle(dc);
  DrawGrid(dc);
  if (GetPointCount() > 0) {
    DrawLines(dc);
    if (m_showManagerMarks && m_managerJobs) {
      // The top 16 pixels are kept out of the data area; the post marks stand there.
      const CRect data(m_plotRect.left + 1, m_plotRect.top + 16, m_plotRect.right - 1, m_plotRect.bottom - 2);
      m_managerJobs->Draw(data, m_pixelsPerPoint, m_visibleDates, dc);
    }
    DrawDateAxis(dc);
    DrawNavigator(dc);
    if (m_showDividendMarks) DrawDividendMarks(dc);
    if (withCrossHair) {
      DrawCrossHair(dc);
      DrawInfoBox(dc);
    }
  }
  // Drawn even without points, and last, because its four pixels reach two pixels into the layout,
  // which is inset by only two.
  DrawRightEdge(dc);
}

void FundKChartWnd::DrawTitle(CDC* dc) {
  // The position in m_legendRects is the meaning of a hit area: 0 is the kind box, 1 an empty
  // filler, 2 the adjustment box, and overlays follow from 3. Clearing before the security check
  // leaves no old areas behind when the fund is not found.
  m_legendRects.clear();
  Qn::Data::Security* security = GetSecurity(m_fundId);
  if (!security) return;
  const int h = paint::kRowHeight;
  const int top = m_titleRect.top + 2;

  const CString name = security->GetName();
  const CRect nameCell(m_plotRect.left + 2, top, m_plotRect.left + 2 + dc->GetTextExtent(name).cx + 4, top + h);
  KChart::DrawTextIn(dc, name, nameCell, DT_CENTER, KChart::kWhite);

  CString adjustText = u"未复权";
  if (m_navKind != kNavAccumulated) {
    // With overlays the box reads as backward adjusted whatever m_adjustMode says; accumulated
    // values are shown as unadjusted in either case.
    if (m_series.size() > 1 || m_adjustMode == kAdjustBackward)
      adjustText = u"向后复权";
    else if (m_adjustMode == kAdjustForward)
      adjustText = u"向前复权";
  }
  const CString boxTexts[2] = {m_navKind == kNavAccumulated ? u"累计净值" : u"净值", adjustText};
  int left = nameCell.right + h;
  for (int i = 0; i < 2; ++i) {
    const CRect box(left, top, left + paint::kBoxTextWidth + h, top + h);
    const CRect textPart(box.left, box.top, box.left + paint::kBoxTextWidth, box.bottom);
    const int legendIndex = i * 2;  // [0] kind, [2] adjustment
    // The hot box is filled over its full width and shows the drop arrow, the other one just its
    // text part. The hit area stored below is the full box in both cases.
    if (m_hotLegend == legendIndex) {
      dc->FillSolidRect(&box, KChart::kFrame);
      CRect drop(textPart.right, box.top, box.right, box.bottom);
      drop.DeflateRect(2, 2);
      dc->FillSolidRect(&drop, KChart::kCross);
      Qn::UI::MemDC::DrawTriangle(dc, drop, 1, KChart::kFrame);
    } else {
      dc->FillSolidRect(&textPart, KChart::kFrame);
    }
    KChart::DrawTextIn(dc, boxTexts[i], textPart, DT_CENTER, KChart::kWhite);
    m_legendRects.push_back(box);
    // An empty rectangle contains no point, so it can never be hit; it keeps the adjustment box at
    // index 2.
    if (i == 0) m_legendRects.push_back(CRect());
    left = box.right + 2;
  }

  // Row 2: the read-out of the point under the mouse.
  const CRect row2(m_plotRect.left + 2, m_titleRect.top + 22, m_plotRect.right - 2, m_titleRect.bottom);
  const CRect dataArea(m_plotRect.left + 1, m_plotRect.top + 16, m_plotRect.right - 1, m_plotRect.bottom - 2);
  // Outside the data area the rows are left alone, so the read-out keeps showing the last point
  // the mouse was on.
  if (dataArea.PtInRect(m_mouse)) {
    const int index = GetIndexAtX(m_mouse.x);
    if (index >= m_visibleFirst && index >= 0 && index <= m_visibleLast) UpdateInfoRows(index);
  }
  // UpdateInfoRows creates all five rows at once, so this is false until a first point has been
  // read.
  if (m_infoRows.size() == 5) {
    const bool accumulated = m_navKind == kNavAccumulated;
    // Row 3 is the daily return, whose colour follows its sign; the whole read-out takes that
    // colour.
    const COLORREF color = m_infoRows[3].color;
    CString pieces[3];
    pieces[0].Format(u"%s:", accumulated ? u"累计净值" : u"净值");
    pieces[1] = m_infoRows[accumulated ? 1 : 0].value;
    pieces[2].Format(u"[%s]", m_infoRows[3].value);
    int x = row2.left;
    for (const CString& piece : pieces) {
      const int width = dc->GetTextExtent(piece).cx;
      KChart::DrawTextIn(dc, piece, CRect(x, row2.top, std::min<int>(x + width, row2.right), row2.bottom), DT_LEFT,
                         color);
      x += width + 4;
    }
  }

  // The rest of the title is the overlay list, and a single series has none.
  if (m_series.size() < 2) return;
  const CString lead = u"已叠加：";
  int x = m_titleRect.left + paint::kOverlayLegendX;
  const int y = m_titleRect.top + 25;
  dc->SetTextColor(KChart::kWhite);
  dc->TextOut(x, y, lead);
  x += dc->GetTextExtent(lead).cx + 6;
  for (size_t i = 1; i < m_series.size(); ++i) {
    const CString overlayName = GetSecurityName(m_series[i].id);
    const int width = dc->GetTextExtent(overlayName).cx;
    // The same index and wrap-around as in DrawLines, so a name has the colour of its line.
    dc->SetTextColor(m_overlayColors[i % m_overlayColors.size()]);
    dc->TextOut(x, y, overlayName);
    // The area is wider than the name by a square of h for the close box. That room is reserved
    // even while the box is not drawn, so names do not shift when the mouse moves over them.
    const CRect legend(x, m_titleRect.top + 22, x + width + h, m_titleRect.top + 22 + h);
    // The size before the push is the index this legend is about to get: 3 for the first overlay.
    if (m_hotLegend == static_cast<int>(m_legendRects.size())) {
      CRect square(legend.right - h, legend.top, legend.right, legend.bottom);
      square.DeflateRect(2, 2);
      paint::DrawCloseBox(dc, square);
    }
    m_legendRects.push_back(legend);
    x = legend.right + 2;
  }
}

void FundKChartWnd::DrawGrid(CDC* dc) {
  // Filling the plot with the frame colour and then the inside with black leaves a border one
  // pixel wide.
  dc->FillSolidRect(&m_plotRect, KChart::kFrame);
  CRect inside = m_plotRect;
  inside.DeflateRect(1, 1);
  dc->FillSolidRect(&inside, KChart::kBlack);
  if (GetPointCount() > 0) {
    // While the mouse drags, the rubber band is shown, afterwards the chosen interval. It is
    // filled here, before the lines, so that they stay visible over it.
    const CRect& band = m_draggingBand ? m_rubberBand : m_intervalHighlight;
    if (!band.IsRectEmpty()) dc->FillSolidRect(&band, KChart::kIntervalFill);
  }

  // The levels start 15 pixels down, leaving the strip of the post marks free. GetValueY places
  // the maximum at top + 16, within a pixel of the top grid line.
  const int top = m_plotRect.top + 15;
  const int bottom = m_plotRect.bottom;
  const int height = bottom - top;
  const double range = m_maximum - m_minimum;
  // One level of the grid: an optional line, the value label and the percent label.
  const auto level = [&](int y, double value, bool line, bool percentLabel) {
    if (line && m_showGrid)
      KChart::DrawLine(dc, PS_DOT, 1, KChart::kFrame, CPoint(m_plotRect.left, y), CPoint(m_plotRect.right, y));
    if (m_showValueAxis && m_valueAxisRect.Width() > 0) {
      // A label is 13 pixels high, centred on its level: 6 above, the level's own row and 6 below.
      const CRect box(m_valueAxisRect.left, y - 6, m_valueAxisRect.right, y + 7);
      KChart::DrawTextIn(dc, FormatValue(m_valueFormat, value), box, DT_RIGHT, KChart::kWhite);
    }
    double percent = 0;
    // PercentOfLevel may refuse a level, and then the percent label is left out while the line and
    // value label stay.
    if (percentLabel && m_showPercentAxis && m_percentAxisRect.Width() > 0 && PercentOfLevel(value, percent)) {
      CString text;
      text.Format(u"%.2f%%", percent);
      KChart::DrawTextIn(dc, text, CRect(m_percentAxisRect.left, y - 6, m_percentAxisRect.right, y + 7), DT_LEFT,
                         KChart::kWhite);
    }
  };

  // A flat range gets a single labelled level in the middle, since separate levels would all read
  // the same.
  if (range < 0.001) {
    if (m_showGrid) {
      KChart::DrawLine(dc, PS_DOT, 1, KChart::kFrame, CPoint(m_plotRect.left, top), CPoint(m_plotRect.right, top));
    }
    level(bottom - height / 2, m_minimum, true, false);
    return;
  }
  // The bottom level needs no line, as the plot's frame runs there, and no percent, which would be
  // 0.
  level(bottom, m_minimum, false, false);
  level(top, m_maximum, true, true);
  // Three labels of 13 pixels need 39 and five need 65, so the middle and quarter levels appear
  // only where the labels do not overlap and the range is wide enough to tell them apart.
  if (range >= 0.002 && height > 39) level(bottom - height / 2, m_minimum + range / 2, true, true);
  if (range >= 0.003 && height > 65) {
    // With a height of 200 and a range from 1.0 to 1.4, this level stands 150 pixels above the
    // bottom at 1.3 and the next one 50 above at 1.1.
    level(bottom - height / 2 - height / 4, m_maximum - range / 4, true, true);
    level(bottom - height / 2 + height / 4, m_minimum + range / 4, true, true);
  }
}

void FundKChartWnd::DrawLines(CDC* dc) {
  if (m_viewPoints.empty()) return;
  if (m_series.size() > 1) {
    // With overlays the values are percentages, so the dotted line at 0 separates gains from
    // losses.
    const int y = GetValueY(0);
    KChart::DrawLine(dc, PS_DOT, 1, KChart::kWhite, CPoint(m_plotRect.left, y), CPoint(m_plotRect.right, y));
  }
  std::vector<POINT> points;
  points.reserve(m_viewPoints.size());
  for (size_t s = 0; s < m_series.size(); ++s) {
    points.clear();
    for (size_t j = 0; j < m_viewPoints.size(); ++j) {
      // A view point can hold fewer values than there are series. It is skipped for the missing
      // series, and the polyline then joins its neighbours directly.
      if (s >= m_viewPoints[j].values.size()) continue;
      points.push_back({GetPointX(m_visibleFirst + static_cast<int>(j)), GetValueY(m_viewPoints[j].values[s])});
    }
    const COLORREF color = m_overlayColors[s % m_overlayColors.size()];
    if (s == 0)
      KChart::DrawPolyline(dc, PS_SOLID, m_series.size() > 1 ? 2 : 1, color, points);
    else
      KChart::DrawPolyline(dc, PS_DOT, 1, color, points);
  }
  // On a flat range the two callouts would name the same value, so neither is drawn. The extreme
  // indexes count from the first visible point, hence the added m_visibleFirst.
  if (m_maximum - m_minimum >= 0.0001) {
    DrawValueCallout(FormatValue(m_valueFormat, m_minimum), m_plotRect, dc, GetPointX(m_visibleFirst + m_minimumIndex),
                     m_plotRect.bottom - 3);
    DrawValueCallout(FormatValue(m_valueFormat, m_maximum), m_plotRect, dc, GetPointX(m_visibleFirst + m_maximumIndex),
                     m_plotRect.top + 17);
  }
  const COLORREF equal = HQColor::GetInstance()->Equal();
  for (const PostMark& mark : m_postMarks) {
    CRect box = mark.box;
    box.DeflateRect(2, 2);
    // A 15-pixel box shrinks to 11, so half is 5. With its left at 102 the diamond reaches from
    // 102 to 112 around 107; the fifth point repeats the first to close it.
    const int half = box.Width() / 2;
    const int cx = box.left + half;
    const int cy = box.top + half;
    KChart::DrawPolyline(dc, PS_SOLID, 1, equal,
                         {{cx, cy - half}, {cx + half, cy}, {cx, cy + half}, {cx - half, cy}, {cx, cy - half}});
  }
}

void FundKChartWnd::DrawDateAxis(CDC* dc) {
  const CRect& axis = m_dateAxisRect;
  if (axis.Height() <= 0 || axis.Width() <= 0) return;
  dc->FillSolidRect(m_plotRect.left, axis.top, 1, 20, KChart::kFrame);
  dc->FillSolidRect(m_plotRect.right - 1, axis.top, 1, 20, KChart::kFrame);
  m_startDateLink.SetRectEmpty();
  m_endDateLink.SetRectEmpty();
  if (m_visibleFirst < 0 || m_visibleLast < m_visibleFirst) return;

  const auto labelAt = [&](int left, int32_t date) {
    const CRect box(left, axis.top, left + paint::kDateLabelWidth, axis.top + paint::kDateLabelHeight);
    KChart::DrawTextIn(dc, FormatShortDate(date), box, DT_CENTER, KChart::kWhite);
    return box;
  };
  const int visible = m_visibleLast - m_visibleFirst + 1;
  // Above 60 pixels per point a 50-pixel label fits under each point, so all visible dates are
  // written out.
  if (m_pixelsPerPoint > 60) {
    for (int i = m_visibleFirst; i <= m_visibleLast; ++i) {
      const CRect box = labelAt(GetPointX(i) - paint::kDateLabelWidth / 2, GetDateAt(i));
      // With one visible point there is no range to change, so its label does not become a link
      // here.
      if (visible > 1 && i == m_visibleFirst) m_startDateLink = box;
      if (visible > 1 && i == m_visibleLast) m_endDateLink = box;
    }
  } else {
    int spanRight = m_plotRect.right;
    // A history shorter than the view ends before the plot's right edge, and the end label follows
    // it: 10 points of 20 pixels give left + 226, so the label is centred on left + 201.
    if (visible < m_visibleCount) spanRight = m_plotRect.left + static_cast<int>(visible * m_pixelsPerPoint) + 26;
    const int slots = (spanRight - m_plotRect.left) / paint::kDateLabelWidth;
    if (slots >= 1) m_startDateLink = labelAt(m_plotRect.left, GetDateAt(m_visibleFirst));
    if (slots >= 2 && visible > 1)
      m_endDateLink = labelAt(spanRight - paint::kDateLabelWidth, GetDateAt(m_visibleLast));
    if (slots > 2 && !m_endDateLink.IsRectEmpty()) {
      // The start and end labels take two slots and at most four more go between them. On a plot
      // 500 wide with its left at 0 there are 10 slots, the gap is 450 - 50 = 400 and the step
      // 100, so labels are centred on 100, 200, 300 and 400.
      const int parts = std::min(slots - 2, 4);
      const double step = static_cast<double>(m_endDateLink.left - m_startDateLink.right) / parts;
      for (int k = 0; k < parts; ++k) {
        const int centre = m_startDateLink.right + static_cast<int>(step * k + step / 2);
        // The label shows the date of the point under its centre. Where no point is found it is
        // left out.
        const int index = GetIndexAtX(centre);
        if (index >= 0) labelAt(centre - paint::kDateLabelWidth / 2, GetDateAt(index));
      }
    }
  }
  // The underline marks the two dates that act as links; the labels between them stay plain.
  for (const CRect* link : {&m_startDateLink, &m_endDateLink})
    if (!link->IsRectEmpty()) dc->FillSolidRect(link->left, link->bottom - 3, link->Width(), 1, KChart::kWhite);
}

void FundKChartWnd::DrawNavigator(CDC* dc) {
  const CRect& nav = m_navigatorRect;
  if (nav.Height() <= 0 || nav.Width() <= 0) return;
  dc->FillSolidRect(&nav, KChart::kBlack);
  dc->FillSolidRect(nav.left, nav.top, nav.Width(), 1, KChart::kNavigatorTop);
  const int points = GetPointCount();
  const int width = nav.Width();
  // At most one column per pixel: with more points than pixels a column
  // stands for the point at its share of the history.
  const int columns = std::min(points, width);
  // 1000 points on 500 pixels give 0.5, so column 10 stands for point 20. With room to spare each
  // point has its own column and the strip fills from the left.
  const double pixelsPerPoint = points > width ? static_cast<double>(width) / points : 1.0;
  std::vector<POINT> outline;
  outline.reserve(static_cast<size_t>(columns));
  for (int k = 0; k < columns; ++k) {
    // The cap keeps rounding in the division from reaching past the last point.
    const int index = std::min(points - 1, static_cast<int>(k / pixelsPerPoint));
    const int y =
        nav.bottom - static_cast<int>((GetValueAt(index) - m_navigatorMinimum) * m_navigatorPixelsPerValue) - 5;
    // The 5 pixels below the lowest value and the 26 of CalcNavigatorScale leave 5 at the top of
    // the 36-pixel strip.
    const int x = nav.left + k;
    if (y < nav.bottom)
      dc->FillSolidRect(x, std::max<int>(y, nav.top), 1, nav.bottom - std::max<int>(y, nav.top),
                        KChart::kNavigatorArea);
    outline.push_back({x, y});
  }
  KChart::DrawPolyline(dc, PS_SOLID, 2, KChart::kNavigatorOutline, outline);

  if (m_visibleFirst < 0 || m_visibleLast < m_visibleFirst) return;
  // m_navigatorPixelsPerPoint comes from CalcLayout by the same rule as the columns above, so the
  // thumb lies over the points it stands for. The two must change together.
  const int left = nav.left + static_cast<int>(m_visibleFirst * m_navigatorPixelsPerPoint);
  const int thumbWidth = static_cast<int>((m_visibleLast - m_visibleFirst + 1) * m_navigatorPixelsPerPoint);
  // The thumb is stored as the hit area for the mouse and drawn by inverting, so the outline below
  // it remains readable.
  m_thumbRect = CRect(left, nav.top, left + thumbWidth, nav.bottom);
  dc->InvertRect(&m_thumbRect);
}

// Walks the visible dates and the dividend notes side by side, moving forward through both. Both
// lists must therefore be in ascending date order, or marks would be missed.
void FundKChartWnd::DrawDividendMarks(CDC* dc) {
  m_dividendTips.clear();
  if (m_visibleFirst < 0) return;
  // The line is dotted only in the plain case: unit values, no adjustment and no overlays.
  const bool solid = m_series.size() > 1 || m_navKind == kNavAccumulated || m_adjustMode != kAdjustNone;
  const CString label = u"D";
  const CSize labelSize = dc->GetTextExtent(label);
  size_t note = 0;
  for (size_t j = 0; j < m_visibleDates.size() && note < m_dividendNotes.size(); ++j) {
    const int32_t date = m_visibleDates[j];
    while (note < m_dividendNotes.size() && m_dividendNotes[note].date < date) ++note;
    // The note reached is for a later day than this point, or the notes are used up, so the point
    // has no mark.
    if (note == m_dividendNotes.size() || m_dividendNotes[note].date != date) continue;
    const int x = GetPointX(m_visibleFirst + static_cast<int>(j));
    const int labelTop = m_plotRect.top + 16;
    const CRect box(x - labelSize.cx / 2 - 1, labelTop, x - labelSize.cx / 2 + labelSize.cx + 1,
                    labelTop + labelSize.cy);
    KChart::DrawTextIn(dc, label, box, DT_CENTER, KChart::kWhite);
    KChart::DrawLine(dc, solid ? PS_SOLID : PS_DOT, 1, KChart::kWhite, CPoint(x, box.bottom),
                     CPoint(x, m_plotRect.bottom - 1));
    // The x position and text are kept so that a tip can be found from the mouse without going
    // through the notes again.
    m_dividendTips.push_back({x, m_dividendNotes[note].text});
    ++note;  // a point takes one note
  }
}

void FundKChartWnd::DrawCrossHair(CDC* dc) {
  // The strip of marks at the top is left out, so the cross-hair disappears while the mouse is
  // over it.
  const CRect area(m_plotRect.left, m_plotRect.top + 15, m_plotRect.right, m_plotRect.bottom - 1);
  if (!area.PtInRect(m_mouse)) return;
  KChart::DrawLine(dc, PS_SOLID, 1, KChart::kCross, CPoint(m_mouse.x, area.top), CPoint(m_mouse.x, area.bottom));
  KChart::DrawLine(dc, PS_SOLID, 1, KChart::kCross, CPoint(area.left, m_mouse.y), CPoint(area.right, m_mouse.y));
  DrawCrossLabels(dc);
}

void FundKChartWnd::DrawCrossLabels(CDC* dc) {
  // CalcScales sets the scale to 0 for a flat range. Dividing by it would give no usable value, so
  // both level labels are skipped and the date is still shown.
  if (!IsNearZero(m_pixelsPerValue)) {
    // The way back from a pixel to a value. With the bottom at 300, the mouse at 199, 200 pixels
    // per unit and a minimum of 1.0, it gives 100 / 200 + 1.0 = 1.5.
    const double v = (m_plotRect.bottom - 1 - m_mouse.y) / m_pixelsPerValue + m_minimum;
    // CalcLayout gives an axis that is switched off or does not fit a width of 0, so the rectangle
    // says more than the flag would.
    if (m_valueAxisRect.Width() > 0)
      paint::DrawCrossLabel(dc, CRect(m_valueAxisRect.left, m_mouse.y - 9, m_valueAxisRect.right, m_mouse.y + 10),
                            FormatValue(m_valueFormat, v));
    double percent = 0;
    if (m_percentAxisRect.Width() > 0 && PercentOfLevel(v, percent)) {
      CString text;
      text.Format(u"%.2f%%", percent);
      paint::DrawCrossLabel(dc, CRect(m_percentAxisRect.left, m_mouse.y - 9, m_percentAxisRect.right, m_mouse.y + 10),
                            text);
    }
  }
  const int index = GetIndexAtX(m_mouse.x);
  if (index < 0 || m_dateAxisRect.Height() <= 0) return;
  CRect box(m_mouse.x - 50, m_dateAxisRect.top + 1, m_mouse.x + 50, m_dateAxisRect.top + 19);
  // The box is pushed back inside the axis on the right first and on the left second, so the left
  // edge wins if the axis is narrower than the box.
  if (box.right > m_dateAxisRect.right) box.OffsetRect(m_dateAxisRect.right - box.right, 0);
  if (box.left < m_dateAxisRect.left) box.OffsetRect(m_dateAxisRect.left - box.left, 0);
  paint::DrawCrossLabel(dc, box, FormatDateWithWeekday(GetDateAt(index)));
}

void FundKChartWnd::DrawRightEdge(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(client.right - 4, client.top, 4, client.Height(), HQColor::GetInstance()->Border());
}

}  // namespace Qn::MarketView
