#pragma once
// Trade calendars for the tests: weekdays of a range without given holidays,
// built through `Add` as the daily history builds them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime/Date.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/tests/RecordBytes.h"

// Monday to Friday from `from` to `to` (yyyymmdd), leaving out the holidays.
inline std::vector<int> Weekdays(int from, int to, const std::vector<int>& holidays = {}) {
  std::vector<int> dates;
  for (int date = from; date <= to; date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
    const int weekday = MorLib::Date(date).GetDayOfWeek();  // 1 Sunday .. 7 Saturday
    if (weekday != 1 && weekday != 7 && std::find(holidays.begin(), holidays.end(), date) == holidays.end())
      dates.push_back(date);
  }
  return dates;
}

inline Qn::Data::SecurityTradeDate CalendarOf(const std::vector<int>& dates) {
  Qn::Data::SecurityTradeDate calendar;
  for (size_t i = 0; i < dates.size(); ++i)
    calendar.Add(dates[i], static_cast<int>(i));
  calendar.Loaded();
  return calendar;
}

// A calendar ex-file: the 20-byte head, then the dates.
inline std::string CalendarFile(const std::vector<int>& dates) {
  RecordBytes file;
  file.I32(1).I32(0).I32(30281).I32(0).I32(0);  // version, revision, structId, reserved
  for (int date : dates)
    file.I32(date);
  return file.bytes;
}
