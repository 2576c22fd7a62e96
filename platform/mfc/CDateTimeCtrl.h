#pragma once
// CDateTimeCtrl: a date-time picker of the "SysDateTimePick32" class. A
// value the user changes reaches the parent as DTN_DATETIMECHANGE in
// WM_NOTIFY; values set by the program notify nobody.
#include "platform/base/COleDateTime.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/CWnd.h"

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // GDT_VALID, or GDT_ERROR without a window.
  DWORD GetTime(SYSTEMTIME* time) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
  }
  BOOL GetTime(COleDateTime& time) const;
  // FALSE, value kept, for a time that is no time.
  BOOL SetTime(const SYSTEMTIME* time) {
    return SendMessage(DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(time)) != 0;
  }
  BOOL SetTime(const COleDateTime& time);
  // Limits the dates the user may reach; a null or invalid limit leaves
  // that side open.
  BOOL SetRange(const COleDateTime* earliest, const COleDateTime* latest);
  // The GDTR_ bits of the limits set; each given output gets its limit.
  DWORD GetRange(COleDateTime* earliest, COleDateTime* latest) const;
  // Null goes back to the format of the style.
  BOOL SetFormat(LPCTSTR format) { return SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)) != 0; }
  // The dropped calendar's handle, or null while it is closed.
  HWND GetMonthCalHandle() const { return reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL)); }
};
