// The quote service's clock on each market's path, with its faults, and the
// demo's market settings that name those paths.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "services/DemoMarketIni.h"
#include "services/MarketClockService.h"
#include "services/StandInServer.h"

namespace {

using namespace Qn::Services;

TEST(MarketClockServiceTest, OnlyAMarketsQuotePathIsOne) {
  // An empty optional means the path is no quote path. The market must be exactly one non-empty
  // segment, and both the leading folder and the file name must match in full.
  const struct {
    const char* path;
    std::optional<std::string> market;
  } rows[] = {{"/hq/sh/hq.aspx", "sh"},       {"/hq/hk/hq.aspx", "hk"},        {"/hq//hq.aspx", std::nullopt},
              {"/hq/a/b/hq.aspx", std::nullopt}, {"/hq/sh/hq.asp", std::nullopt}, {"/hq.aspx", std::nullopt},
              {"/x/sh/hq.aspx", std::nullopt}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(QuoteMarketOf(row.path), row.market);
  }
  // The opposite direction: the path built for a market has the form the rows above accept.
  EXPECT_EQ(QuotePath("sz"), "/hq/sz/hq.aspx");
}

TEST(MarketClockServiceTest, TheServerAnswersTheClockOnQuotePaths) {
  StandInServer server;
  ASSERT_NE(server.Start(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  // Times are packed decimal numbers: 91500 reads as 09:15:00 and open1 915 as 09:15. The fields
  // not named keep their defaults, which is where 11:30, 13:00 and 15:00 in the expected answer
  // come from.
  server.QuoteClock().SetClock({.date = 20270105, .time = 91500, .tradeDay = false, .open1 = 915});
  const auto clock = client.Get("/hq/sz/hq.aspx?t=tradetime");
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->status, 200);
  EXPECT_EQ(clock->body,
            "<?xml version=\"1.0\"?><root><server date=\"2027-01-05\" time=\"09:15:00\" tradeday=\"0\"/>"
            "<svrsysdate date=\"2027-01-05\" time=\"09:15:00\"/><tradetimes><tradetime start=\"09:15\" "
            "end=\"11:30\"/><tradetime start=\"13:00\" end=\"15:00\"/></tradetimes></root>");
  const auto other = client.Get("/hq/sz/hq.aspx?t=unknown");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404) << "a t no service answers";

  // Each fault is recognised by a text the sound answer contains and the spoilt one must lack. For
  // the reordered answer that text is the date directly followed by time, so it checks the order
  // of the attributes and not their presence. "time=" does not occur in the tradetime elements,
  // whose attributes are start and end.
  const struct {
    MarketClockFault fault;
    int status;
    const char* absent;
  } faults[] = {{MarketClockFault::kNoServer, 200, "<server "},       {MarketClockFault::kNoSysDate, 200, "<svrsysdate"},
                {MarketClockFault::kNoTime, 200, "time="},            {MarketClockFault::kReordered, 200, "date=\"2027-01-05\" time"},
                {MarketClockFault::kEmpty, 200, "<root>"},            {MarketClockFault::kNotFound, 404, "<root>"},
                {MarketClockFault::kNotXml, 200, "<root>"}};
  for (const auto& row : faults) {
    SCOPED_TRACE(static_cast<int>(row.fault));
    // The fault was set for one answer and the request below takes it, so no fault carries over
    // into the next row.
    server.QuoteClock().SetFault(row.fault, 1);
    const auto answer = client.Get("/hq/sh/hq.aspx?t=tradetime&m=sh");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, row.status);
    EXPECT_EQ(answer->body.find(row.absent), std::string::npos);
  }
  // After the last one-time fault the clock set at the start is served again, so faults do not
  // disturb the clock itself.
  const auto healed = client.Get("/hq/sh/hq.aspx?t=tradetime");
  ASSERT_TRUE(healed);
  EXPECT_NE(healed->body.find("<svrsysdate date=\"2027-01-05\" time=\"09:15:00\"/>"), std::string::npos);
}

