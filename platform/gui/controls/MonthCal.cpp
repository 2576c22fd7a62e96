// The month calendar: a title with the month and paging arrows, the
// weekday header, six weeks of days (those of the neighbouring months
// greyed) with the selection filled and today framed in red, and a line
// that chooses today. Clicks and keys move the selection and notify the
// parent (or, for a pop-up, the owner) with WM_NOTIFY.
#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

constexpr int kTitleHeight = 24;
constexpr int kHeaderHeight = 18;
constexpr int kTodayHeight = 18;
constexpr int kArrowWidth = 24;
constexpr COLORREF kTodayMark = RGB(255, 0, 0);

struct CalendarState {
  SYSTEMTIME selected{};
  // The shown month follows the selection: each place that sets selected calls ShowMonthOf right
  // after it, so the two must be changed together.
  int shownYear = 0;
  int shownMonth = 0;
  DateRange range;
  HFONT font = nullptr;
};

SYSTEMTIME Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return MakeDate(now.wYear, now.wMonth, now.wDay);
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

struct CalendarLayout {
  RECT prev, title, next, header, today;
  int gridTop, cellWidth, cellHeight;
  // Index runs row by row from the top left: cell 9 is column 2 of row 1. Indexes 0 to 6 also give
  // the weekday header its columns.
  RECT Cell(int index) const {
    const int left = (index % 7) * cellWidth;
    const int top = gridTop + (index / 7) * cellHeight;
    return {left, top, left + cellWidth, top + cellHeight};
  }
};

// Worked out afresh from the client size for each paint and each press, so what is drawn and what
// is hit always agree.
CalendarLayout CalendarLayoutOf(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  CalendarLayout l{};
  l.prev = {0, 0, kArrowWidth, kTitleHeight};
  l.title = {kArrowWidth, 0, c.right - kArrowWidth, kTitleHeight};
  l.next = {c.right - kArrowWidth, 0, c.right, kTitleHeight};
  l.header = {0, kTitleHeight, c.right, kTitleHeight + kHeaderHeight};
  l.today = {0, c.bottom - kTodayHeight, c.right, c.bottom};
  l.gridTop = kTitleHeight + kHeaderHeight;
  // The lower limit of 1 keeps OnCalendarPress from dividing by zero in a tiny window. A width of
  // 200 gives cells of 28 and leaves 4 pixels unused at the right.
  l.cellWidth = std::max(1, static_cast<int>(c.right) / 7);
  l.cellHeight = std::max(1, (static_cast<int>(c.bottom) - kTitleHeight - kHeaderHeight - kTodayHeight) / 6);
  return l;
}

// The date in grid cell 0: the Sunday on or before the first of the month.
SYSTEMTIME FirstCell(const CalendarState& st) {
  const SYSTEMTIME first = MakeDate(st.shownYear, st.shownMonth, 1);
  // wDayOfWeek counts from Sunday as 0, so a month starting on a Wednesday steps back 3 days and
  // one starting on a Sunday not at all.
  return AddDays(first, -first.wDayOfWeek);
}

void ShowMonthOf(CalendarState& st, const SYSTEMTIME& date) {
  st.shownYear = date.wYear;
  st.shownMonth = date.wMonth;
}

