/*
 * Creates the calendar and converts its selection between SYSTEMTIME and COleDateTime.
 */
#include "platform/mfc/CMonthCalCtrl.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(MONTHCAL_CLASS, nullptr, style, rect, parent, id);
}

BOOL CMonthCalCtrl::GetCurSel(COleDateTime& date) const {
  SYSTEMTIME day{};
  if (!GetCurSel(&day)) return FALSE;
  // SetDateTime answers 0 for a valid date, hence the comparison.
  return date.SetDateTime(day.wYear, day.wMonth, day.wDay, 0, 0, 0) == 0;
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& date) {
  SYSTEMTIME day{};
  // A date that cannot be converted stops here and nothing is sent.
  return date.GetAsSystemTime(day) && SetCurSel(&day);
}