TEST(MarketClockServiceTest, AMarketsOwnClockReplacesTheOneOfEveryMarket) {
  StandInServer server;
  ASSERT_NE(server.Start(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  // Reads the date a market's path serves. The marker is 14 characters long and the date after it
  // 10, as in 2027-01-05. An answer without the marker is returned whole, so a failed comparison
  // shows what came instead.
  const auto serverDate = [&](const std::string& market) {
    const auto answer = client.Get(QuotePath(market) + "?t=tradetime");
    if (!answer)
      return std::string("no answer");
    const size_t at = answer->body.find("<server date=\"");
    return at == std::string::npos ? answer->body : answer->body.substr(at + 14, 10);
  };
  // The clock without a market applies wherever no own clock is set; sz and hk get theirs here,
  // while sh still follows the common one.
  server.QuoteClock().SetClock({.date = 20270105});
  server.QuoteClock().SetClock("sz", {.date = 20270106});
  server.QuoteClock().SetClock("hk", {.date = 20270104, .tradeDay = false});
  // The steps build on one another: each change acts on the state the rows before it left, so
  // their order must stay. The second row moves just sh, because the other two have their own
  // clocks.
  const struct {
    const char* step;
    std::function<void()> change;
    const char *sh, *sz, *hk;
  } rows[] = {
      {"each market apart", [] {}, "2027-01-05", "2027-01-06", "2027-01-04"},
      {"a new clock for all keeps the markets' own", [&] { server.QuoteClock().SetClock({.date = 20270107}); },
       "2027-01-07", "2027-01-06", "2027-01-04"},
      {"a market's own clock changes only that market", [&] { server.QuoteClock().SetClock("sh", {.date = 20270108}); },
       "2027-01-08", "2027-01-06", "2027-01-04"},
      {"clearing restores the first clock everywhere", [&] { server.QuoteClock().Clear(); }, "2026-12-14",
       "2026-12-14", "2026-12-14"},
  };
  // All three markets are read after each change, so a change that leaks into another market is
  // caught.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    row.change();
    EXPECT_EQ(serverDate("sh"), row.sh);
    EXPECT_EQ(serverDate("sz"), row.sz);
    EXPECT_EQ(serverDate("hk"), row.hk);
  }
}

// A reset (POST /_control/reset, which a user sends to clear the fault
// switches) used to stop the program's running clock at 2026-12-14 09:31:05,
// which the program then kept as the demo's time for its later runs.
TEST(MarketClockServiceTest, AResetKeepsARunningClockRunning) {
  StandInServer server;
  std::atomic<int64_t> ms{0};
  // The clock runs on a time source the test moves by hand, starting at 10:00:00 with ms at 0.
  server.QuoteClock().Run({.date = 20250106, .time = 100000}, [&] { return ms.load(); });
  server.QuoteClock().SetClock("sz", {.date = 20270106});
  // Moves time before the reset so that a restarted clock would show. At 65 seconds the expected
  // time is 10:01:05; had the reset begun again from 10:00:00, only 60 seconds would have passed
  // and it would read 10:01:00.
  ms = 5000;
  server.Reset();
  // With its own clock gone, sz falls back to the running one.
  EXPECT_EQ(server.QuoteClock().Clock("sz").date, 20250106) << "a market's own clock is a setting";
  ms = 65'000;
  const MarketClock clock = server.QuoteClock().Clock("sh");
  EXPECT_EQ(clock.date, 20250106);
  EXPECT_EQ(clock.time, 100105);
}

TEST(DemoMarketIniTest, FourMarketsAndTheirQuotePaths) {
  const std::string ini = EncodeDemoMarketIni();
  // The line end in each text keeps a longer value from matching, such as a count of 40 for 4.
  for (const char* line : {"mlcount=4\r\n", "ml1=40030116\r\n", "ml4=40039999\r\n", "[check_security_id]\r\ncount=2\r\n",
                           "c1=4000001\r\n", "c2=4000208\r\n", "[40030057]\r\n", "last=150500\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  // Compared as a whole, so the order of the markets and the path each code leads to are both
  // fixed.
  EXPECT_EQ(DemoServerListHq("http://127.0.0.1:7"),
            "[HQ]\r\n40030116=http://127.0.0.1:7/hq/sh/hq.aspx?m=sh\r\n40030115=http://127.0.0.1:7/hq/sz/hq.aspx?m=sz\r\n"
            "40030057=http://127.0.0.1:7/hq/hk/hq.aspx?m=hk\r\n40039999=http://127.0.0.1:7/hq/qh/hq.aspx?m=qh\r\n");
}

}  // namespace
