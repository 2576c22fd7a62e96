// The table data manager's answers to the per-security events 100 (a K-line
// download ended) and 107 (drop the intraday history), the one-day file of a
// day neither exchange trades, and a late event 15 while the manager ends.
#include <chrono>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/securities/TableDataManager.h"
#include "data/tests/CustomIndexDeals.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "services/DemoSecurityRecords.h"
#include "services/SecurityRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kUnknown = 4999990;
constexpr int32_t kDealsIndex = 4998601;  // a custom index, whose intraday files are local

class TableDataManagerEventsTest : public StartedDataLayerTest {
 protected:
  // The custom index, with `deals` intraday deals written for the day.
  Security* IndexWithDeals(int32_t day, int deals) {
    WriteCustomIndexDeals(kDealsIndex, day, DealRecords(deals));
    return GetSecurity(kDealsIndex);
  }
};

TEST_F(TableDataManagerEventsTest, EventOneHundredReloadsTheHistoryOnlyAfterADownload) {
  ASSERT_TRUE(StartKLines());
  ASSERT_TRUE(StartAndWait());
  const struct {
    const char* name;
    int32_t id;
    int64_t outcome;
    int64_t answer;
  } rows[] = {
      {"unknown security", kUnknown, 0, kEventUnknownSecurity},
      {"download failed", 1000001, -2, kEventNotApplied},
      {"download unusable", 1000001, -1, kEventNotApplied},
      {"new day file", 1000001, 0, kEventDone},
  };
  Follow({DATA_KLINE_RELOADED});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    events.Clear();
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(EVT_KLINE_RELOAD, static_cast<uint32_t>(row.id),
                                                        static_cast<uint64_t>(row.outcome), 0);
    ASSERT_EQ(events.Ids(), std::vector<uint32_t>{DATA_KLINE_RELOADED});
    EXPECT_EQ(events.Values().back(), (EventValues{row.id, row.outcome, row.answer}));
  }
  EXPECT_GT(GetSecurity(1000001)->GetTradeDataCount(), 0) << "the reloaded history has its bars";
}

TEST_F(TableDataManagerEventsTest, EventOneHundredRebuildsTheCalendarFromTheNewBars) {
  // The reload read the new day file but kept the calendar built from the
  // old bars, so a new bar's date had no trading-day index. The custom
  // index's day file is local: the reload reads what the test wrote.
  ASSERT_TRUE(StartAndWait());
  std::vector<int32_t> dates = TenTradingDays();
  WriteBelow(Folders().GetHisHqPath(), u"4998601.day", KLineDayFile(dates));
  Security* index = GetSecurity(kDealsIndex);
  ASSERT_NE(index, nullptr);
  ASSERT_EQ(index->GetTradeDateCount(SecurityTradeDate::kDay), 10);
  dates.push_back(20240116);
  WriteBelow(Folders().GetHisHqPath(), u"4998601.day", KLineDayFile(dates));
  Qn::Core::EventDispatcher::GetInstance()->Stimulate(EVT_KLINE_RELOAD, kDealsIndex, 0, 0);
  EXPECT_EQ(index->GetTradeDataCount(), 11);
  EXPECT_EQ(index->GetTradeDateCount(SecurityTradeDate::kDay), 11);
  EXPECT_EQ(index->GetTradeDateIndex(20240116, 0, SecurityTradeDate::kDay, true), 10);
}

TEST_F(TableDataManagerEventsTest, BarsReadWhileEventOneHundredReloadsStayWhole) {
  // The reload read the day file into the bars a statistic or a chart on
  // another thread still held, freeing them, and showed no bars meanwhile.
  ASSERT_TRUE(StartKLines());
  ASSERT_TRUE(StartAndWait());
  Security* security = GetSecurity(1000001);
  const int count = security->GetTradeDataCount();
  ASSERT_GT(count, 1);
  const HisTradeData* held = security->GetTradeDataByIndex(count - 1, 0, true);
  ASSERT_NE(held, nullptr);
  const HisTradeData last = *held;
  std::thread reloads([] {
    for (int i = 0; i < 100; ++i)
      Qn::Core::EventDispatcher::GetInstance()->Stimulate(EVT_KLINE_RELOAD, 1000001, 0, 0);
  });
  for (int i = 0; i < 100; ++i) {
    const HisTradeData* bar = security->GetTradeDataByIndex(i % count, 0, true);
    EXPECT_NE(bar, nullptr) << "the old bars are shown until the new ones replace them";
    EXPECT_EQ(held->date, last.date);
  }
  reloads.join();
  EXPECT_EQ(held->date, last.date) << "the bar handed out before the first reload";
  EXPECT_EQ(held->close, last.close);
}

