/*
 * Measures the legend on a copy of the client rectangle and reserves the resulting height above
 * the chart.
 */
#include "portfolio/windows/charts/ChartLegendFit.h"

#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartLegendObject.h"

namespace Qn::AM::UI {

void FitChartLegend(ChartContainer& root, ChartLegendObject& legend, ChartObject& chart, const CRect& client) {
  if (client.Width() < 1 || client.Height() < 1) return;
  CRect needed = client;
  legend.ResetRect(needed);
  // In a client 200 high, a legend of 40 reserves 40.
  if (needed.Height() < client.Height()) root.SetTopAreaWidth(needed.Height());
  legend.SetChanged(true);
  chart.SetChanged(true);
}

}  // namespace Qn::AM::UI
