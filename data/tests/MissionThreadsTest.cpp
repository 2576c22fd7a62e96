// The intraday mission threads against the stand-in's feeds, stepped by a
// simulated clock: the mission lists, the modes of "data_mission.ini", the
// incremental feeds into the securities, "data_mines.ini" and the global
// information items, three tries, the back-off, the restart, the followers
// of events 43 and 44, and stops that end the threads within their waits.
// The threads are the security holder's, as the start-up makes them.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/missions/MissionThreads.h"
#include "data/missions/SecurityDataSrv.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/QuoteMarket.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/MissionFeedRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kMinesFid = 30160;
constexpr int32_t kItemsFid = 30161;
constexpr int32_t kStocks[] = {1000001, 1000002, 1000003};

std::string Mines(std::initializer_list<Services::InfoMine> mines) {
  std::string bytes;
  for (const auto& mine : mines)
    bytes += Services::EncodeInfoMine(mine);
  return bytes;
}

std::string ItemRecords(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += Services::EncodeInfoItem({kStocks[0], 1});
  return bytes;
}

CString SystemFile(const char16_t* name) {
  return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
}

class MissionThreadsTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    market = std::make_unique<QuoteMarket>();
    WriteDataLoadIni();
    EnableKinds({17});
    DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{15}));
    gpSecurityDataMem = &holder;
    for (const int32_t id : kStocks) {
      auto security = std::make_unique<SecurityQuotation>();
      security->SetId(id);
      holder.AddSecurity(id, std::move(security));
    }
    WritePrivateProfileString(u"exfiles", u"security_cookies_fid", u"30160", SystemFile(u"data_exfile.ini"));
    WritePrivateProfileString(u"exfiles", u"info_data_fid", u"30161", SystemFile(u"data_exfile.ini"));
    std::filesystem::remove(ToLinuxPath(SystemFile(u"data_mines.ini").GetString()));
    const std::u16string base = u"http://127.0.0.1:" + FromUtf8(std::to_string(server.Port())).Str();
    EngineHome().WriteFile("ServerList0.ini",
                           Utf16File(u"[File]\r\nmission_feed=" + base + u"/mission/feed\r\nmission_bond=" + base +
                                     u"/mission/feed?k=bond\r\n[Info]\r\ninfo_server=" + base + u"/info/\r\n"));
    Qn::Core::UserInfo::SysInfo()->Load();
    server.MissionFeeds().SetBonds(Services::EncodeBondValue({3000001, 95.5f, 101.25f}) +
                                   Services::EncodeBondValue({3000002, 90.0f, 99.0f}));
    server.MissionFeeds().SetDataSet(
        kMinesFid, {.setId = 1,
                    .version = 7,
                    .recordSize = Services::kInfoMineSize,
                    .records = Mines({{kStocks[0], 20241231, 501, "业绩预告\r\n[mine]"}, {4999999, 20241231, 502, "x"}})});
    server.MissionFeeds().SetDataSet(
        kItemsFid, {.setId = 1, .version = 3, .recordSize = Services::kInfoItemSize, .records = ItemRecords(2)});
  }

  void TearDown() override {
    missions.StopAll();
    holder.Shutdown();
    gpSecurityDataMem = nullptr;
    DeleteGlobalDataFiles();
    market.reset();
    HttpTest::TearDown();
  }

  // Writes "data_mission.ini" with the text and starts the missions it describes.
  bool Start(const std::string& ini) {
    temp.WriteFile("data_mission.ini", ini);
    return holder.StartMissions(IniPath());
  }
  CString IniPath() const { return temp.Windows(u"data_mission.ini"); }
  CString IniValue(const char16_t* section, const char16_t* key, const CString& file) const {
    CString value;
    GetPrivateProfileString(section, key, u"", value.GetBuffer(400), 400, file);
    value.ReleaseBuffer();
    return value;
  }
  // The clock moves one step interval (10 s) on.
  void NextStep() { clock.Advance(10'000); }
  std::vector<std::string> Feeds() const { return RequestTargets(server, Services::kMissionFeedPath); }
  // The feeds have had that many requests, and the step that made the last
  // one has had a fifth of a second of real time to end (parsing a small body
  // takes far less), so that an event or a clock move comes between steps.
  bool FeedsReach(size_t count) const {
    const bool reached = WaitUntil([&] { return Feeds().size() >= count; });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return reached;
  }
  // No request comes within a quarter second of real time.
  bool StaysAt(size_t count) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return Feeds().size() == count;
  }
  int Cookies(int32_t id) { return holder.FindSecurity(id)->GetCurSecurityCookies(); }
  static int Items() { return GetGlobalDataFile<15>()->GetCount(); }
  static void Raise(uint32_t event, int64_t market) {
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(event, 20241231, 93000, market);
  }

  SimulatedClock clock{SYSTEMTIME{2024, 12, 2, 31, 10, 0, 0, 0}};
  std::unique_ptr<QuoteMarket> market;
  SecurityDataMem holder;
  MissionThreads& missions = holder.Missions();
};

