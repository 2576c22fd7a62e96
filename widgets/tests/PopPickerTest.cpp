// The drop-down calendar and time pop-ups: placement inside the owner's
// top-level window, exactly one answer per choice and none on cancel, and
// the values kept between pop-ups.
#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "PumpSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "widgets/controls/PopDateTimeCtrl.h"
#include "widgets/controls/PopMonthCalCtrl.h"

namespace {

using pumptest::PumpUpToRoot;

// A click where the pointer is not moved first.
void PressAndRelease(POINT screen) {
  // Sends the button messages without a move before them, so the pop-up has to work from the
  // position of the press itself.
  InjectMouse(WM_LBUTTONDOWN, screen);
  InjectMouse(WM_LBUTTONUP, screen);
  PumpUpToRoot();
}

void PressKey(UINT vk) {
  dialogtest::Press(vk);
  PumpUpToRoot();
}

// An owner that records the answers it receives.
class Owner : public dialogtest::OwnerWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> answers;
  int activeCaptions = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PopPicker::kAnswerMessage) answers.emplace_back(wParam, lParam);
    if (message == WM_NCACTIVATE && wParam) ++activeCaptions;
    return OwnerWnd::WindowProc(message, wParam, lParam);
  }
};

// February 2024 starts on a Thursday, so day d sits in cell 3 + d of the
// calendar's grid (38 x 19 cells below 42 pixels of title and header).
POINT DayCell(const CWnd& popup, int day) {
  // Day 20 gives cell 23, which is column 2 of row 3: x = 2 * 38 + 19 = 95 and y = 42 + 3 * 19 + 9
  // = 108, about the cell's middle. The offset of 3 holds for February 2024, so the calendar has
  // to show that month.
  HWND cal = ::GetDlgItem(popup.m_hWnd, PopPicker::kControlId);
  const int cell = 3 + day;
  POINT pt{(cell % 7) * 38 + 19, 42 + (cell / 7) * 19 + 9};
  ::ClientToScreen(cal, &pt);
  return pt;
}

class PopPickerTest : public ::testing::Test {
 protected:
  // Supplies the starting values of the pickers: 20240229 for the calendar and 1030 for the time.
  SimulatedClock clock{SYSTEMTIME{2024, 2, 4, 29, 10, 30, 0, 0}};
  Owner owner;  // (100, 100) to (700, 500)
};

