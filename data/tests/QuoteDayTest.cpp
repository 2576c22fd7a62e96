// Two markets' quote threads through a simulated trading day against the
// stand-in in-process: the data layer started on the demo universe, the
// program clock and the stand-in's market clock both simulated, moved one
// poll interval (60 s) at a time from the pre-open to the next day's pre-open.
// After the close the K-line service's day file of a stock gains the day's
// bar, which its daily history shows once the day has turned.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "data/missions/MissionThreads.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/engine/KLineSvr.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/Clock.h"
#include "platform/base/SimulatedClock.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoMarketIni.h"
#include "services/KLineFiles.h"
#include "services/PricePath.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kMonday = 20261214;
constexpr int32_t kInterval = 60;

class QuoteDayTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    EngineHome().WriteFile("ServerList0.ini",
                           Services::DemoServerListHq("http://127.0.0.1:" + std::to_string(server.Port())));
    Qn::Core::UserInfo::SysInfo()->Load();
    const CString ini = SystemFile(u"data_market.ini");
    WritePrivateProfileString(u"market_list", u"mlcount", u"2", ini);
    for (const char16_t* market : {u"40030116", u"40030115"})
      WritePrivateProfileString(market, u"internal", u"60", ini);
  }
  void TearDown() override {
    EngineHome().WriteFile("ServerList0.ini", "");
    Qn::Core::UserInfo::SysInfo()->Load();
    StartedDataLayerTest::TearDown();
  }

  SecurityData* Thread(int32_t market) { return gpSecurityDataMem->GetSecurityData(market); }
  // Waits (real time) until each market's thread has run a step past the counts.
  bool Stepped(const std::map<int32_t, uint32_t>& before) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      bool all = true;
      for (const auto& [market, steps] : before)
        all = all && Thread(market) && Thread(market)->GetStepCount() > steps;
      if (all)
        return true;
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  int Count(uint32_t id, int32_t market, int32_t fromTime = 0, int32_t toTime = 240000) {
    const std::vector<uint32_t> ids = events.Ids();
    const std::vector<EventValues> values = events.Values();
    int count = 0;
    for (size_t i = 0; i < ids.size(); ++i)
      count += ids[i] == id && values[i][2] == market && values[i][1] >= fromTime && values[i][1] <= toTime;
    return count;
  }
  const Services::DemoSecurity& Stock(int32_t bourse) const {
    for (const auto& security : universe.securities)
      if (security.bourseId == bourse && Services::IsStock(security))
        return security;
    return universe.securities.front();
  }
};

