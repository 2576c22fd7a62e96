// The date-time picker: the value's fields in one line, one of them
// selected for the keyboard (left and right move, up and down step, digits
// type), and at the right either a button that drops a month calendar down
// or, with DTS_UPDOWN, up and down buttons. The dropped calendar is a pop-up
// owned by the picker that never takes the focus: while it is shown the
// picker captures the mouse and passes it presses on the calendar, which
// tell the picker a chosen day with MCN_SELECT.
#include <algorithm>
#include <cstring>

#include "platform/base/Clock.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/controls/DateTimeFormat.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

constexpr int kCalendarWidth = 202;
constexpr int kCalendarHeight = 172;
constexpr int kTextLeft = 2;

// One picker's whole state, allocated by ControlState at WM_NCCREATE and freed at WM_NCDESTROY.
// The index field points into fields, or is -1 when nothing can be edited. The calendar window
// outlives each closing and is only hidden, so dropped, not calendar, tells whether it is on
// screen.
struct PickerState {
  SYSTEMTIME value{};
  std::vector<DateField> fields;
  int field = -1;   // the selected field, an editable one
  int typed = 0;    // the number typed into it so far
  int digits = 0;   // how many digits that was
  DateRange range;
  HWND calendar = nullptr;
  bool dropped = false;
  HFONT font = nullptr;
};

bool Spins(HWND hwnd) { return (ControlStyle(hwnd) & DTS_UPDOWN) != 0; }

CString StyleFormat(DWORD style) {
  // The time style includes the DTS_UPDOWN bit, so both bits must be present; a date picker with
  // up and down buttons would otherwise be taken for a time.
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return u"H:mm:ss";
  if (style & DTS_LONGDATEFORMAT) return u"yyyy'年'M'月'd'日'";
  return u"yyyy/M/d";
}

int Editable(const PickerState& st, int from, int step) {
  // A start outside the list ends the loop at once and gives -1, so callers may pass the index
  // just beyond either end.
  for (int i = from; i >= 0 && i < static_cast<int>(st.fields.size()); i += step)
    if (st.fields[static_cast<size_t>(i)].Editable()) return i;
  return -1;
}

void SelectField(PickerState& st, int index) {
  // A failed search from Editable arrives here as -1 and leaves the selection and the digits typed
  // so far alone.
  if (index < 0) return;
  st.field = index;
  st.typed = st.digits = 0;
}

void SetFormat(PickerState& st, const CString& format) {
  st.fields = ParseDateFormat(format);
  // Cleared first because SelectField ignores -1: a format with nothing to edit would otherwise
  // keep an index into the old list.
  st.field = -1;
  SelectField(st, Editable(st, 0, 1));
}

RECT ButtonRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // In a picker narrower than a scroll bar the button takes the full width and does not start left
  // of the client area.
  r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
  return r;
}

