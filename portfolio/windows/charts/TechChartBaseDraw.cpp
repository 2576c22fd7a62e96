// The plot of both line chart drawers: rules, value box, dotted grid with
// value labels coloured by sign, the series lines and the legend strip.
#include <cmath>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "portfolio/windows/charts/LineChartData.h"
#include "portfolio/windows/charts/LineChartStyle.h"
#include "portfolio/windows/charts/TechChartBase.h"
#include "portfolio/windows/charts/WIDTHINFO.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::AM::UI {

namespace {
// A range no larger than this counts as flat: the scale becomes 0, which avoids dividing by zero
// and puts the lines on the bottom of the box.
constexpr double kFlatRange = 0.000001;
constexpr int kGridLines = 4;
constexpr int kLabelInset = 2;
constexpr int kLegendSpacing = 5;
// Item widths of 17 pixels and more mark each item with a circle.
constexpr int kCircledLevel = 4;
}  // namespace

// Draws from the outside in: rules, box, grid, lines, then legends. The saver restores the DC's
// state on return, so the font and text settings chosen here do not leak to the caller.
void TechChartBase::Draw(CDC* dc, const CRect& plot, int first, int last, int) {
  if (!dc || !Ready() || plot.Height() <= 0) return;
  const int count = m_source->Count();
  if (first >= count || last >= count) return;
  DcStateSaver saved(dc);
  dc->SelectObject(m_style->font);
  dc->SetBkMode(TRANSPARENT);
  const int h = m_style->textHeight;
  // Leaves one and a half text heights above the box for the legend strip and half a height below
  // it. With a text height of 12, that is 18 and 6 pixels.
  const CRect box(plot.left + m_geometry->leftMargin, plot.top + h + h / 2, plot.right - m_geometry->rightMargin,
                  plot.bottom - h / 2);
  dc->FillSolidRect(plot.left - 3, box.top, plot.Width() + 6, 1, m_style->frame);
  dc->FillSolidRect(plot.left - 3, plot.bottom - h / 2 - 1, plot.Width() + 6, 1, m_style->frame);
  LineChartStyle::FillFramedBox(dc, box, m_style->frame, m_style->background);
  if (box.Width() < kMinBoxSize || box.Height() < kMinBoxSize) return;
  // The maximum lies on this line, one text height below the frame, so that its label and the top
  // of the lines stay clear of the border.
  const int gridTop = box.top + 1 + h;
  DrawGrid(dc, plot, box, gridTop);
  // A first item of -1, as in a fresh WIDTHINFO, still gets the grid but no lines or legends.
  if (count > 0 && first >= 0 && last >= first) {
    DrawSeries(dc, box, gridTop, first, last);
    DrawLegends(dc, CRect(box.left, plot.top, plot.right, plot.top + h));
  }
}

void TechChartBase::DrawGrid(CDC* dc, const CRect& plot, const CRect& box, int gridTop) const {
  const int h = m_style->textHeight;
  // Whole pixels only: a height of 203 gives steps of 50, and the 3 pixels left over fall below
  // the last line.
  const int step = (box.bottom - gridTop) / kGridLines;
  const bool oneSign = m_source->Count() < 2;
  auto label = [&](double value, int top, COLORREF color) {
    CRect rect(plot.left + kLabelInset, top, plot.left + m_geometry->leftMargin - kLabelInset, top + h);
    dc->SetTextColor(color);
    dc->DrawText(ValueText(value), &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  };
  CPen dotted(PS_DOT, 1, m_style->frame);
  CPen* previous = dc->SelectObject(&dotted);
  for (int j = 0; j < kGridLines; ++j) {
    const int y = gridTop + j * step;
    dc->MoveTo(box.left, y);
    dc->LineTo(box.right - 1, y);
    // For a range of 10 to 20 the four lines read 20, 17.5, 15 and 12.5. The minimum, 10, gets its
    // own label at the bottom of the box.
    const double value = m_max - j * (m_max - m_min) / kGridLines;
    label(value, y - h / 2, m_style->SignColor(oneSign ? m_min : value));
  }
  // The pen must leave the DC before it is destroyed at the end of the function.
  dc->SelectObject(previous);
  label(m_min, box.bottom - h, m_style->SignColor(m_min));
}

void TechChartBase::DrawSeries(CDC* dc, const CRect& box, int gridTop, int first, int last) const {
  const double range = m_max - m_min;
  // Pixels per unit of value: 200 pixels for a range of 10 give 20, so 12.5 over a minimum of 10
  // is drawn 50 pixels above the bottom.
  const double scale = range > kFlatRange ? (box.bottom - gridTop) / range : 0;
  const WIDTHINFO& g = *m_geometry;
  const bool compressed = g.compression >= 2;
  const bool circled = !compressed && g.widthLevel > kCircledLevel;
  // Draw has checked that first <= last, so there is at least one point.
  std::vector<POINT> points(static_cast<size_t>(last - first + 1));
  for (int j = 0; j < static_cast<int>(points.size()); ++j) {
    // While compressed, neighbouring items share a column: at compression 3, items 0 to 2 have the
    // same x. Otherwise x is the middle of the item's body.
    points[static_cast<size_t>(j)].x =
        compressed ? box.left + g.leftGap + 2 + j / g.compression
                   : box.left + 1 + g.leftGap + g.bodyWidth / 2 + static_cast<int>(std::floor(j * g.itemWidth));
  }
  // The hollow brush leaves the circles unfilled, so the line shows through them.
  dc->SelectStockObject(NULL_BRUSH);
  for (int s = 0; s < DrawnSeriesCount(); ++s) {
    for (int j = 0; j < static_cast<int>(points.size()); ++j) {
      const double d = m_source->ValueAt(first + j, s) - m_min;
      points[static_cast<size_t>(j)].y = box.bottom - static_cast<int>(std::floor(scale * (d < kFlatRange ? 0 : d)));
    }
    CPen pen(PS_SOLID, 1, LineChartStyle::SeriesColor(s));
    CPen* previous = dc->SelectObject(&pen);
    dc->Polyline(points.data(), static_cast<int>(points.size()));
    if (circled)
      for (const POINT& p : points) dc->Ellipse(p.x - 3, p.y - 3, p.x + 2, p.y + 2);
    dc->SelectObject(previous);
  }
}

void TechChartBase::DrawLegends(CDC* dc, const CRect& strip) const {
  int x = strip.left;
  for (const LineChartLegend& legend : m_legends) {
    if (x > strip.right) break;
    // An empty text takes no room, and the later entries keep their colours because each entry
    // stores its own.
    if (legend.text.IsEmpty()) continue;
    x += kLegendSpacing;
    CRect rect(x, strip.top, strip.right, strip.bottom);
    dc->SetTextColor(legend.color);
    dc->DrawText(legend.text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    x += dc->GetTextExtent(legend.text).cx;
  }
}

}  // namespace Qn::AM::UI
