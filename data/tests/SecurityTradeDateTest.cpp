// The trade calendar: its periods, day lookups, period bounds and nature
// dates, period ends and keys, cycle dates and the calendar file. Expected
// dates are worked out by hand from a wall calendar.
#include <gtest/gtest.h>

#include <vector>

#include "data/securities/SecurityTradeDate.h"
#include "data/tests/TradeCalendarSupport.h"

namespace {

using Qn::Data::SecurityTradeDate;

// A new week starts when the weekday drops or when enough days have passed. Thursday to Monday
// drops from 4 to 1; Tuesday to Friday rises from 2 to 5 within 3 days and stays one week,
// although the year changes. Two Mondays 14 days apart have equal weekdays, so only the gap
// separates them, and the empty week between gets no period: the count is 2, not 3.
TEST(SecurityTradeDateTest, AddStartsPeriodsAtTheirBoundaries) {
  const struct {
    const char* name;
    std::vector<int> dates;
    int weeks, months, quarters, years, halfYears;
  } rows[] = {
      {"Thursday 2009-12-31 then Monday 2010-01-04: the weekday drops", {20091231, 20100104}, 2, 2, 2, 2, 2},
      {"Tuesday 2008-12-30 then Friday 2009-01-02: only 3 days passed", {20081230, 20090102}, 1, 2, 2, 2, 2},
      {"2010-03-31 then 2010-04-01: a new month and quarter", {20100331, 20100401}, 1, 2, 2, 1, 1},
      {"2010-06-30 then 2010-07-02: a new half-year", {20100630, 20100702}, 1, 2, 2, 1, 2},
      {"Mondays two weeks apart", {20100104, 20100118}, 2, 1, 1, 1, 1},
      {"two weeks over a month end", Weekdays(20100426, 20100507), 2, 2, 1, 1, 1},
      {"a year of weekdays", Weekdays(20100104, 20101231), 52, 12, 4, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const SecurityTradeDate calendar = CalendarOf(row.dates);
    EXPECT_EQ(calendar.GetTradeDateCount(0), static_cast<int>(row.dates.size()));
    EXPECT_EQ(calendar.GetWeekTradeDataCount(), row.weeks);
    EXPECT_EQ(calendar.GetMonthTradeDataCount(), row.months);
    EXPECT_EQ(calendar.GetQuarterTradeDataCount(), row.quarters);
    EXPECT_EQ(calendar.GetYearTradeDataCount(), row.years);
    EXPECT_EQ(calendar.GetHalfYearTradeDataCount(), row.halfYears);
    // Period types run from 0 to 5 (day, week, month, quarter, year, half-year); a number beyond
    // them counts nothing.
    EXPECT_EQ(calendar.GetTradeDateCount(6), 0);
  }
}

TEST(SecurityTradeDateTest, NothingAnswersBeforeTheCalendarIsLoaded) {
  SecurityTradeDate calendar;
  // The day is stored although the calendar is not loaded yet; the lookups below refuse until
  // Loaded() is called.
  calendar.Add(20100104, 0);
  EXPECT_FALSE(calendar.IsLoaded());
  EXPECT_EQ(calendar.GetTradeDateCount(0), 0);
  EXPECT_EQ(calendar.GetDate(0), -1);
  EXPECT_EQ(calendar.GetIndex(20100104, 0), -1);
  EXPECT_EQ(calendar.GetDateByDurationIndex(0, 0, 2, true), -1);
  std::vector<int> out;
  EXPECT_FALSE(calendar.GetDate(20100101, 20101231, 0, out, 0));
  EXPECT_FALSE(calendar.Add(20100230, 1)) << "no calendar date";
  calendar.Loaded();
  // One day: the date added before loading was kept, and the refused 30 February left no trace.
  EXPECT_EQ(calendar.GetTradeDateCount(0), 1);
  calendar.UnLoad();
  EXPECT_EQ(calendar.GetDate(0), -1);
}

TEST(SecurityTradeDateTest, GetIndexFindsTheTradeDateOnOrBefore) {
  // Ten trading days of January 2024; Monday the 8th is a holiday.
  const SecurityTradeDate calendar = CalendarOf(Weekdays(20240102, 20240116, {20240108}));
  // Indexes run from 0 for 2 January to 9 for the 16th, with the holiday leaving the 5th at 3 and
  // the 9th at 4. The date is resolved first and the offset added after: Saturday the 6th gives 3,
  // plus 1 is 4. The two ends differ: going back past the start stops at 0, but going past the end
  // gives -1, as 7 + 3 = 10 does for the 12th. A zero or negative date ignores the offset, as the
  // row with offset 3 shows.
  const struct {
    const char* name;
    int date, offset, index;
  } rows[] = {
      {"the last date moved on", 20240116, 1, -1},
      {"the last date itself", 20240116, 0, 9},
      {"before the first: the offset is not applied", 20231201, 5, 0},
      {"date 0 is the last day", 0, 0, 9},
      {"a negative date is the last day", -5, 3, 9},
      {"a holiday maps to the day before", 20240108, 0, 3},
      {"a Saturday moved on by one", 20240106, 1, 4},
      {"after the last", 20240120, 0, -1},
      {"back past the start stops at the first day", 20240103, -5, 0},
      {"on past the end", 20240112, 3, -1},
      {"on to the end", 20240112, 2, 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(calendar.GetIndex(row.date, row.offset), row.index);
  }
  // This lookup wants an exact trade date, so the holiday gives -1 where GetIndex gives 3.
  EXPECT_EQ(calendar.GetDateIndex(20240108), -1);
  EXPECT_EQ(calendar.GetDateIndex(20240109), 4);
  EXPECT_EQ(calendar.GetDate(4), 20240109);
  EXPECT_EQ(calendar.GetDate(10), -1);
}

TEST(SecurityTradeDateTest, PeriodBoundsAndNatureDates) {
  // December 2009 to December 2010; New Year's Day and the spring-festival week are holidays.
  const std::vector<int> dates =
      Weekdays(20091201, 20101231, {20100101, 20100215, 20100216, 20100217, 20100218, 20100219});
  const SecurityTradeDate calendar = CalendarOf(dates);
  const int lastDay = static_cast<int>(dates.size()) - 1;
  // The period indexes used below rest on these counts: month 0 is December 2009, month 1 January
  // 2010 and month 12 December 2010. A wrong count would make the later failures misleading, so
  // the test stops here.
  ASSERT_EQ(calendar.GetMonthTradeDataCount(), 13);
  ASSERT_EQ(calendar.GetQuarterTradeDataCount(), 5);
  ASSERT_EQ(calendar.GetHalfYearTradeDataCount(), 3);
  ASSERT_EQ(calendar.GetYearTradeDataCount(), 2);

  // The last period has no successor whose start could mark its end, so its end has to be the last
  // day of the calendar.
  EXPECT_EQ(calendar.GetIndexByMonthIndex(12, 0, false), lastDay) << "the last month ends on the last day";
  EXPECT_EQ(calendar.GetIndexByMonthIndex(11, 1, false), lastDay);
  EXPECT_EQ(calendar.GetIndexByMonthIndex(12, 1, true), -1);
  EXPECT_EQ(calendar.GetDate(calendar.GetIndexByMonthIndex(0, 0, false)), 20091231);
  // January starts on the 4th, since the 1st is a holiday and the 2nd and 3rd are a weekend.
  EXPECT_EQ(calendar.GetDate(calendar.GetIndexByMonthIndex(1, 0, true)), 20100104);
  // For days the offset of 3 is not added, unlike for months, where index 11 with offset 1 reaches
  // month 12.
  EXPECT_EQ(calendar.GetIndexByDurationIndex(7, 3, 0, true), 7) << "days are their own index";
  EXPECT_EQ(calendar.GetIndexByDurationIndex(0, 0, 9, true), -1);
  // A period that does not exist gives date 0, while a calendar that is not loaded gives -1, so a
  // caller has to test for both.
  EXPECT_EQ(calendar.GetDateByDurationIndex(99, 0, 2, true), 0) << "no such month";
  EXPECT_EQ(calendar.GetDateByDurationIndex(1, 0, 4, false), 20101231);

  EXPECT_EQ(calendar.GetIndexByMonthDate(20100104, 0, true), calendar.GetDateIndex(20100104));
  // The date must be the first trade date of its month; the 5th lies in January but does not start
  // it.
  EXPECT_EQ(calendar.GetIndexByMonthDate(20100105, 0, true), -1) << "not the start of a month";
  EXPECT_EQ(calendar.GetDate(calendar.GetIndexByQuarterDate(20100401, 0, false)), 20100630);

  // The nature-date lookups take a date anywhere in a period and return the index of the period,
  // not of a day. Half-year 0 is the second half of 2009, so May 2010 gives 1.
  EXPECT_EQ(calendar.GetIndexByHalfYearNatureDate(20100520, 0, true), 1) << "through the key 20100630";
  EXPECT_EQ(calendar.GetIndexByYearNatureDate(20090101, 0, true), 0) << "before the first year";
  const int holidayWeek = calendar.GetIndexByWeekNatureDate(20100217, 0, true);
  // The week's index must first be turned into a day index and then into a date; using it directly
  // as a day index would read a date from early in the calendar.
  EXPECT_EQ(calendar.GetDate(calendar.GetIndexByWeekIndex(holidayWeek, 0, true)), 20100208)
      << "a week without trades falls back to the week before";

  // The offset counts periods of the given type: 20 May with one month more starts on 1 June, and
  // 8 January less two days is the 6th. An unknown type gives -1.
  const struct {
    int date, offset, type;
    bool start;
    int expected;
  } dated[] = {
      {20100217, 0, 1, true, 20100208},  {20100217, 0, 1, false, 20100212}, {20100520, 0, 3, true, 20100401},
      {20100520, 1, 2, true, 20100601},  {20100520, 0, 5, false, 20100630}, {20100520, 0, 4, true, 20100104},
      {20100108, -2, 0, true, 20100106}, {20100520, 0, 7, true, -1},
  };
  for (const auto& row : dated) {
    SCOPED_TRACE(testing::Message() << row.date << " offset " << row.offset << " type " << row.type);
    EXPECT_EQ(calendar.GetDate(row.date, row.offset, row.type, row.start), row.expected);
  }
  // A date before the calendar falls back to the first period, whereas an unknown type is refused
  // with -1.
  EXPECT_EQ(calendar.SearchIndex(20000101, 0, 2, true), 0);
  EXPECT_EQ(calendar.SearchIndex(20100101, 0, 9, true), -1);
}

// Both functions are static and know no holidays, so an end need not be a trade date: 28 February
// 2010 is a Sunday. A week ends on its Friday, and a Saturday or Sunday belongs to the Friday
// before it, so 2 January 2010 gives the 1st. The failures differ: an unknown type ends at -1, an
// impossible date at 0.
TEST(SecurityTradeDateTest, PeriodEndsAndKeys) {
  const struct {
    int date, type, end;
  } ends[] = {
      {20100102, 1, 20100101}, {20100103, 1, 20100101}, {20100101, 1, 20100101}, {20100104, 1, 20100108},
      {20100215, 2, 20100228}, {20120210, 2, 20120229}, {20100515, 3, 20100630}, {20101115, 3, 20101231},
      {20100515, 4, 20101231}, {20100515, 5, 20100630}, {20100715, 5, 20101231}, {20100515, 0, 20100515},
      {20100515, 6, -1},       {20100532, 2, 0},
  };
  for (const auto& row : ends) {
    SCOPED_TRACE(testing::Message() << row.date << " type " << row.type);
    EXPECT_EQ(SecurityTradeDate::CalcEndDate(row.date, row.type), row.end);
  }
  // Week and month keys are the year times 100 plus a number, so they share one form and may only
  // be compared within a type. Weeks count from the year's first Monday: 3 January 2010 comes
  // before Monday the 4th and is in week 0. A quarter is the year times 10 plus 1 to 4, and a
  // half-year is keyed by its end date.
  const struct {
    int date, type, key;
  } keys[] = {
      {20100520, 0, 20100520}, {20100520, 1, 201020}, {20100103, 1, 201000}, {20100520, 2, 201005},
      {20100520, 3, 20102},    {20101001, 3, 20104},  {20100520, 4, 2010},   {20100520, 5, 20100630},
      {20101020, 5, 20101231}, {20100520, 9, 0},
  };
  for (const auto& row : keys) {
    SCOPED_TRACE(testing::Message() << row.date << " type " << row.type);
    EXPECT_EQ(SecurityTradeDate::CalcDateKey(row.date, row.type), row.key);
  }
}

TEST(SecurityTradeDateTest, CycleDates) {
  // 2010's weekdays; 30 April (a Friday and a month end), 30 September (a
  // quarter end) and 31 December are holidays.
  const SecurityTradeDate calendar = CalendarOf(Weekdays(20100104, 20101231, {20100430, 20100930, 20101231}));
  // Cycle numbers are not the period types: half-yearly is 6 here but type 5 elsewhere, and 5
  // means the range's ends. A period's end that is a holiday moves back, as from 30 to 29 April,
  // but an anniversary on Saturday 15 May moves on to Monday the 17th. Steps are calendar days,
  // each read as the trade date on or before: from 3 May by 5 come the 8th (read as the 7th), the
  // 13th and the 18th, then the range's end. Only the leading date counts trading days.
  const struct {
    const char* name;
    int from, to, cycle, step;
    std::vector<int> dates;
  } rows[] = {
      {"every trade date", 20100427, 20100504, 0, 0, {20100427, 20100428, 20100429, 20100503, 20100504}},
      {"weekly, a holiday Friday and a part week", 20100419, 20100505, 1, 0, {20100423, 20100429, 20100505}},
      {"weekly within one week", 20100419, 20100421, 1, 0, {20100421}},
      {"monthly", 20100415, 20100720, 2, 0, {20100429, 20100531, 20100630, 20100720}},
      {"quarterly over the whole year", 20100101, 20101231, 3, 0, {20100331, 20100630, 20100929, 20101230}},
      {"yearly inside one year", 20100301, 20101231, 4, 0, {20101230}},
      {"half-yearly over nine months", 20100104, 20100930, 6, 0, {20100630}},
      {"the range's ends", 20100501, 20100515, 5, 0, {20100429, 20100514}},
      {"monthly anniversaries", 20100115, 20100520, 10, 0, {20100215, 20100315, 20100415, 20100517}},
      {"steps of 5 days, led by the day 5 trading days earlier",
       20100503,
       20100520,
       0,
       5,
       {20100423, 20100503, 20100507, 20100513, 20100518, 20100520}},
      // A start that is no trade date stands for the next trade date, which
      // a later step or the range's end reached again and appended twice.
      {"steps of 2 days from a Saturday", 20100501, 20100507, 0, 2, {20100428, 20100503, 20100505, 20100507}},
      {"daily steps from a holiday before a weekend", 20100430, 20100504, 0, 1, {20100429, 20100503, 20100504}},
      {"one step from a Saturday to the Monday", 20100501, 20100503, 0, 7, {20100421, 20100503}},
      {"an unknown cycle", 20100101, 20101231, 9, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int> out;
    // The result is true even for an unknown cycle, so a caller has to look at the list to learn
    // whether there are dates.
    EXPECT_TRUE(calendar.GetDate(row.from, row.to, row.cycle, out, row.step));
    EXPECT_EQ(out, row.dates);
  }
}

TEST(SecurityTradeDateTest, CalendarFileBuildsItsPeriods) {
  // A calendar read from its file used to answer no week, month or year.
  SecurityTradeDate calendar;
  const std::string file = CalendarFile(Weekdays(20100104, 20100331));
  // LoadBytes marks the calendar as loaded itself; no call of Loaded() follows.
  ASSERT_TRUE(calendar.LoadBytes(file.data(), static_cast<int64_t>(file.size())));
  EXPECT_TRUE(calendar.IsLoaded());
  // The weekdays are 20 in January from the 4th, 20 in February and 23 in March. The weeks run
  // from Monday 4 January to Monday 29 March, which makes 13.
  EXPECT_EQ(calendar.GetTradeDateCount(0), 63);
  EXPECT_EQ(calendar.GetMonthTradeDataCount(), 3);
  EXPECT_EQ(calendar.GetWeekTradeDataCount(), 13);
  // 28 February 2010 is a Sunday, so the month's last trade date is Friday the 26th.
  EXPECT_EQ(calendar.GetDate(20100215, 0, 2, false), 20100226);
}

// A file has a head of 20 bytes and 4 bytes per date. Three dates make 32 bytes, so 22 cuts the
// first date in half and 33 leaves one byte over. The head alone fits the length rule with n = 0
// but is refused too, since it holds no date.
TEST(SecurityTradeDateTest, CalendarFileIsRefusedWhole) {
  const std::string good = CalendarFile({20100104, 20100105, 20100106});
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"the head alone", good.substr(0, 20)},
      {"a date cut short", good.substr(0, 22)},
      {"a length that is not 20 + 4n", good + "\x01"},
      {"dates that do not ascend", CalendarFile({20100105, 20100104})},
      {"a repeated date", CalendarFile({20100104, 20100104})},
      {"no calendar date", CalendarFile({20100104, 20100230})},
      {"a negative date", CalendarFile({-20100104})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SecurityTradeDate calendar;
    EXPECT_FALSE(calendar.LoadBytes(row.bytes.data(), static_cast<int64_t>(row.bytes.size())));
    EXPECT_FALSE(calendar.IsLoaded());
    // Some rows begin with a valid date, and the count of 0 shows that it is not kept when a later
    // one is refused.
    EXPECT_EQ(calendar.GetTradeDateCount(0), 0);
    // The same object is loaded again, so a refused file must leave nothing behind that would add
    // to the 3 dates or block them.
    EXPECT_TRUE(calendar.LoadBytes(good.data(), static_cast<int64_t>(good.size()))) << "a sound file after it";
    EXPECT_EQ(calendar.GetTradeDateCount(0), 3);
  }
}

TEST(SecurityTradeDateTest, CopiesKeepTheirOwnMaps) {
  SecurityTradeDate original = CalendarOf(Weekdays(20100104, 20100115));
  SecurityTradeDate copy = original;
  // Unloading the first calendar after the copy would empty the copy's days or weeks if the two
  // shared their maps.
  original.UnLoad();
  EXPECT_EQ(copy.GetTradeDateCount(0), 10);
  EXPECT_EQ(copy.GetWeekTradeDataCount(), 2);
  EXPECT_EQ(original.GetTradeDateCount(0), 0);
}

}  // namespace
