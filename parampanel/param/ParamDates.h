#pragma once
// Dates as the calculation reads them: yyyymmdd numbers (year × 10000 +
// month × 100 + day). An impossible date converts to an invalid date, and an
// invalid date back to -10101 (each of its parts counts as -1).
#include <cstdint>

#include "platform/base/COleDateTime.h"

inline COleDateTime DateFromYmd(int32_t ymd) { return COleDateTime(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0); }

inline int32_t YmdFromDate(const COleDateTime& date) {
  return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}

// Today from the program's clock.
inline int32_t TodayYmd() { return YmdFromDate(COleDateTime::GetCurrentTime()); }
