/*
 * Replaces the legend with the first text in grey; without items or texts the earlier legend
 * stays.
 */
#include "portfolio/windows/charts/Tech_1DimData.h"

#include "portfolio/windows/charts/LineChartData.h"

namespace Qn::AM::UI {

void Tech_1DimData::SetLegends(const std::vector<CString>& texts) {
  if (!Ready() || m_source->IsEmpty() || texts.empty()) return;
  m_legends = {{texts.front(), kLegendColor}};
}

}  // namespace Qn::AM::UI