constexpr char kListIni[] =
    "[thread_mode]\r\nmode=1\r\n[thread]\r\ncount=1\r\n"
    "[thread1]\r\ntype=4\r\ninternal=10\r\nmission_list=3, 5,,7\r\n"
    "[mission3]\r\ndata_type=80000002\r\ndata_key_name=mission_bond\r\n"
    "[mission5]\r\ndata_type=80000004\r\ndata_key_name=mission_feed\r\ndata_fid=30160.DAT\r\nversion=9\r\nlength=99\r\n"
    "[mission7]\r\ndata_type=80000004\r\ndata_key_name=mission_feed\r\ndata_fid=30161\r\n";

TEST_F(MissionThreadsTest, AListThreadRunsItsMissionsInTurnEachStep) {
  ASSERT_TRUE(Start(kListIni));
  ASSERT_TRUE(FeedsReach(3));
  EXPECT_EQ(Feeds(), (std::vector<std::string>{"/mission/feed?k=bond&fid=80000002",
                                               "/mission/feed?t=80000004&fid=30160.DAT&v=0&s=0",
                                               "/mission/feed?t=80000004&fid=30161&v=0&s=0"}))
      << "a first run asks for every feed whole";
  EXPECT_TRUE(WaitUntil([&] { return IniValue(u"mission7", u"length", IniPath()) == u"232"; }));
  EXPECT_EQ(IniValue(u"mission5", u"version", IniPath()), u"7");
  EXPECT_EQ(IniValue(u"mission5", u"length", IniPath()), u"648");
  EXPECT_EQ(IniValue(u"mission7", u"version", IniPath()), u"3");
  EXPECT_EQ(Logged(u"盘中实时任务未知[SecurityDataSrvMulti][0]"), 3)
      << "the empty item is mission 0, which has no type: once for each of its tries";
  EXPECT_EQ(missions.BondValuations().Count(), 2);
  BondValuation bond{};
  ASSERT_TRUE(missions.BondValuations().Find(3000001, bond));
  EXPECT_EQ(bond.floorValue, 95.5f);
  EXPECT_EQ(bond.parity, 101.25f);
  EXPECT_EQ(Cookies(kStocks[0]), 1) << "the mine of an unknown security is dropped";
  EXPECT_EQ(Items(), 2) << "20 + 232 bytes are two records";

  const CString mines = SystemFile(u"data_mines.ini");
  EXPECT_EQ(IniValue(u"mine", u"mt1", mines), u"业绩预告[mine]") << "no line end reaches the file";
  EXPECT_EQ(IniValue(u"mine", u"count", mines), u"2");
  EXPECT_TRUE(IniValue(u"mine", u"mu1", mines).Str().ends_with(u"/info/2024/12/20241231501.htm"));
  EXPECT_EQ(IniValue(u"mine", u"mt2", mines), u"");

  NextStep();
  ASSERT_TRUE(FeedsReach(6));
  EXPECT_EQ(Feeds()[4], "/mission/feed?t=80000004&fid=30160.DAT&v=7&s=648") << "then only what is new";
  EXPECT_EQ(Feeds()[5], "/mission/feed?t=80000004&fid=30161&v=3&s=232");
  EXPECT_TRUE(StaysAt(6));
}

