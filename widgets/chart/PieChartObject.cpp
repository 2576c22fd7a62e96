/*
 * Converts values to shares of their absolute sum and paints them as pie slices with percentage
 * labels. SetPercentArray fixes the shares; Draw1 then reserves a band for the title, fits a
 * square into the rest and walks the circle once to find slice borders and label centres. Slices
 * are painted before labels, so no slice covers a neighbour's text. Both setters mark the object
 * as changed.
 */
#include "widgets/chart/PieChartObject.h"

#include <cmath>
#include <numbers>

#include "widgets/chart/ChartColors.h"
#include "widgets/chart/Title.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"

void PieChartObject::SetPercentArray(const std::vector<double>& values) {
  SetChanged(true);
  m_fractions.clear();
  double sum = 0;
  for (double v : values) sum += std::fabs(v);
  // NaN sums fail this test too.
  if (!(sum >= 0.0001) || !std::isfinite(sum)) return;
  double before = 0;
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    m_fractions.push_back(std::fabs(values[i]) / sum);
    before += m_fractions.back();
  }
  // The last share is the remainder, so rounding errors leave no gap in the circle. Values 1, -1
  // and 2 give 0.25, 0.25 and 0.5. An empty list has sum 0 and has already returned.
  m_fractions.push_back(1 - before);
}

void PieChartObject::SetTitle(const CString& title) {
  SetChanged(true);
  m_title = title;
}

void PieChartObject::Draw1(CDC* dc, const CRect& rect) {
  if (!dc) return;
  dc->FillSolidRect(&rect, RGB(255, 255, 255));
  const DcStateSaver saver(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(GDIResource::Font());
  // The title shows even when there is nothing to share out.
  CRect pie = rect;
  if (!m_title.IsEmpty()) {
    const int h = dc->GetTextExtent(m_title).cy;
    const CRect band(rect.left, rect.bottom - h - 6, rect.right, rect.bottom);
    Title(m_title).Draw(dc, band, Title::kNoColor, 0, nullptr, Title::kNoColor, nullptr, Title::kNoColor, nullptr,
                        Title::kNoColor);
    pie.bottom = rect.bottom - h - 6;
  }
  if (m_fractions.empty()) return;
  constexpr double pi = std::numbers::pi;
  // Half of the first slice lies to the right of the top. A share of 0.25 starts at 45 degrees and
  // ends at 135, since angles grow counter-clockwise, the direction in which Pie draws by default.
  double angle = pi / 2 - m_fractions[0] * pi;

  // The longer side is cut to the shorter one, and an odd excess is split unevenly: 5 becomes 2
  // and 3.
  const int excess = pie.Width() - pie.Height();
  if (excess > 0) pie.DeflateRect(excess / 2, 0, excess - excess / 2, 0);
  else pie.DeflateRect(0, -excess / 2, 0, -excess - -excess / 2);
  pie.DeflateRect(5, 5);
  if (pie.Width() <= 0 || pie.Height() <= 0) return;
  const int radius = pie.Width() / 2;
  const int cx = (pie.left + pie.right) / 2, cy = (pie.top + pie.bottom) / 2;
  const double labelRadius = radius < 60 ? radius * 0.8 : radius < 80 ? radius * 0.7 : radius * 0.6;
  const auto onCircle = [&](double r, double a) {
    return CPoint(cx + static_cast<int>(r * std::cos(a)), cy - static_cast<int>(r * std::sin(a)));
  };

  std::vector<CPoint> boundary{onCircle(radius, angle)};
  std::vector<CPoint> labels;
  for (double f : m_fractions) {
    // A share f covers 2 * pi * f, so f * pi is half a slice: the first step reaches its middle
    // for the label, the second its far border. Slices below 1/24 of the circle get their label
    // further out, at 0.8 of the radius, where they are wider.
    angle += f * pi;
    labels.push_back(onCircle(f * pi < pi / 24 ? 0.8 * radius : labelRadius, angle));
    angle += f * pi;
    boundary.push_back(onCircle(radius, angle));
  }
  for (size_t i = 0; i < m_fractions.size(); ++i) {
    const COLORREF color = ChartColors::Color(40 + static_cast<int>(i % 10));
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    // Declared after the pen and brush, so it is destroyed first and deselects them before they
    // are deleted.
    const DcStateSaver slice(dc);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    // Pie draws a full ellipse when both border points coincide. That happens for a slice filling
    // the circle and for one thinner than a pixel, so the share decides: above 0.9 a whole disc,
    // otherwise a single radius.
    if (boundary[i] != boundary[i + 1]) dc->Pie(&pie, boundary[i], boundary[i + 1]);
    else if (m_fractions[i] > 0.9) dc->Ellipse(&pie);
    else {
      dc->MoveTo(cx, cy);
      dc->LineTo(boundary[i]);
    }
  }
  for (size_t i = 0; i < m_fractions.size(); ++i) {
    // Shares below one percent keep their slice but get no label.
    if (m_fractions[i] * 100 < 1) continue;
    CString text;
    text.Format(u"%.1f%%", m_fractions[i] * 100);
    const CSize size = dc->GetTextExtent(text);
    CRect box(CPoint(labels[i].x - size.cx / 2, labels[i].y - size.cy / 2), size);
    dc->DrawText(text, &box, DT_SINGLELINE | DT_VCENTER);
  }
}
