/*
 * Converts between calendar fields, file-time ticks and Unix seconds. COleDateTime handles the
 * calendar days, while the time of day is computed apart from it in integers.
 */
#include "platform/base/SystemTime.h"

#include "platform/base/COleDateTime.h"
#include "platform/base/Clock.h"

namespace {

constexpr ULONGLONG kTicksPerMillisecond = 10000;
constexpr LONGLONG kTicksPerSecond = 10'000'000;
constexpr LONGLONG kSecondsFrom1601To1970 = 11'644'473'600;
constexpr ULONGLONG kMillisecondsPerDay = 86400 * 1000;
constexpr ULONGLONG kTicksPerDay = kMillisecondsPerDay * kTicksPerMillisecond;
// OLE day 0 is 30 December 1899, so dates before it count negative; subtracting this makes 1
// January 1601 day 0.
constexpr int kOleDayOf1601 = -109205;  // 1 January 1601

}  // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
  const SYSTEMTIME& st = *systemTime;
  COleDateTime date;
  if (st.wYear < 1601 || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999 ||
      date.SetDate(st.wYear, st.wMonth, st.wDay) != 0)
    return FALSE;
  // Midnight of a date is a whole OLE day count, so m_dt is exact.
  const auto days = static_cast<ULONGLONG>(static_cast<LONGLONG>(date.m_dt) - kOleDayOf1601);
  // 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
  const ULONGLONG milliseconds = ((st.wHour * 60ULL + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
  *fileTime = MakeFileTime(days * kTicksPerDay + milliseconds * kTicksPerMillisecond);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  const ULONGLONG ticks = FileTimeTicks(*fileTime);
  // Only whole days pass through the double, so no rounding can reach the time of day.
  const COleDateTime date(static_cast<double>(static_cast<LONGLONG>(ticks / kTicksPerDay) + kOleDayOf1601));
  if (!date.GetAsSystemTime(*systemTime))
    return FALSE;
  // Ticks short of a millisecond are dropped: 19,999 ticks after midnight give 1.
  const ULONGLONG milliseconds = ticks % kTicksPerDay / kTicksPerMillisecond;
  systemTime->wHour = static_cast<WORD>(milliseconds / 3600000);
  systemTime->wMinute = static_cast<WORD>(milliseconds / 60000 % 60);
  systemTime->wSecond = static_cast<WORD>(milliseconds / 1000 % 60);
  systemTime->wMilliseconds = static_cast<WORD>(milliseconds % 1000);
  return TRUE;
}

FILETIME UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds) {
  const int64_t since1601 = seconds + kSecondsFrom1601To1970;
  if (since1601 < 0)
    return MakeFileTime(0);
  // A tick is 100 nanoseconds, so 250 nanoseconds add 2 ticks.
  return MakeFileTime(static_cast<ULONGLONG>(since1601 * kTicksPerSecond + nanoseconds / 100));
}

int64_t FileTimeToUnixTime(const FILETIME& time) {
  // Dividing before the epoch is subtracted rounds towards the past: half a second before 1970
  // gives -1, not 0.
  return static_cast<int64_t>(FileTimeTicks(time) / static_cast<ULONGLONG>(kTicksPerSecond)) - kSecondsFrom1601To1970;
}

int64_t UnixTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return FileTimeToUnixTime(now);
}