TEST_F(MissionThreadsTest, IncrementalFeedsAddNewRecordsAndRestartOnANewSet) {
  ASSERT_TRUE(Start(kListIni));
  ASSERT_TRUE(WaitUntil([&] { return Items() == 2 && Cookies(kStocks[0]) == 1; }));

  server.MissionFeeds().AppendRecords(kMinesFid, Mines({{kStocks[1], 20241231, 503, "增持"}}));
  server.MissionFeeds().AppendRecords(kItemsFid, ItemRecords(1));
  server.MissionFeeds().SetFault(1, Services::MissionFeedFault::kRecordCut, 0);
  NextStep();
  ASSERT_TRUE(FeedsReach(6));
  server.MissionFeeds().SetFault(1, Services::MissionFeedFault::kNone);
  EXPECT_TRUE(StaysAt(6));
  EXPECT_EQ(Items(), 2) << "20 + 114 bytes are refused whole";
  EXPECT_EQ(Cookies(kStocks[1]), 0);
  EXPECT_EQ(IniValue(u"mission7", u"length", IniPath()), u"232") << "so the next request asks the same";

  NextStep();
  ASSERT_TRUE(FeedsReach(9));
  EXPECT_EQ(Feeds()[8], "/mission/feed?t=80000004&fid=30161&v=3&s=232");
  EXPECT_TRUE(WaitUntil([&] { return Items() == 3 && Cookies(kStocks[1]) == 1; }));
  EXPECT_EQ(Cookies(kStocks[0]), 1) << "the known records stay";

  // A new version of the mines comes whole and replaces every security's mines.
  server.MissionFeeds().SetDataSet(kMinesFid, {.setId = 1,
                                               .version = 8,
                                               .recordSize = Services::kInfoMineSize,
                                               .records = Mines({{kStocks[2], 20241231, 601, "新"}})});
  NextStep();
  EXPECT_TRUE(WaitUntil([&] { return Cookies(kStocks[2]) == 1; }));
  EXPECT_EQ(Cookies(kStocks[0]), 0);
  EXPECT_EQ(Cookies(kStocks[1]), 0);
  EXPECT_TRUE(WaitUntil([&] { return IniValue(u"mission5", u"length", IniPath()) == u"324"; }))
      << "a new set counts its length afresh";
  EXPECT_EQ(Items(), 3) << "the other mission's set is not restarted by this one's head";
}

// An incremental feed's running total was summed in 32-bit signed
// arithmetic, so a delivery that took it past INT32_MAX overflowed, and the
// total a list thread writes back and sends as "s=" came out negative. The
// total starts where a list thread sets it from its mission's "length".
TEST_F(MissionThreadsTest, AFeedTotalPastTheThirtyTwoBitRangeIsRefused) {
  struct Feeder : SecurityDataSrv {
    Feeder() : SecurityDataSrv(MissionThreadSettings{.dataType = kMissionFeedIncremental}, nullptr) {
      m_dataFid = u"30160";
    }
    using SecurityDataSrv::Feed;
  };
  // One mine of the data set 1, version 7, in a body with its head.
  const auto delivery = [](int32_t item) {
    const std::string mine = Mines({{kStocks[0], 20241231, item, "mine"}});
    const int32_t head[5] = {1, 0, 7, 0, static_cast<int32_t>(mine.size())};
    std::vector<uint8_t> body(sizeof head + mine.size());
    std::memcpy(body.data(), head, sizeof head);
    std::memcpy(body.data() + sizeof head, mine.data(), mine.size());
    return body;
  };
  const int32_t mineSize = static_cast<int32_t>(Services::kInfoMineSize);
  Feeder feeder;
  ASSERT_TRUE(feeder.ParseData(delivery(501)));
  ASSERT_EQ(feeder.Feed().totalLength, mineSize) << "a new set counts afresh";
  feeder.Feed().totalLength = INT32_MAX - mineSize;
  ASSERT_TRUE(feeder.ParseData(delivery(502)));
  EXPECT_EQ(feeder.Feed().totalLength, INT32_MAX) << "a total at the limit is taken";
  EXPECT_EQ(Cookies(kStocks[0]), 2);

  EXPECT_TRUE(feeder.ParseData(delivery(503)));
  EXPECT_EQ(feeder.Feed().totalLength, INT32_MAX) << "a total past it is refused";
  EXPECT_EQ(Cookies(kStocks[0]), 2) << "with its records";
  EXPECT_EQ(Logged(u"盘中实时任务累计长度越界[SecurityDataSrv][0]"), 1);
}

