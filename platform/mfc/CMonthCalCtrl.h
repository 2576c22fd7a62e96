#pragma once
// CMonthCalCtrl: a month calendar of the "SysMonthCal32" class. It tells
// its parent of a moved selection (MCN_SELCHANGE) and a chosen day
// (MCN_SELECT) in WM_NOTIFY.
#include "platform/base/COleDateTime.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/CWnd.h"

class CMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CMonthCalCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL GetCurSel(SYSTEMTIME* date) const { return SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(date)) != 0; }
  // The selected day at 00:00:00.
  BOOL GetCurSel(COleDateTime& date) const;
  // FALSE, selection kept, for a date that is no date.
  BOOL SetCurSel(const SYSTEMTIME* date) { return SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(date)) != 0; }
  BOOL SetCurSel(const COleDateTime& date);
};
