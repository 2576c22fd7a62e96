// A security's daily history and calendar: NAV records as a fund's bars,
// K-line bars with the period bars over them, the ex-dividend scale, the
// reload after a reset, the K-line switch of indices and the halt test.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "data/datafile/GlobalDataFiles.h"
#include "data/tests/AllocatedBytes.h"
#include "data/tests/KnownIds.h"
#include "driver/tables/Table_Indicator.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/SecurityTradeDuration.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/ServedExFiles.h"
#include "data/tests/TradeCalendarSupport.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/ThreadHolds.h"
#include "profile/SystemPath.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoCustomIndexIni.h"
#include "services/DemoDataFiles.h"
#include "services/DemoMarket.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;


int32_t TypeOf(const Services::DemoUniverse& universe, int32_t id) {
  for (const auto& security : universe.securities)
    if (security.id == id)
      return security.securityTypeId;
  return INT_MIN;
}

// Ex-dividend events as delivered: date, first price, second price.
struct DividendEvent {
  int32_t date;
  double first, second;
};
bool FeedEvents(Security& security, const std::vector<DividendEvent>& events) {
  RecordBytes rows;
  for (const DividendEvent& event : events)
    rows.I32(event.date).F64(event.first).F64(event.second);
  return security.ParseDataFromMem(tag_DataFile_type{7}, reinterpret_cast<unsigned char*>(rows.bytes.data()),
                                   static_cast<int>(events.size()), static_cast<int>(rows.bytes.size()), false);
}

class SecurityHistoryTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    WriteDataLoadIni();
    EnableKinds({7});
    index.SetId(kSecondCustomIndex);
  }
  // The custom index's local day file.
  void WriteDays(const std::vector<int32_t>& days) {
    WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998601.day", KLineDayFile(days));
  }
  SecurityQuotation index;
};

TEST_F(SecurityHistoryTest, ExdividendScale) {
  ASSERT_TRUE(FeedEvents(index, {{20240102, 10, 9.5}, {20240110, 10, 9.5}, {20240301, 8, 4}, {20240401, 0, 9}}));
  const struct {
    const char* name;
    int from, to;
    bool ahead;
    double scale;
  } rows[] = {
      {"the event on the start date is left out", 20240102, 20240131, false, 10 / 9.5},
      {"ahead the factor turns over", 20240102, 20240131, true, 9.5 / 10},
      {"both events inside", 20240101, 20240131, false, (10 / 9.5) * (10 / 9.5)},
      {"the end date is inside", 20240103, 20240301, false, (10 / 9.5) * 2},
      {"a first price of 0 contributes 1", 20240302, 20240501, false, 1},
      {"a start date of 0", 0, 20240501, false, 1},
      {"an end date of 0", 20240101, 0, false, 1},
      {"no event in the range", 20250101, 20251231, true, 1},
  };
  for (const auto& row : rows)
    EXPECT_DOUBLE_EQ(index.GetExdividendScale(row.from, row.to, row.ahead), row.scale) << row.name;
}

TEST_F(SecurityHistoryTest, AdjustedCloseAndPeriodBarsOfTheSecurity) {
  WriteDays(Weekdays(20240102, 20240117));  // closes 10, 11, ...
  ASSERT_TRUE(FeedEvents(index, {{20240110, 10, 5}}));
  EXPECT_FLOAT_EQ(index.GetAheadFQ(20240103, 20240117, true), 11 * 0.5f) << "the close at the start, scaled";
  EXPECT_FLOAT_EQ(index.GetAheadFQ(20240103, 20240117, false), 21 * 2.0f) << "the close at the end, scaled";
  EXPECT_FLOAT_EQ(index.GetAheadFQ(20240106, 20240108, true), 13) << "a Saturday takes the Friday's close";

  SecurityTradeDuration weeks;
  weeks.security = &index;
  weeks.SetDuration(SecurityTradeDate::kWeek, false);
  weeks.SetDate(20240102, 20240117);
  ASSERT_TRUE(weeks.SynTrade());
  ASSERT_EQ(weeks.GetCount(), 3);
  EXPECT_EQ(weeks.GetDataByIndex(0)->date, 20240105);
  EXPECT_FLOAT_EQ(weeks.GetDataByIndex(2)->close, 21);
  EXPECT_EQ(index.GetTradeDateCount(SecurityTradeDate::kWeek), 3);
  EXPECT_EQ(index.GetTradeDateIndex(20240110, 0, SecurityTradeDate::kWeek, true), 1);
  EXPECT_EQ(index.GetTradeDateIndex(20240110, 0, 9, true), -1);
  EXPECT_EQ(index.GetTradeDateIndex(0, 0, 9, true), 0);
  EXPECT_EQ(index.GetTradeDateByIndex(1, SecurityTradeDate::kWeek, true), 20240108);
  EXPECT_EQ(index.GetTradeDataByNatureDate(20240107, Invalid_Index_First, 0, true)->date, 20240105);
  EXPECT_FLOAT_EQ(index.GetTradeDataByIndex(2, SecurityTradeDate::kWeek, false)->close, 21);
  EXPECT_EQ(index.GetTradeDateOffset(20240106, 0, 0, true), 20240105);
  Qn::Core::Table_Indicator rows;
  EXPECT_FALSE(index.GetExdividend(rows)) << "no table data manager";
  std::vector<int> ends;
  EXPECT_TRUE(index.GetDate(20240102, 20240117, 1, ends, 0));
}