// Each field's rectangle in the line, in the order of the fields.
std::vector<RECT> FieldRects(HWND hwnd, const PickerState& st) {
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  // Measured in the same font that painting selects, so that presses hit the field drawn at that
  // place.
  HGDIOBJ old = SelectObject(dc, ControlFont(st.font));
  std::vector<RECT> rects;
  int x = kTextLeft;
  for (const DateField& f : st.fields) {
    const CString text = FieldText(f, st.value);
    SIZE size{};
    GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    rects.push_back({x, client.top, x + size.cx, client.bottom});
    x += size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return rects;
}

void NotifyParentOf(HWND hwnd, NMHDR& hdr, UINT code) {
  // The parent receives the address of the caller's header. When that header is the first member
  // of a larger structure, as in NMDATETIMECHANGE, the parent can read the rest through the same
  // pointer.
  hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  SendMessage(GetParent(hwnd), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// A value outside the range is refused, whether typed, stepped or chosen.
void SetByUser(HWND hwnd, PickerState& st, const SYSTEMTIME& value) {
  // An unchanged value stops here too, so the parent hears only of real changes. The comparison
  // covers the whole structure, weekday and milliseconds included.
  if (!IsValidSystemTime(value) || !st.range.Allows(value) || memcmp(&value, &st.value, sizeof value) == 0) return;
  // Stored before the parent is told, so a handler that asks for the value gets the new one.
  st.value = value;
  InvalidateRect(hwnd, nullptr, TRUE);
  NMDATETIMECHANGE change{};
  change.dwFlags = static_cast<DWORD>(GDT_VALID);
  change.st = value;
  NotifyParentOf(hwnd, change.nmhdr, DTN_DATETIMECHANGE);
}

void StepSelectedField(HWND hwnd, PickerState& st, int delta) {
  if (st.field < 0) return;
  // Stepping ends a number being typed; the next digit starts a new one.
  st.typed = st.digits = 0;
  SetByUser(hwnd, st, StepField(st.value, st.fields[static_cast<size_t>(st.field)].unit, delta));
}

void TypeDigit(HWND hwnd, PickerState& st, int digit) {
  if (st.field < 0) return;
  const DateField& f = st.fields[static_cast<size_t>(st.field)];
  if (FieldDigits(f.unit, f.letters) == 0) return;
  // Each digit is tried at once as the number so far. In a day field 3 then 1 sets day 3, then day
  // 31; in a month of 30 days the second is refused and day 3 stays. In a four-digit year 2, 20
  // and 202 are refused as too small, and 2025 is taken.
  st.typed = st.typed * 10 + digit;
  ++st.digits;
  // Copied before SetByUser notifies the parent, whose handler may send DTM_SETSYSTEMTIME and so
  // clear the counters.
  const int digits = st.digits;
  const int next = Editable(st, st.field + 1, 1);
  SetByUser(hwnd, st, SetField(st.value, f.unit, f.letters, st.typed));
  if (digits >= FieldDigits(f.unit, f.letters)) {
    // SelectField does not clear these when there is no next field. In the last field the
    // selection stays and the next digit begins a new number.
    st.typed = st.digits = 0;
    SelectField(st, next);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void DropCalendar(HWND hwnd, PickerState& st) {
  if (st.dropped || Spins(hwnd)) return;
  // Made on the first drop and kept for later ones.
  if (!st.calendar) {
    st.calendar = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, MONTHCAL_CLASS, u"", WS_POPUP | WS_BORDER, 0, 0,
                                 0, 0, hwnd, nullptr, nullptr, nullptr);
    if (!st.calendar) return;
    SetWindowLongPtr(st.calendar, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hwnd));
    SendMessage(st.calendar, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);
  }
  // Sent at every drop, so a range set while the calendar was hidden takes effect. It goes before
  // the selection, which must be judged against the current limits.
  SYSTEMTIME limits[2] = {st.range.earliest, st.range.latest};
  SendMessage(st.calendar, MCM_SETRANGE, st.range.limits, reinterpret_cast<LPARAM>(limits));
  NMHDR hdr{};
  NotifyParentOf(hwnd, hdr, DTN_DROPDOWN);
  // The parent's handler may have destroyed the picker. Its state is then freed and st must not be
  // touched.
  if (!IsWindow(hwnd)) return;
  SendMessage(st.calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st.value));
  RECT face;
  GetWindowRect(hwnd, &face);
  SetWindowPos(st.calendar, HWND_TOPMOST, face.left, face.bottom, kCalendarWidth, kCalendarHeight,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  st.dropped = true;
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Closing takes the calendar's day into the value (time of day kept) when
// the user chose one.
void CloseCalendar(HWND hwnd, PickerState& st, bool accept) {
  if (!st.dropped) return;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which calls
  // this function again, and that inner call must return at the test above.
  st.dropped = false;
  ShowWindow(st.calendar, SW_HIDE);
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  SYSTEMTIME day{};
  // Read before the parent is notified, while the calendar surely still exists. When the choice is
  // not accepted the calendar is not asked.
  const bool chosen = accept && SendMessage(st.calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  NMHDR hdr{};
  NotifyParentOf(hwnd, hdr, DTN_CLOSEUP);
  // As in DropCalendar, the parent may have destroyed the picker during the notification, so this
  // test comes before the value is read.
  if (!chosen || !IsWindow(hwnd)) return;
  day.wHour = st.value.wHour;
  day.wMinute = st.value.wMinute;
  day.wSecond = st.value.wSecond;
  SetByUser(hwnd, st, day);
}

void PaintDateTimePicker(HWND hwnd, HDC hdc) {
  // The paint callback receives only the window and the DC, so the state is fetched from the extra
  // bytes. ControlState has already found it non-null for this message.
  const PickerState& st = *reinterpret_cast<PickerState*>(GetWindowLongPtr(hwnd, 0));
  RECT client;
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd);
  FillRect(hdc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  const std::vector<RECT> rects = FieldRects(hwnd, st);
  HGDIOBJ old = SelectObject(hdc, ControlFont(st.font));
  SetBkMode(hdc, TRANSPARENT);
  // While the calendar is down the keys go to it, so no field is highlighted.
  const bool focused = GetFocus() == hwnd && !st.dropped;
  for (size_t i = 0; i < st.fields.size(); ++i) {
    RECT r = rects[i];
    const bool selected = focused && static_cast<int>(i) == st.field;
    if (selected) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const CString text = FieldText(st.fields[i], st.value);
    DrawText(hdc, text, text.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(hdc, old);
  // Drawn after the fields, so that a text too long for the line is covered by the button.
  RECT button = ButtonRect(hwnd);
  if (Spins(hwnd)) {
    DrawUpDownButtons(hdc, button, 0, enabled);
    return;
  }
  FillRect(hdc, &button, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &button, st.dropped ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
  DrawArrowGlyph(hdc, button, ArrowDirection::kDown, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void OnPickerPress(HWND hwnd, PickerState& st, POINT pt) {
  if (st.dropped) {
    // Under capture the point may lie far outside the picker, even at negative coordinates. It is
    // compared with the calendar in screen coordinates, then converted to the calendar's own.
    POINT screen = pt;
    ClientToScreen(hwnd, &screen);
    RECT calendar;
    GetWindowRect(st.calendar, &calendar);
    if (!PtInRect(&calendar, screen)) {
      // A press on the picker's own button also lands here; returning keeps the same press from
      // dropping the calendar again.
      CloseCalendar(hwnd, st, false);
      return;
    }
    ScreenToClient(st.calendar, &screen);
    SendMessage(st.calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(screen.x, screen.y));
    return;
  }
  SetFocus(hwnd);
  const RECT button = ButtonRect(hwnd);
  if (PtInRect(&button, pt)) {
    // The upper half steps up and the lower half down: in a button from 0 to 20, y = 9 adds one
    // and y = 10 takes one off.
    if (Spins(hwnd)) StepSelectedField(hwnd, st, pt.y < (button.top + button.bottom) / 2 ? 1 : -1);
    else DropCalendar(hwnd, st);
    return;
  }
  const std::vector<RECT> rects = FieldRects(hwnd, st);
  for (size_t i = 0; i < rects.size(); ++i)
    if (pt.x < rects[i].right) {
      // A press on literal text selects the next editable field to its right, or the nearest to
      // its left if there is none. In "yyyy/M/d" the first slash selects the month. A press beyond
      // the last field changes nothing.
      const int field = Editable(st, static_cast<int>(i), 1);
      SelectField(st, field >= 0 ? field : Editable(st, static_cast<int>(i), -1));
      break;
    }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPickerKeyDown(HWND hwnd, PickerState& st, UINT vk) {
  if (st.dropped) {
    // Enter and F4 take the calendar's day; Escape closes without it.
    if (vk == VK_ESCAPE || vk == VK_RETURN || vk == VK_F4) CloseCalendar(hwnd, st, vk != VK_ESCAPE);
    else SendMessage(st.calendar, WM_KEYDOWN, vk, 0);
    return;
  }
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int field = Editable(st, st.field + (vk == VK_LEFT ? -1 : 1), vk == VK_LEFT ? -1 : 1);
      SelectField(st, field);
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
    case VK_UP: StepSelectedField(hwnd, st, 1); return;
    case VK_DOWN: StepSelectedField(hwnd, st, -1); return;
    case VK_F4: DropCalendar(hwnd, st); return;
  }
}

LRESULT CALLBACK DateTimePickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  PickerState* state = ControlState<PickerState>(hwnd, message, wParam, lParam, result);
  // Null means ControlState has already produced the answer, so no case below runs without a
  // state.
  if (!state) return result;
  PickerState& st = *state;
  switch (message) {
    case WM_CREATE:
      GetLocalTime(&st.value);
      // Dates built by MakeDate have zero milliseconds; a remainder here would make an equal date
      // look changed to SetByUser.
      st.value.wMilliseconds = 0;
      SetFormat(st, StyleFormat(ControlStyle(hwnd)));
      return 0;
    case WM_DESTROY:
      // WM_DESTROY comes before WM_NCDESTROY, so the state is still there to hold the handle.
      if (st.calendar) DestroyWindow(st.calendar);
      st.calendar = nullptr;
      return 0;
    case WM_PAINT: return PaintControl(hwnd, PaintDateTimePicker);
    // Painting fills the whole client area itself, so erasing beforehand would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      if (st.calendar) SendMessage(st.calendar, WM_SETFONT, wParam, FALSE);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.font);
    case WM_SETFOCUS:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KILLFOCUS:
      CloseCalendar(hwnd, st, false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture. When another window takes it, the picker
      // would miss presses outside itself, so the calendar closes without a choice.
      if (reinterpret_cast<HWND>(lParam) != hwnd) CloseCalendar(hwnd, st, false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnPickerPress(hwnd, st, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: OnPickerKeyDown(hwnd, st, static_cast<UINT>(wParam)); return 0;
    case WM_SYSKEYDOWN:
      // Alt with the down arrow drops the calendar; other system keys go on to DefWindowProc,
      // which handles such things as Alt+F4.
      if (wParam != VK_DOWN) break;
      DropCalendar(hwnd, st);
      return 0;
    case WM_CHAR:
      if (!st.dropped && wParam >= u'0' && wParam <= u'9') TypeDigit(hwnd, st, static_cast<int>(wParam - u'0'));
      return 0;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr && hdr->hwndFrom == st.calendar && hdr->code == MCN_SELECT) CloseCalendar(hwnd, st, true);
      return 0;
    }
    case DTM_GETSYSTEMTIME:
      if (!lParam) return GDT_ERROR;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = st.value;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      const auto* given = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (static_cast<LRESULT>(wParam) != GDT_VALID || !given || !IsValidSystemTime(*given) ||
          !st.range.Allows(*given))
        return FALSE;
      st.value = *given;
      // The caller's weekday is not checked by IsValidSystemTime, so it is worked out again from
      // the date.
      st.value.wDayOfWeek = static_cast<WORD>(DayOfWeek(given->wYear, given->wMonth, given->wDay));
      st.typed = st.digits = 0;
      // Only SetByUser sends DTN_DATETIMECHANGE; a value set by the program is repainted without a
      // notification.
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case DTM_SETFORMAT:
      SetFormat(st, lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : StyleFormat(ControlStyle(hwnd)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case DTM_SETRANGE:
      if (!st.range.Set(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam))) return FALSE;
      // The new range may exclude the present value, which then moves to the limit it passed
      // without a notification.
      st.value = st.range.Clamp(st.value);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case DTM_GETRANGE: return st.range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_GETMONTHCAL: return st.dropped ? reinterpret_cast<LRESULT>(st.calendar) : 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // The text is built from the fields on request, so it follows the current value and format
      // and not a stored caption.
      const CString text = FormatDateTime(st.fields, st.value);
      if (message == WM_GETTEXTLENGTH) return text.GetLength();
      if (!lParam || wParam == 0) return 0;
      // wParam counts the terminating zero. With room for 5, "2024/2/9" is cut to "2024" and the
      // answer is 4.
      const int n = std::min(text.GetLength(), static_cast<int>(wParam) - 1);
      std::copy_n(text.GetString(), n, reinterpret_cast<LPTSTR>(lParam));
      reinterpret_cast<LPTSTR>(lParam)[n] = 0;
      return n;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX DateTimePickClass() {
  // The extra bytes hold exactly the state pointer that ControlState keeps at offset 0. With
  // CS_DBLCLKS a quick second press arrives as WM_LBUTTONDBLCLK, which the procedure treats as
  // another press.
  return ControlClass(DATETIMEPICK_CLASS, DateTimePickProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
