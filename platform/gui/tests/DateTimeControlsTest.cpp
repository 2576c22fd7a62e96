// The month calendar and the date-time picker: formats and stepping, the
// calendar's clicks, keys and pixels, the picker's fields, its drop-down
// calendar and its notifications.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/controls/DateTimeFormat.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

constexpr UINT kDateControlId = 4097;

// Fields go in unchecked here, since tests also use it for dates that must be refused, such as 29
// February 2023.
SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME t = MakeDate(y, mo, d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

// Leaves out wDayOfWeek and wMilliseconds, so two values that differ only there count as the same.
bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// Comparing these texts instead of the structures makes a failed check print both dates. Like
// Same, it ignores the weekday and the milliseconds.
std::string Show(const SYSTEMTIME& t) {
  char s[32];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return s;
}

// The WM_NOTIFY codes a parent received, with the date each carried.
struct Notes {
  std::vector<UINT> codes;
  std::vector<SYSTEMTIME> dates;
  // The handler captures this, so the object must stay where it was built. Tests create it after
  // their control, which keeps notifications from the control's creation out of the record.
  Notes() {
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      // The structures sent with these codes begin with an NMHDR, so the code can be read first
      // and then decides which full type lParam points to.
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      codes.push_back(hdr->code);
      // Both calendar codes carry the same structure. Codes without a date, such as DTN_DROPDOWN,
      // add nothing here, so dates can be shorter than codes and the two do not pair up by index.
      if (hdr->code == MCN_SELECT || hdr->code == MCN_SELCHANGE)
        dates.push_back(reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart);
      if (hdr->code == DTN_DATETIMECHANGE) dates.push_back(reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st);
      *result = 0;
      return true;
    });
  }
  void Clear() {
    codes.clear();
    dates.clear();
  }
};

// Expects screen coordinates, so points inside a control go through ScreenOf first.
void Click(POINT screen) {
  InjectMouse(WM_LBUTTONDOWN, screen);
  InjectMouse(WM_LBUTTONUP, screen);
  Pump();
}

POINT ScreenOf(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

class DateTimeControlsTest : public GuiTest {
 protected:
  // Fixes today for the controls: a leap day, with a time of day that shows whether a control
  // keeps or drops it. As a fixture member it exists before a test body creates its control.
  SimulatedClock clock{At(2024, 2, 29, 10, 30, 15)};
};

// Weekdays count from Sunday as 0, so 31 December 2023 gives 0 and 1 January 1601, a Monday, gives
// 1. February 1900 has 28 days because 1900 divides by 100 but not by 400.
TEST_F(DateTimeControlsTest, CalendarArithmetic) {
  const struct {
    int y, m, d, weekday, days;
  } dates[] = {{2024, 2, 29, 4, 29}, {2000, 1, 1, 6, 31}, {1900, 2, 1, 4, 28}, {2023, 12, 31, 0, 31}, {1601, 1, 1, 1, 31}};
  for (const auto& c : dates) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_EQ(DayOfWeek(c.y, c.m, c.d), c.weekday);
    EXPECT_EQ(DaysInMonth(c.y, c.m), c.days);
  }
  EXPECT_TRUE(Same(AddDays(At(2023, 12, 31, 9), 1), At(2024, 1, 1, 9)));
  EXPECT_TRUE(Same(AddDays(At(2024, 3, 1), -1), At(2024, 2, 29)));
  // Ten days back from 10 January is 31 December, and the other 31 reach 30 November, so this
  // crosses a month and a year.
  EXPECT_TRUE(Same(AddDays(At(2024, 1, 10), -41), At(2023, 11, 30)));
  // In turn: no leap year, no such month, the day before the earliest valid year 1601, and an hour
  // past 23.
  for (const SYSTEMTIME& bad : {At(2023, 2, 29), At(2024, 13, 1), At(1600, 12, 31), At(2024, 1, 1, 24)})
    EXPECT_FALSE(IsValidSystemTime(bad)) << Show(bad);
}

