/*
 * Checks how TimeFormat turns a date-time and a mask of % directives into text. The mask comes
 * from the caller, from a preset class or from the default used for an empty mask, and the result
 * goes to a wide string, a byte string or a fixed buffer. The tests use fixed times, and the time
 * zone is taken from a simulated clock, so the results do not depend on when or where they run.
 */
#include "core/datetime/TimeFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"

using namespace MorLib;

namespace {

// The month, day, hour, minute and second all have one digit, so missing zero padding shows at
// once. The last two values are 4 milliseconds and 5 microseconds, which print together as
// .004005.
const DateTime kSaturday(2013, 1, 5, 9, 7, 3, 4, 5);

DateTime InJanuary2013(unsigned short day, unsigned short hour, unsigned short minute, unsigned short second) {
  return DateTime(2013, 1, day, hour, minute, second, 0, 0);
}

TEST(TimeFormatTest, EmptyMaskGivesTheDefaultForms) {
  EXPECT_EQ(TimeFormat(kSaturday, CString()).Build_CString(), u"2013-01-05 09:07:03.004005");
  std::string date;
  TimeFormat(Date(20130105), CString()).FillDateString(date, false);
  EXPECT_EQ(date, "2013-01-05");
  // Without a source time the format starts at year 1, and the year is written without padding.
  EXPECT_EQ(TimeFormat(CString()).Build_CString(), u"1-01-01 00:00:00.000000");
}

TEST(TimeFormatTest, PresetsUseTheirMasks) {
  EXPECT_EQ(TimeFormat_Date(kSaturday).Build_CString(), u"2013-01-05");
  EXPECT_EQ(TimeFormat_ZhCNDate(kSaturday).Build_CString(), u"2013年01月05日");
  EXPECT_EQ(TimeFormat_Time(kSaturday).Build_CString(), u"09:07:03");
  EXPECT_EQ(TimeFormat_ZhCNTime(kSaturday).Build_CString(), u"09时07分03秒");
  EXPECT_EQ(TimeFormat_DateTime(kSaturday).Build_CString(), u"2013-01-05 09:07:03");
  EXPECT_EQ(TimeFormat_DateTime_msec(kSaturday).Build_CString(), u"2013-01-05 09:07:03.004");
  EXPECT_EQ(TimeFormat_Date().Build_CString(), u"1-01-01");
  EXPECT_EQ(TimeFormat_ZhCNDate().GetPredefineMask(), u"%Y年%m月%d日");
}

// A # after the percent sign drops the leading zeros. %j counts days from zero, so the first of
// January is 000. On Sunday 6 January %U has begun week 01, as its weeks start on Sunday, while %W
// waits for Monday and gives 00. The unknown %q and a lone % at the end write nothing.
TEST(TimeFormatTest, Directives) {
  struct Case {
    DateTime time;
    const char16_t* mask;
    const char16_t* text;
  };
  // In the spoken forms, zero seconds end in 正, and a minute or second below ten gets a 零 in
  // front, so 9:05:00 is 9点零5分正. %#X adds the part of the day and uses the 12-hour clock: 15:00
  // becomes 下午3点正, while noon is written out as 十二点.
  const Case cases[] = {
      {kSaturday, u"%#d/%#m", u"5/1"},
      {kSaturday, u"%d.%m.%y %Y", u"05.01.13 2013"},
      {InJanuary2013(2, 0, 0, 0), u"%a %A %b %B", u"Wed Wednesday Jan January"},
      {InJanuary2013(1, 0, 0, 0), u"%j|%#j", u"000|0"},
      {InJanuary2013(1, 0, 30, 0), u"%I%P %h%p", u"12AM 12am"},
      {InJanuary2013(1, 12, 30, 0), u"%I%P %#I%p", u"12PM 12pm"},
      {InJanuary2013(1, 13, 5, 9), u"%H %I %M %S %#H:%#M:%#S", u"13 01 05 09 13:5:9"},
      {kSaturday, u"%i %u %#i", u"004 005 4"},
      {InJanuary2013(6, 0, 0, 0), u"%U %W %w", u"01 00 0"},
      {kSaturday, u"%x", u"2013年1月5日"},
      {kSaturday, u"100%% %q%", u"100% "},
      {DateTime(5, 1, 1, 0, 0, 0, 0, 0), u"%Y %y", u"5 5"},
      {InJanuary2013(5, 15, 0, 0), u"%X|%#X", u"15点正|下午3点正"},
      {InJanuary2013(5, 9, 5, 0), u"%X", u"9点零5分正"},
      {InJanuary2013(5, 9, 30, 12), u"%X", u"9点30分12秒"},
      {InJanuary2013(5, 9, 0, 5), u"%X", u"9点零0分零5秒"},
      {InJanuary2013(5, 0, 10, 0), u"%#X", u"凌晨0点10分正"},
      {InJanuary2013(5, 11, 0, 0), u"%#X", u"上午11点正"},
      {InJanuary2013(5, 12, 0, 0), u"%#X", u"中午十二点正"},
      {InJanuary2013(5, 20, 1, 1), u"%#X", u"晚上8点零1分零1秒"},
      {InJanuary2013(5, 15, 0, 0), u"%c", u"2013年1月5日 星期六15点正"},
      {InJanuary2013(5, 15, 0, 0), u"%#c", u"2013年1月5日 星期六 下午 3点正"},
      {InJanuary2013(6, 12, 0, 0), u"%#c", u"2013年1月6日 星期天 中午 十二点正"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.mask));
    EXPECT_EQ(TimeFormat(c.time, c.mask).Build_CString(), c.text);
  }
}