TEST_F(SecurityHistoryTest, ResetDataFileReloadsTheDailyHistory) {
  // The daily history stayed as first loaded for the whole run: the market's
  // new day never reached the bars.
  WriteDays(Weekdays(20240102, 20240110));
  ASSERT_EQ(index.GetTradeDataCount(), 7);
  WriteDays(Weekdays(20240102, 20240117));
  EXPECT_EQ(index.GetTradeDataCount(), 7) << "loaded once";
  ASSERT_TRUE(index.ResetDataFile());
  EXPECT_EQ(index.GetTradeDataCount(), 12);

  index.ClearHisTrade();
  index.ClearTradeDate();
  std::vector<int> dates;
  EXPECT_FALSE(index.GetDate(20240102, 20240117, 1, dates, 0)) << "no calendar, and none is made";
  EXPECT_EQ(index.GetTradeDataCount(), 12) << "a cleared history is made again";
}

TEST_F(SecurityHistoryTest, ACalendarAskedForBeforeTheBarsIsBuiltOnceTheyArrive) {
  // A question asked before the day file arrived marked an empty calendar
  // loaded, and every later question found it empty.
  EXPECT_FALSE(index.LoadHisTrade(false)) << "no day file yet";
  EXPECT_FALSE(index.LoadTradeDate(true)) << "no bar to build from";
  EXPECT_EQ(index.GetTradeDateCount(SecurityTradeDate::kDay), 0);
  std::vector<int> dates;
  EXPECT_FALSE(index.GetDate(20240102, 20240117, 0, dates, 0)) << "no calendar is kept";

  WriteDays(Weekdays(20240102, 20240117));
  EXPECT_EQ(index.GetTradeDateCount(SecurityTradeDate::kDay), 12);
  EXPECT_EQ(index.GetTradeDateCount(SecurityTradeDate::kWeek), 3);
  EXPECT_TRUE(index.LoadTradeDate(true));
  EXPECT_TRUE(index.GetDate(20240102, 20240117, 1, dates, 0));
  EXPECT_EQ(dates, (std::vector<int>{20240105, 20240112, 20240117}));
}

TEST_F(SecurityHistoryTest, AnIndexOutsideTheBarsHasNoBar) {
  // An index past either end answered the first bar, as if it were one; and
  // a week index outside the calendar answered the calendar's 0 for its date
  // where the statistics look for -1.
  WriteDays(Weekdays(20240102, 20240117));  // 12 days in 3 weeks
  const struct {
    const char* name;
    long index;
    int period;
    int date;  // -1: no bar
  } rows[] = {
      {"the first day", 0, 0, 20240102},
      {"the last day", 11, 0, 20240117},
      {"before the first day", -1, 0, -1},
      {"past the last day", 12, 0, -1},
      {"far past the last day", 1000, 0, -1},
      {"the last week", 2, SecurityTradeDate::kWeek, 20240117},
      {"past the last week", 3, SecurityTradeDate::kWeek, -1},
      {"before the first week", -1, SecurityTradeDate::kWeek, -1},
      {"past the last month", 1, SecurityTradeDate::kMonth, -1},
      {"past the last year", 5, SecurityTradeDate::kYear, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HisTradeData* bar = index.GetTradeDataByIndex(row.index, row.period, false);
    EXPECT_EQ(bar ? bar->date : -1, row.date);
    EXPECT_EQ(index.GetTradeDateByIndex(row.index, row.period, false), row.date);
  }
}

TEST_F(SecurityHistoryTest, QueriesKeepWhatTheyReadWhileTheHistoryIsDroppedOrReloaded) {
  // Dropping the history or the calendar, or reloading the bars (as event
  // 100 and a new market day do), freed what a query on another thread was
  // still reading: a bar it had been handed, the history or the calendar.
  WriteDays(Weekdays(20240102, 20240117));
  const HisTradeData* held = index.GetTradeDataByIndex(11, 0, true);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->date, 20240117);
  std::thread replacer([&] {
    for (int i = 0; i < 100; ++i) {
      index.ClearHisTrade();
      index.ClearTradeDate();
      index.ClearHisTradeData();
      index.LoadHisTrade(true);
    }
  });
  for (int i = 0; i < 100; ++i) {
    if (const HisTradeData* bar = index.GetTradeDataByNatureDate(20240110, Invalid_Index_None, 0, true))
      EXPECT_EQ(bar->date, 20240110);
    // A calendar is seen whole or not at all (none while the history is dropped).
    const int weeks = index.GetTradeDateCount(SecurityTradeDate::kWeek);
    EXPECT_TRUE(weeks == 0 || weeks == 3) << weeks;
    EXPECT_EQ(held->date, 20240117);
  }
  replacer.join();
  EXPECT_EQ(held->date, 20240117) << "the bar handed out before the first drop";
  EXPECT_FLOAT_EQ(held->close, 21);
}