TEST_F(MissionThreadsTest, TheModesStartTheirThreads) {
  struct Row {
    const char* name;
    std::string ini;
    bool started;
    int threads;
  };
  const Row rows[] = {
      {"mode 2", "[thread_mode]\r\nmode=2\r\n[thread]\r\ncount=1\r\n[thread1]\r\ntype=1\r\n", false, 0},
      {"no file", "", true, 0},
      {"mode 1, a type beyond 255", "[thread_mode]\r\nmode=1\r\n[thread]\r\ncount=2\r\n[thread1]\r\ntype=256\r\n"
                                   "[thread2]\r\ntype=255\r\n", true, 1},
      {"mode 0, skipped missions",
       "[mission]\r\ncount=3\r\n[mission1]\r\nindex=-1\r\ntype=1\r\n[mission2]\r\nindex=1\r\ntype=-1\r\n"
       "[mission3]\r\nindex=1\r\ntype=1\r\n", true, 1},
      {"mode 0, a duplicate", "[mission]\r\ncount=2\r\n[mission1]\r\nindex=4\r\ntype=9\r\n[mission2]\r\nindex=4\r\ntype=9\r\n",
       true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int created = Logged(u"创建盘中实时任务");
    EXPECT_EQ(Start(row.ini), row.started);
    EXPECT_EQ(missions.Count(), row.threads);
    EXPECT_EQ(Logged(u"创建盘中实时任务") - created, row.threads) << "a skipped mission has no log line";
    const int ended = Logged(u"盘中实时任务线程退出[SecurityDataSrv]");
    holder.StopMissionThreads();
    EXPECT_EQ(missions.Count(), 0);
    EXPECT_EQ(Logged(u"盘中实时任务线程退出[SecurityDataSrv]") - ended, row.threads) << "duplicates are stopped too";
  }
  EXPECT_EQ(Logged(u"强制停止盘中实时任务线程"), 0);
}

constexpr char kFailingIni[] =
    "[mission]\r\ncount=1\r\n[mission1]\r\nindex=2\r\ntype=3\r\ndata_type=80000002\r\n"
    "data_key_name=mission_bond\r\nbelong_market=40030116\r\nmax_timeout_count=5\r\ninternal=10\r\n";

TEST_F(MissionThreadsTest, ThreeTriesAStepAndTooManyErrorsRestartTheThread) {
  server.MissionFeeds().SetFault(0, Services::MissionFeedFault::kNotFound, 0);
  ASSERT_TRUE(Start(kFailingIni));
  SecurityDataThread* first = missions.Find(3, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(FeedsReach(3));
  EXPECT_TRUE(StaysAt(3)) << "three tries, then the step waits";
  EXPECT_EQ(first->ErrorCount(), 3);

  clock.Advance(20'000);  // the interval doubled after a failed step
  ASSERT_TRUE(FeedsReach(6));
  EXPECT_TRUE(WaitUntil([&] { return Logged(u"盘中实时任务线程超时，重新启动[SecurityDataThread][2]") == 1; }));
  SecurityDataThread* fresh = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    fresh = missions.Find(3, 2);
    return fresh && fresh != first;
  }));
  EXPECT_EQ(missions.Count(), 1);
  EXPECT_TRUE(StaysAt(6)) << "the new thread goes on backing off";
  EXPECT_EQ(fresh->FailedSteps(), 2);
  clock.Advance(40'000);
  EXPECT_TRUE(FeedsReach(9)) << "then starts with a step";
  EXPECT_EQ(Logged(u"pfnThreadProcResetRoot"), 0);
}

// A feed whose service was down was asked three times every interval, all
// day, by one thread after another: the waits now back off.
TEST_F(MissionThreadsTest, AFailingFeedIsAskedLessOftenUntilItAnswersAgain) {
  server.MissionFeeds().SetFault(0, Services::MissionFeedFault::kNotFound, 0);
  ASSERT_TRUE(Start("[mission]\r\ncount=1\r\n[mission1]\r\nindex=2\r\ntype=3\r\ndata_type=80000002\r\n"
                    "data_key_name=mission_bond\r\nmax_timeout_count=1000\r\ninternal=10\r\n"));
  SecurityDataThread* thread = missions.Find(3, 2);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(FeedsReach(3));
  const struct {
    const char* name;
    int64_t advanceMs;
    size_t feeds;
    int32_t failedSteps;
  } rows[] = {
      {"no step at the interval", 10'000, 3, 1},
      {"a step at twice the interval", 10'000, 6, 2},
      {"no step at three times", 30'000, 6, 2},
      {"a step at four times", 10'000, 9, 3},
      {"no step before the cap", 50'000, 9, 3},
      {"a step at the cap of 60 s", 10'000, 12, 4},
      {"the cap again", 60'000, 15, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    clock.Advance(row.advanceMs);
    ASSERT_TRUE(FeedsReach(row.feeds));
    EXPECT_TRUE(StaysAt(row.feeds));
    EXPECT_EQ(thread->FailedSteps(), row.failedSteps);
  }

  server.MissionFeeds().SetFault(0, Services::MissionFeedFault::kNone);
  clock.Advance(60'000);
  ASSERT_TRUE(FeedsReach(16)) << "one request that is answered";
  EXPECT_TRUE(WaitUntil([&] { return thread->FailedSteps() == 0; }));
  NextStep();
  EXPECT_TRUE(FeedsReach(17)) << "the interval again";
  EXPECT_EQ(missions.Find(3, 2), thread);
}

// A list thread's run answered true even when every download failed, so
// its errors never replaced it; a one-mission thread was replaced already.
TEST_F(MissionThreadsTest, AListThreadWhoseDownloadsAllFailIsReplacedToo) {
  server.MissionFeeds().SetFault(0, Services::MissionFeedFault::kNotFound, 0);
  ASSERT_TRUE(Start("[thread_mode]\r\nmode=1\r\n[thread]\r\ncount=1\r\n"
                    "[thread1]\r\ntype=0\r\nmax_timeout_count=5\r\nmission_list=1\r\n"
                    "[mission1]\r\ndata_type=80000002\r\ndata_key_name=mission_bond\r\n"));
  SecurityDataThread* first = missions.Find(0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(FeedsReach(3));
  EXPECT_EQ(first->ErrorCount(), 3);
  clock.Advance(20'000);  // the interval doubled after a failed step
  ASSERT_TRUE(FeedsReach(6));
  EXPECT_TRUE(WaitUntil([&] { return Logged(u"盘中实时任务线程超时，重新启动[SecurityDataThread][0]") == 1; }));
  EXPECT_TRUE(WaitUntil([&] {
    SecurityDataThread* fresh = missions.Find(0, 0);
    return fresh && fresh != first;
  }));
  EXPECT_EQ(missions.Count(), 1);
}

// The cache took the first delivery only, so the valuations stayed those of
// the first step all day.
TEST_F(MissionThreadsTest, EachBondDeliveryReplacesTheValuations) {
  ASSERT_TRUE(Start("[mission]\r\ncount=1\r\n[mission1]\r\nindex=1\r\ntype=1\r\ndata_type=80000002\r\n"
                    "data_key_name=mission_bond\r\nbelong_market=40030116\r\n"));
  ASSERT_TRUE(FeedsReach(1));
  EXPECT_TRUE(WaitUntil([&] { return missions.BondValuations().Count() == 2; }));

  server.MissionFeeds().SetBonds(Services::EncodeBondValue({3000002, 91.0f, 98.5f}));
  NextStep();
  ASSERT_TRUE(FeedsReach(2));
  EXPECT_TRUE(WaitUntil([&] { return missions.BondValuations().Count() == 1; }));
  BondValuation bond{};
  EXPECT_FALSE(missions.BondValuations().Find(3000001, bond)) << "a bond the feed no longer lists";
  ASSERT_TRUE(missions.BondValuations().Find(3000002, bond));
  EXPECT_EQ(bond.floorValue, 91.0f);
  EXPECT_EQ(bond.parity, 98.5f);
}

// The missions follow the Shanghai session; a mode-0 mission without
// belong_market was gated by market 0, which never trades, and never fetched.
TEST_F(MissionThreadsTest, AMissionWithoutItsMarketFollowsShanghai) {
  ASSERT_TRUE(Start("[mission]\r\ncount=1\r\n[mission1]\r\nindex=1\r\ntype=1\r\ndata_type=80000002\r\n"
                    "data_key_name=mission_bond\r\n"));
  ASSERT_NE(missions.Find(1, 1), nullptr);
  ASSERT_TRUE(FeedsReach(1));
  EXPECT_TRUE(WaitUntil([&] { return missions.BondValuations().Count() == 2; }));
  EXPECT_EQ(missions.Find(1, 1)->Settings().market, kShanghaiMarket);
}

TEST_F(MissionThreadsTest, TheShanghaiSessionEventsStartAndStopTheMissions) {
  ASSERT_TRUE(Start("[thread_mode]\r\nmode=1\r\n[thread]\r\ncount=1\r\n[thread1]\r\ntype=0\r\nmission_list=1\r\n"
                    "[mission1]\r\ndata_type=80000002\r\ndata_key_name=mission_bond\r\n"));
  SecurityDataThread* thread = missions.Find(0, 0);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(FeedsReach(1));
  ASSERT_TRUE(WaitUntil([&] { return thread->IsFetched(); }));

  Raise(44, 40030115);
  NextStep();
  ASSERT_TRUE(FeedsReach(2));
  EXPECT_TRUE(thread->IsStarted()) << "another market's close changes nothing";

  Raise(44, kShanghaiMarket);
  NextStep();
  ASSERT_TRUE(FeedsReach(3)) << "the step after the close still fetches";
  EXPECT_TRUE(WaitUntil([&] { return !thread->IsStarted(); }));
  NextStep();
  EXPECT_TRUE(StaysAt(3));

  Raise(43, 40030115);
  EXPECT_FALSE(thread->IsStarted());
  Raise(43, kShanghaiMarket);
  EXPECT_TRUE(thread->IsStarted());
  NextStep();
  EXPECT_TRUE(FeedsReach(4));

  // The thread now waits for its next step; the stop ends that wait.
  missions.StopAll();
  EXPECT_EQ(missions.Count(), 0);
  EXPECT_EQ(Logged(u"强制停止盘中实时任务线程"), 0);
}

TEST_F(MissionThreadsTest, TheCallAuctionHoldsTheMissionsUnlessLetThrough) {
  market->Phase(kBefore);
  ASSERT_TRUE(Start("[thread_mode]\r\nmode=1\r\n[thread]\r\ncount=1\r\n[thread1]\r\ntype=0\r\nmission_list=1\r\n"
                    "[mission1]\r\ndata_type=80000002\r\ndata_key_name=mission_bond\r\n"));
  SecurityDataThread* thread = missions.Find(0, 0);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(StaysAt(0));
  EXPECT_FALSE(thread->IsStarted());

  market->status->SetStatus(true, tag_TradeStatus{11}, kShanghaiMarket);
  NextStep();
  EXPECT_TRUE(WaitUntil([&] { return thread->IsStarted(); }));
  EXPECT_TRUE(StaysAt(0)) << "the market's own session still holds the downloads";

  market->Phase(kMorning);
  NextStep();
  EXPECT_TRUE(FeedsReach(1));
}

}  // namespace
