/*
 * Turns data values into pixels on a value axis and paints them as bars, bar pairs or a connected
 * line. The drawing routines first pass CanDraw, then ask the coordinate system for an item's cell
 * and ValueTop for the pixel of its value, and skip the item when either fails. Nothing is kept
 * between calls: positions are worked out again from the coordinate, axis and data that are passed
 * in.
 */
#include "widgets/chart/ChartObject.h"

#include <algorithm>

#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartCoordinate.h"
#include "widgets/chart/ChartData.h"
#include "widgets/chart/ChartPixel.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

// The tests run in order, so the data is asked for its series count after the pointers have been
// checked. The callers rely on this and use GetData() without testing it again.
bool CanDraw(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis, int series) {
  if (!dc || !coordinate || !axis) return false;
  ChartData* data = coordinate->GetData();
  return data && series >= 0 && series < data->GetSerialCount();
}

// The top of item i's bar (or its line point): the cell bottom less the
// value's height over the scale bottom; false when the value has no pixel.
bool ValueTop(ChartCoordinate* coordinate, ValueAxis* axis, int item, int series, const CRect& cell, int* top) {
  double value;
  coordinate->GetData()->GetDataValue(item, value, series);
  // Pixel y grows downwards, so the height is subtracted. With a cell bottom of 200, a scale
  // bottom of 10 and 2 pixels per value, 60 lands at 200 - 50 * 2 = 100. ChartPixel refuses NaN,
  // infinities and results beyond an int, and then leaves top unset.
  return ChartPixel(cell.bottom - (value - axis->GetScaleBottom()) * axis->GetPixelsPerValue(), top);
}

}  // namespace

// With the base line at 100, a top of 50 gives 50 to 99 and a top of 120 gives 100 to 120. The
// second case is built upside down, and NormalizeRect swaps its edges. A top on the line itself
// gives an empty bar.
CRect ChartObject::BarRect(int left, int right, int top, int baseLine) {
  if (top < baseLine) return CRect(left, top, right, baseLine - 1);
  CRect bar(left, top, right, baseLine);
  bar.NormalizeRect();
  return bar;
}

void DrawChartPlaceholder(CDC* dc, const CRect& rect, const CString& name) {
  if (!dc) return;
  const DcStateSaver saver(dc);
  dc->FillSolidRect(&rect, RGB(153, 153, 204));
  CRect frame = rect;
  frame.DeflateRect(3, 3);
  CBrush red(RGB(255, 0, 0));
  dc->FrameRect(&frame, &red);
  // FrameRect paints its one-pixel border inside the rectangle, so the text area shrinks by that
  // pixel to stay clear of it.
  frame.DeflateRect(1, 1);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(name, &frame, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void ChartObject::Draw(CDC* dc, const CRect& rect) { DrawChartPlaceholder(dc, rect, u"ChartObject(Base)"); }

void ChartObject::draw_bar_chart(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis, int series,
                                 const std::vector<COLORREF>& colors) {
  if (!CanDraw(dc, coordinate, axis, series) || colors.empty()) return;
  const int baseLine = coordinate->GetBaseLine(*axis);
  const int count = coordinate->GetData()->GetDataCount();
  for (int i = 0; i < count; ++i) {
    CRect cell;
    int top;
    if (!coordinate->GetChartCellRect(i, cell) || !ValueTop(coordinate, axis, i, series, cell, &top)) continue;
    // Wide cells get a bar about 40 pixels wide in their middle, narrow ones a margin of 6 per
    // side: a cell of 100 gives an inset of 30, a cell of 30 a bar of 18.
    const int inset = cell.Width() <= 40 ? 6 : (cell.Width() - 40) / 2;
    const CRect bar = BarRect(cell.left + inset, cell.right - inset, top, baseLine);
    // Colours go by item and start over when the list runs out; the test for an empty list above
    // keeps this modulo from dividing by zero.
    dc->FillSolidRect(&bar, colors[i % colors.size()]);
  }
}

void ChartObject::draw_bar_chart2(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis1, int series1,
                                  ValueAxis* axis2, int series2, const std::vector<COLORREF>& colors) {
  // Both series must be drawable, otherwise neither is drawn.
  if (!CanDraw(dc, coordinate, axis1, series1) || !CanDraw(dc, coordinate, axis2, series2) || colors.empty()) return;
  CRect inner;
  coordinate->GetChartInnerRect(inner);
  const int baseLine1 = coordinate->GetBaseLine(*axis1);
  const int count = coordinate->GetData()->GetDataCount();
  for (int i = 0; i < count; ++i) {
    CRect cell;
    if (!coordinate->GetChartCellRect(i, cell)) continue;
    // The pair shares about 80 pixels. In a cell from 0 to 120 the inset is 20 and the middle 60,
    // so the first bar spans 20 to 59 and the second 61 to 100, with a gap of 2 between them.
    const int inset = cell.Width() <= 80 ? 6 : (cell.Width() - 80) / 2;
    const int left = cell.left + inset, right = cell.right - inset;
    const int middle = left + (right - left) / 2;
    const COLORREF color = colors[i % colors.size()];
    int top;
    if (ValueTop(coordinate, axis1, i, series1, cell, &top)) {
      const CRect bar = BarRect(left, middle - 1, top, baseLine1);
      dc->FillSolidRect(&bar, color);
    }
    if (ValueTop(coordinate, axis2, i, series2, cell, &top)) {
      // The second bar runs to the bottom of the inner rectangle, not to a base line of its own
      // axis.
      CRect bar = BarRect(middle + 1, right, top, inner.bottom);
      dc->FillSolidRect(&bar, color);
      bar.DeflateRect(3, 0);
      // The white fill leaves side walls of 3 pixels and a lid of 3, open at the bottom. A bar no
      // higher than 3 gets no lid, since the inner rectangle would have no height left.
      if (bar.Height() > 3) bar.top += 3;
      dc->FillSolidRect(&bar, RGB(255, 255, 255));
    }
  }
}

void ChartObject::draw_line_chart(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis, int series,
                                  COLORREF color) {
  if (!CanDraw(dc, coordinate, axis, series)) return;
  const int count = coordinate->GetData()->GetDataCount();
  if (count == 0) return;
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  const DcStateSaver saver(dc);  // after the tools: they are deselected before they go
  dc->SelectObject(&pen);
  dc->SelectObject(&brush);
  bool running = false;
  for (int i = 0; i < count; ++i) {
    CRect cell;
    int y;
    // A missing cell or a value without a pixel breaks the line.
    if (!coordinate->GetChartCellRect(i, cell) || !ValueTop(coordinate, axis, i, series, cell, &y)) {
      running = false;
      continue;
    }
    const int x = cell.left + cell.Width() / 2;
    dc->Ellipse(x - 3, y - 3, x + 2, y + 2);
    // Ellipse neither uses nor moves the current position, so the line still starts at the
    // previous item's point. After a gap MoveTo starts afresh, and a lone value shows as a dot.
    if (running) dc->LineTo(x, y);
    else dc->MoveTo(x, y);
    running = true;
  }
}