TEST_F(SecurityHistoryTest, DroppedAndReloadedHistoriesGoOnceTheirReadersLetGo) {
  // Every drop of a history (event 100, a new day) and every reload of its
  // bars kept the old copy until the security went: a terminal grew by a
  // history per security and event. About 1,000 bars of 48 bytes each.
  const std::vector<int32_t> days = Weekdays(20200102, 20231229);
  WriteDays(days);
  const size_t oneHistory = days.size() * sizeof(HisTradeData);
  const auto dropAndReload = [&] {
    ASSERT_NE(index.GetTradeDataByIndex(10, 0, true), nullptr);
    index.ClearHisTrade();
    ASSERT_NE(index.GetTradeDataByIndex(10, 0, true), nullptr);
    ASSERT_TRUE(index.ResetDataFile());
    ASSERT_NE(index.GetTradeDataByIndex(10, 0, true), nullptr);
    LetGoOfThreadHolds();
  };
  EXPECT_LT(HeapGrowthOver(dropAndReload), static_cast<long long>(oneHistory));
}

TEST_F(SecurityHistoryTest, TheCalendarFollowsTheBarsAReloadBrings) {
  // A reset history read its new bars at the next question, but the
  // calendar built from the old bars stayed: the new days had no index.
  WriteDays(Weekdays(20240102, 20240110));
  ASSERT_EQ(index.GetTradeDateCount(SecurityTradeDate::kDay), 7);
  WriteDays(Weekdays(20240102, 20240117));
  ASSERT_TRUE(index.ClearHisTradeData());  // as a data reset and event 100 do
  EXPECT_EQ(index.GetTradeDataCount(), 12);
  EXPECT_EQ(index.GetTradeDateCount(SecurityTradeDate::kDay), 12);
  EXPECT_EQ(index.GetTradeDateIndex(20240117, 0, SecurityTradeDate::kDay, true), 11);
}

TEST_F(SecurityHistoryTest, DeliveredEventsReplaceTheHeldOnes) {
  // Each delivery of ex-dividend events refilled one array in place, freeing
  // the events a reader held.
  ASSERT_TRUE(FeedEvents(index, {{20240102, 10, 9.5}, {20240110, 10, 9.5}}));
  const ExdividendData* held = index.GetExdividendDataByIndex(1);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(FeedEvents(index, {{20240301, 8, 4}}));
  EXPECT_EQ(index.GetExdividendDataCount(false), 1);
  // The records are packed: their dates are read as values.
  EXPECT_EQ(int32_t{index.GetExdividendDataByIndex(0)->date}, 20240301);
  EXPECT_EQ(int32_t{held->date}, 20240110) << "the event read before the delivery";
  EXPECT_FALSE(FeedEvents(index, {})) << "no events: the held ones stay";
  EXPECT_EQ(index.GetExdividendDataCount(false), 1);
}

