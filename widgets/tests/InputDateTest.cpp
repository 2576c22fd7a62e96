// The date box: the picker takes the edit's place, starts on the given date
// (today when the number is no date) and its date is the answer on OK.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/base/Clock.h"
#include "widgets/controls/InputWnd.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::DialogScript;
using dialogtest::OwnerWnd;
using dialogtest::Press;
using dialogtest::Step;

HWND Picker(HWND box) { return ::GetDlgItem(box, InputWnd::kPickerId); }

SYSTEMTIME PickerDate(HWND box) {
  SYSTEMTIME t{};
  ::SendMessage(Picker(box), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
  return t;
}

// Packs the local date as year * 10000 + month * 100 + day, the form InputDate takes and gives
// back: 5 March 2024 becomes 20240305.
int Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

class InputDateTest : public ::testing::Test {
 protected:
  OwnerWnd owner;
};

TEST_F(InputDateTest, ThePickerStartsOnTheDateAndAnswersOk) {
  const int today = Today();
  // The value goes in and the answer must come out. 20231345 has month 13, and 123 splits into
  // year 0, month 1, day 23, so neither is a date and both rows expect today's number.
  const struct {
    const char* name;
    int value;
    std::deque<Step> steps;
    bool ok;
    int answer;
  } cases[] = {
      {"a leap day, Enter", 20240229, {[](HWND) { Press(VK_RETURN); }}, true, 20240229},
      {"no date starts on today", 20231345, {[](HWND b) { ClickControl(b, InputWnd::kOkId); }}, true, today},
      {"a short number starts on today", 123, {[](HWND) { Press(VK_RETURN); }}, true, today},
      {"the day stepped in the picker",
       20240229,
       {[](HWND b) {
          // The short format is year/month/day: two fields right of the year, then up.
          const CRect r = dialogtest::WindowRect(Picker(b));
          // The press near the left edge puts the picker on its year field, a known start for the
          // two VK_RIGHT steps to the day. VK_UP on 29 February 2024 wraps the day to 1 and leaves
          // the month alone, hence 20240201.
          InjectMouse(WM_LBUTTONDOWN, {r.left + 6, r.CenterPoint().y});
          InjectMouse(WM_LBUTTONUP, {r.left + 6, r.CenterPoint().y});
        },
        [](HWND) { Press(VK_RIGHT); }, [](HWND) { Press(VK_RIGHT); }, [](HWND) { Press(VK_UP); },
        [](HWND b) { ClickControl(b, InputWnd::kOkId); }},
       true,
       20240201},
      {"Cancel keeps the value", 20240229, {[](HWND b) { ClickControl(b, InputWnd::kCancelId); }}, false, 20240229},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int value = c.value;
    // The script must exist before InputDate is called, because the modal call returns only once a
    // step has closed the box.
    DialogScript script(c.steps);
    EXPECT_EQ(InputWnd::InputDate(value, u"日期", &owner), c.ok);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(value, c.answer);
  }
}

TEST_F(InputDateTest, ThePickerTakesTheEditsPlace) {
  int value = 20240229;
  CRect picker;
  bool editVisible = true;
  SYSTEMTIME shown{};
  DialogScript script({[&](HWND box) {
    // A RECT holds left, top, right, bottom in that order, so &left and &right each serve as a
    // POINT and the two calls turn both corners into client coordinates.
    picker = dialogtest::WindowRect(Picker(box));
    ::ScreenToClient(box, reinterpret_cast<POINT*>(&picker.left));
    ::ScreenToClient(box, reinterpret_cast<POINT*>(&picker.right));
    editVisible = ::IsWindowVisible(::GetDlgItem(box, InputWnd::kEditId));
    shown = PickerDate(box);
    ClickControl(box, InputWnd::kCancelId);
  }});
  EXPECT_FALSE(InputWnd::InputDate(value, u"日期", &owner));
  EXPECT_EQ(picker, CRect(8, 8, 192, 29));
  EXPECT_FALSE(editVisible);
  EXPECT_EQ(shown.wYear * 10000 + shown.wMonth * 100 + shown.wDay, 20240229);
  // None of the fields can be negative, so the sum is 0 only when hour, minute and second are each
  // 0.
  EXPECT_EQ(shown.wHour + shown.wMinute + shown.wSecond, 0);
}

}  // namespace