TEST_F(DateTimeControlsTest, FormatsShowTheirFields) {
  // Day, minute and second have one digit, so padded and unpadded forms differ, and the afternoon
  // hour separates H from hh: 15 against 03.
  const SYSTEMTIME t = At(2024, 2, 9, 15, 5, 7);
  const struct {
    const char16_t* format;
    const char16_t* text;
  } cases[] = {
      {u"yy年MM月dd日", u"24年02月09日"},
      {u"yyyy'年'M'月'd'日'", u"2024年2月9日"},
      {u"yyyy/M/d", u"2024/2/9"},
      {u"H:mm:ss", u"15:05:07"},
      {u"hh:mm tt", u"03:05 下午"},
      {u"dddd ddd", u"星期五 周五"},
      {u"'day' d''", u"day 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.format).GetLength());
    EXPECT_EQ(FormatDateTime(ParseDateFormat(c.format), t), CString(c.text));
  }
}

// A step changes its own field and never carries into a larger one. Only the day may change along
// with it, when the new month or year is too short for it.
TEST_F(DateTimeControlsTest, SteppingWrapsInsideTheFieldAndKeepsADate) {
  const struct {
    const char* name;
    SYSTEMTIME from;
    DateUnit unit;
    int delta;
    SYSTEMTIME to;
  } cases[] = {
      {"the day wraps inside its month", At(2024, 2, 29), DateUnit::kDay, 1, At(2024, 2, 1)},
      {"the day back from the first", At(2024, 4, 1), DateUnit::kDay, -1, At(2024, 4, 30)},
      {"a month into a shorter one clamps the day", At(2024, 1, 31), DateUnit::kMonth, 1, At(2024, 2, 29)},
      {"December wraps to January of the same year", At(2024, 12, 5), DateUnit::kMonth, 1, At(2024, 1, 5)},
      {"a leap day a year on", At(2024, 2, 29), DateUnit::kYear, 1, At(2025, 2, 28)},
      {"the minute wraps without the hour", At(2024, 1, 1, 9, 59), DateUnit::kMinute, 1, At(2024, 1, 1, 9, 0)},
      {"the hour wraps without the day", At(2024, 1, 1, 0, 0), DateUnit::kHour24, -1, At(2024, 1, 1, 23, 0)},
      {"morning to afternoon", At(2024, 1, 1, 9, 0), DateUnit::kAmPm, 1, At(2024, 1, 1, 21, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(StepField(c.from, c.unit, c.delta)), Show(c.to));
  }
  // Setting April on 31 March clamps the day to 30, while month 13 is refused and leaves the date
  // as it was. The year 25 in the last case lands in 2025.
  EXPECT_EQ(Show(SetField(At(2024, 3, 31), DateUnit::kMonth, 2, 4)), Show(At(2024, 4, 30)));
  EXPECT_EQ(Show(SetField(At(2024, 3, 31), DateUnit::kMonth, 2, 13)), Show(At(2024, 3, 31)));
  EXPECT_EQ(Show(SetField(At(2024, 3, 31), DateUnit::kYear, 2, 25)), Show(At(2025, 3, 31)));
}

struct Calendar {
  // Seven 38-pixel columns take 266 of the 269 pixels. Title, header and six 19-pixel rows end at
  // 24 + 18 + 114 = 156, which leaves the bottom 22 pixels for the today line.
  Calendar()
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}),
        cal(CreateWindowEx(0, MONTHCAL_CLASS, u"", WS_CHILD | WS_VISIBLE, 0, 0, 269, 178, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kDateControlId)), nullptr, nullptr)) {
    Pump();
  }
  SYSTEMTIME Selected() const {
    SYSTEMTIME t{};
    SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&t));
    return t;
  }
  // The centre of a day's cell: 38 x 19 cells below a 24-pixel title and an 18-pixel header, from Sunday 28 January.
  POINT Day(int cell) const { return ScreenOf(cal, (cell % 7) * 38 + 19, 42 + (cell / 7) * 19 + 9); }
  // Declared before cal because members are initialized in this order and creating cal needs the
  // parent's handle.
  Window parent;
  HWND cal;
};