TEST_F(TableDataManagerEventsTest, EventOneHundredSevenDropsTheIntradayHistory) {
  ASSERT_TRUE(StartAndWait());
  const int32_t day = universe.tradeDates.front();
  Security* security = IndexWithDeals(day, 4);
  ASSERT_NE(security, nullptr);
  ASSERT_NE(security->GetHisTradeDetailData(day, false, false), nullptr);
  WriteCustomIndexDeals(kDealsIndex, day, DealRecords(2));
  EXPECT_EQ(security->GetHisTradeDetailData(day, false, false)->GetTrdaeDetailDataCount(), 4) << "a loaded day is kept";

  const struct {
    const char* name;
    int32_t id;
    int64_t answer;
  } rows[] = {{"unknown security", kUnknown, kEventUnknownSecurity}, {"custom index", kDealsIndex, kEventDone}};
  Follow({DATA_SECURITY_CACHE_RELEASED});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    events.Clear();
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(EVT_RELEASE_CACHE, static_cast<uint32_t>(row.id), 7, 0);
    ASSERT_EQ(events.Ids(), std::vector<uint32_t>{DATA_SECURITY_CACHE_RELEASED});
    EXPECT_EQ(events.Values().back(), (EventValues{row.id, 7, row.answer}));
  }
  EXPECT_EQ(security->GetHisTradeDetailData(day, false, false)->GetTrdaeDetailDataCount(), 2)
      << "the dropped history is read afresh";
}

TEST_F(TableDataManagerEventsTest, AnIntradayHistoryReadWhileEventOneHundredSevenDropsItStaysWhole) {
  // The drop freed the detail an intraday chart on another thread was drawing.
  ASSERT_TRUE(StartAndWait());
  const int32_t day = universe.tradeDates.front();
  Security* security = IndexWithDeals(day, 4);
  ASSERT_NE(security, nullptr);
  TradeDetail* held = security->GetHisTradeDetailData(day, false, false);
  ASSERT_NE(held, nullptr);
  std::thread drops([] {
    for (int i = 0; i < 100; ++i)
      Qn::Core::EventDispatcher::GetInstance()->Stimulate(EVT_RELEASE_CACHE, kDealsIndex, 0, 0);
  });
  for (int i = 0; i < 100; ++i) {
    const TradeDetail* detail = security->GetHisTradeDetailData(day, false, false);
    EXPECT_EQ(detail ? detail->GetTrdaeDetailDataCount() : -1, 4);
    EXPECT_EQ(held->GetTrdaeDetailDataCount(), 4);
  }
  drops.join();
  ASSERT_EQ(held->GetTrdaeDetailDataCount(), 4) << "the detail handed out before the first drop";
  EXPECT_EQ(held->GetTrdaeDetailData(3)->volume, 400.0);
}

TEST_F(TableDataManagerEventsTest, TheEventsWaitForTheManagerLockAWhileOnly) {
  ASSERT_TRUE(StartAndWait());
  Follow({DATA_KLINE_RELOADED, DATA_SECURITY_CACHE_RELEASED});
  gpTableDataManager->ChangeTables([] {
    std::thread raiser([] {
      auto* bus = Qn::Core::EventDispatcher::GetInstance();
      bus->Stimulate(EVT_KLINE_RELOAD, 1000001, 0, 0);
      bus->Stimulate(EVT_RELEASE_CACHE, 1000001, 0, 0);
    });
    raiser.join();
  });
  EXPECT_EQ(events.Values(), (std::vector<EventValues>{{1000001, 0, kEventLockBusy}, {1000001, 0, kEventLockBusy}}));
}

