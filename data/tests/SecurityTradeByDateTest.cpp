// A security's prices of any date: today's from the quote, a past date's
// from the bar of the trade date on or before it, a custom index's pre-close
// from its own history, and the data clock by whole seconds.
#include <gtest/gtest.h>

#include <climits>

#include "core/table/NoValue.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/DayClock.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/KnownIds.h"
#include "data/tests/QuoteMarket.h"
#include "data/tests/TradeCalendarSupport.h"
#include "platform/base/SimulatedClock.h"
#include "profile/SystemPath.h"
#include "services/DemoUniverse.h"

namespace {

using namespace Qn::Data;
using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::NOVALUE_FLOAT;


// Today is Tuesday 2024-01-09; the custom index has bars from Tuesday
// 2024-01-02 to Friday 2024-01-05 (closes 10 to 13, see Bars).
class SecurityTradeByDateTest : public DataFileTest {
 protected:
  // The quote's numbers lie outside the bars' closes of 10 to 13, so an expectation shows which
  // source answered: a 21 or a 99 here comes from the quote. Volume and amount are chosen to give
  // an average price of 10000 / 500 = 20.
  void SetUp() override {
    DataFileTest::SetUp();
    WriteDataLoadIni();
    index.SetId(kSecondCustomIndex);
    Trade* quote = index.GetTradePointer();
    quote->SetPreClosePrice(99);
    quote->SetOpenPrice(20);
    quote->SetClosePrice(21);
    quote->SetVolume(500);
    quote->SetAmount(10000);
  }
  // SetUp does not call this, so a test starts without bars and decides itself when the history
  // appears. The four weekdays become bars 0 to 3.
  void WriteDays() {
    WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998601.day",
               KLineDayFile(Weekdays(20240102, 20240105)));
  }

  // Members are built in declaration order and before SetUp, so the simulated day is already in
  // force when the index is made, and it outlasts the index on destruction.
  SimulatedClock clock{LocalTimeOf(20240109)};
  SecurityQuotation index;
};

// Zero is a special value for today, but other values below a real date are not: -1 and INT_MIN
// count as past. A date after the clock's day is answered as today.
TEST_F(SecurityTradeByDateTest, TodayIsTheQuotesDateAndLater) {
  const struct {
    int date;
    bool today;
  } rows[] = {{0, true}, {-1, false}, {20240109, true}, {20240110, true}, {20240108, false}, {INT_MIN, false}};
  for (const auto& row : rows)
    EXPECT_EQ(index.IsCurDate(row.date), row.today) << row.date;
}

TEST_F(SecurityTradeByDateTest, APastDateReadsTheBarOnOrBeforeIt) {
  WriteDays();
  const struct {
    const char* name;
    int date;
    float close;
    int barDate;
  } rows[] = {
      {"a trade date", 20240103, 11, 20240103},
      {"a Saturday reads the Friday", 20240106, 13, 20240105},
      {"after the last bar the last", 20240108, 13, 20240105},
      {"before the first bar the first", 20231201, 10, 20240102},
      {"today the quote", 0, 21, 20240109},
      {"a later date the quote", 20240111, 21, 20240109},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FLOAT_EQ(index.GetClosePrice(row.date, false), row.close);
    // The date returned is that of the bar read, not the one asked for: Saturday the 6th answers
    // 20240105. For the quote it is the clock's day, even when the 11th was asked for.
    EXPECT_EQ(index.GetDateTime(row.date).GetDate().GetInt(), row.barDate);
  }
  // The bar of 2024-01-03 (index 1): pre-close 10, open 11, high 12, low 9,
  // volume 2000, amount 11 x 2000.
  EXPECT_FLOAT_EQ(index.GetPreClosePrice(20240103), 10);
  EXPECT_FLOAT_EQ(index.GetOpenPrice(20240103), 11);
  EXPECT_FLOAT_EQ(index.GetHighPrice(20240103), 12);
  EXPECT_FLOAT_EQ(index.GetLowPrice(20240103), 9);
  EXPECT_DOUBLE_EQ(index.GetVolume(20240103, true), 2000) << "an index trades in units of 1";
  EXPECT_DOUBLE_EQ(index.GetAmount(20240103), 22000);
  EXPECT_FLOAT_EQ(index.GetAvgPrice(20240103), 11);
  EXPECT_EQ(index.GetDateTime(20240103).GetTime().GetInt(), 0) << "at midnight";
  EXPECT_FLOAT_EQ(index.GetAvgPrice(0), 20) << "today's amount / volume";
  EXPECT_FLOAT_EQ(index.GetAvgPrice(20240110), 20);
}

