/*
 * Paints the bar charts in a fixed order: white background, axes, then bars. Both Draw methods
 * stop when the shared first step returns false. The bars take their positions from the coordinate
 * system, so its rectangle and value scale must be set before drawing.
 */
#include "portfolio/windows/charts/BarChartObjects.h"

#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"

namespace Qn::AM::UI {

AM_BarChartObject::AM_BarChartObject() {
  for (int i = 40; i < 50; ++i) m_colors.push_back(ChartColors::Color(i));
}

bool AM_BarChartObject::DrawBackgroundAndAxes(CDC* dc, const CRect& rect) {
  if (!dc) return false;
  // Filled before the row check, so a chart that has lost its rows is still cleared.
  dc->FillSolidRect(&rect, RGB(255, 255, 255));
  if (m_coordinate.GetChartData()->GetDataCount() < 1) return false;
  m_coordinate.Draw(dc);
  return true;
}

void BarLine_ChartObject::Draw(CDC* dc, const CRect& rect) {
  if (!DrawBackgroundAndAxes(dc, rect)) return;
  // AM_ChartData reads series 0 from column 1, the same as series 1.
  draw_bar_chart(dc, &m_coordinate, m_coordinate.GetLeftAxis(), 0, m_colors);
}

void TwoBar_ChartObject::Draw(CDC* dc, const CRect& rect) {
  if (!DrawBackgroundAndAxes(dc, rect)) return;
  const ValueAxis* axis = m_coordinate.GetLeftAxis();
  AM_ChartData* data = m_coordinate.GetChartData();
  // The count includes the labels, so fewer than three columns means no second value; the axes are
  // already drawn by then.
  if (!axis || data->GetSerialCount() < 3) return;
  const int base = m_coordinate.GetBaseLine(*axis);
  const int count = data->GetDataCount();
  for (int i = 0; i < count; ++i) {
    CRect cell;
    // A category without a cell is skipped, but colours go by i, so the later bars keep theirs.
    if (!m_coordinate.GetChartCellRect(i, cell)) continue;
    double first, second;
    data->GetDataValue(i, first, 1);
    data->GetDataValue(i, second, 2);
    // A cell 100 wide gets an inset of 10, leaving 80 for the pair; one 60 wide gets 6 and leaves
    // 48.
    const int inset = cell.Width() <= 80 ? 6 : (cell.Width() - 80) / 2;
    const int left = cell.left + inset, right = cell.right - inset;
    // With left 10 and right 90 the middle is 50: the solid bar spans 10 to 49 and the hollow one
    // 51 to 90, leaving a gap between them.
    const int middle = left + (right - left) / 2;
    const CRect solid = BarRect(left, middle - 1, cell.bottom - axis->DataToScreen(first), base);
    CRect hollow = BarRect(middle + 1, right, cell.bottom - axis->DataToScreen(second), base);
    const COLORREF color = m_colors[i % m_colors.size()];
    dc->FillSolidRect(&solid, color);
    dc->FillSolidRect(&hollow, color);
    // The white inside leaves an outline of three pixels, open at the bottom.
    hollow.DeflateRect(3, 0);
    // A bar three pixels high or less has no room for a top edge and keeps only its sides.
    if (hollow.Height() > 3) hollow.top += 3;
    dc->FillSolidRect(&hollow, RGB(255, 255, 255));
  }
}

}  // namespace Qn::AM::UI