TEST_F(SecurityHistoryTest, KLineSwitch) {
  const CString user = Qn::Core::SystemPath::GetInstance()->GetUserPath();
  WriteBelow(user, u"demo\\ExtIndex\\998601.ini", Services::EncodeCustomIndexIni(9));
  WriteBelow(user, u"demo\\ExtIndex\\998602.ini", Services::EncodeCustomIndexIni(4));
  Security other, stock;
  other.SetId(kSecondCustomIndex + 1);
  stock.SetId(1000001);
  stock.SetSecurityTypeId(0);
  const struct {
    const char* name;
    Security& security;
    const char16_t* folder;
    bool kLine;
  } rows[] = {
      {"index type 9", index, u"demo", false},
      {"an empty folder", index, u"", true},
      {"a folder without the file", index, u"nobody", true},
      {"index type 4", other, u"demo", true},
      {"not an index", stock, u"demo", true},
  };
  for (const auto& row : rows)
    EXPECT_EQ(row.security.IsKLine(row.folder), row.kLine) << row.name;
}

TEST_F(SecurityHistoryTest, StoppedDateOnlyForAStoppedSecurity) {
  EnableGlobalKinds({1, 9});
  const CString system = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath();
  WriteBelow(system, u"007_BasicInfoNew.dat",
             WithHead(Services::EncodeBaseInfoRecord({1000001, 0, 0, "", 0, 0, 0, 0, "600000"}) +
                      Services::EncodeBaseInfoRecord({1000998, 0, 0, "", 0, 3, 0, 0, "600001"})));
  RecordBytes stopped;
  stopped.I32(1000001).I32(20230630).I32(1000998).I32(20230701).I32(kSecondCustomIndex).I32(20230702);
  WriteBelow(system, u"Stop_halt.dat", stopped.bytes);
  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  Security normal, stopper;
  normal.SetId(1000001);
  stopper.SetId(1000998);
  EXPECT_EQ(stopper.GetStopedLastDate(), 20230701);
  EXPECT_EQ(normal.GetStopedLastDate(), INT_MIN) << "the file names it, but it trades";
  EXPECT_EQ(index.GetStopedLastDate(), INT_MIN) << "a custom index is never stopped";
  DeleteGlobalDataFiles();
}

class SecurityHistoryServedTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    WriteDataLoadIni();
    EnableKinds({2, 7, 10});
  }
  void TearDown() override {
    WritePrivateProfileString(u"exfiles", nullptr, nullptr, ExFileIni());
    ServedExFilesTest::TearDown();
  }
  static CString ExFileIni() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_exfile.ini"; }
};

TEST_F(SecurityHistoryServedTest, AnOpenEndFundsBarsAreItsNav) {
  constexpr int32_t kFund = 2000001;
  const auto navs = Services::DemoNavRecords(universe, kFund);
  ASSERT_GT(navs.size(), 20u);
  Security fund;
  fund.SetId(kFund);
  fund.SetSecurityTypeId(TypeOf(universe, kFund));
  ASSERT_TRUE(fund.IsFund_Open_Normal());
  EXPECT_FALSE(fund.HaveHisTrade());

  ASSERT_TRUE(fund.LoadHisTrade(false));
  EXPECT_FALSE(fund.LoadTradeDate(true)) << "the calendar is the NAV's";
  const int count = static_cast<int>(navs.size());
  EXPECT_EQ(fund.GetTradeDataCount(), count);
  EXPECT_EQ(fund.GetTradeDateCount(SecurityTradeDate::kDay), count);
  const HisTradeData* bar = fund.GetTradeDataByIndex(10, 0, true);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->date, navs[10].date);
  EXPECT_FLOAT_EQ(bar->close, static_cast<float>(navs[10].nav));
  EXPECT_EQ(fund.GetTradeDataByIndex(count, 0, true), nullptr) << "past the last NAV";
  EXPECT_EQ(fund.GetTradeDataByIndex(-1, 0, true), nullptr) << "before the first NAV";
  EXPECT_EQ(fund.GetTradeDateIndex(navs[10].date, 0, 0, true), 10);
  EXPECT_EQ(fund.GetTradeDateByIndex(10, 0, true), navs[10].date);
  EXPECT_TRUE(fund.IsTradeDate(navs[10].date));
  EXPECT_FALSE(fund.IsTradeDate(20240106)) << "a Saturday";
}

