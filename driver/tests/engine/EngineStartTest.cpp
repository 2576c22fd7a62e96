// The engine's start and stop in a temporary program folder, with the
// stand-in services on 127.0.0.1 and the timer on simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/EngineInit.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/XmlSvr.h"
#include "driver/http/CSyncDnload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"
#include "driver/tests/LogMessages.h"
#include "driver/tests/Utf16Bytes.h"
#include "platform/base/SimulatedClock.h"
#include "services/ExFileTree.h"
#include "services/TableFiles.h"

namespace {

using Qn::Drive::Engine::CEngineInit;
using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Engine::FileSvr::HisRealSvr;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Engine::FileSvr::PfSvr;
using Qn::Drive::Engine::FileSvr::XmlSvr;
using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::IO::CLog;
using Qn::Drive::Mem::GLMem;

// The engine starts and stops once per process.
bool g_engineStopped = false;

struct Counter {
  static void Run(void* counter) { ++static_cast<Counter*>(counter)->runs; }
  std::atomic<int> runs{0};
};

class EngineStartTest : public testing::Test {
 protected:
  void SetUp() override {
    if (g_engineStopped)
      GTEST_SKIP() << "these tests start the engine for the first time in the process";
    Prepare();
  }
  // The log, the stand-in services and the server list.
  void Prepare() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
      unsetenv(name);
    CLog::Init(-1, log.Windows(u"engine.log"));
    ASSERT_NE(server.Start(), 0);
    url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    LoadServerList(url);
    // The K-line service starts with its index held current.
    server.Answer("/kline/", Reply(200, ""));
  }
  void TearDown() override {
    if (!g_engineStopped) {
      CQnClientDataEngineInit::GetInstance()->UnInit();
      g_engineStopped = true;
    }
    server.Stop();
  }

  std::vector<std::u16string> LogMessages() const {
    FlushLog();
    return LogMessagesOf(log.ReadFile("engine.log"));
  }
  int Logged(const std::u16string& text) const {
    int count = 0;
    for (const std::u16string& message : LogMessages())
      count += message.starts_with(text);
    return count;
  }

  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 1, 9, 30, 0, 0}};
  TempFolder log;
  TempFolder served;
  Qn::Services::StandInServer server{Qn::Services::ServerConfig::Serving(served.Linux(""))};
  std::string url;
};

// A mission that fetches a file of the file service, as the update services' missions do.
struct Fetch {
  static void Run(void* fetch) {
    Fetch& self = *static_cast<Fetch*>(fetch);
    CSyncDnload download;
    const CString address = CString(SysConfig::GetInstance()->GetAt(SysConfig::ExFileUrl)) + u"ping";
    const bool fetched = download.Open(address, nullptr, 5000) == 1;
    const std::lock_guard guard(self.lock);
    self.body = fetched ? BodyOf(download.Rsp()) : "(failed)";
  }
  std::string Body() {
    const std::lock_guard guard(lock);
    return body;
  }
  std::mutex lock;
  std::string body;
};

