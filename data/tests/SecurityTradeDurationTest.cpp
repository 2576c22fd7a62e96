// Period bars from daily bars: per period of the calendar, per n trading
// days, adjusted for ex-dividend events, and of a security that missed days
// of its source's calendar. The day file's bar i closes at i + 10, opens at
// its close, reaches its close + 1 and - 2, and trades 1000 x (i + 1).
#include <gtest/gtest.h>

#include <vector>

#include "data/securities/SecurityTradeDuration.h"
#include "data/tests/DailyHistorySource.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/TradeCalendarSupport.h"

namespace {

using Qn::Data::HisTradeData;
using Duration = Qn::Data::TradeDuration<DailyHistorySource>;

constexpr long kSource = 4998600;
// The day file of this id is written only by the test about missed days; elsewhere the id has no
// history.
constexpr long kHalted = 4998601;

class TradeDurationTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998600.day", KLineDayFile(kTwelveDays));
    // Without an argument SynTrade works on this pointer, so a test changes the security by
    // setting it anew.
    duration.security = &security;
  }
  // The first twelve trading days of 2024 (New Year's Day is a holiday).
  const std::vector<int32_t> kTwelveDays = Weekdays(20240102, 20240117);
  // The duration keeps a bare pointer to this object. Being declared first, it is destroyed after
  // the duration.
  DailyHistorySource security{kSource};
  Duration duration;
};

struct Expected {
  int date;
  float open, high, low, close;
  double volume;
};

void ExpectBars(Duration& duration, const std::vector<Expected>& bars) {
  // The count is checked first so that the indexes below are in range. An ASSERT in a helper
  // leaves only the helper, and the calling test goes on.
  ASSERT_EQ(duration.GetCount(), static_cast<int>(bars.size()));
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "bar " << i);
    const HisTradeData* bar = duration.GetDataByIndex(static_cast<int>(i));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->date, bars[i].date);
    EXPECT_FLOAT_EQ(bar->open, bars[i].open);
    EXPECT_FLOAT_EQ(bar->high, bars[i].high);
    EXPECT_FLOAT_EQ(bar->low, bars[i].low);
    EXPECT_FLOAT_EQ(bar->close, bars[i].close);
    EXPECT_DOUBLE_EQ(bar->volume, bars[i].volume);
  }
}

TEST_F(TradeDurationTest, TwelveDaysByFiveGiveThreeBars) {
  duration.SetDate(20240102, 20240117);
  ASSERT_TRUE(duration.SynTrade(&security, 5));
  // The first bar joins days 0 to 4: open 10 from day 0, high 14 + 1, low 10 - 2, close 14, volume
  // 1000 x (1 + 2 + 3 + 4 + 5) = 15000. Twelve days leave two for the last bar, which is kept
  // although it is short: 11000 + 12000 = 23000.
  ExpectBars(duration, {{20240108, 10, 15, 8, 14, 15000},
                        {20240115, 15, 20, 13, 19, 40000},
                        {20240117, 20, 22, 18, 21, 23000}});
  // The flag dates a bar by its first day instead of its last, so the second bar moves from the
  // 15th to the 9th. The grouping stays the same.
  duration.SetDuration(0, true);
  ASSERT_TRUE(duration.SynTrade(nullptr, 5)) << "the security is its own source";
  EXPECT_EQ(duration.GetDataByIndex(1)->date, 20240109);
  EXPECT_EQ(duration.GetDataByIndex(2)->date, 20240116);
}

TEST_F(TradeDurationTest, PeriodBars) {
  duration.SetDate(20240102, 20240117);
  duration.SetDuration(1, false);
  ASSERT_TRUE(duration.SynTrade());
  ExpectBars(duration, {{20240105, 10, 14, 8, 13, 10000},
                        {20240112, 14, 19, 12, 18, 35000},
                        {20240117, 19, 22, 17, 21, 33000}});
  // The lookup goes by the bar's date, not by the days it covers: the 10th lies in the week dated
  // the 12th, but the last bar on or before it is that of the 5th. Date 0 and dates before the
  // first bar give the first, later dates the last.
  const struct {
    int date, expected;
  } byDate[] = {{0, 20240105}, {20231201, 20240105}, {20240110, 20240105}, {20240112, 20240112}, {20240301, 20240117}};
  for (const auto& row : byDate)
    EXPECT_EQ(duration.GetDataByDate(row.date)->date, row.expected) << row.date;

  duration.SetDuration(2, true);
  ASSERT_TRUE(duration.SynTrade());
  // The whole range lies in January and gives one bar, with a volume of 1000 x (1 + ... + 12) =
  // 78000.
  ExpectBars(duration, {{20240102, 10, 22, 8, 21, 78000}});
  duration.SetDate(20240108, 20240112);
  duration.SetDuration(1, true);
  ASSERT_TRUE(duration.SynTrade());
  ExpectBars(duration, {{20240108, 14, 19, 12, 18, 35000}});
}

