// The ledger's date-time value: its text form both ways, its calendar
// arithmetic in the clock's zone, the server's Shanghai "now", and the checks
// of typed input. Every case runs on a simulated clock in UTC+8, so nothing
// depends on the machine's zone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/datetime/DateTime.h"
#include "data/tests/FakeSecuritiesLayer.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"

namespace Qn::AM {
namespace {

constexpr int32_t kShanghai = 40030116;

class LedgerDateTimeTest : public testing::Test {
 protected:
  SimulatedClock clock{{2024, 3, 2, 5, 9, 0, 0, 0}};  // Tuesday 5 March 2024, 09:00 in UTC+8
};

void ExpectValue(const CQnAMDateTime& value, int date, int time, const char16_t* text) {
  EXPECT_EQ(value.GetDate(), date);
  EXPECT_EQ(value.GetTime(), time);
  EXPECT_EQ(value.Format().Str(), std::u16string(text));
}

TEST_F(LedgerDateTimeTest, TextFormsParseAndFormat) {
  struct Row {
    const char16_t* text;
    bool normalizes;
    int date;
    int time;
    const char16_t* kept;
  };
  const Row rows[] = {
      {u"2010-03-05 09:30:00", true, 20100305, 93000, u"2010-03-05 09:30:00"},
      {u"2010-3-5 9:30:00", true, 20100305, 93000, u"2010-03-05 09:30:00"},
      {u"2010-1-15 10:00:00", true, 20100115, 100000, u"2010-01-15 10:00:00"},
      {u"2010-12-5 10:00:00", true, 20101205, 100000, u"2010-12-05 10:00:00"},
      // One-digit minutes are not repaired: the text stays short and means nothing.
      {u"2010-03-05 9:5:00", false, 0, 0, u""},
      {u"", false, 0, 0, u""},
      // Parts are read as _wtol reads them: a non-digit part is 0.
      {u"2010-03-xx 09:30:00", true, 20100300, 93000, u"2010-03-xx 09:30:00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
    CString text = row.text;
    EXPECT_EQ(NormalizeDateTimeText(text), row.normalizes);
    ExpectValue(CQnAMDateTime(CString(row.text)), row.date, row.time, row.kept);
  }
  // The unset value has no text; any other pair has all six parts.
  ExpectValue(CQnAMDateTime(0, 0), 0, 0, u"");
  ExpectValue(CQnAMDateTime(0, 1), 0, 1, u"0000-00-00 00:00:01");
  ExpectValue(CQnAMDateTime(20100305, 93000), 20100305, 93000, u"2010-03-05 09:30:00");
}

// A day text reads as the stamp of its midnight, whether or not it takes the
// short way.
TEST_F(LedgerDateTimeTest, DayTextsReadAsTheirMidnight) {
  for (const char16_t* day : {u"2010-03-05", u"2010-3-5", u"2010-12-5", u"2010-03-xx", u" 2010-3-05", u"", u"2010-03-05 09:30:00"}) {
    const CString text(day);
    EXPECT_EQ(DateOfDayText(text), CQnAMDateTime(text + u" 00:00:00").GetDate()) << testing::PrintToString(std::u16string(day));
  }
  EXPECT_EQ(DateOfDayText(u"2010-03-05"), 20100305);
}

TEST_F(LedgerDateTimeTest, ArithmeticIsACalendarInTheClocksZone) {
  using Op = std::function<void(CQnAMDateTime&)>;
  struct Row {
    const char* what;
    int date;
    int time;
    Op op;
    int expectedDate;
    int expectedTime;
  };
  const auto months = [](int n) { return [n](CQnAMDateTime& v) { v.AddMonths(n); }; };
  const auto days = [](int n) { return [n](CQnAMDateTime& v) { v.AddDays(n); }; };
  const auto seconds = [](int n) { return [n](CQnAMDateTime& v) { v.AddSeconds(n); }; };
  const Row rows[] = {
      {"a second over the year's end", 20101231, 235959, seconds(1), 20110101, 0},
      {"a second back over it", 20110101, 0, seconds(-1), 20101231, 235959},
      {"a month keeps the day", 20100131, 120000, months(1), 20100231, 120000},
      {"a month back over the year", 20100131, 120000, months(-1), 20091231, 120000},
      {"twelve months carry once", 20100615, 0, months(12), 20110615, 0},
      {"months over the year", 20101115, 0, months(2), 20110115, 0},
      // Only one year used to carry: fourteen months on from November gave
      // month 13 of 2011, twenty-five back from March month -10 of 2009.
      {"thirteen months carry once", 20101115, 0, months(13), 20111215, 0},
      {"fourteen months carry twice", 20101115, 0, months(14), 20120115, 0},
      {"thirteen months back", 20100115, 0, months(-13), 20081215, 0},
      {"twenty-four months back", 20100615, 0, months(-24), 20080615, 0},
      {"twenty-five months back keep the day past the month's end", 20100331, 0, months(-25), 20080231, 0},
      {"ten years on", 20100615, 0, months(120), 20200615, 0},
      // 31 February, as AddMonths leaves it, is the month's last day, not 3 March.
      {"no days from 31 February", 20100231, 120000, days(0), 20100228, 120000},
      {"a day from 31 February", 20100231, 120000, days(1), 20100301, 120000},
      {"a day from 31 February, leap year", 20120231, 0, days(1), 20120301, 0},
      {"a second from 30 February", 20100230, 235959, seconds(1), 20100301, 0},
      {"a day back into February", 20100301, 0, days(-1), 20100228, 0},
      {"a leap year of days", 20120101, 83000, days(366), 20130101, 83000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CQnAMDateTime value(row.date, row.time);
    row.op(value);
    ExpectValue(value, row.expectedDate, row.expectedTime,
                CQnAMDateTime(row.expectedDate, row.expectedTime).Format().GetString());
  }
}

TEST_F(LedgerDateTimeTest, TimeValuesAndDaysSince) {
  // 2010-03-05 09:30:00 in UTC+8 is 01:30:00 UTC (Python: datetime(..., tzinfo=UTC+8).timestamp()).
  EXPECT_EQ(CQnAMDateTime(20100305, 93000).ToTime().GetTime(), 1267752600);
  EXPECT_EQ(CQnAMDateTime(20100231, 120000).ToTime(), CQnAMDateTime(20100228, 120000).ToTime());
  EXPECT_EQ(CQnAMDateTime(0, 0).ToTime().GetTime(), -1);
  ExpectValue(CQnAMDateTime(int64_t{1267752600}), 20100305, 93000, u"2010-03-05 09:30:00");
  ExpectValue(CQnAMDateTime(int64_t{0}), 19700101, 80000, u"1970-01-01 08:00:00");
  // Outside the run-time's range every part fails: date 0, each time part -1.
  ExpectValue(CQnAMDateTime(int64_t{-1}), 0, -10101, u"0000-00-00 -1:-1:-1");

  struct Row {
    int date;
    int time;
    int since;
    int expected;
  };
  const Row rows[] = {
      {20100301, 0, 20100228, 1},         {20100301, 0, 20100101, 59},     {20090101, 0, 20100101, -365},
      {20100101, 235959, 20100102, 0},    {20100102, 235959, 20100101, 1},  // truncated toward zero
      {20100231, 120000, 20100228, 0},    {20100301, 120000, 20100231, 1},  // 31 February is 28 February
      {20121231, 0, 20120231, 306},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.date << " " << row.time << " since " << row.since);
    EXPECT_EQ(CQnAMDateTime(row.date, row.time).DaysSince(row.since), row.expected);
  }

  EXPECT_EQ(AddOneDay(20100228), 20100301);
  EXPECT_EQ(AddOneDay(20120228), 20120229);
  EXPECT_EQ(AddOneDay(20101231), 20110101);
  EXPECT_EQ(AddOneDay(20100231), 20100301);
  EXPECT_EQ(SubtractOneDay(20100301), 20100228);
  EXPECT_EQ(SubtractOneDay(20120301), 20120229);
  EXPECT_EQ(SubtractOneDay(20110101), 20101231);
}

TEST(LedgerDateTimeZoneTest, TheZoneIsTheClocks) {
  SimulatedClock utc({2024, 3, 2, 5, 9, 0, 0, 0}, {0, u"UTC"});
  EXPECT_EQ(CQnAMDateTime(20100305, 93000).ToTime().GetTime(), 1267781400);
  ExpectValue(CQnAMDateTime(int64_t{0}), 19700101, 0, u"1970-01-01 00:00:00");
}

TEST_F(LedgerDateTimeTest, ComparisonsTakeTheDateFirst) {
  const CQnAMDateTime early(20100305, 235959);
  const CQnAMDateTime late(20100306, 0);
  EXPECT_TRUE(early < late);
  EXPECT_FALSE(late < early);
  EXPECT_TRUE(early <= late);
  EXPECT_TRUE(late >= early);
  EXPECT_FALSE(early >= late);
  EXPECT_TRUE(late <= CQnAMDateTime(20100306, 0));
  EXPECT_TRUE(late >= CQnAMDateTime(20100306, 0));
  EXPECT_FALSE(late < CQnAMDateTime(20100306, 0));
}

TEST_F(LedgerDateTimeTest, NowIsTheServersShanghaiClock) {
  {
    FakeSecuritiesLayer layer;
    // The Shanghai server stands near midnight while the machine reads 09:00.
    layer.markets[kShanghai] = {MorLib::DateTime(2024, 3, 5, 23, 59, 58, 0, 0), GetTickCount(), 1, true};
    clock.Advance(1500);
    EXPECT_EQ(GetServerDate(), 20240305);
    EXPECT_EQ(GetServerTime(), 235959);
    clock.Advance(1000);
    EXPECT_EQ(GetServerNowText().Str(), u"2024-03-06 00:00:00");
  }
  // Without the data layer the server clock reads the local time.
  EXPECT_EQ(GetServerNowText().Str(), u"2024-03-05 09:00:02");
}

// The fixture's clock, stepping a second on every reading of the tick count,
// so that any two readings of the server clock are a second apart.
class SteppingClock final : public Clock {
 public:
  explicit SteppingClock(SimulatedClock& base) : m_base(base) { SetClock(this); }
  ~SteppingClock() override { SetClock(&m_base); }
  uint64_t UtcFileTime() const override { return m_base.UtcFileTime(); }
  SYSTEMTIME LocalTime() const override { return m_base.LocalTime(); }
  uint64_t Milliseconds() const override {
    m_base.Advance(1000);
    return m_base.Milliseconds();
  }
  int64_t PerformanceCounter() const override { return m_base.PerformanceCounter(); }
  int64_t PerformanceFrequency() const override { return m_base.PerformanceFrequency(); }
  TimeZoneInfo TimeZone() const override { return m_base.TimeZone(); }

 private:
  SimulatedClock& m_base;
};

TEST_F(LedgerDateTimeTest, NowIsOneReadingOfTheServerClock) {
  FakeSecuritiesLayer layer;
  // Half a second before 23:59:59 when the first reading comes.
  layer.markets[kShanghai] = {MorLib::DateTime(2024, 3, 5, 23, 59, 58, 0, 0), GetTickCount() - 500, 1, true};
  SteppingClock stepping(clock);
  // Read apart, the date would still be the 5th while the time is past midnight.
  const CQnAMDateTime now(GetServerNowText());
  EXPECT_TRUE(now >= CQnAMDateTime(20240305, 235959)) << ToUtf8(now.Format().View());
  EXPECT_TRUE(now <= CQnAMDateTime(20240306, 10)) << ToUtf8(now.Format().View());
}

TEST_F(LedgerDateTimeTest, TextChecks) {
  using Check = bool (*)(const CString&);
  struct Row {
    const char* what;
    Check check;
    CString text;
    bool expected;
  };
  const Row rows[] = {
      {"name of two", IsValidNameOrPassword, u"ab", false},
      {"name of three", IsValidNameOrPassword, u"abc", true},
      {"name of 16", IsValidNameOrPassword, u"Abcdefgh_1234-56", true},
      {"name of 17", IsValidNameOrPassword, u"Abcdefgh_1234-567", false},
      {"name with a blank", IsValidNameOrPassword, u"ab c", false},
      {"name with a point", IsValidNameOrPassword, u"ab.c", false},
      {"name in Chinese", IsValidNameOrPassword, u"账户名", false},
      {"minus, underscore, minus", IsValidNameOrPassword, u"-_-", false},
      {"underscore, minus, underscore", IsValidNameOrPassword, u"_-_", true},
      {"remark of 250", IsValidRemark, CString(u'x', 250), true},
      {"remark of 251", IsValidRemark, CString(u'x', 251), false},
      {"empty remark", IsValidRemark, u"", true},
      {"a lone point", IsDecimalText, u".", true},
      {"a decimal", IsDecimalText, u"12.50", true},
      {"two points", IsDecimalText, u"1.2.3", false},
      {"empty decimal", IsDecimalText, u"", false},
      {"signed decimal", IsDecimalText, u"-1", false},
      {"code with suffix", IsSecurityCodeText, u"600000.SH", true},
      {"lower-case code", IsSecurityCodeText, u"600000.sh", false},
      {"code with two points", IsSecurityCodeText, u"A.B.C", false},
      {"empty code", IsSecurityCodeText, u"", false},
      {"digits", IsDigitText, u"0123", true},
      {"digits with a point", IsDigitText, u"1.2", false},
      {"no digits", IsDigitText, u"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.check(row.text), row.expected);
  }
}

TEST_F(LedgerDateTimeTest, TimeValueCheck) {
  const std::optional<int64_t> rows[] = {std::nullopt, -1, 0, 2177423999, 2177424000};
  const bool expected[] = {false, false, true, true, false};  // the last is 2039-01-01 00:00:00 in UTC+8
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(IsValidTimeValue(rows[i] ? &*rows[i] : nullptr), expected[i]);
  }
}

}  // namespace
}  // namespace Qn::AM
