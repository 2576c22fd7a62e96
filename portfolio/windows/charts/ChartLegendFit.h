#pragma once
// The portfolio charts keep their legend in the top border area of the
// chart tree's root, as high as the legend's entries need.
#include "platform/mfc/CDC.h"

class ChartContainer;
class ChartLegendObject;
class ChartObject;

namespace Qn::AM::UI {

// Lays the legend out across the client rectangle and makes its height the
// root's top area when that leaves room below; a legend that needs the whole
// height or more leaves the top area as it was. Then the legend and the
// chart are marked changed. Nothing for an empty rectangle.
void FitChartLegend(ChartContainer& root, ChartLegendObject& legend, ChartObject& chart, const CRect& client);

}  // namespace Qn::AM::UI