TEST_F(TradeDurationTest, ExdividendAdjustment) {
  // One event on 10 January halves the prices before it (forward).
  security.events.push_back({20240110, 20.0, 10.0, 0, {}});
  duration.SetDate(20240102, 20240117);
  duration.SetDuration(1, false);
  // Days are adjusted before they are joined, so a week that holds the event mixes both scales.
  // Forward, the second week opens at 14 / 2 = 7 and has its low at 12 / 2 = 6, but keeps its high
  // of 19 from the 12th. Backward, the days from the event on are doubled: high 38, close 36,
  // while the open stays 14. Volumes are not adjusted.
  const struct {
    const char* name;
    int adjustment;
    bool ahead;
    Expected first, second, third;
  } rows[] = {
      {"none", 0, true, {20240105, 10, 14, 8, 13, 10000}, {20240112, 14, 19, 12, 18, 35000},
       {20240117, 19, 22, 17, 21, 33000}},
      {"forward within the range", 1, true, {20240105, 5, 7, 4, 6.5, 10000}, {20240112, 7, 19, 6, 18, 35000},
       {20240117, 19, 22, 17, 21, 33000}},
      {"backward within the range", 1, false, {20240105, 10, 14, 8, 13, 10000}, {20240112, 14, 38, 12, 36, 35000},
       {20240117, 38, 44, 34, 42, 33000}},
      {"forward over the whole history", 2, true, {20240105, 5, 7, 4, 6.5, 10000}, {20240112, 7, 19, 6, 18, 35000},
       {20240117, 19, 22, 17, 21, 33000}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The duration is shared by the rows and keeps its settings, so each row sets both.
    duration.SetType(row.adjustment);
    duration.SetAhead(row.ahead);
    ASSERT_TRUE(duration.SynTrade());
    ExpectBars(duration, {row.first, row.second, row.third});
  }
}

TEST_F(TradeDurationTest, DaysTheSecurityMissedAddFlatBars) {
  // Halted on 9 and 10 January: its source's days map to the 8th's close.
  WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998601.day",
             KLineDayFile(Weekdays(20240102, 20240117, {20240109, 20240110})));
  DailyHistorySource halted{kHalted};
  duration.security = &halted;
  duration.SetDate(20240102, 20240117);
  ASSERT_TRUE(duration.SynTrade(&security, 5));
  // The source's days 5 to 9 are the 9th to the 15th. The two missed days stand flat at 14 without
  // volume, so the second bar opens at 14; the low of 13 comes from the 11th (15 - 2) and the
  // volume is 6000 + 7000 + 8000 = 21000. Without the flat days the bars would end on other dates
  // than the source's.
  ExpectBars(duration, {{20240108, 10, 15, 8, 14, 15000},
                        {20240115, 14, 18, 13, 17, 21000},
                        {20240117, 18, 20, 16, 19, 19000}});
}

TEST_F(TradeDurationTest, RefusedRequests) {
  const struct {
    const char* name;
    int type, start, end, n;
    long id;
  } rows[] = {
      {"no period type", -1, 20240102, 20240117, 0, kSource},
      {"no start date", 1, 0, 20240117, 0, kSource},
      {"no end date", 1, 20240102, -1, 0, kSource},
      {"no n", 0, 20240102, 20240117, -5, kSource},
      {"no history", 1, 20240102, 20240117, 0, kSource + 9},
      {"days after the history", 0, 20240201, 20240301, 0, kSource},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DailyHistorySource source{row.id};
    Duration refused;
    refused.security = &source;
    refused.SetDuration(row.type, false);
    refused.SetDate(row.start, row.end);
    // An n of 0 in the table selects the call by calendar period; any other n goes to the call by
    // n days.
    EXPECT_FALSE(row.n != 0 ? refused.SynTrade(&source, row.n) : refused.SynTrade());
    EXPECT_EQ(refused.GetCount(), 0);
    // With no bars the lookup gives null; its fallback to the first or last bar needs at least
    // one.
    EXPECT_EQ(refused.GetDataByDate(20240110), nullptr);
  }
  Duration alone;
  alone.SetDuration(1, false);
  alone.SetDate(20240102, 20240117);
  EXPECT_FALSE(alone.SynTrade()) << "no security";
}

}  // namespace