TEST(TableDataManagerAloneTest, WithoutSecuritiesTheEventsAreNotApplied) {
  TableDataManager manager;
  Events events;
  auto* bus = Qn::Core::EventDispatcher::GetInstance();
  const auto follower = Delegate::MakeDelegate(&events, &Events::On);
  for (const uint32_t id : {DATA_KLINE_RELOADED, DATA_SECURITY_CACHE_RELEASED})
    bus->Follow(id, follower);
  bus->Stimulate(EVT_KLINE_RELOAD, 1000001, 0, 0);
  bus->Stimulate(EVT_RELEASE_CACHE, 1000001, 5, 0);
  for (const uint32_t id : {DATA_KLINE_RELOADED, DATA_SECURITY_CACHE_RELEASED})
    bus->OmitFunction(id, follower);
  EXPECT_EQ(events.Values(), (std::vector<EventValues>{{1000001, 0, kEventNotApplied}, {1000001, 5, kEventNotApplied}}));
}

TEST(TableDataManagerAloneTest, ALateEventFifteenStartsNoWorker) {
  // A worker started after the destructor had joined the others would run
  // on a freed manager. Here the destructor waits for worker A, which waits
  // for the manager lock this test holds, while event 15 comes late.
  Events events;
  auto* bus = Qn::Core::EventDispatcher::GetInstance();
  const auto follower = Delegate::MakeDelegate(&events, &Events::On);
  for (const uint32_t id : {DATA_SECURITY_BASEMENT_LOADED, DATA_SECURITY_TYPE_LOADED})
    bus->Follow(id, follower);
  auto* manager = new TableDataManager;
  std::thread ender;
  manager->ChangeTables([&] {
    manager->OnIndicatorStart(DATA_SECURITY_INDICATOR_START, 0, 0, 0);
    ender = std::thread([manager] { delete manager; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!manager->Stopping() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(manager->Stopping());
    bus->Stimulate(DATA_SECURITY_INDICATOR_START, 0, 0, 0);
    manager->OnIndicatorStart(DATA_SECURITY_INDICATOR_START, 0, 0, 0);
  });
  ender.join();
  for (const uint32_t id : {DATA_SECURITY_BASEMENT_LOADED, DATA_SECURITY_TYPE_LOADED})
    bus->OmitFunction(id, follower);
  EXPECT_TRUE(events.Ids().empty()) << "no worker raised 7 or 9";
}

TEST_F(TableDataManagerEventsTest, ADayNeitherExchangeTradesTakesTheTradingDayBefore) {
  // The reference indices load their history, and so their calendars, as they are made.
  ASSERT_TRUE(StartKLines());
  ASSERT_TRUE(StartAndWait());
  // The first gap inside a month of the demo calendar, and a day past its end.
  int32_t tradingDay = 0, gapDay = 0;
  for (size_t i = 1; i < universe.tradeDates.size() && !gapDay; ++i) {
    const int32_t before = universe.tradeDates[i - 1], after = universe.tradeDates[i];
    if (before / 100 == after / 100 && after - before > 1) {
      tradingDay = before;
      gapDay = before + 1;
    }
  }
  ASSERT_NE(gapDay, 0);
  for (const int32_t id : kReferenceIndices) {
    ASSERT_TRUE(GetSecurity(id)->IsTradeDate(tradingDay)) << id;
    ASSERT_FALSE(GetSecurity(id)->IsTradeDate(gapDay)) << id;
  }
  Serve(Services::kDayQuoteFolder, tradingDay, Services::EncodeDayQuote({1000002}));
  ASSERT_NE(gpTableDataManager->GetOneDayTradeData(tradingDay, 0), nullptr) << tradingDay;
  const DAY_HQ_ITEM* item = gpTableDataManager->GetOneDayTradeData(gapDay, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->securityId, 1000002) << "the file of " << tradingDay;

  const int32_t pastTheEnd = universe.tradeDates.back() + 1;
  Serve(Services::kDayQuoteFolder, pastTheEnd, Services::EncodeDayQuote({1000003}));
  item = gpTableDataManager->GetOneDayTradeData(pastTheEnd, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->securityId, 1000003) << "a date past both calendars keeps its own file";
}

}  // namespace
