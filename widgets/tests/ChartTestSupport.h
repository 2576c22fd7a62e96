#pragma once
// A chart data source over fixed values, for the chart tests.
#include <vector>

#include "widgets/chart/ChartData.h"

namespace charttest {

// series[s][item]; every series has as many items as the first.
class VectorData : public ChartData {
 public:
  explicit VectorData(std::vector<std::vector<double>> series) : m_series(std::move(series)) {}
  int GetDataCount() override { return m_series.empty() ? 0 : static_cast<int>(m_series[0].size()); }
  int GetSerialCount() override { return static_cast<int>(m_series.size()); }
  using ChartData::GetDataValue;
  void GetDataValue(int item, double& value, int series) override {
    value = item >= 0 && item < GetDataCount() && series >= 0 && series < GetSerialCount() ? m_series[series][item]
                                                                                          : 0;
  }
  using ChartData::GetDataLimits;
  void GetDataLimits(double& low, double& high, int, int, int) override {
    low = high = m_series.empty() || m_series[0].empty() ? 0 : m_series[0][0];
    for (const auto& s : m_series)
      for (double v : s) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
  }

 private:
  std::vector<std::vector<double>> m_series;
};

}  // namespace charttest