TEST_F(QuoteDayTest, TwoMarketsThroughADay) {
  ASSERT_TRUE(StartKLines());
  ASSERT_TRUE(StartAndWait());
  SimulatedClock clock({2026, 12, 1, 14, 9, 14, 0, 0});
  server.QuoteClock().Run({.date = kMonday, .time = 91400},
                          [] { return static_cast<int64_t>(GetClock().Milliseconds()); });
  Follow({21, 22, 23, 24, 25, 27, 28, 29, 40, 43, 44, 4999});
  ASSERT_TRUE(SecurityStart());
  ASSERT_EQ(GetSecurityThreadCount(), 2);
  EXPECT_EQ(gpSecurityDataMem->Missions().Count(), 1) << "the demo's list thread";

  const Services::DemoSecurity& shanghai = Stock(kBourseShangHai);
  const Services::DemoSecurity& shenzhen = Stock(kBourseShenZhen);
  SecurityQuotation* daily = gpSecurityDataMem->FindSecurity(shanghai.id);
  ASSERT_NE(daily, nullptr);
  const int days = daily->GetTradeDateCount(SecurityTradeDate::kDay);
  ASSERT_GT(days, 0);
  EXPECT_EQ(daily->GetTradeDataByNatureDate(kMonday, Invalid_Index_None, 0, true), nullptr) << "no bar of the day yet";
  // From 09:14 to 09:20 of the next day; the clock stops with the last step.
  constexpr int kLastMinute = 24 * 60 + 6;
  for (int minute = 0; minute <= kLastMinute; ++minute) {
    const int total = 9 * 60 + 14 + minute;
    const int32_t time = total % (24 * 60) / 60 * 10000 + total % 60 * 100;
    const auto steps = static_cast<uint32_t>(minute);
    ASSERT_TRUE(Stepped({{kBourseShangHai, steps}, {kBourseShenZhen, steps}})) << "at " << time;
    if (time == 100000) {
      // Quotes and best book follow the matrix of 10:00.
      for (const auto* demo : {&shanghai, &shenzhen}) {
        SCOPED_TRACE(demo->code);
        SecurityQuotation* security = gpSecurityDataMem->FindSecurity(demo->id);
        ASSERT_NE(security, nullptr);
        const Services::QuoteFields quote = Services::QuoteAt(demo->code, kMonday, 100000);
        EXPECT_FLOAT_EQ(security->GetClosePrice(false), quote.close);
        EXPECT_FLOAT_EQ(security->GetPreClosePrice(), quote.preClose);
        EXPECT_DOUBLE_EQ(security->GetVolume(false), quote.volume);
        MorLib::Time at;
        float bid = 0;
        double bidVolume = 0;
        ASSERT_TRUE(security->GetFirstTradeQuotationPointer()->GetBuyData(1, at, bid, bidVolume));
        EXPECT_FLOAT_EQ(bid, quote.bidPrices[0]);
        EXPECT_GT(security->GetTrdaeDetailDataCount(), 20);
      }
      server.QuoteReplies().SetFault(Services::QuoteFault::kExtraRow, 1);
    }
    if (time == 103000)
      server.QuoteReplies().SetFault(Services::QuoteFault::kBadStream, 20);
    if (time == 153000) {
      // The day's bar joins the served day file, and the K-line index is refreshed as its timer would.
      const Services::QuoteFields close = Services::QuoteAt(shanghai.code, kMonday, 150000);
      ASSERT_TRUE(Services::AppendKLineBars(Served(), shanghai.id,
                                            {{kMonday, close.preClose, close.open, close.high, close.low,
                                              close.close, close.volume, close.amount}}));
      Qn::Drive::Engine::FileSvr::KLineSvr::GetInstance().RefreshOnTimer();
    }
    if (minute < kLastMinute)
      clock.Advance(kInterval * 1000);
  }
  FlushLog();
  for (const int32_t market : {kBourseShangHai, kBourseShenZhen}) {
    SCOPED_TRACE(market);
    for (const uint32_t id : {23u, 24u, 25u, 27u, 28u})
      EXPECT_EQ(Count(id, market), 1) << id;
    EXPECT_EQ(Count(21, market), 2) << "09:15 of both days";
    EXPECT_EQ(Count(22, market), 1) << "09:25 of the first day";
    EXPECT_EQ(Count(43, market, 91500, 93000), 14 + 5) << "each pre-open step of both days";
    EXPECT_EQ(Count(43, market, 125600, 130400), 7) << "near the afternoon open";
    EXPECT_EQ(Count(29, market), 2) << "the first matrix of each day";
    EXPECT_EQ(Count(44, market, 150600, 150600), 1) << "after the close processing";
    EXPECT_EQ(Count(4999, market), 1) << "the new day";
  }
  EXPECT_GT(Count(40, kBourseShangHai), 200);
  EXPECT_EQ(Count(40, kBourseShenZhen), 0) << "no DATA_TICK for Shenzhen";
  EXPECT_GE(Logged(u"]与码表记录数["), 1) << "one row too many refetches the list";
  EXPECT_GE(Logged(u"连续多次请求失败，将要清理成交明细数据"), 1) << "the tenth failed matrix";

  SecurityQuotation* security = gpSecurityDataMem->FindSecurity(shanghai.id);
  ASSERT_NE(security, nullptr);
  EXPECT_EQ(security->GetDateTime().GetDate().GetInt(), kMonday + 1) << "a new day reset the market";
  // The new day dropped the daily history and its calendar: yesterday's bar is read.
  EXPECT_EQ(daily->GetTradeDateCount(SecurityTradeDate::kDay), days + 1);
  const HisTradeData* yesterday = daily->GetTradeDataByNatureDate(kMonday, Invalid_Index_None, 0, true);
  ASSERT_NE(yesterday, nullptr);
  EXPECT_EQ(yesterday->date, kMonday);
  EXPECT_FLOAT_EQ(yesterday->close, Services::QuoteAt(shanghai.code, kMonday, 150000).close);

  SecurityData* thread = Thread(kBourseShangHai);
  thread->Stop();
  EXPECT_TRUE(thread->WaitForEnd(SecurityData::kJoinWaitMs)) << "Stop ends the thread within its wait";
  EXPECT_TRUE(SecurityEnd());
  EXPECT_EQ(gpSecurityDataMem, nullptr);
  FlushLog();
  EXPECT_EQ(Logged(u"留其运行"), 0) << "every quote thread was joined";
  EXPECT_EQ(Logged(u"强制停止盘中实时任务线程"), 0) << "and every mission thread";
  EXPECT_GE(Logged(u"盘中实时任务线程退出[SecurityDataSrvMulti]"), 1);
}

}  // namespace
