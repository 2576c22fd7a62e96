// The ledger's trading calendar: trading time on the local clock, next
// trading days over the reference index's calendar up to today and the
// weekday rule with its closing days after it, and the funds' issue dates.
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM {
namespace {

using namespace LedgerMarketWorld;

// Splits a yyyymmdd date and an hhmmss time by division: 20250106 and 91459 give 2025, 1, 6 and
// 9:14:59. The day-of-week field stays 0 whatever the date.
SYSTEMTIME At(int date, int time) {
  return {static_cast<WORD>(date / 10000), static_cast<WORD>(date / 100 % 100), 0, static_cast<WORD>(date % 100),
          static_cast<WORD>(time / 10000), static_cast<WORD>(time / 100 % 100), static_cast<WORD>(time % 100), 0};
}

TEST(LedgerTradingTimeTest, WeekdaysFromQuarterPastNineToHalfPastFour) {
  // Both ends belong to trading time, a second outside either does not. The weekend rows use noon,
  // so just the day can turn them down.
  const struct {
    int date, time;
    bool trading;
  } rows[] = {
      {20250106, 91500, true},   {20250106, 163000, true},  {20250106, 91459, false},
      {20250106, 163001, false}, {20250110, 120000, true},  // Friday
      {20250111, 120000, false},                            // Saturday
      {20250112, 120000, false},                            // Sunday
  };
  for (const auto& row : rows) {
    // Lives for one pass of the loop and uninstalls itself when destroyed, so each row is judged
    // at its own time.
    SimulatedClock clock(At(row.date, row.time));
    EXPECT_EQ(IsTradingTime(), row.trading) << row.date << " " << row.time;
  }
}

TEST_F(LedgerMarketTest, NextTradingDay) {
  // Today is Monday 2025-01-06. From 2024-12-31 the calendar has no day left and today does not
  // count, so the answer is the 7th.
  const struct {
    const char* name;
    int date, next;
  } rows[] = {
      {"a trading day's next", 20241226, 20241227},
      {"over a weekend", 20241227, 20241230},
      {"over the reference index's holidays", 20240430, 20240506},
      {"seven closed days: the day after the seventh", 20240930, 20241008},
      {"up to today the calendar, which ends with 2024; today has no quote thread", 20241231, 20250107},
      {"a future weekday", 20250107, 20250108},
      {"a future Friday's next is the Monday", 20250110, 20250113},
      {"from a future Saturday", 20250111, 20250113},
  };
  for (const auto& row : rows)
    EXPECT_EQ(GetNextTradingDay(row.date), row.next) << row.name;
}

class LedgerCalendar2009Test : public LedgerMarketTest {
 protected:
  // Moves today back to 2009-09-25, so the rows below lie in the future and go by the weekday
  // rule, not the index's calendar.
  LedgerCalendar2009Test() : LedgerMarketTest(20090925) {}
};

TEST_F(LedgerCalendar2009Test, FutureDaysSkipTheClosingDays) {
  // The skip ends after seven closed days, so the answer depends on the start: from 30 September
  // it stops on 8 October, while from the 7th it passes over the 8th to the 9th.
  const struct {
    int date, next;
  } rows[] = {
      {20090930, 20091008},  // the seventh closed day, then the day after, though closed too
      {20091007, 20091009},
      {20091231, 20100104},  // New Year
      {20100212, 20100220},  // spring festival: seven closed days, then the Saturday after
      {20100211, 20100212},
  };
  for (const auto& row : rows)
    EXPECT_EQ(GetNextTradingDay(row.date), row.next) << row.date;
}

TEST_F(LedgerMarketTest, CanTradeOnDate) {
  // The absent security is refused on dates that pass for kStock, so the id alone decides those
  // rows.
  const struct {
    const char* name;
    int date, id;
    bool can;
  } rows[] = {
      {"a trading day", 20241227, kStock, true},
      {"a weekend", 20241228, kStock, false},
      {"a holiday", 20241001, kReferenceIndex, false},
      {"today without the market's quote thread", kToday, kStock, false},
      {"a later day", 20250107, kStock, true},
      {"an absent security", 20241227, kAbsent, false},
      {"an absent security later", 20250107, kAbsent, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CanTradeOnDate(row.date, row.id), row.can) << row.name;
}

TEST_F(LedgerMarketTest, NavIsKnownADayAfterTheOrderCounts) {
  // Now is 2025-01-06 10:00:00.
  const struct {
    // Weekend days count too: an order on Sunday the 5th at 10:00:00 is known exactly now, one
    // placed a second later is not yet.
    int date, time;
    bool known;
  } rows[] = {
      {20250105, 100000, true},  {20250105, 100001, false}, {20250104, 150000, true},
      {20250104, 150001, false},  // counts from the 5th, known on the 6th at 15:00:01
      {20250103, 160000, true},   {20250106, 90000, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(IsNavKnownForTrade(row.date, row.time), row.known) << row.date << " " << row.time;
}

TEST_F(LedgerMarketTest, FundIssueDates) {
  const std::vector<int32_t>& days = universe.tradeDates;
  // Subscription excludes both its first and its last day, while the fund is open from the opening
  // day itself. These positions must match the issue record the demo makes for kOpenFund.
  const int start = days[0], end = days[2], opening = days[10];
  const struct {
    int date;
    bool subscribing, open;
  } rows[] = {
      {start, false, false}, {days[1], true, false}, {end, false, false}, {opening - 1, false, false},
      {opening, false, true}, {20241231, false, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IsInSubscriptionPeriod(row.date, kOpenFund), row.subscribing) << row.date;
    EXPECT_EQ(IsFundOpenOn(kOpenFund, row.date), row.open) << row.date;
  }
  EXPECT_EQ(GetFundOpenIssueDate(kOpenFund), opening);
  EXPECT_EQ(GetFundOpenIssueDate(kStock), -1) << "no issue record";
  EXPECT_FALSE(IsInSubscriptionPeriod(days[1], kAbsent));
  EXPECT_FALSE(IsFundOpenOn(kAbsent, opening));
}

}  // namespace
}  // namespace Qn::AM
