#pragma once
// The values the fund chart module passes between its readers, its
// adjustment and its windows.
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::MarketView {

// One dated value of a series, dates yyyymmdd ascending within a series.
struct NavPoint {
  int32_t date = 0;
  double value = 0;
};

// A security id with its points.
struct ChartSeries {
  int32_t id = 0;
  std::vector<NavPoint> points;
};

// One ex-dividend record of a security as the data layer holds it.
struct ExdividendItem {
  int32_t date = 0;
  double first = 0;   // the day's adjustment factor is first / second
  double second = 0;
  uint8_t mark = 0;
  CString hint;
};

struct AdjustFactor {
  int32_t date = 0;
  double factor = 1;
};

// The hint text of an ex-dividend day, shown by the chart's "D" marks.
struct DividendNote {
  int32_t date = 0;
  CString text;
};

// Adjustment modes and NAV kinds.
inline constexpr int kAdjustBackward = 1;
inline constexpr int kAdjustForward = -1;
inline constexpr int kAdjustNone = 0;
inline constexpr int kNavUnit = 0;
inline constexpr int kNavAccumulated = 1;

}  // namespace Qn::MarketView