TEST_F(EngineStartTest, StartsOnceRunsTheMissionsOnTheClockAndStops) {
  server.Answer("/ping", Reply(200, "pong"));
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  // Missions stay registered while the process lives, and a later test may
  // start the engine again: what they point to lives as long.
  static Counter nextTick, onePeriodLater, registeredLater;
  static Fetch fetch;
  engine.Register(Counter::Run, &nextTick, 900, 1);
  engine.Register(Counter::Run, &onePeriodLater, 900, 0);
  engine.Register(Fetch::Run, &fetch, 180, 1);

  ASSERT_EQ(engine.Init(), 1);
  // The start ends with a wake, so missions due at the next tick run at once.
  ASSERT_TRUE(WaitUntil([&] { return fetch.Body() == "pong"; })) << fetch.Body();
  EXPECT_EQ(nextTick.runs, 1);
  EXPECT_EQ(onePeriodLater.runs, 0);
  EXPECT_EQ(CString(SysConfig::GetInstance()->GetAt(SysConfig::ExFileUrl)), FromUtf8(url));

  Qn::Drive::Mem::MemSlice bars;
  int status = -3;
  EXPECT_EQ(KLineSvr::GetInstance().GetBuf(1000001, bars, &status), 0);
  EXPECT_EQ(status, -1) << "the K-line service runs, its index lists nothing";
  const auto requests = server.Requests();  // the XML service asks first
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                          [](const auto& request) { return request.target == "/kline/?t=8&st=0&mf=0"; }));
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
    return request.target == "/update/";
  })) << "the configuration-package service reads the configuration time at the update address";

  EXPECT_EQ(engine.Init(), 1);
  EXPECT_EQ(Logged(u"fail to init"), 0) << "a second Init starts nothing";
  EXPECT_EQ(Logged(u"代理已经设置."), 0) << "no proxy in the login";

  engine.Register(Counter::Run, &registeredLater, 30, 0);
  clock.Advance(31'000);
  ASSERT_TRUE(WaitUntil([&] { return registeredLater.runs == 1; }));
  clock.Advance(900'000);
  ASSERT_TRUE(WaitUntil([&] { return onePeriodLater.runs == 1; }));

  engine.UnInit();
  g_engineStopped = true;
  EXPECT_EQ(GLMem::GetBuf(16), nullptr) << "the pool is released";
  status = -3;
  EXPECT_EQ(KLineSvr::GetInstance().GetBuf(1000001, bars, &status), 0);
  EXPECT_EQ(status, -3) << "the K-line service is stopped";
  CSyncDnload afterStop;
  EXPECT_EQ(afterStop.Open(FromUtf8(url + "ping"), nullptr, 1000), 0) << "the network layer is stopped";
  const std::string bytes = log.ReadFile("engine.log");
  EXPECT_TRUE(bytes.ends_with(Utf16Bytes(u"log exit.\r\n")));
}

TEST_F(EngineStartTest, TheXmlAndIntradayServicesStartAndStopWithTheEngine) {
  server.Answer("/", ReplyOnce(200, PacketBytes(0, Int32s({12 + 8, 1, 5, 101, 3}))));
  server.Answer("/", Reply(200, ""));  // current from then on
  for (const std::string& file : {Int32s({20120507}), std::string("D"), std::string("H"), std::string("M")})
    server.Answer("/hishq/", ReplyOnce(200, PacketBytes(0, file)));
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  ASSERT_EQ(engine.Init(), 1);
  // Without xml.dat the start fetches the index, and the first tick (the
  // start's closing wake) asks again with the version it brought.
  ASSERT_TRUE(WaitUntil([&] { return Logged(u"xml-index is up-to-date.") == 1; }));
  std::vector<std::string> xmlRequests = RequestTargets(server, "/");  // the ex-file and table-update services ask there too
  std::erase_if(xmlRequests, [](const std::string& target) { return target.find("?t=1&") == std::string::npos; });
  EXPECT_EQ(xmlRequests, (std::vector<std::string>{"/?t=1&st=0&mf=0", "/?t=1&st=0&mf=5"}));

  // The intraday-history service has the program's folder and the server
  // list's address, and its worker serves a queued day.
  CStringArray paths;
  int status = 0;
  EXPECT_EQ(HisRealSvr::GetInstance()->DayPaths(4000001, 20120507, paths, &status), 1);
  ASSERT_TRUE(WaitUntil([&] { return RequestTargets(server, "/hishq/").size() == 4; }));
  // The worker holds the service from before its first request to after its last write.
  status = HisRealSvr::kSynchronous;
  ASSERT_EQ(HisRealSvr::GetInstance()->DayPaths(4000001, 20120507, paths, &status), 1);
  EXPECT_TRUE(paths[3].Find(u"HisReal\\\\2012\\5\\7\\4000001\\4000001.mik") >= 0) << ToUtf8(paths[3].GetString());
  EXPECT_EQ(RequestTargets(server, "/hishq/").size(), 4u);
  EXPECT_EQ(Logged(u"fail to init"), 0);

  engine.UnInit();
  g_engineStopped = true;
}

TEST_F(EngineStartTest, TheExFileServiceStartsWithTheEngineAndRefreshesItsIndexOnTheClock) {
  ASSERT_TRUE(Qn::Services::WriteExFile(served.Linux(""), 30281, 4000001, 30281, "records"));
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  ASSERT_EQ(engine.Init(), 1);
  EXPECT_EQ(Logged(u"fail to init"), 0);
  ExFileSvr& service = ExFileSvr::GetInstance();
  CString path;
  int32_t status = 99;
  service.CheckFile(30281, 4000001, path, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(path, CString(SysConfig::GetInstance()->GetAt(SysConfig::ExFileRoot)) + u"30281\\4000001.dat");

  ASSERT_TRUE(Qn::Services::WriteExFile(served.Linux(""), 30007, 2000001, 30007, "a new kind"));
  service.CheckFile(30007, 2000001, path, &status);
  EXPECT_EQ(status, -1) << "not in the index held";
  clock.Advance(901'000);
  EXPECT_TRUE(WaitUntil([&] {
    service.CheckFile(30007, 2000001, path, &status);
    return status == 0;
  })) << "the index refresh runs once 900 seconds have passed";

  engine.UnInit();
  g_engineStopped = true;
  service.CheckFile(30281, 4000001, path, &status);
  EXPECT_EQ(status, -1) << "the stop forgets the indexes";
}

TEST_F(EngineStartTest, TheTableUpdateServiceStartsWithTheEngineAndRefreshesItsIndexesOnTheClock) {
  ASSERT_TRUE(Qn::Services::WriteIndicatorList(served.Linux(""), {{900001, 2001, 2}}));
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  ASSERT_EQ(engine.Init(), 1);
  EXPECT_EQ(Logged(u"fail to init"), 0);
  PfSvr& service = PfSvr::GetInstance();
  EXPECT_EQ(service.FileIdOf(900001), 2001);

  ASSERT_TRUE(Qn::Services::WriteIndicatorList(served.Linux(""), {{900001, 2001, 2}, {900002, 2002, 2}}));
  clock.Advance(1'000'000);
  EXPECT_EQ(service.FileIdOf(900002), -1) << "no refresh before 1800 seconds";
  clock.Advance(801'000);
  EXPECT_TRUE(WaitUntil([&] { return service.FileIdOf(900002) == 2002; }))
      << "the refresh runs once 1800 seconds have passed";

  engine.UnInit();
  g_engineStopped = true;
  EXPECT_EQ(service.FileIdOf(900001), -1) << "the stop forgets the indexes";
}

// A start that failed on the network layer used to keep the buffer pool, so
// every later try failed on the pool ("fail to init mem.") and the engine
// could never start.
TEST_F(EngineStartTest, AFailedStartLeavesNothingBehindAndIsTriedAgain) {
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  ASSERT_EQ(GLMem::Init(1024), 1);  // someone holds the pool
  EXPECT_EQ(engine.Init(), 0);
  EXPECT_EQ(Logged(u"fail to init mem."), 1);
  GLMem::UnInit();

  ASSERT_EQ(NetMissionManage::GetInstance().Init(), 1);  // the network layer runs already
  EXPECT_EQ(engine.Init(), 0);
  EXPECT_EQ(Logged(u"fail to init NetMissionManage."), 1);
  EXPECT_EQ(GLMem::GetBuf(16), nullptr) << "the pool went with the failed start";
  NetMissionManage::GetInstance().UnInit();

  EXPECT_EQ(engine.Init(), 1);
  EXPECT_EQ(Logged(u"fail to init"), 2);
}

// Starts the engine whether or not an earlier test of the process stopped it.
class EngineRestartTest : public EngineStartTest {
 protected:
  void SetUp() override { Prepare(); }
};

// UnInit kept the 1 of the first Init, so an Init after it answered 1 and
// started nothing: no buffer pool, no network threads, the services stopped.
TEST_F(EngineRestartTest, AnInitAfterUnInitStartsTheEngineAgain) {
  server.Answer("/ping", Reply(200, "pong"));
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ASSERT_EQ(engine.Init(), 1);
    uint8_t* buffer = GLMem::GetBuf(16);
    EXPECT_NE(buffer, nullptr) << "the buffer pool";
    GLMem::ReBuf(buffer);
    Qn::Drive::Mem::MemSlice bars;
    int status = -3;
    EXPECT_EQ(KLineSvr::GetInstance().GetBuf(1000001, bars, &status), 0);
    EXPECT_EQ(status, -1) << "the K-line service runs";
    CSyncDnload download;
    ASSERT_EQ(download.Open(FromUtf8(url + "ping"), nullptr, 5000), 1) << "the network layer";
    EXPECT_EQ(BodyOf(download.Rsp()), "pong");

    engine.UnInit();
    g_engineStopped = true;
    EXPECT_EQ(GLMem::GetBuf(16), nullptr) << "the pool is released";
  }
}

// After a restart the system log stayed closed, since the stop closed it for
// good, and the XML and K-line services registered their index refreshes
// once more at each start, so each ran once per start at every period. The
// engine starts three times; two marker missions registered after the last
// start say when the start's wake and the next period's pass are over.
TEST_F(EngineRestartTest, ARestartedEngineLogsAndRefreshesEachIndexOncePerPeriod) {
  server.Answer("/", Reply(200, ""));  // the XML index is current
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  for (int start = 1; start <= 3; ++start) {
    ASSERT_EQ(engine.Init(), 1) << start;
    if (start < 3) {
      engine.UnInit();
      g_engineStopped = true;
    }
  }
  CLog::Write(u"after the restarts");
  EXPECT_EQ(Logged(u"after the restarts"), 1) << "the log is open again";

  static Counter woken, nextPeriod;
  engine.Register(Counter::Run, &woken, 100'000, 1);
  engine.Register(Counter::Run, &nextPeriod, XmlSvr::kMissionPeriod, 0);
  engine.StartTimerMission();
  ASSERT_TRUE(WaitUntil([&] { return woken.runs == 1; }));
  const auto refreshes = [&] {
    std::vector<std::string> xml = RequestTargets(server, "/");  // the ex-file and table services ask there too
    std::erase_if(xml, [](const std::string& target) { return target.find("?t=1&") == std::string::npos; });
    return std::pair{xml.size(), RequestTargets(server, "/kline/").size()};
  };
  const auto [xmlBefore, klineBefore] = refreshes();
  // One period of the XML service, more than one and less than two of the K-line service.
  clock.Advance((XmlSvr::kMissionPeriod + 1) * 1000);
  ASSERT_TRUE(WaitUntil([&] { return nextPeriod.runs == 1; }));
  const auto [xmlAfter, klineAfter] = refreshes();
  EXPECT_EQ(xmlAfter - xmlBefore, 1u);
  EXPECT_EQ(klineAfter - klineBefore, 1u);
  engine.UnInit();
}

// The pool was fixed at 16 MB, so no larger data file could be read.
TEST_F(EngineRestartTest, TheBufferPoolGrowsUpToTheMemoryLimit) {
  CQnClientDataEngineInit& engine = *CQnClientDataEngineInit::GetInstance();
  CEngineInit::SetMemoryLimitMB(40);
  ASSERT_EQ(engine.Init(), 1);
  uint8_t* large = GLMem::GetBuf(CEngineInit::kArenaSize);
  EXPECT_NE(large, nullptr) << "a second block";
  EXPECT_EQ(GLMem::GetBuf(CEngineInit::kArenaSize), nullptr) << "a third would pass 40 MB";
  GLMem::ReBuf(large);
  engine.UnInit();
  g_engineStopped = true;
  CEngineInit::SetMemoryLimitMB(CEngineInit::kDefaultMemoryLimitMB);
}

}  // namespace
