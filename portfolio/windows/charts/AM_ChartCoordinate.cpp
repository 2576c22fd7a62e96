/*
 * Ties one chart data object to the value axis and the category axis, and fits the value scale to
 * its rows. The table must be set in the data before SetDataScale, which otherwise leaves the axis
 * as it was.
 */
#include "portfolio/windows/charts/AM_ChartCoordinate.h"

#include <algorithm>

#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/Title.h"

namespace Qn::AM::UI {

AM_ChartCoordinate::AM_ChartCoordinate() : m_chartData(new AM_ChartData) {
  SetData(m_chartData);
  auto* valueAxis = new ValueAxis;
  valueAxis->SetTitle(new Title(u"", u"单位:元", u"盈亏"));
  SetLeftAxis(valueAxis);
  auto* seriesAxis = new SeriesAxis;
  seriesAxis->SetData(m_chartData);
  SetSeriesAxis(seriesAxis);
}

AM_ChartCoordinate::~AM_ChartCoordinate() { delete m_chartData; }

void AM_ChartCoordinate::SetDataScale() {
  if (m_chartData->GetDataCount() == 0) return;
  double low, high;
  m_chartData->GetDataLimits(low, high, 1, 0, -1);
  // The count includes the label column, so a second value series needs at least three columns.
  if (m_chartData->GetSerialCount() > 2) {
    double low2, high2;
    m_chartData->GetDataLimits(low2, high2, 2, 0, -1);
    low = std::min(low, low2);
    high = std::max(high, high2);
  }
  ValueAxis* axis = GetLeftAxis();
  if (!axis) return;
  // Keeps the scale from having no height: if all values are 50, it runs from 50 to 150.
  if (high - low < 0.0001) high += 100;
  axis->CalcScale(low, high);
}

}  // namespace Qn::AM::UI
