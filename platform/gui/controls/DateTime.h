#pragma once
// The month calendar ("SysMonthCal32") and the date-time picker
// ("SysDateTimePick32"): their messages, notifications, styles and the
// calendar arithmetic they share. Dates travel as SYSTEMTIME; a time that
// is no calendar date (month 13, 30 February, hour 24) is refused.
#include "platform/base/SystemTime.h"
#include "platform/gui/Messages.h"

inline constexpr const char16_t* MONTHCAL_CLASS = u"SysMonthCal32";
inline constexpr const char16_t* DATETIMEPICK_CLASS = u"SysDateTimePick32";

// Month calendar. MCM_GETCURSEL and MCM_SETCURSEL pass a SYSTEMTIME* in
// lParam and answer TRUE, or FALSE when the date is no date. Setting the
// selection shows its month and notifies nobody.
constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;
// The month shown, as the first day of it (lParam SYSTEMTIME*).
constexpr UINT MCM_GETSHOWNMONTH = MCM_FIRST + 3;
// Today as the calendar marks it, from the replaceable clock.
constexpr UINT MCM_GETTODAY = MCM_FIRST + 13;
// The days the user may choose: wParam the GDTR_ bits of the limits given,
// lParam SYSTEMTIME[2] (earliest, latest). Days outside are greyed and
// refused; a selection outside moves to the nearest limit.
constexpr UINT MCM_GETRANGE = MCM_FIRST + 17;
constexpr UINT MCM_SETRANGE = MCM_FIRST + 18;
constexpr WPARAM GDTR_MIN = 1;
constexpr WPARAM GDTR_MAX = 2;
// The user moved the selection (MCN_SELCHANGE, also when paging the
// months moves it) or chose a day (MCN_SELECT, a click or the today line):
// WM_NOTIFY with an NMSELCHANGE.
constexpr UINT MCN_SELCHANGE = 0U - 749U;
constexpr UINT MCN_SELECT = 0U - 746U;

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
using NMSELECT = NMSELCHANGE;

// Date-time picker styles: a short date ("2024/2/9") with a drop-down
// calendar, a long date ("2024年2月9日"), or a time ("9:05:00") stepped with
// up/down buttons instead of a calendar.
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;

constexpr UINT DTM_FIRST = 0x1000;
// lParam SYSTEMTIME*; answers GDT_VALID.
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
// wParam GDT_VALID, lParam SYSTEMTIME*; FALSE (value kept) for no date.
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
// lParam the format text ("yy年MM月dd日"); null goes back to the style's.
constexpr UINT DTM_SETFORMAT = DTM_FIRST + 50;
// The range of dates the user may reach, as MCM_GETRANGE and
// MCM_SETRANGE (only the date counts, not the time of day). A value outside
// a new range moves to the nearest limit; a value set outside is refused.
constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
// The drop-down calendar while it is shown, else null.
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
constexpr LRESULT GDT_ERROR = -1;
constexpr LRESULT GDT_VALID = 0;
// A value changed by the user: WM_NOTIFY with an NMDATETIMECHANGE.
constexpr UINT DTN_DATETIMECHANGE = 0U - 759U;
// The calendar dropped down and closed up again (NMHDR).
constexpr UINT DTN_DROPDOWN = 0U - 754U;
constexpr UINT DTN_CLOSEUP = 0U - 753U;

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID
  SYSTEMTIME st;
};

// Calendar arithmetic of the proleptic Gregorian calendar.
int DaysInMonth(int year, int month);
// 0 = Sunday.
int DayOfWeek(int year, int month, int day);
// Year 1601 to 9999 and a real day and time of day.
bool IsValidSystemTime(const SYSTEMTIME& time);
// A date at 00:00:00 with its day of the week filled in.
SYSTEMTIME MakeDate(int year, int month, int day);
// The date moved by whole days (negative back), day of the week filled in.
SYSTEMTIME AddDays(const SYSTEMTIME& date, int days);

// Optional limits of the dates a picker or calendar accepts, compared by
// date alone.
struct DateRange {
  WPARAM limits = 0;  // GDTR_MIN | GDTR_MAX
  SYSTEMTIME earliest{};
  SYSTEMTIME latest{};

  bool Allows(const SYSTEMTIME& date) const;
  // The date, or the limit it passed (the time of day kept).
  SYSTEMTIME Clamp(const SYSTEMTIME& date) const;
  // MCM_SETRANGE and DTM_SETRANGE: false, range kept, for a limit given
  // that is no date or limits the wrong way round.
  bool Set(WPARAM given, const SYSTEMTIME* times);
  // MCM_GETRANGE and DTM_GETRANGE: fills times and answers the limits.
  LRESULT Get(SYSTEMTIME* times) const;
};
