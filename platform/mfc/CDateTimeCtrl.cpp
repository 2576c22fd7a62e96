#include "platform/mfc/CDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, style, rect, parent, id);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const {
  SYSTEMTIME t{};
  if (static_cast<LRESULT>(static_cast<int32_t>(GetTime(&t))) != GDT_VALID) return FALSE;
  return time.SetDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond) == 0;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
  SYSTEMTIME t{};
  return time.GetAsSystemTime(t) && SetTime(&t);
}
