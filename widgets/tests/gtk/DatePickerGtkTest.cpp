// End to end on an X display: a date picker's calendar drops down as a
// window of its own and takes a click on a day.
#include <gtest/gtest.h>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

TEST(DatePickerGtkTest, TheCalendarDropsDownAndTakesAClick) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  dialogtest::OwnerWnd owner(CRect(200, 150, 600, 450));
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 10, 170, 32), &owner, 4100));
  SYSTEMTIME start{2024, 2, 6, 10, 14, 20, 0, 0};
  picker.SetTime(&start);
  GtkWidget* ownerWindow = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (ownerWindow = ToolkitWindowAt(200, 150)) != nullptr; }));

  Click(ownerWindow, 170 - 8, 21);  // the drop-down button
  HWND calendar = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (calendar = picker.GetMonthCalHandle()) != nullptr; }));
  RECT dropped;
  ::GetWindowRect(calendar, &dropped);
  EXPECT_EQ(dropped.left, 210);
  EXPECT_EQ(dropped.top, 182);
  GtkWidget* calendarWindow = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (calendarWindow = ToolkitWindowAt(dropped.left, dropped.top)) != nullptr; }));

  // The 15th of February 2024: cell 18 of the grid of 28 x 18 cells below 42
  // pixels of title and header, inside the calendar's 1-pixel border.
  Click(calendarWindow, 1 + 4 * 28 + 14, 1 + 42 + 2 * 18 + 9);
  SYSTEMTIME chosen{};
  ASSERT_TRUE(PumpUntil([&] {
    picker.GetTime(&chosen);
    return chosen.wDay == 15;
  }));
  EXPECT_EQ(chosen.wMonth, 2);
  EXPECT_EQ(chosen.wHour, 14);
  EXPECT_TRUE(PumpUntil([&] { return picker.GetMonthCalHandle() == nullptr; }));
}

}  // namespace