TEST_F(PopPickerTest, PopUpsStayInsideTheOwnersTopLevelWindow) {
  // The expected places follow from a calendar of 269 x 178 and a time box of 60 x 20. Past the
  // right edge of 700 they start at 431 and 640. The calendar is moved on both axes, the time box
  // just sideways. Without an owner, the calendar's corner is 1920 - 269 = 1651 and 1040 - 178 =
  // 862.
  const struct {
    const char* name;
    CPoint at;
    bool withOwner;
    CRect calendar;
    CPoint timeTopLeft;
  } cases[] = {
      {"inside", {200, 150}, true, {200, 150, 469, 328}, {200, 150}},
      {"past the right edge", {650, 150}, true, {431, 150, 700, 328}, {640, 150}},
      {"left of the left edge", {50, 150}, true, {100, 150, 369, 328}, {100, 150}},
      {"below the bottom: only the calendar is lifted", {200, 450}, true, {200, 322, 469, 500}, {200, 450}},
      {"above the top", {200, 40}, true, {200, 100, 469, 278}, {200, 40}},
      {"no owner: the work area", {1900, 1000}, false, {1651, 862, 1920, 1040}, {1860, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopMonthCalCtrl calendar;
    calendar.PopWindow(c.at, c.withOwner ? &owner : nullptr);
    EXPECT_EQ(dialogtest::WindowRect(calendar.m_hWnd), c.calendar);
    EXPECT_TRUE(calendar.IsWindowVisible());
    PopDateTimeCtrl time;
    time.PopWindow(c.at, c.withOwner ? &owner : nullptr);
    EXPECT_EQ(dialogtest::WindowRect(time.m_hWnd).TopLeft(), c.timeTopLeft);
    EXPECT_EQ(dialogtest::WindowRect(time.m_hWnd).Size(), CSize(60, 20));
    PumpUpToRoot();
  }
}

TEST_F(PopPickerTest, OneAnswerPerChosenDayAndNoneOnCancel) {
  PopMonthCalCtrl calendar;
  EXPECT_EQ(calendar.GetDate(), 20240229);
  // A choice is answered with 1 and the packed date. Every row starts from 15 February, so the
  // right arrow followed by Enter gives the 16th, while a cancel must leave the 15th.
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<std::pair<WPARAM, LPARAM>> answers;
    int date;
  } cases[] = {
      {"a click on a day", [&] { PressAndRelease(DayCell(calendar, 20)); }, {{1, 20240220}}, 20240220},
      {"Enter on the selection", [&] { PressKey(VK_RIGHT); PressKey(VK_RETURN); }, {{1, 20240216}}, 20240216},
      {"Escape", [] { PressKey(VK_ESCAPE); }, {}, 20240215},
      {"a click on the owner", [&] { PressAndRelease({650, 450}); }, {}, 20240215},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calendar.PopWindow({200, 150}, 20240215, &owner);
    PumpUpToRoot();
    // The owner's caption was drawn active, although the pop-up is a window of its own.
    EXPECT_GT(owner.activeCaptions, 0);
    // Drops what opening the calendar may have sent, so the comparison covers the row's action
    // alone.
    owner.answers.clear();
    c.act();
    PumpUpToRoot();
    EXPECT_EQ(owner.answers, c.answers);
    EXPECT_FALSE(calendar.IsWindowVisible());
    EXPECT_EQ(calendar.GetDate(), c.date);
  }
}

TEST_F(PopPickerTest, SetDateOnAShownCalendarTellsNobody) {
  PopMonthCalCtrl calendar;
  calendar.PopWindow({200, 150}, 20240215, &owner);
  PumpUpToRoot();
  // SetDate returns the date it replaces, here the one given to PopWindow.
  EXPECT_EQ(calendar.SetDate(20240220), 20240215);
  PumpUpToRoot();
  EXPECT_TRUE(owner.answers.empty());
  EXPECT_TRUE(calendar.IsWindowVisible());
  SYSTEMTIME selected{};
  ::SendMessage(::GetDlgItem(calendar.m_hWnd, PopPicker::kControlId), MCM_GETCURSEL, 0,
                reinterpret_cast<LPARAM>(&selected));
  EXPECT_EQ(selected.wDay, 20);
  // A number that is no date is stored; the calendar keeps its day.
  calendar.SetDate(20231345);
  EXPECT_EQ(calendar.GetDate(), 20231345);
  ::SendMessage(::GetDlgItem(calendar.m_hWnd, PopPicker::kControlId), MCM_GETCURSEL, 0,
                reinterpret_cast<LPARAM>(&selected));
  EXPECT_EQ(selected.wDay, 20);
}

TEST_F(PopPickerTest, WithoutAnOwnerAChosenDayReachesNobody) {
  PopMonthCalCtrl calendar;
  calendar.PopWindow({200, 150}, 20240215, nullptr);
  PumpUpToRoot();
  PressAndRelease(DayCell(calendar, 21));
  // The choice is kept and the pop-up closes as usual; without an owner there is just no one to
  // answer.
  EXPECT_EQ(calendar.GetDate(), 20240221);
  EXPECT_FALSE(calendar.IsWindowVisible());
  EXPECT_TRUE(owner.answers.empty());
}

TEST_F(PopPickerTest, TheTimePopUpAnswersEnterAndKeepsACancelledTime) {
  PopDateTimeCtrl time;
  EXPECT_EQ(time.GetTime(), 1030);
  time.PopWindow({200, 150}, 915, &owner);
  PumpUpToRoot();
  // The handle is used again after the second PopWindow, so closing the pop-up has to hide its
  // control and not destroy it.
  HWND spinner = ::GetDlgItem(time.m_hWnd, PopPicker::kControlId);
  const CRect face = dialogtest::WindowRect(spinner);
  PressAndRelease({face.right - 4, face.top + 3});  // the up button steps the hour
  PressAndRelease({650, 450});                      // the owner takes the activation back
  EXPECT_FALSE(time.IsWindowVisible());
  EXPECT_TRUE(owner.answers.empty());
  // The up button turned 915 into 1015. Cancelling sends no answer but keeps the changed time.
  EXPECT_EQ(time.GetTime(), 1015);
  // This overload takes no time, so the pop-up opens with the kept 1015, which Enter then reports.
  time.PopWindow({200, 150}, &owner);
  PumpUpToRoot();
  SYSTEMTIME shown{};
  ::SendMessage(spinner, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  // Packs the time as hour * 100 + minute: 10 * 100 + 15 = 1015.
  EXPECT_EQ(shown.wHour * 100 + shown.wMinute, 1015);
  PressKey(VK_RETURN);
  EXPECT_EQ(owner.answers, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 1015}}));
  EXPECT_FALSE(time.IsWindowVisible());
}

}  // namespace
