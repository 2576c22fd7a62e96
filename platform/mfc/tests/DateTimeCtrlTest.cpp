// The month calendar and date-time picker wrappers carry COleDateTime
// values both ways and refuse what is no date.
#include <gtest/gtest.h>

#include "MfcTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CMonthCalCtrl.h"

namespace {

// Drives a date-time picker and a month calendar under one popup parent, with the clock set to a
// known moment so that the starting values can be checked. The picker goes through setting,
// formatting and limiting its time in that order, and each step works on the time left by the one
// before. The calendar comes after and shares only the parent and the value variable.
TEST(DateTimeCtrlTest, ValuesTravelAsOleDates) {
  // The third field is the day of the week, counted from Sunday as 0: 4 is Thursday, and 29 is the
  // day of the month.
  SimulatedClock clock{SYSTEMTIME{2024, 2, 4, 29, 10, 30, 15, 0}};
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 10, 160, 32), &parent, 4100));
  COleDateTime value;
  ASSERT_TRUE(picker.GetTime(value));
  EXPECT_EQ(value, COleDateTime(2024, 2, 29, 10, 30, 15));
  EXPECT_TRUE(picker.SetTime(COleDateTime(2023, 7, 4, 8, 0, 0)));
  // There is no month 13. The refusal must also leave the earlier time in place, which the next
  // GetTime checks.
  EXPECT_FALSE(picker.SetTime(COleDateTime(2023, 13, 45, 0, 0, 0)));
  ASSERT_TRUE(picker.GetTime(value));
  EXPECT_EQ(value, COleDateTime(2023, 7, 4, 8, 0, 0));
  EXPECT_TRUE(picker.SetFormat(u"yy年MM月dd日"));
  CString text;
  picker.GetWindowText(text);
  EXPECT_EQ(text, CString(u"23年07月04日"));
  EXPECT_EQ(picker.GetMonthCalHandle(), nullptr);

  // A range from the later of two dates is refused; an open side stays open.
  const COleDateTime first(2020, 1, 1, 0, 0, 0);
  const COleDateTime last(2023, 6, 30, 0, 0, 0);
  EXPECT_FALSE(picker.SetRange(&last, &first));
  ASSERT_TRUE(picker.SetRange(&first, &last));
  COleDateTime earliest;
  COleDateTime latest;
  EXPECT_EQ(picker.GetRange(&earliest, &latest), DWORD{GDTR_MIN | GDTR_MAX});
  EXPECT_EQ(earliest, first);
  EXPECT_EQ(latest, last);
  ASSERT_TRUE(picker.GetTime(value));
  // Setting the range pulled the time in: 4 July lies past 30 June 2023, so the date becomes the
  // limit while the time of day, 08:00, is kept.
  EXPECT_EQ(value, COleDateTime(2023, 6, 30, 8, 0, 0));
  EXPECT_FALSE(picker.SetTime(COleDateTime(2019, 12, 31, 0, 0, 0)));
  ASSERT_TRUE(picker.SetRange(nullptr, &last));
  // Only the upper limit is reported now, and the 2019 date refused above is accepted.
  EXPECT_EQ(picker.GetRange(nullptr, nullptr), DWORD{GDTR_MAX});
  EXPECT_TRUE(picker.SetTime(COleDateTime(2019, 12, 31, 0, 0, 0)));

  CMonthCalCtrl calendar;
  ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(10, 40, 279, 218), &parent, 4101));
  ASSERT_TRUE(calendar.GetCurSel(value));
  // The calendar answers with whole days, so the clock's 10:30:15 is dropped.
  EXPECT_EQ(value, COleDateTime(2024, 2, 29, 0, 0, 0));
  EXPECT_TRUE(calendar.SetCurSel(COleDateTime(2020, 2, 29, 12, 0, 0)));
  EXPECT_FALSE(calendar.SetCurSel(COleDateTime(2020, 2, 30, 0, 0, 0)));
  ASSERT_TRUE(calendar.GetCurSel(value));
  EXPECT_EQ(value, COleDateTime(2020, 2, 29, 0, 0, 0));
  parent.DestroyWindow();
}

}  // namespace