TEST_F(DateTimeControlsTest, CalendarStartsTodayAndRefusesNoDate) {
  Calendar c;
  // The clock stands at 10:30:15, yet the selection reads midnight: the calendar holds dates
  // without a time. The same happens below to a date set with 13:14:15.
  EXPECT_EQ(Show(c.Selected()), Show(At(2024, 2, 29)));
  const SYSTEMTIME bad = At(2023, 13, 45);
  EXPECT_FALSE(SendMessage(c.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&bad)));
  EXPECT_EQ(Show(c.Selected()), Show(At(2024, 2, 29)));
  const SYSTEMTIME withTime = At(2023, 7, 4, 13, 14, 15);
  EXPECT_TRUE(SendMessage(c.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&withTime)));
  EXPECT_EQ(Show(c.Selected()), Show(At(2023, 7, 4)));
  SYSTEMTIME shown{};
  SendMessage(c.cal, MCM_GETSHOWNMONTH, 0, reinterpret_cast<LPARAM>(&shown));
  // The shown month is reported as its first day.
  EXPECT_EQ(Show(shown), Show(At(2023, 7, 1)));
}

TEST_F(DateTimeControlsTest, CalendarClicksAndKeysNotifyTheParent) {
  Calendar c;
  Notes notes;
  // Each step starts from the selection the one before left, so their order matters. Cell 0 is 28
  // January, so day d of February is cell d + 3: the 15th is cell 18, in column 4 of row 2. Arrows
  // and keys only change the selection; clicking a day or the today line also chooses it, which
  // adds MCN_SELECT.
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<UINT> codes;
    SYSTEMTIME selected;
  } steps[] = {
      {"a day of the month", [&] { Click(c.Day(18)); }, {MCN_SELCHANGE, MCN_SELECT}, At(2024, 2, 15)},
      {"the same day again only chooses", [&] { Click(c.Day(18)); }, {MCN_SELECT}, At(2024, 2, 15)},
      {"a greyed day of January", [&] { Click(c.Day(1)); }, {MCN_SELCHANGE, MCN_SELECT}, At(2024, 1, 29)},
      {"the next-month arrow", [&] { Click(ScreenOf(c.cal, 269 - 10, 10)); }, {MCN_SELCHANGE}, At(2024, 2, 29)},
      {"the previous-month arrow", [&] { Click(ScreenOf(c.cal, 10, 10)); }, {MCN_SELCHANGE}, At(2024, 1, 29)},
      {"the today line", [&] { Click(ScreenOf(c.cal, 60, 178 - 9)); }, {MCN_SELCHANGE, MCN_SELECT}, At(2024, 2, 29)},
      {"down a week", [&] { Key(VK_DOWN); }, {MCN_SELCHANGE}, At(2024, 3, 7)},
      {"a page back", [&] { Key(VK_PRIOR); }, {MCN_SELCHANGE}, At(2024, 2, 7)},
      {"a click on the header", [&] { Click(ScreenOf(c.cal, 100, 30)); }, {}, At(2024, 2, 7)},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    notes.Clear();
    s.act();
    EXPECT_EQ(notes.codes, s.codes);
    EXPECT_EQ(Show(c.Selected()), Show(s.selected));
    // Every date sent along must already be the new selection, also when one click sends two
    // codes.
    for (const SYSTEMTIME& d : notes.dates) EXPECT_EQ(Show(d), Show(s.selected));
  }
  // No step calls SetFocus, so the keys above depend on the calendar having the focus by then.
  EXPECT_EQ(GetFocus(), c.cal);
}

TEST_F(DateTimeControlsTest, CalendarPixelsMarkTheSelectionAndToday) {
  Calendar c;
  // A day other than today, so that the fill and the red frame fall in different cells.
  const SYSTEMTIME selected = At(2024, 2, 15);
  SendMessage(c.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&selected));
  UpdateWindow(c.cal);
  // The calendar sits at the parent's client origin, so cell coordinates can be used directly in
  // the parent's image.
  const Image image = CaptureClient(c.parent);
  // Cell 18 (the 15th) is filled; cell 32 (the 29th, today) is framed in red; cell 25 is plain.
  EXPECT_EQ(image.At(4 * 38 + 2, 42 + 2 * 19 + 2), GetSysColor(COLOR_HIGHLIGHT));
  // Sampled on the cell's left edge, where the frame runs; the other two points lie two pixels
  // inside their cells.
  EXPECT_EQ(image.At(4 * 38, 42 + 4 * 19 + 5), RGB(255, 0, 0));
  EXPECT_EQ(image.At(4 * 38 + 2, 42 + 3 * 19 + 2), GetSysColor(COLOR_WINDOW));
}

