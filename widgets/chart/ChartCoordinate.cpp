/*
 * Turns a rectangle, a data source and a set of axes into a plot area and paints the axes around
 * it. SetDataScale gives both value axes the same limits; SetChartRect measures their labels,
 * shrinks the rectangle, rounds it to whole cells and tick rows and stores spacing and cell width
 * back in the axes. Draw, GetChartCellRect and GetBaseLine only read those results, so set the
 * axes and data first, then the scale, then the rectangle. The left axis, or the right one when
 * there is no left, settles the final plot height.
 */
#include "widgets/chart/ChartCoordinate.h"

#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartData.h"
#include "widgets/chart/ChartPixel.h"
#include "widgets/chart/Title.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace {

// Tick rows and step as the layout uses them. An axis with fewer than two
// ticks or no step (equal ends) is laid out as the two ticks 0 and 1, so
// nothing divides by zero.
struct TickRows {
  int intervals;
  double step;
  double span;

  explicit TickRows(const ValueAxis& axis) {
    // Written as a negated comparison so that a NaN step takes the fallback too.
    if (axis.GetTickLabelCount() < 2 || !(axis.GetTickStep() > 0)) {
      intervals = 1;
      step = 1;
      span = 1;
    } else {
      intervals = axis.GetTickLabelCount() - 1;
      step = axis.GetTickStep();
      span = axis.GetScaleTop() - axis.GetScaleBottom();
    }
  }
};

}  // namespace

// A virtual call in a constructor runs this class's own version, and with m_data still null it
// returns at once. Call it again after setting axes and data.
ChartCoordinate::ChartCoordinate() { SetDataScale(); }

// The axes are owned, the data is not, so whoever set the data must release it.
ChartCoordinate::~ChartCoordinate() {
  delete m_leftAxis;
  delete m_rightAxis;
  delete m_seriesAxis;
}

void ChartCoordinate::SetLeftAxis(ValueAxis* axis) {
  // Without this test, setting the current axis again would delete the very object that is then
  // stored.
  if (axis != m_leftAxis) delete m_leftAxis;
  m_leftAxis = axis;
}

void ChartCoordinate::SetRightAxis(ValueAxis* axis) {
  if (axis != m_rightAxis) delete m_rightAxis;
  m_rightAxis = axis;
}

void ChartCoordinate::SetSeriesAxis(SeriesAxis* axis) {
  if (axis != m_seriesAxis) delete m_seriesAxis;
  m_seriesAxis = axis;
}

void ChartCoordinate::SetDataScale() {
  if (!m_data || m_data->GetDataCount() == 0) return;
  double low, high;
  // Series -1 asks for all series, and items 0 to -1 mean from the first through the last.
  m_data->GetDataLimits(low, high, -1, 0, -1);
  if (m_leftAxis) m_leftAxis->CalcScale(low, high);
  if (m_rightAxis) m_rightAxis->CalcScale(low, high);
}

