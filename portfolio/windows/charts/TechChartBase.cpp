/*
 * Holds the value range that the drawing code scales by, and turns values into label text. Attach
 * must come first, and the range must be computed again after the data changes.
 */
#include "portfolio/windows/charts/TechChartBase.h"

#include <algorithm>

#include "portfolio/windows/charts/LineChartData.h"

namespace Qn::AM::UI {

void TechChartBase::Attach(CLineChartDataSource* source, WIDTHINFO* geometry, const LineChartStyle* style) {
  m_source = source;
  m_geometry = geometry;
  m_style = style;
}

void TechChartBase::CalcRange(int first, int last) {
  if (!m_source) return;
  const int count = m_source->Count();
  if (count < 1 || first < 0 || first >= count || last < first || last >= count) return;
  m_max = m_min = m_source->ValueAt(first, 0);
  const int series = DrawnSeriesCount();
  for (int s = 0; s < series; ++s)
    for (int item = s == 0 ? first + 1 : first; item < count; ++item) {
      const double value = m_source->ValueAt(item, s);
      m_max = std::max(m_max, value);
      m_min = std::min(m_min, value);
    }
}

bool TechChartBase::GetValueLabels(double fraction, CString& left, CString& right) {
  if (!m_source || m_source->IsEmpty()) return false;
  // With a range of 10 to 20, a fraction of 0.25 reads as 12.5.
  left = right = ValueText(m_min + (m_max - m_min) * fraction);
  return true;
}

CString TechChartBase::ValueText(double value) const { return FormatString(m_valueFormat, value); }

}  // namespace Qn::AM::UI