struct Picker {
  explicit Picker(DWORD style = DTS_SHORTDATEFORMAT)
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}),
        picker(CreateWindowEx(0, DATETIMEPICK_CLASS, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 160, 22,
                              parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kDateControlId)), nullptr,
                              nullptr)) {
    Pump();
  }
  // Also checks that the picker reports a valid date. The check is an EXPECT, so a failure is
  // recorded and the test goes on.
  SYSTEMTIME Value() const {
    SYSTEMTIME t{};
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
    return t;
  }
  // Drops the answer, so tests that expect a refusal send the message themselves.
  void Set(const SYSTEMTIME& t) const { SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)); }
  // Null while no calendar is dropped down, which the tests use to tell open from closed.
  HWND Calendar() const { return reinterpret_cast<HWND>(SendMessage(picker, DTM_GETMONTHCAL, 0, 0)); }
  // A point 8 pixels in from the right edge at half height, which hits the drop-down button of a
  // date picker.
  POINT Button() const {
    RECT r;
    GetClientRect(picker, &r);
    return ScreenOf(picker, r.right - 8, r.bottom / 2);
  }
  Window parent;
  HWND picker;
};

TEST_F(DateTimeControlsTest, PickerValueAndFormat) {
  Picker p;
  Notes notes;
  // Unlike the calendar, the picker starts with the clock's time of day as well as its date.
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 29, 10, 30, 15)));
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"2024/2/29"));
  const SYSTEMTIME bad = At(2024, 2, 30);
  EXPECT_FALSE(SendMessage(p.picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)));
  p.Set(At(2023, 7, 4, 8, 9, 10));
  EXPECT_EQ(Show(p.Value()), Show(At(2023, 7, 4, 8, 9, 10)));
  SendMessage(p.picker, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(u"yy年MM月dd日"));
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"23年07月04日"));
  // A null format brings back the one that belongs to the picker's style.
  SendMessage(p.picker, DTM_SETFORMAT, 0, 0);
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"2023/7/4"));
  EXPECT_TRUE(notes.codes.empty());  // the program's values notify nobody
}