void ChartCoordinate::SetChartRect(const CRect& rect) {
  // A rectangle without width or height leaves the previous layout in place.
  if (rect.Width() == 0 || rect.Height() == 0) return;
  m_chartRect = m_innerRect = rect;
  CFont* font = GDIResource::Font();
  int height = 0;
  for (ValueAxis* axis : {m_leftAxis, m_rightAxis}) {
    if (!axis) continue;
    int narrowest = 0, widest = 0;
    axis->CalcSizeLimits(narrowest, widest, height, font);
    // Both axes fold into the same height, so the second one's room uses the taller label so far.
    // A widest label of 30 and a height of 12 take 30 + 14 + 12 = 56 pixels with the default gap.
    const int room = widest + 2 * m_labelGap + height;
    if (axis == m_leftAxis) m_innerRect.left += room;
    else m_innerRect.right -= room;
  }
  const int half = height / 2;
  m_innerRect.bottom -= half;
  m_innerRect.top += 2 * half;
  m_halfLabelHeight = half;
  if (!m_data) return;

  const int count = m_data->GetDataCount();
  if (m_seriesAxis) {
    m_seriesAxis->SetTickLabelCount(count);
    int narrowest = 0, widest = 0, labelHeight = 0;
    m_seriesAxis->CalcSizeLimits(narrowest, widest, labelHeight, font);
    if (count != 0) {
      const int cell = m_innerRect.Width() / count;
      m_seriesAxis->SetCellWidth(cell);
      // Pixels that do not fill a cell are split between both sides: 205 pixels for 10 items give
      // cells of 20 and 2 spare pixels left and right. The one pixel still over is cut off below,
      // where the right edge is set.
      const int spare = (m_innerRect.Width() - cell * count) / 2;
      m_innerRect.DeflateRect(spare, 0);
      // Leaves room for the item labels, which DrawSeriesAxis starts half a label height below the
      // plot.
      m_innerRect.bottom -= half + labelHeight;
      // Each layout with items goes back to horizontal labels, so a caller that wants them turned
      // must ask after SetChartRect.
      m_seriesAxis->SetVerticalLabels(false);
    }
  }
  if (count != 0) {
    m_cellWidth = m_innerRect.Width() / count;
    m_innerRect.right = m_innerRect.left + count * m_cellWidth;
  }
  for (ValueAxis* axis : {m_leftAxis, m_rightAxis}) {
    if (!axis) continue;
    const TickRows rows(*axis);
    // Whole pixels per tick row keep the ticks evenly spaced. A height of 203 with 5 intervals of
    // 20 gives a spacing of 40 and 2 pixels per unit of value.
    axis->SetTickSpacing(m_innerRect.Height() / rows.intervals);
    axis->SetPixelsPerValue(axis->GetTickSpacing() / rows.step);
  }
  if (ValueAxis* reference = ReferenceAxis()) {
    const TickRows rows(*reference);
    const int pixels = rows.intervals * reference->GetTickSpacing();
    // The top drops to the last tick, so those 203 pixels become 200, and a span of 100 makes 0.5
    // of value per pixel. With no pixels the ratio is 0, which DataToChart tests before dividing.
    m_innerRect.top = m_innerRect.bottom - pixels;
    m_valuePerPixel = pixels > 0 ? rows.span / pixels : 0;
  }
}

bool ChartCoordinate::GetChartCellRect(int index, CRect& rect) const {
  // Here rect is left untouched, while an index out of range empties it. Cell widths come from the
  // last SetChartRect.
  if (!m_data || !m_seriesAxis) return false;
  if (index < 0 || index >= m_seriesAxis->GetTickLabelCount()) {
    rect.SetRectEmpty();
    return false;
  }
  const int cell = m_seriesAxis->GetCellWidth();
  rect.SetRect(m_innerRect.left + index * cell, m_innerRect.top, m_innerRect.left + (index + 1) * cell,
               m_innerRect.bottom);
  return true;
}

int ChartCoordinate::GetBaseLine(const ValueAxis& axis) const {
  // With the bottom at 300, a spacing of 40 and the origin on tick 2, the line is at y = 220.
  return m_innerRect.bottom - axis.GetTickSpacing() * axis.GetZeroTick();
}

void ChartCoordinate::DataToChart(double value, int& pixels) {
  // The result is a distance, not a coordinate: at 0.5 of value per pixel, 50 becomes 100 pixels.
  if (m_valuePerPixel == 0 || !ChartPixel(value / m_valuePerPixel, &pixels)) pixels = 0;
}

void ChartCoordinate::Draw(CDC* dc) {
  if (!dc) return;
  for (ValueAxis* axis : {m_leftAxis, m_rightAxis})
    if (axis) DrawAxis(dc, m_chartRect, m_innerRect, axis);
  if (!m_seriesAxis) return;
  DrawSeriesAxis(dc, m_chartRect, m_innerRect, m_seriesAxis);
  // With the origin on tick 0 it coincides with the black base line, so no grey line is added. The
  // grey line stops a pixel short at each end to spare the axis lines.
  if (m_leftAxis && m_leftAxis->GetZeroTick() != 0) {
    const int y = GetBaseLine(*m_leftAxis);
    const CRect zero(m_innerRect.left + 1, y - 1, m_innerRect.right - 1, y);
    dc->FillSolidRect(&zero, RGB(160, 160, 160));
  }
}

