#pragma once
// The Windows forms of a point in time: SYSTEMTIME (calendar fields) and
// FILETIME (100-nanosecond ticks since 1 January 1601 00:00).
#include "platform/base/Types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Both directions cover the years 1601 to 9999 (the OLE calendar's range
// from the file time's start); FALSE outside it or for a field out of range.
// SystemTimeToFileTime does not read wDayOfWeek.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

inline ULONGLONG FileTimeTicks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
inline FILETIME MakeFileTime(ULONGLONG ticks) { return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}; }

// Between a file time and the seconds since 1 January 1970 00:00 UTC (the
// value of a CTime). A time before 1601 becomes the file time 0.
FILETIME UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds);
int64_t FileTimeToUnixTime(const FILETIME& time);
// The replaceable clock's present time in seconds since 1970.
int64_t UnixTimeNow();
