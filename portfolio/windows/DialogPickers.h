#pragma once
// The date and time pickers of the portfolio's entry dialogs: a date picker
// gives the entry's date and a time picker its time.
#include "platform/base/SystemTime.h"
#include "platform/gui/WinDef.h"

namespace Qn::AM::UI::DLG {

// The picker value of a yyyymmdd date and hhmmss time, and back.
SYSTEMTIME PickerValue(int date, int time);
int PickerDate(const SYSTEMTIME& value);
int PickerTime(const SYSTEMTIME& value);
// A value the ledger can store: a local time from 1970 on that
// IsValidTimeValue accepts.
bool IsStorableTime(const SYSTEMTIME& value);
// The date picker's date and the time picker's time; false, after logging
// "获取日期失败." (a picker missing) or "日期范围不合理." (that picker then
// focused), when either cannot be stored.
bool ReadPickerDateTime(HWND dialog, UINT dateId, UINT timeId, int& date, int& time);
// 1 January 1970 23:59:59 to 31 December 2037 23:59:59.
void LimitPickerRange(HWND picker);

}  // namespace Qn::AM::UI::DLG
