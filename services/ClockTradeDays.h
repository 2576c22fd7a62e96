#pragma once
// The trade days of the stand-in's market clock: every weekday but 1 January.
// The demo calendar (DemoUniverse) ends with 2024 and keeps more holidays;
// after it the clock (ClockAfter) and the bars that go on past the calendar
// (DemoSecurityBars) count their days by this rule alone, so that a live
// quote's day always has its bar.
#include <chrono>
#include <cstdint>

namespace Qn::Services {

inline bool IsClockTradeDay(std::chrono::sys_days day) {
  using namespace std::chrono;
  const weekday weekday{day};
  const year_month_day date{day};
  return weekday != Saturday && weekday != Sunday && !(date.month() == January && date.day() == 1d);
}

// The first of the clock's trade days after the date (yyyymmdd).
inline int32_t NextClockTradeDay(int32_t date) {
  using namespace std::chrono;
  sys_days day{year{date / 10000} / month(static_cast<unsigned>(date / 100 % 100)) / (date % 100)};
  do
    day += days{1};
  while (!IsClockTradeDay(day));
  const year_month_day next{day};
  return int{next.year()} * 10000 + static_cast<int>(static_cast<unsigned>(next.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(next.day()));
}

}  // namespace Qn::Services
