#pragma once
// Local file times and the DOS date and time that zip archives store.
#include "platform/base/SystemTime.h"
#include "platform/base/Types.h"

// UTC to local time by the clock's time zone (its standard bias).
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
// Date: (year - 1980) << 9 | month << 5 | day; time: hour << 11 | minute << 5
// | second / 2. FALSE outside the years 1980 to 2107.
BOOL FileTimeToDosDateTime(const FILETIME* time, WORD* dosDate, WORD* dosTime);
