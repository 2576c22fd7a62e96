// The daily history: K-line bars under the invalid-index policies, NAV
// records as bars, failed loads, and the calendar built from the dates.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "data/securities/HisTrade.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/DayClock.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/KnownIds.h"
#include "platform/base/SimulatedClock.h"

namespace {

using Qn::Data::HisTrade;
using Qn::Data::HisTradeData;
using Qn::Data::SecurityTradeDate;


int DateOf(const HisTradeData* bar) { return bar ? bar->date : -1; }

TEST_F(DataFileTest, BarsFollowTheInvalidIndexPolicy) {
  WriteBelow(Folders().GetHisHqPath(), u"4998600.day", KLineDayFile(TenTradingDays()));
  HisTrade history;
  ASSERT_TRUE(history.Load(kCustomIndex, false, false));
  ASSERT_EQ(history.GetDataCount(), 10);
  const struct {
    const char* name;
    int32_t index;
    tag_Data_Invalid_index policy;
    int date;
  } byIndex[] = {
      {"-1 under the last-record policy", -1, Invalid_Index_Last, 20240115},
      {"-1 under no record", -1, Invalid_Index_None, -1},
      {"-1 under the first-record policy", -1, Invalid_Index_First, 20240102},
      {"past the end, last", 10, Invalid_Index_Last, 20240115},
      {"inside", 4, Invalid_Index_None, 20240108},
  };
  for (const auto& row : byIndex) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DateOf(history.GetDataByIndex(row.index, row.policy)), row.date);
  }
  const struct {
    const char* name;
    int32_t date;
    int expected;
  } byDate[] = {
    {"date 0: the first bar", 0, 20240102},
    {"before the first", 20231201, 20240102},
    {"a Saturday: the Friday", 20240106, 20240105},
    {"exact", 20240110, 20240110},
    {"after the last", 20240301, 20240115},
  };
  for (const auto& row : byDate) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DateOf(history.GetDataByDate(row.date, Invalid_Index_None)), row.expected);
  }
  EXPECT_FLOAT_EQ(history.GetDataByIndex(2, Invalid_Index_None)->close, 12.0f);
}

TEST_F(DataFileTest, AHistoryBuildsItsCalendarOnce) {
  WriteBelow(Folders().GetHisHqPath(), u"4998600.day", KLineDayFile(TenTradingDays()));
  HisTrade history;
  SecurityTradeDate empty;
  EXPECT_TRUE(history.LoadTradeDate(&empty)) << "before the bars";
  EXPECT_TRUE(empty.IsLoaded());
  EXPECT_EQ(empty.GetTradeDateCount(0), 0);
  EXPECT_EQ(history.GetDataByIndex(0, Invalid_Index_First), nullptr) << "not loaded";

  ASSERT_TRUE(history.Load(kCustomIndex, false, false));
  EXPECT_TRUE(history.LoadTradeDate(&empty));
  EXPECT_EQ(empty.GetTradeDateCount(0), 0) << "a calendar is built once";
  SecurityTradeDate calendar;
  EXPECT_TRUE(history.LoadTradeDate(&calendar));
  EXPECT_EQ(calendar.GetTradeDateCount(0), 10);
  EXPECT_EQ(calendar.GetWeekTradeDataCount(), 3);
  EXPECT_EQ(calendar.GetDate(calendar.GetIndex(20240107, 0)), 20240105);
  EXPECT_FALSE(history.LoadTradeDate(nullptr));
}

TEST_F(DataFileTest, AFailedHistoryLoadIsLoggedAndReset) {
  HisTrade history;
  EXPECT_FALSE(history.Load(kCustomIndex + 1, false, false));
  EXPECT_EQ(Logged("下载K线数据文件失败[4998601]！"), 1);
  WriteBelow(Folders().GetHisHqPath(), u"4998601.day", KLineDayFile(TenTradingDays()));
  ASSERT_TRUE(history.Reset());
  EXPECT_TRUE(history.Load(kCustomIndex + 1, false, false));
  EXPECT_EQ(history.GetDataCount(), 10);
  history.UnLoad();
  EXPECT_EQ(history.GetDataCount(), 0);
  EXPECT_EQ(history.GetDataByIndex(0, Invalid_Index_First), nullptr);
  EXPECT_FALSE(history.Reset());
  EXPECT_TRUE(history.Load(kCustomIndex + 1, false, false)) << "an unloaded history starts afresh";
  EXPECT_EQ(history.GetDataCount(), 10);
}