void ChartCoordinate::DrawAxis(CDC* dc, const CRect& chartRect, const CRect& innerRect, ValueAxis* axis) {
  if (!dc || !axis || chartRect.IsRectEmpty() || innerRect.IsRectEmpty()) return;
  const DcStateSaver saver(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SelectObject(GDIResource::Font());
  const bool left = axis->IsLeftSide();
  const int spacing = axis->GetTickSpacing();
  // Rectangles exclude their right edge, so the right axis takes the last column inside the plot.
  const int axisX = left ? innerRect.left : innerRect.right - 1;
  const CRect line = left ? CRect(axisX, innerRect.top - 1, axisX + 1, innerRect.bottom)
                          : CRect(axisX, innerRect.top, axisX + 1, innerRect.bottom);
  dc->FillSolidRect(&line, RGB(0, 0, 0));
  // Marks point into the plot on both sides and are five pixels long, counting the axis line
  // itself.
  CRect mark = left ? CRect(axisX, innerRect.bottom - 1, axisX + 5, innerRect.bottom)
                    : CRect(axisX - 4, innerRect.bottom - 1, axisX + 1, innerRect.bottom);
  CRect label = left ? CRect(chartRect.left, innerRect.bottom - 10, innerRect.left - m_labelGap, innerRect.bottom + 10)
                     : CRect(innerRect.right + m_labelGap, innerRect.bottom - 10, chartRect.right,
                             innerRect.bottom + 10);
  const UINT format = DT_SINGLELINE | DT_VCENTER | (left ? DT_RIGHT : DT_LEFT);
  // Tick 0 sits at the plot bottom, and mark and label move up together by one spacing per tick.
  for (int i = 0; i < axis->GetTickLabelCount(); ++i) {
    dc->FillSolidRect(&mark, RGB(0, 0, 0));
    CRect box = label;
    dc->DrawText(axis->GetTickLabel(i), &box, format);
    mark.OffsetRect(0, -spacing);
    label.OffsetRect(0, -spacing);
  }
  if (const Title* title = axis->GetTitle()) {
    CRect strip = left ? CRect(chartRect.left, chartRect.top, chartRect.left + 20, chartRect.bottom)
                       : CRect(chartRect.right - 20, chartRect.top, chartRect.right, chartRect.bottom);
    strip.DeflateRect(0, 10);
    title->Draw(dc, strip, Title::kNoColor, -1, nullptr, Title::kNoColor, nullptr, Title::kNoColor, nullptr,
                Title::kNoColor);
  }
}

void ChartCoordinate::DrawSeriesAxis(CDC* dc, const CRect& chartRect, const CRect& innerRect, SeriesAxis* axis) {
  if (!dc || !axis || chartRect.IsRectEmpty() || innerRect.IsRectEmpty()) return;
  const DcStateSaver saver(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SelectObject(GDIResource::Font());
  const CRect base(innerRect.left, innerRect.bottom - 1, innerRect.right, innerRect.bottom);
  dc->FillSolidRect(&base, RGB(0, 0, 0));
  const int cell = axis->GetCellWidth();
  const int count = axis->GetTickLabelCount();
  for (int i = 0; i < count; ++i) {
    // Marks stand in the middle of their cells: with cells of 20, item 2 is at left + 10 + 40.
    const int x = innerRect.left + cell / 2 + i * cell;
    const CRect mark(x, innerRect.bottom - 5, x + 1, innerRect.bottom + 5);
    dc->FillSolidRect(&mark, RGB(0, 0, 0));
  }
  const int labelTop = innerRect.bottom + m_halfLabelHeight;
  if (!axis->IsVerticalLabels()) {
    for (int i = 0; i < count; ++i) {
      CRect box(innerRect.left + i * cell, labelTop, innerRect.left + (i + 1) * cell, chartRect.bottom);
      // The margin takes 6 pixels in all, so cells of 6 pixels or less show no label.
      box.DeflateRect(3, 0);
      if (box.IsRectEmpty()) continue;  // clipped away entirely
      dc->DrawText(axis->GetTickLabel(i), &box, DT_SINGLELINE | DT_CENTER | DT_TOP | DT_END_ELLIPSIS);
    }
    return;
  }
  const CRect band(innerRect.left, labelTop, innerRect.right, chartRect.bottom);
  if (band.IsRectEmpty()) return;
  // Drawn in a turned copy of the band: x runs up the band, y along the axis.
  Qn::UI::MemDC turned(dc, band, Qn::UI::MemDC::kCopyTarget, Qn::UI::MemDC::ROTATE_COUNTERCLOCKWISE);
  turned.SetBkMode(TRANSPARENT);
  turned.SetTextColor(RGB(0, 0, 0));
  turned.SelectObject(GDIResource::Font());
  for (int i = 0; i < count; ++i) {
    // The turned canvas is as wide as the band is high. Right alignment puts the end of each text
    // at the top of the band, next to the axis.
    CRect box(0, i * cell, band.Height(), (i + 1) * cell);
    turned.DrawText(axis->GetTickLabel(i), &box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS);
  }
}