TEST_F(DateTimeControlsTest, PickerKeysStepAndTypeTheSelectedField) {
  Picker p(DTS_LONGDATEFORMAT);
  // The 31st makes the month step clamp, and the hour is checked again at the end.
  p.Set(At(2024, 1, 31, 9, 0, 0));
  SetFocus(p.picker);
  Notes notes;
  // The steps build on each other, in both date and selected field, which is the year at first.
  // Typing 31 for November keeps the 3 and refuses the 31, so the day ends as 3. In the last step
  // two lefts go from day to year and the third must stay there, or Down would change another
  // field than the year.
  const struct {
    const char* name;
    std::function<void()> act;
    const char16_t* text;
    bool notified;
  } steps[] = {
      {"up steps the year", [] { Key(VK_UP); }, u"2025年1月31日", true},
      {"right, then up steps the month and clamps the day", [] { Key(VK_RIGHT); Key(VK_UP); }, u"2025年2月28日", true},
      {"typed digits set the month and move on", [] { InjectChar(u'1'); InjectChar(u'1'); Pump(); }, u"2025年11月28日",
       true},
      {"then the day", [] { InjectChar(u'3'); InjectChar(u'0'); Pump(); }, u"2025年11月30日", true},
      {"the last field keeps the keyboard; a day the month lacks is refused",
       [] { InjectChar(u'3'); InjectChar(u'1'); Pump(); }, u"2025年11月3日", true},
      {"left past the first field stays", [] { Key(VK_LEFT); Key(VK_LEFT); Key(VK_LEFT); Key(VK_DOWN); },
       u"2024年11月3日", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    notes.Clear();
    s.act();
    EXPECT_EQ(GetWindowTextString(p.picker), CString(s.text));
    EXPECT_EQ(!notes.codes.empty(), s.notified);
    // Only the kind of code is checked, not how many a step sends.
    for (UINT code : notes.codes) EXPECT_EQ(code, DTN_DATETIMECHANGE);
  }
  EXPECT_EQ(p.Value().wHour, 9);  // the time of day stays
}

TEST_F(DateTimeControlsTest, PickerCalendarDropsDownAndTakesAClick) {
  Picker p;
  // The time of day is set so that the test can show that a choice in the calendar replaces only
  // the date.
  p.Set(At(2024, 2, 10, 14, 20, 0));
  Notes notes;
  Click(p.Button());
  const HWND cal = p.Calendar();
  ASSERT_NE(cal, nullptr);
  EXPECT_TRUE(IsWindowVisible(cal));
  // The picker keeps the focus while its calendar is open, so the keys pressed later arrive at the
  // picker first.
  EXPECT_EQ(GetFocus(), p.picker);
  EXPECT_EQ(notes.codes, std::vector<UINT>{DTN_DROPDOWN});
  RECT face;
  RECT dropped;
  GetWindowRect(p.picker, &face);
  GetWindowRect(cal, &dropped);
  EXPECT_EQ(dropped.left, face.left);
  EXPECT_EQ(dropped.top, face.bottom);
  // The 15th: cell 18 of February 2024, in a 200 x 170 client area (28-pixel columns, 18-pixel rows).
  notes.Clear();
  Click(ScreenOf(cal, 4 * 28 + 14, 42 + 2 * 18 + 9));
  EXPECT_FALSE(IsWindowVisible(cal));
  EXPECT_EQ(p.Calendar(), nullptr);
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 15, 14, 20, 0)));
  // The calendar closes before the new value is announced, so a parent handling the change comes
  // after DTN_CLOSEUP.
  EXPECT_EQ(notes.codes, (std::vector<UINT>{DTN_CLOSEUP, DTN_DATETIMECHANGE}));

  // Three ways to close without choosing. Each must leave the 15th in place and send no
  // DTN_DATETIMECHANGE; for the button, the click must also not open the calendar again.
  const struct {
    const char* name;
    std::function<void()> close;
  } cancels[] = {
      {"Escape", [] { Key(VK_ESCAPE); }},
      {"a click outside", [&] { Click(ScreenOf(p.parent, 390, 290)); }},
      {"the button again", [&] { Click(p.Button()); }},
  };
  for (const auto& c : cancels) {
    SCOPED_TRACE(c.name);
    Click(p.Button());
    ASSERT_NE(p.Calendar(), nullptr);
    Key(VK_RIGHT);  // moves the calendar's selection only
    // Forgets the DTN_DROPDOWN from opening, so that only what closing sends is compared.
    notes.Clear();
    c.close();
    EXPECT_EQ(p.Calendar(), nullptr);
    EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 15, 14, 20, 0)));
    EXPECT_EQ(notes.codes, std::vector<UINT>{DTN_CLOSEUP});
  }
  // The keyboard route: F4 opens the calendar, Down moves a week from the 15th to the 22nd, and
  // Return takes that date with the old time.
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 22, 14, 20, 0)));
}

