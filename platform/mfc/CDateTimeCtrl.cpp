/*
 * Converts between COleDateTime and the SYSTEMTIME values the picker's messages carry. Times are
 * passed on to the second; milliseconds are dropped when reading.
 */
#include "platform/mfc/CDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, style, rect, parent, id);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const {
  SYSTEMTIME t{};
  // A picker whose check box is cleared answers GDT_NONE, so this fails as well and time is left
  // alone.
  if (static_cast<LRESULT>(static_cast<int32_t>(GetTime(&t))) != GDT_VALID) return FALSE;
  // SetDateTime answers 0 for a valid date.
  return time.SetDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond) == 0;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
  SYSTEMTIME t{};
  return time.GetAsSystemTime(t) && SetTime(&t);
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* earliest, const COleDateTime* latest) {
  SYSTEMTIME times[2]{};
  WPARAM limits = 0;
  // The flag is set only after a successful conversion, so the control ignores the zeroed entry of
  // an open side.
  if (earliest && earliest->GetAsSystemTime(times[0])) limits |= GDTR_MIN;
  if (latest && latest->GetAsSystemTime(times[1])) limits |= GDTR_MAX;
  return SendMessage(DTM_SETRANGE, limits, reinterpret_cast<LPARAM>(times)) != 0;
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* earliest, COleDateTime* latest) const {
  SYSTEMTIME times[2]{};
  const auto limits = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(times)));
  const auto take = [](const SYSTEMTIME& t, COleDateTime* out) {
    if (out) out->SetDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  };
  // An output whose limit is not set keeps its old value.
  if (limits & GDTR_MIN) take(times[0], earliest);
  if (limits & GDTR_MAX) take(times[1], latest);
  return limits;
}
