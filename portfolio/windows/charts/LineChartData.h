#pragma once
// The series store of the portfolio's line charts: one item per date, each
// with the same number of values (one per series), in the order added,
// which is date order as the chart windows fill it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qn::AM::UI {

struct LINE_CHART_DATA {
  LINE_CHART_DATA() = default;
  // count zeros.
  LINE_CHART_DATA(int32_t date, int32_t count);
  virtual ~LINE_CHART_DATA() = default;

  int32_t date = 0;  // yyyymmdd
  int32_t count = 0;
  std::vector<double> values;
};

class CLineChartDataSource {
 public:
  virtual ~CLineChartDataSource() = default;

  void Clear();
  void Add(const LINE_CHART_DATA& item) { m_items.push_back(item); }
  int Count() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return Count() < 1; }
  // The value count of item 0; 0 without items.
  int SeriesCount() const;
  // 0 outside the items.
  int32_t DateAt(int item) const;
  // 0 when item or series is out of range, or the item holds fewer values
  // than its count says.
  double ValueAt(int item, int series) const;

 private:
  std::vector<LINE_CHART_DATA> m_items;
};

}  // namespace Qn::AM::UI
