/*
 * Percent mode changes both hooks the base class calls: how many series are ranged and drawn, and
 * how a value reads, so 0.125 becomes "12.50%". Set the mode before CalcRange, or the range covers
 * the wrong series.
 */
#include "portfolio/windows/charts/Tech_MultiDimData.h"

#include "portfolio/windows/charts/LineChartData.h"
#include "portfolio/windows/charts/LineChartStyle.h"

namespace Qn::AM::UI {

void Tech_MultiDimData::SetLegends(const std::vector<CString>& texts) {
  if (!Ready() || m_source->IsEmpty() || texts.empty()) return;
  m_legends.clear();
  for (size_t i = 0; i < texts.size(); ++i)
    m_legends.push_back({texts[i], LineChartStyle::SeriesColor(static_cast<int>(i))});
}

int Tech_MultiDimData::DrawnSeriesCount() const { return m_percent && m_source ? m_source->SeriesCount() : 1; }

CString Tech_MultiDimData::ValueText(double value) const {
  return m_percent ? FormatString(u"%.2f%%", value * 100) : TechChartBase::ValueText(value);
}

}  // namespace Qn::AM::UI
