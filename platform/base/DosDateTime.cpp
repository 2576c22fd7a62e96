#include "platform/base/DosDateTime.h"

#include "platform/base/Clock.h"

namespace {

constexpr LONGLONG kTicksPerMinute = 60LL * 10'000'000;

}  // namespace

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  const LONGLONG ticks = static_cast<LONGLONG>(FileTimeTicks(*utc)) - GetClock().TimeZone().bias * kTicksPerMinute;
  if (ticks < 0)
    return FALSE;
  *local = MakeFileTime(static_cast<ULONGLONG>(ticks));
  return TRUE;
}

BOOL FileTimeToDosDateTime(const FILETIME* time, WORD* dosDate, WORD* dosTime) {
  SYSTEMTIME st;
  if (!FileTimeToSystemTime(time, &st) || st.wYear < 1980 || st.wYear > 2107)
    return FALSE;
  *dosDate = static_cast<WORD>(((st.wYear - 1980) << 9) | (st.wMonth << 5) | st.wDay);
  *dosTime = static_cast<WORD>((st.wHour << 11) | (st.wMinute << 5) | (st.wSecond / 2));
  return TRUE;
}