TEST_F(DateTimeControlsTest, PickerRangeRefusesDatesOutsideFromEveryInput) {
  Picker p(DTS_LONGDATEFORMAT);
  Notes notes;
  SYSTEMTIME range[2] = {At(1990, 1, 1), At(2024, 2, 20)};
  // A minimum later than the maximum must be refused as a whole.
  SYSTEMTIME backwards[2] = {range[1], range[0]};
  EXPECT_FALSE(SendMessage(p.picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(backwards)));
  ASSERT_TRUE(SendMessage(p.picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
  SYSTEMTIME read[2] = {};
  // The answer tells which limits are set, and the array receives the dates.
  EXPECT_EQ(SendMessage(p.picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(read)), LRESULT{GDTR_MIN | GDTR_MAX});
  EXPECT_EQ(Show(read[0]), Show(range[0]));
  EXPECT_EQ(Show(read[1]), Show(range[1]));
  // The value moves inside the new range, keeping its time, and tells nobody.
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 20, 10, 30, 15)));
  // One day past the maximum, the nearest date that must fail.
  const SYSTEMTIME after = At(2024, 2, 21);
  EXPECT_FALSE(SendMessage(p.picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&after)));
  EXPECT_TRUE(notes.codes.empty());

  p.Set(At(2023, 6, 15));
  SetFocus(p.picker);
  Key(VK_UP);  // 2024年6月15日 lies past the range
  EXPECT_EQ(Show(p.Value()), Show(At(2023, 6, 15)));
  // 1989 lies below the minimum of 1990, so the value stays, but four digits still complete the
  // field and the selection moves on to the month.
  for (const char16_t digit : std::u16string(u"1989")) InjectChar(digit);
  Pump();
  EXPECT_EQ(Show(p.Value()), Show(At(2023, 6, 15)));
  Key(VK_LEFT);  // back from the month to the year
  for (const char16_t digit : std::u16string(u"2022")) InjectChar(digit);
  Pump();
  EXPECT_EQ(Show(p.Value()), Show(At(2022, 6, 15)));
  // Only 2022 was accepted. Neither the refused step and year nor the digits typed on the way may
  // notify.
  EXPECT_EQ(notes.codes, std::vector<UINT>{DTN_DATETIMECHANGE});

  // In the dropped calendar of February 2024 the 22nd is refused and the 15th taken.
  p.Set(At(2024, 2, 10));
  notes.Clear();
  Click(p.Button());
  const HWND cal = p.Calendar();
  ASSERT_NE(cal, nullptr);
  // The dropped calendar has taken over the picker's limits.
  EXPECT_EQ(SendMessage(cal, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(read)), LRESULT{GDTR_MIN | GDTR_MAX});
  // Row 3 of the column that holds the 15th is the 22nd, two days past the maximum. The click must
  // leave the calendar open and the value alone.
  Click(ScreenOf(cal, 4 * 28 + 14, 42 + 3 * 18 + 9));
  EXPECT_EQ(p.Calendar(), cal);
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 10)));
  Click(ScreenOf(cal, 4 * 28 + 14, 42 + 2 * 18 + 9));
  EXPECT_EQ(p.Calendar(), nullptr);
  EXPECT_EQ(Show(p.Value()), Show(At(2024, 2, 15)));
  // The refused click adds no code between opening and closing.
  EXPECT_EQ(notes.codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DATETIMECHANGE}));

  // Without limits every date goes again.
  ASSERT_TRUE(SendMessage(p.picker, DTM_SETRANGE, 0, 0));
  EXPECT_EQ(SendMessage(p.picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(read)), 0);
  p.Set(At(2030, 1, 1));
  EXPECT_EQ(Show(p.Value()), Show(At(2030, 1, 1)));
}

TEST_F(DateTimeControlsTest, TimePickerSpinsInsteadOfDropping) {
  Picker p(DTS_TIMEFORMAT);
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"10:30:15"));
  Notes notes;
  RECT r;
  GetClientRect(p.picker, &r);
  // Near the top of the right edge sits the up half, near the bottom the down half. Without a
  // field being picked first they act on the hour: 10 to 11, then twice down to 9.
  Click(ScreenOf(p.picker, r.right - 8, 3));
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"11:30:15"));
  Click(ScreenOf(p.picker, r.right - 8, r.bottom - 3));
  Click(ScreenOf(p.picker, r.right - 8, r.bottom - 3));
  EXPECT_EQ(GetWindowTextString(p.picker), CString(u"9:30:15"));
  Key(VK_F4);
  EXPECT_EQ(p.Calendar(), nullptr);
  // One notification for each of the three clicks; F4 opens nothing here and sends nothing.
  EXPECT_EQ(notes.codes.size(), 3u);
}

}  // namespace
}  // namespace guitest
