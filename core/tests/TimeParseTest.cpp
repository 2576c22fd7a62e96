/*
 * Feeds text to a pattern reader and compares the resulting fields. Patterns use strftime-like
 * letters with optional digit counts (%4Y) and %* to skip text, while an empty pattern takes the
 * numbers in turn. ParseTimeString yields a DateTime; ParseDateString fills a Date and returns
 * whether the text named a plausible day.
 */
#include "core/datetime/TimeParse.h"

#include <gtest/gtest.h>

#include "core/tests/DateTimeTestUtil.h"
#include "platform/base/TextConvert.h"

using namespace MorLib;
using MorLib::Testing::Fields;

namespace {

TEST(TimeParseTest, ReadsDateTimesByPattern) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    const char* fields;
  };
  const Case cases[] = {
      {u"%Y-%m-%d", u"2013-01-05", "2013-01-05 00:00:00.000000"},
      {u"%H:%M:%S", u"09:30:15", "-1-11-30 09:30:15.000000"},
      {u"%4Y%2m%2d", u"20130105", "2013-01-05 00:00:00.000000"},
      {u"%4Y%2m%2d%2H%2M", u"201301050930", "2013-01-05 09:30:00.000000"},
      {u"%I:%M %p", u"12:15 am", "-1-11-30 00:15:00.000000"},
      {u"%I:%M %p", u"12:15 pm", "-1-11-30 12:15:00.000000"},
      {u"%I:%M %p", u"01:15 PM", "-1-11-30 13:15:00.000000"},
      {u"%p %I:%M", u"pm 01:15", "-1-11-30 13:15:00.000000"},
      {u"%H:%M %p", u"01:15 pm", "-1-11-30 01:15:00.000000"},
      {u"%y-%m-%d", u"13-01-05", "1913-01-05 00:00:00.000000"},
      {u"%Y%*%m%*%d%*", u"2013年01月05日", "2013-01-05 00:00:00.000000"},
      {u"%Y%2*%m", u"2013ab07", "2013-06-30 00:00:00.000000"},  // day 0
      {u"%Y-%m-%d %H:%M:%S.%3i%3u", u"2013-01-05 09:30:15.250125", "2013-01-05 09:30:15.250125"},
      {u"%S.%i", u"15.2501", "-1-11-30 00:00:17.501000"},  // 2501 ms carry
      {u"%4Y %m %d", u"13\n 1 5", "13-01-05 00:00:00.000000"},
      {u"%Y-%m-%d", u"2013-xx-05", "2012-11-30 00:00:00.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.pattern) + " " + ToUtf8(c.text));
    EXPECT_EQ(Fields(TimeParse(c.pattern).ParseTimeString(c.text)), c.fields);
  }
}

TEST(TimeParseTest, EmptyPatternReadsNumbersInOrder) {
  struct Case {
    const char16_t* text;
    const char* fields;
  };
  // The fraction fills milliseconds, then microseconds, three digits each: 1234567 gives 123 and
  // 456, and the 7 is dropped.
  const Case cases[] = {
      {u"2013/1/5 9:30:15.250", "2013-01-05 09:30:15.250000"},
      {u"2013-01-05", "2013-01-05 00:00:00.000000"},
      {u"2013-01-05 09:30:15.1234567", "2013-01-05 09:30:15.123456"},
      {u"x2013y1z5", "2013-01-05 00:00:00.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(Fields(TimeParse(CString()).ParseTimeString(c.text)), c.fields);
  }
}

TEST(TimeParseTest, EmptyTextChangesNothing) {
  DateTime time(20130105);
  TimeParse(u"%Y").ParseTimeString(CString(), time);
  EXPECT_EQ(time, DateTime(20130105));

  Date date(20130105);
  EXPECT_FALSE(TimeParse(u"%Y").ParseDateString(CString(), date));
  EXPECT_EQ(date.GetInt(), 20130105);
}

TEST(TimeParseTest, ReadsDatesAndJudgesThem) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    int stored;
    bool plausible;
  };
  // A date is stored even when the result is false: 29 February 2013 rolls to 1 March, while
  // 2101-01-01 is refused without any roll. The year 13 means 2013 here but 1913 in
  // ParseTimeString.
  const Case cases[] = {
      {u"%Y-%m-%d", u"2013-02-29", 20130301, false},
      {u"%Y-%m-%d", u"2013-02-28", 20130228, true},
      {u"%Y-%m-%d", u"2012-02-29", 20120229, true},
      {u"%Y-%m-%d", u"2101-01-01", 21010101, false},
      {u"%Y-%m-%d", u"2013-13-01", 20140101, false},
      {u"%Y-%m-%d", u"2013-01-00", 20121231, false},
      {u"%y-%m-%d", u"13-01-05", 20130105, true},
      {u"%Y-%m-%d %H", u"2013-01-05 09", 20130105, true},
      {u"", u"2013/1/5", 20130105, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.pattern) + " " + ToUtf8(c.text));
    Date date;
    EXPECT_EQ(TimeParse(c.pattern).ParseDateString(c.text, date), c.plausible);
    EXPECT_EQ(date.GetInt(), c.stored);
  }
}

TEST(TimeParseTest, FailuresThatPassThrough) {
  try {
    TimeParse(CString()).ParseTimeSpanString(u"1:00");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetErrorMessage(), u"[Error]Not implement!");
  }
  TimeSpan span;
  EXPECT_THROW(TimeParse(CString()).ParseTimeSpanString(u"1:00", span), Exception);
  EXPECT_THROW(TimeParse(u"%Y").ParseTimeString(u"300000"), Exception);
  Date date;
  // An out-of-range year escapes as an exception here too, not as a false result.
  EXPECT_THROW(TimeParse(u"%Y").ParseDateString(u"300000", date), Exception);
}

}  // namespace