void NotifyCalendar(HWND hwnd, const CalendarState& st, UINT code) {
  NMSELCHANGE n{};
  n.nmhdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  n.stSelStart = n.stSelEnd = st.selected;
  // Sent, not posted: n lives on this stack frame and has to stay valid until the receiver has
  // read it.
  SendMessage(GetParent(hwnd), WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// The user's new selection: shown, and told to the parent when it moved.
// A day chosen outside the range is refused; a move by key or page stops
// at the limit. The parent may destroy the calendar while it is told.
void SelectByUser(HWND hwnd, CalendarState& st, const SYSTEMTIME& wanted, bool choose) {
  if (!IsValidSystemTime(wanted) || (choose && !st.range.Allows(wanted))) return;
  // A chosen day has already passed the range test, so the clamp only changes moves by key or
  // page.
  const SYSTEMTIME date = st.range.Clamp(wanted);
  const bool moved = !SameDay(date, st.selected);
  st.selected = date;
  // State and repaint are settled before any notification, so a parent that asks for the selection
  // while being told gets the new one.
  ShowMonthOf(st, date);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (moved) NotifyCalendar(hwnd, st, MCN_SELCHANGE);
  // MCN_SELECT goes out even when the chosen day was already selected. The window is checked first
  // because st may be gone with it after the notification above.
  if (choose && IsWindow(hwnd)) NotifyCalendar(hwnd, st, MCN_SELECT);
}

SYSTEMTIME AddMonths(const SYSTEMTIME& date, int months) {
  // Counts months from zero so that a step can cross a year. January 2024 less one month is 24287,
  // which gives year 2023 and remainder 11, so December.
  const int index = date.wYear * 12 + date.wMonth - 1 + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  // The day is cut to the length of the target month: 31 March 2024 less one month is 29 February.
  // Paging forward again then gives 29 March, not the 31st.
  return MakeDate(year, month, std::min<int>(date.wDay, DaysInMonth(year, month)));
}

void DrawCentred(HDC hdc, const CString& text, RECT r, COLORREF colour) {
  SetTextColor(hdc, colour);
  DrawText(hdc, text, text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintMonthCal(HWND hwnd, HDC hdc) {
  const CalendarState& st = *reinterpret_cast<CalendarState*>(GetWindowLongPtr(hwnd, 0));
  const CalendarLayout l = CalendarLayoutOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND is answered without erasing, so painting has to cover the whole client itself.
  FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(hdc, ControlFont(st.font));
  SetBkMode(hdc, TRANSPARENT);

  RECT band{0, 0, client.right, kTitleHeight};
  FillRect(hdc, &band, GetSysColorBrush(COLOR_BTNFACE));
  DrawArrowGlyph(hdc, l.prev, ArrowDirection::kLeft, COLOR_BTNTEXT);
  DrawArrowGlyph(hdc, l.next, ArrowDirection::kRight, COLOR_BTNTEXT);
  CString title;
  title.Format(u"%d年%d月", st.shownYear, st.shownMonth);
  DrawCentred(hdc, title, l.title, GetSysColor(COLOR_WINDOWTEXT));

  static constexpr const char16_t* kWeekdays[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
  for (int i = 0; i < 7; ++i) {
    // Borrows the columns of the first grid row, which keeps each weekday name exactly above its
    // days.
    RECT r = l.Cell(i);
    r.top = l.header.top;
    r.bottom = l.header.bottom;
    DrawCentred(hdc, kWeekdays[i], r, GetSysColor(COLOR_HIGHLIGHT));
  }
  RECT rule{0, l.header.bottom - 1, client.right, l.header.bottom};
  FillRect(hdc, &rule, GetSysColorBrush(COLOR_GRAYTEXT));

  const SYSTEMTIME today = Today();
  HBRUSH mark = CreateSolidBrush(kTodayMark);
  SYSTEMTIME day = FirstCell(st);
  // Six rows always suffice: a month of 31 days starting on a Saturday needs 6 + 31 = 37 cells.
  for (int i = 0; i < 42; ++i, day = AddDays(day, 1)) {
    const RECT cell = l.Cell(i);
    // Days of the neighbouring months and days outside the range look the same, but only the
    // latter are refused when clicked.
    const bool plain = day.wMonth == st.shownMonth && st.range.Allows(day);
    COLORREF colour = GetSysColor(plain ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (SameDay(day, st.selected)) {
      FillRect(hdc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    // Framed after the selection fill, which would otherwise cover the red frame when today is the
    // selected day.
    if (SameDay(day, today)) FrameRect(hdc, &cell, mark);
    CString text;
    text.Format(u"%d", day.wDay);
    DrawCentred(hdc, text, cell, colour);
  }
  CString todayText;
  todayText.Format(u"今天: %d/%d/%d", today.wYear, today.wMonth, today.wDay);
  // A sample of the mark used in the grid, 14 pixels wide and 10 high within the 18 of the line.
  RECT box{l.today.left + 6, l.today.top + 4, l.today.left + 20, l.today.bottom - 4};
  FrameRect(hdc, &box, mark);
  RECT line = l.today;
  line.left = box.right + 4;
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  DrawText(hdc, todayText, todayText.GetLength(), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The brush is made anew for each paint and must be deleted here; the system colour brushes used
  // above belong to the system and must not be.
  DeleteObject(mark);
  SelectObject(hdc, oldFont);
}

void OnCalendarPress(HWND hwnd, CalendarState& st, POINT pt) {
  const CalendarLayout l = CalendarLayoutOf(hwnd);
  if (PtInRect(&l.prev, pt) || PtInRect(&l.next, pt)) {
    // The arrows move the selection itself by a month, not just the view, so paging notifies the
    // parent and stops at the range limits.
    SelectByUser(hwnd, st, AddMonths(st.selected, PtInRect(&l.prev, pt) ? -1 : 1), false);
    return;
  }
  if (PtInRect(&l.today, pt)) {
    // Counts as choosing a day, so nothing happens when today lies outside the range.
    SelectByUser(hwnd, st, Today(), true);
    return;
  }
  // Division truncates towards zero, so a point slightly left of or above the grid would otherwise
  // land in column or row 0.
  if (pt.y < l.gridTop || pt.x < 0) return;
  const int column = pt.x / l.cellWidth;
  const int row = (pt.y - l.gridTop) / l.cellHeight;
  // Rejects the pixels left over by the cell division: at a width of 200, x = 197 gives column 7.
  if (column > 6 || row > 5) return;
  // A greyed day of a neighbouring month can be chosen too; the calendar then turns to that month.
  SelectByUser(hwnd, st, AddDays(FirstCell(st), row * 7 + column), true);
}

// Keys pass false for choose, so they send at most MCN_SELCHANGE and never MCN_SELECT.
void OnCalendarKey(HWND hwnd, CalendarState& st, UINT vk) {
  switch (vk) {
    case VK_LEFT: SelectByUser(hwnd, st, AddDays(st.selected, -1), false); return;
    case VK_RIGHT: SelectByUser(hwnd, st, AddDays(st.selected, 1), false); return;
    case VK_UP: SelectByUser(hwnd, st, AddDays(st.selected, -7), false); return;
    case VK_DOWN: SelectByUser(hwnd, st, AddDays(st.selected, 7), false); return;
    case VK_PRIOR: SelectByUser(hwnd, st, AddMonths(st.selected, -1), false); return;
    case VK_NEXT: SelectByUser(hwnd, st, AddMonths(st.selected, 1), false); return;
  }
}

bool ReadDate(LPARAM lParam, SYSTEMTIME& date) {
  const auto* given = reinterpret_cast<const SYSTEMTIME*>(lParam);
  if (!given) return false;
  SYSTEMTIME day = *given;
  // Only the date counts, so the time fields are cleared before validation and cannot make it
  // fail.
  day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
  if (!IsValidSystemTime(day)) return false;
  // Rebuilt from year, month and day, so the weekday given by the caller is not relied on. On
  // failure date is left as it was.
  date = MakeDate(day.wYear, day.wMonth, day.wDay);
  return true;
}

LRESULT CALLBACK MonthCalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  CalendarState* state = ControlState<CalendarState>(hwnd, message, wParam, lParam, result);
  // Without a state there is nothing to handle, and result already holds the answer to this
  // message.
  if (!state) return result;
  CalendarState& st = *state;
  switch (message) {
    case WM_CREATE:
      st.selected = Today();
      ShowMonthOf(st, st.selected);
      return 0;
    case WM_PAINT: return PaintControl(hwnd, PaintMonthCal);
    case WM_ERASEBKGND: return 1;
    // Asks a dialog to pass the arrow keys here instead of using them to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A pop-up calendar leaves the focus where it is; only a child calendar takes it when
      // clicked.
      if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_POPUP)) SetFocus(hwnd);
      OnCalendarPress(hwnd, st, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN: OnCalendarKey(hwnd, st, static_cast<UINT>(wParam)); return 0;
    case MCM_GETCURSEL:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = st.selected;
      return TRUE;
    case MCM_SETCURSEL: {
      SYSTEMTIME date{};
      // A date set by the program is refused outside the range rather than clamped, and setting it
      // sends no notification.
      if (!ReadDate(lParam, date) || !st.range.Allows(date)) return FALSE;
      st.selected = date;
      ShowMonthOf(st, st.selected);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case MCM_SETRANGE:
      if (!st.range.Set(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam))) return FALSE;
      // A new range can leave the selection outside it, so it is pulled to the nearest limit,
      // again without telling the parent.
      st.selected = st.range.Clamp(st.selected);
      ShowMonthOf(st, st.selected);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case MCM_GETRANGE: return st.range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_GETSHOWNMONTH:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = MakeDate(st.shownYear, st.shownMonth, 1);
      return TRUE;
    case MCM_GETTODAY:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = Today();
      return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX MonthCalClass() {
  // The extra window bytes hold the state pointer that PaintMonthCal reads at offset 0. CS_DBLCLKS
  // turns a quick second click into WM_LBUTTONDBLCLK, which is handled as another press, so fast
  // clicks on an arrow each page.
  return ControlClass(MONTHCAL_CLASS, MonthCalProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