TEST_F(SecurityTradeByDateTest, WithoutBarsPastDatesHaveNoValue) {
  // The quote still holds a close of 21 here, so a past date without a bar must give the no-value
  // mark and not fall back to today's price.
  EXPECT_EQ(index.GetClosePrice(20240103, true), NOVALUE_FLOAT) << "the flag is today's only";
  EXPECT_EQ(index.GetOpenPrice(20240103), NOVALUE_FLOAT);
  EXPECT_EQ(index.GetVolume(20240103, false), NOVALUE_DOUBLE);
  EXPECT_EQ(index.GetAmount(20240103), NOVALUE_DOUBLE);
  EXPECT_EQ(index.GetAvgPrice(20240103), NOVALUE_FLOAT);
  // With no bar the date is the one DateTime makes of INT_MIN, so the expectation builds the same
  // value instead of naming a number.
  EXPECT_EQ(index.GetDateTime(20240103).GetDate().GetInt(), MorLib::DateTime(INT_MIN).GetDate().GetInt());

  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  SecurityQuotation fund;
  fund.SetId(2000001);
  for (const auto& security : universe.securities)
    if (security.id == 2000001)
      fund.SetSecurityTypeId(security.securityTypeId);
  // If the universe lacked this id, the type id would stay unset and the last expectation could
  // hold for the wrong reason, so the test stops here first.
  ASSERT_TRUE(fund.IsFund_Open_Normal());
  EXPECT_EQ(fund.GetClosePrice(20240103, false), NOVALUE_FLOAT) << "an open-end fund's bars are not read here";
}

TEST_F(SecurityTradeByDateTest, TodaysAveragePriceNeedsAnAmount) {
  index.GetTradePointer()->SetAmount(0);
  EXPECT_EQ(index.GetAvgPrice(0), NOVALUE_FLOAT);
  // The amount is restored before the volume is cleared, so the second case has a zero divisor
  // alone and does not merely repeat the first.
  index.GetTradePointer()->SetAmount(10000);
  index.GetTradePointer()->SetVolume(0);
  EXPECT_EQ(index.GetAvgPrice(0), NOVALUE_FLOAT);
}

TEST_F(SecurityTradeByDateTest, ACustomIndexsPreCloseIsItsLastClose) {
  // This call comes before the day file exists on purpose: together with the next one it shows
  // that an earlier miss is not remembered.
  EXPECT_FLOAT_EQ(index.GetPreClosePrice(), 99) << "the quote's while there are no bars";
  WriteDays();
  EXPECT_FLOAT_EQ(index.GetPreClosePrice(), 13) << "the close on or before yesterday, of a history that came later";
  EXPECT_FLOAT_EQ(index.GetPreClosePrice(0), 13);
  // The rise uses the same pre-close from the history, giving 8; the quote's 99 would give -78.
  EXPECT_DOUBLE_EQ(index.GetRaiseValue(), 21 - 13);

  SecurityQuotation stock;
  stock.SetId(1000001);
  stock.GetTradePointer()->SetPreClosePrice(7.5f);
  EXPECT_FLOAT_EQ(stock.GetPreClosePrice(), 7.5f) << "any other security's is the quote's";
}

TEST_F(SecurityTradeByDateTest, TheDataClockCountsWholeSeconds) {
  QuoteMarket market;
  SecurityDataMem holder;
  auto thread = std::make_unique<SecurityData>(MarketSettings{.market = kBourseShangHai});
  thread->SetServerDateTime(MorLib::DateTime(2024, 1, 9, 9, 34, 59, 999, 999));
  holder.SetSecurityData(0, std::move(thread));
  // The global points at a local object, so it has to be cleared again before the test ends.
  gpSecurityDataMem = &holder;
  SecurityQuotation stock;
  stock.SetId(1000001);
  stock.SetInnerBourseId(kBourseShangHai);
  // The clock is not reset between rows, so the advances add up to 0, 1 and 1501 ms. From
  // 09:34:59.999999, 1 ms more is 09:35:00.000999, read as 93500, and 1500 ms after that is
  // 09:35:01.500999, read as 93501. Parts of a second are cut off, not rounded.
  const struct {
    const char* name;
    int32_t phase;
    int advanceMs;
    int time;
  } rows[] = {
      {"after the close the stored time", kFinished, 0, 93459},
      {"in session the stored time and the ticks since", kMorning, 1, 93500},
      {"a second and a half later", kMorning, 1500, 93501},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    market.Phase(row.phase);
    clock.Advance(row.advanceMs);
    const MorLib::DateTime now = stock.GetDataDateTime();
    EXPECT_EQ(now.GetDate().GetInt(), 20240109);
    EXPECT_EQ(now.GetTime().GetInt(), row.time);
    EXPECT_EQ(now.GetMillisecond() + now.GetMicrosecond(), 0);
  }
  // Cleared before Shutdown, so that nothing can reach the holder through the global while it
  // closes down.
  gpSecurityDataMem = nullptr;
  holder.Shutdown();
}

}  // namespace