TEST_F(DataFileTest, ADayFileThatAppearsLaterIsReadAfterTheBackOff) {
  // After four failed loads the history stayed empty until a reset, though
  // the day file came a little later.
  SimulatedClock clock(LocalTimeOf(20240115));
  HisTrade history;
  for (int i = 0; i < HisTrade::kLoadTries; ++i)
    EXPECT_FALSE(history.Load(kCustomIndex + 1, false, false)) << "try " << i;
  WriteBelow(Folders().GetHisHqPath(), u"4998601.day", KLineDayFile(TenTradingDays()));
  EXPECT_TRUE(history.Load(kCustomIndex + 1, false, false));
  EXPECT_EQ(history.GetDataCount(), 0) << "the tries are used up: no read during the back-off";
  clock.Advance(HisTrade::kRetryDelayMs - 1);
  history.Load(kCustomIndex + 1, false, false);
  EXPECT_EQ(history.GetDataCount(), 0) << "a millisecond early";
  clock.Advance(1);
  EXPECT_TRUE(history.Load(kCustomIndex + 1, false, false));
  EXPECT_EQ(history.GetDataCount(), 10) << "the next request after the back-off reads the file";
}

TEST_F(DataFileTest, NetValuesAreReadAsBars) {
  auto navs = std::make_shared<NavFile>();
  navs->pathOnly = true;
  const std::string records = NavRecords({20240102, 20240103, 20240105});
  ASSERT_TRUE(navs->Parse(3, records.data(), false));
  HisTrade history;
  EXPECT_FALSE(history.DealFundOpenHisTrade(nullptr));
  ASSERT_TRUE(history.DealFundOpenHisTrade(navs));
  EXPECT_EQ(history.GetDataCount(), 3);
  EXPECT_FALSE(history.Load(2000001, true, true)) << "a NAV history has no K-line file";
  EXPECT_FALSE(history.Reset());

  const auto nav = [&](int i) { return static_cast<float>(navs->records[i].unitNav); };
  const struct {
    const char* name;
    int32_t index;
    int date;
    float previousClose, close;
  } rows[] = {
      {"the first record has no previous one", 0, 20240102, nav(0), nav(0)},
      {"the second closes after the first", 1, 20240103, nav(0), nav(1)},
      {"outside: the first record whatever the policy", 7, 20240102, nav(0), nav(0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HisTradeData* bar = history.GetDataByIndex(row.index, Invalid_Index_Last);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->date, row.date);
    EXPECT_EQ(bar->previousClose, row.previousClose);
    EXPECT_EQ(bar->close, row.close);
    EXPECT_EQ(bar->volume, 0.0);
  }
  EXPECT_EQ(DateOf(history.GetDataByDate(20240104, Invalid_Index_First)), 20240103);
  EXPECT_EQ(DateOf(history.GetDataByDate(0, Invalid_Index_First)), 20240102);

  SecurityTradeDate calendar;
  ASSERT_TRUE(history.LoadTradeDate(&calendar));
  EXPECT_EQ(calendar.GetTradeDateCount(0), 3);
  EXPECT_EQ(calendar.GetDate(2), 20240105);
}

TEST_F(DataFileTest, ReloadsAndCalendarBuildsTakeTurns) {
  // A calendar built while another thread reloaded the bars read the freed
  // array; a bar taken before the reloads was freed under its reader.
  WriteBelow(Folders().GetHisHqPath(), u"4998600.day", KLineDayFile(TenTradingDays()));
  HisTrade history;
  ASSERT_TRUE(history.Load(kCustomIndex, false, false));
  const HisTradeData* held = history.GetDataByIndex(9, Invalid_Index_None);
  ASSERT_NE(held, nullptr);
  std::thread reloads([&] {
    for (int i = 0; i < 200; ++i) {
      history.Reset();
      history.Load(kCustomIndex, false, false);
    }
  });
  for (int i = 0; i < 200; ++i) {
    SecurityTradeDate calendar;
    ASSERT_TRUE(history.LoadTradeDate(&calendar));
    EXPECT_EQ(calendar.GetTradeDateCount(0), 10) << "the old bars are shown until the new ones replace them";
    EXPECT_EQ(DateOf(held), 20240115);
  }
  reloads.join();
  EXPECT_EQ(DateOf(held), 20240115);
  EXPECT_FLOAT_EQ(held->close, 19.0f);
}

}  // namespace
