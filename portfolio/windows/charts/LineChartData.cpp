/*
 * Holds the dated values and answers lookups outside them with zero, so callers need no index
 * check of their own.
 */
#include "portfolio/windows/charts/LineChartData.h"

namespace Qn::AM::UI {

// A negative count is stored as given but allocates no values, and ValueAt then answers 0 for
// every series.
LINE_CHART_DATA::LINE_CHART_DATA(int32_t date_, int32_t count_)
    : date(date_), count(count_), values(count_ > 0 ? static_cast<size_t>(count_) : 0, 0.0) {}

void CLineChartDataSource::Clear() { m_items.clear(); }

int CLineChartDataSource::SeriesCount() const { return m_items.empty() ? 0 : m_items.front().count; }

int32_t CLineChartDataSource::DateAt(int item) const {
  return item >= 0 && item < Count() ? m_items[static_cast<size_t>(item)].date : 0;
}

double CLineChartDataSource::ValueAt(int item, int series) const {
  if (item < 0 || item >= Count()) return 0;
  const LINE_CHART_DATA& data = m_items[static_cast<size_t>(item)];
  // The fields are public, so count and values can disagree; the size check keeps the index inside
  // the vector.
  if (series < 0 || series >= data.count || data.values.size() < static_cast<size_t>(data.count)) return 0;
  return data.values[static_cast<size_t>(series)];
}

}  // namespace Qn::AM::UI
