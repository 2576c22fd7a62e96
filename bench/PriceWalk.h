#pragma once
// The daily bars of the statistics benchmarks: the weekdays of a year and a
// walk of closes the same every run.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datetime/Date.h"
#include "services/DataFormats.h"

inline std::vector<int32_t> WeekdaysOf2024() {
  std::vector<int32_t> dates;
  for (int date = 20240101; date <= 20241231; date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
    const int weekday = MorLib::Date(date).GetDayOfWeek();
    if (weekday != 1 && weekday != 7)
      dates.push_back(date);
  }
  return dates;
}

// Closes moving up to 2 % a day from `scale`.
inline std::vector<Qn::Services::KLineBar> Walk(int32_t id, const std::vector<int32_t>& dates, double scale) {
  uint32_t state = static_cast<uint32_t>(id) * 2654435761u;
  double close = scale;
  std::vector<Qn::Services::KLineBar> bars;
  for (const int32_t date : dates) {
    state = state * 1664525u + 1013904223u;
    const double next = close * (1 + (static_cast<double>(state >> 8) / (1 << 24) - 0.5) * 0.04);
    const auto previous = static_cast<float>(close), now = static_cast<float>(next);
    bars.push_back({date, previous, previous, std::max(previous, now), std::min(previous, now), now, 1e6, 1e6 * next});
    close = next;
  }
  return bars;
}