TEST(TimeFormatTest, TimeZoneComesFromThePlatformClock) {
  // The clock is not handed to TimeFormat, so it has to be alive while the text is built.
  SimulatedClock clock({2013, 1, 6, 5, 9, 7, 3, 4}, {-480, u"CST"});
  EXPECT_EQ(TimeFormat(kSaturday, u"%Z %z").Build_CString(), u"CST -480");
}

TEST(TimeFormatTest, DateStringWritesNoTime) {
  std::string text;
  // Directives for the time write nothing here, but the characters between them stay, which is why
  // a single colon is left between the date and Sat.
  TimeFormat(Date(20130105), u"%Y/%m/%d %H:%M%X %a %j %x").FillDateString(text, false);
  EXPECT_EQ(FromAnsi(text), u"2013/01/05 : Sat 004 2013年1月5日");
}

TEST(TimeFormatTest, FillAppendsOrReplaces) {
  const TimeFormat_Date format(kSaturday);
  std::string text = "on ";
  format.FillString(text, true);
  EXPECT_EQ(text, "on 2013-01-05");
  format.FillString(text, false);
  EXPECT_EQ(text, "2013-01-05");

  CString wide = u"日期 ";
  format.FillString(wide, true);
  EXPECT_EQ(wide, u"日期 2013-01-05");
  format.FillString(wide, false);
  EXPECT_EQ(wide, u"2013-01-05");

  EXPECT_EQ(TimeFormat_ZhCNDate(kSaturday).Build_String(), ToAnsi(u"2013年01月05日"));
}

// The size includes the closing zero, so the 14 bytes of text need 15. With 14 there is room for
// 13 bytes, which would cut 日 in half, so it is dropped whole; with 6 the same happens to 年 and
// "2013" remains.
TEST(TimeFormatTest, BufferKeepsWholeCharacters) {
  const TimeFormat_ZhCNDate format(kSaturday);  // "2013年01月05日": 4 + 2 + 2 + 2 + 2 + 2 bytes
  struct Case {
    unsigned size;
    const char16_t* text;
  };
  const Case cases[] = {
      {100, u"2013年01月05日"}, {15, u"2013年01月05日"}, {14, u"2013年01月05"}, {7, u"2013年"}, {6, u"2013"}, {1, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[100];
    // The filler makes a missing closing zero visible, because the string would then run on into
    // the x characters.
    std::memset(buffer, 'x', sizeof buffer);
    format.FillStringBuffer(buffer, c.size);
    EXPECT_EQ(std::string(buffer), ToAnsi(c.text));
  }
  // With size 0 there is no room even for the closing zero, so the buffer must not be touched.
  char untouched = 'x';
  format.FillStringBuffer(&untouched, 0);
  EXPECT_EQ(untouched, 'x');
}

TEST(TimeFormatTest, CopiesKeepMaskAndTimes) {
  TimeFormat original(kSaturday, u"%Y");
  TimeFormat copy(original);
  // Both the mask and the time of the original change after the copy, so a copy that shared either
  // of them would no longer print 2013.
  original.SetTimeMask(u"%m");
  original.SetSourceTime(DateTime(20140101));
  EXPECT_EQ(copy.Build_CString(), u"2013");
  EXPECT_EQ(original.Build_CString(), u"01");
  copy = original;
  EXPECT_EQ(copy.GetSourceTime(), DateTime(20140101));
  EXPECT_EQ(copy.GetPredefineMask(), u"%m");

  TimeFormat_Time preset(kSaturday);
  TimeFormat_Time other;
  other = preset;
  EXPECT_EQ(other.Build_CString(), u"09:07:03");
}

}  // namespace
