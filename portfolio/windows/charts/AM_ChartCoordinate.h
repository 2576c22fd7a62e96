#pragma once
// The bar charts' coordinate system: a value axis on the left, titled with
// the unit and the chart's title, and a category axis of the table's row
// labels, both over the coordinate system's own AM_ChartData.
#include "portfolio/windows/charts/AM_ChartData.h"
#include "widgets/chart/ChartCoordinate.h"

namespace Qn::AM::UI {

class AM_ChartCoordinate : public ChartCoordinate {
 public:
  AM_ChartCoordinate();
  ~AM_ChartCoordinate() override;

  AM_ChartData* GetChartData() const { return m_chartData; }
  // The value axis's scale over series 1 (and series 2 when the table has
  // more than two columns), widened by 100 above when the values are flat.
  // Nothing without rows.
  void SetDataScale() override;

 private:
  AM_ChartData* m_chartData;
};

}  // namespace Qn::AM::UI
