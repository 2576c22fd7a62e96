#pragma once
// The bar charts' drawings over their own coordinate system: one bar per
// category, or a solid and a hollow bar per category for two figures that
// belong together. Category i takes colour i mod 10 of palette colours 40
// to 49, as the legend entries do.
#include <vector>

#include "portfolio/windows/charts/AM_ChartCoordinate.h"
#include "widgets/chart/ChartObject.h"

namespace Qn::AM::UI {

// What both bar drawings share: the colours and the coordinate system,
// which takes the object's rectangle.
class AM_BarChartObject : public ChartObject {
 public:
  AM_BarChartObject();
  void SetRect(const CRect& rect) override { m_coordinate.SetChartRect(rect); }
  AM_ChartCoordinate& GetCoordinate() { return m_coordinate; }
  const std::vector<COLORREF>& GetColors() const { return m_colors; }

 protected:
  // White, then the axes when there is at least one row; false when there
  // is no row, so nothing more is drawn.
  bool DrawBackgroundAndAxes(CDC* dc, const CRect& rect);

  std::vector<COLORREF> m_colors;
  AM_ChartCoordinate m_coordinate;
};

// The bars of column 1.
class BarLine_ChartObject : public AM_BarChartObject {
 public:
  void Draw(CDC* dc, const CRect& rect) override;
};

// Pairs of column 1 (solid) and column 2 (an outline open at the bottom),
// at most 80 pixels wide in each cell; no pairs without a column 2.
class TwoBar_ChartObject : public AM_BarChartObject {
 public:
  void Draw(CDC* dc, const CRect& rect) override;
};

}  // namespace Qn::AM::UI