TEST_F(SecurityHistoryServedTest, ACalendarFileThatCannotBeHadIsAskedForOncePerRetryDelay) {
  // IsTradeDate asked the data engine again on every call for a calendar
  // file it could not have, each failure logged: a series that asks once per
  // date logged two lines per date. An open-end fund has no calendar file,
  // and the calendar it could make from its NAVs is not loaded here.
  SimulatedClock clock({2024, 12, 2, 31, 10, 0, 0, 0});
  constexpr int32_t kFund = 2000001;
  Security fund;
  fund.SetId(kFund);
  fund.SetSecurityTypeId(TypeOf(universe, kFund));
  const std::u16string failure = u"fail to find 2000001 in fn-index 30281";
  for (const int date : {20241227, 20241230, 20241231})
    EXPECT_FALSE(fund.IsTradeDate(date)) << date;
  EXPECT_EQ(Logged(failure), 1);
  clock.Advance(Security::kCalendarRetryMs - 1);
  EXPECT_FALSE(fund.IsTradeDate(20241227));
  EXPECT_EQ(Logged(failure), 1);
  clock.Advance(1);
  EXPECT_FALSE(fund.IsTradeDate(20241227));
  EXPECT_EQ(Logged(failure), 2) << "asked again once the delay has passed";

  // A calendar served meanwhile is read at once after the calendar is cleared.
  Serve(SecurityTradeDate::kCalendarFileKind, kFund, Services::EncodeDateList({20241227, 20241230}));
  fund.ClearTradeDate();
  EXPECT_TRUE(fund.IsTradeDate(20241227));
  EXPECT_FALSE(fund.IsTradeDate(20241231));
  EXPECT_EQ(Logged(failure), 2);
}

TEST_F(SecurityHistoryServedTest, AnOpenEndFundsBarsAndNavsStayWithTheirReaders) {
  // A fund's bars were one scratch bar that every request refilled, so a
  // bar changed under its reader (the first bar took the last one's date),
  // and a reset loaded the NAV file again in place, freeing the records a
  // reader held.
  constexpr int32_t kFund = 2000001;
  const auto navs = Services::DemoNavRecords(universe, kFund);
  const int count = static_cast<int>(navs.size());
  Security fund;
  fund.SetId(kFund);
  fund.SetSecurityTypeId(TypeOf(universe, kFund));
  const HisTradeData* first = fund.GetTradeDataByIndex(0, 0, true);
  const HisTradeData* last = fund.GetTradeDataByIndex(count - 1, 0, true);
  const FundNetValueData* record = fund.GetFundNetValueDataByIndex(10);
  ASSERT_TRUE(first && last && record);
  EXPECT_EQ(first->date, navs[0].date);
  EXPECT_EQ(last->date, navs[count - 1].date);

  ASSERT_TRUE(fund.ResetDataFile());
  EXPECT_EQ(fund.GetFundNetValueDataCount(), count) << "loaded again";
  EXPECT_EQ(fund.GetTradeDataCount(), count);
  EXPECT_EQ(record->date, navs[10].date) << "the record read before the reset";
  EXPECT_EQ(first->date, navs[0].date);

  // Readers on two threads while a third resets: each sees the bars it asked for.
  std::atomic<bool> done{false};
  std::thread resets([&] {
    while (!done)
      fund.ResetDataFile();
  });
  const auto walk = [&](int step) {
    for (int i = 0; i < 2 * count; ++i) {
      const int at = i * step % count;
      const HisTradeData* bar = fund.GetTradeDataByIndex(at, 0, true);
      const FundNetValueData* nav = fund.GetFundNetValueDataByIndex(at);
      ASSERT_TRUE(bar && nav) << at;
      EXPECT_EQ(bar->date, navs[at].date);
      EXPECT_EQ(nav->date, navs[at].date);
    }
  };
  std::thread other(walk, 7);
  walk(1);
  other.join();
  done = true;
  resets.join();
}

TEST_F(SecurityHistoryServedTest, HaltIncludesBothEnds) {
  WritePrivateProfileString(u"exfiles", u"halt_data", u"30126", ExFileIni());
  Security halted;
  halted.SetId(Services::kHaltedSecurityId);
  const Services::HaltRecord halt = Services::DemoHalt();
  ASSERT_NE(halted.GetHaltData(), nullptr);
  const struct {
    int date;
    bool halted;
  } rows[] = {{halt.firstDay - 1, false}, {halt.firstDay, true}, {halt.lastDay, true}, {halt.lastDay + 1, false}};
  for (const auto& row : rows) {
    const SYSTEMTIME day{static_cast<WORD>(row.date / 10000), static_cast<WORD>(row.date / 100 % 100), 0,
                         static_cast<WORD>(row.date % 100), 10, 0, 0, 0};
    SimulatedClock clock(day);
    EXPECT_EQ(halted.GetCurDataDate(), row.date);
    EXPECT_EQ(halted.IsHalt(), row.halted) << row.date;
  }
  Security free;
  free.SetId(1000001);
  EXPECT_FALSE(free.IsHalt()) << "no halt file";
}

}  // namespace
