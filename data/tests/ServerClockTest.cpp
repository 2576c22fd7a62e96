// A market's clock from its quote server: the stand-in's "t=tradetime"
// document read into the integers, and the replies a client must refuse.
#include <climits>
#include <optional>
#include <string>

#include "data/status/DataStatus.h"
#include "data/status/ServerClock.h"
#include "data/tests/KnownIds.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace {

using namespace Qn::Data;
using Qn::Services::MarketClock;
using Qn::Services::MarketClockFault;

constexpr int kTimeout = 5;

// Runs the clock calls against the in-process quote server, whose addresses go through the server
// list file just as a client's would.
class ServerClockTest : public HttpTest {
 protected:
  // The two addresses differ on purpose: 40030116 has a query and 40030115 has none, which
  // AddressesWithoutAQueryAreNotAsked relies on.
  void SetUp() override {
    HttpTest::SetUp();
    // The address is written in capitals: the request is made in lower case.
    Servers(u"40030116=" + Address(u"/HQ/SH/hq.aspx?M=SH&x=1") + u"\r\n40030115=" + Address(u"/hq/sz/hq.aspx") +
            u"\r\n");
  }
  // The loaded list belongs to the process, so it is emptied here; otherwise a later test would
  // find addresses of a server that is gone.
  void TearDown() override {
    Servers(u"");
    HttpTest::TearDown();
  }

  std::u16string Address(const std::u16string& path) const {
    return std::u16string(u"http://127.0.0.1:") + FromUtf8(std::to_string(server.Port())).GetString() + path;
  }
  // Writing the file is not enough: the loaded list changes only with Load, so the two steps
  // belong together. A test may call this again to swap addresses midway.
  static void Servers(const std::u16string& hq) {
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u"[HQ]\r\n" + hq));
    Qn::Core::UserInfo::SysInfo()->Load();
  }

  // No clock gives -1, since midnight is 0, so an output still at -1 was not written.
  int date = -1, time = -1;
  bool tradeDay = false;
};

// A time is hours, minutes and seconds run together as one number: 93105 is 09:31:05, and midnight
// is plain 0.
TEST_F(ServerClockTest, TheClockBecomesIntegers) {
  const struct {
    int32_t date, time;
    bool tradeDay;
  } rows[] = {{20261214, 93105, true}, {20270101, 0, false}, {20261231, 235959, true}, {20260105, 150000, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    server.QuoteClock().SetClock({.date = row.date, .time = row.time, .tradeDay = row.tradeDay});
    ASSERT_TRUE(DataStatus::GetServerDate(kShanghai, date, time, kTimeout));
    EXPECT_EQ(date, row.date);
    EXPECT_EQ(time, row.time);
    // Preset to the opposite of what is expected, so that a call that leaves the flag alone fails
    // the check.
    tradeDay = !row.tradeDay;
    ASSERT_TRUE(DataStatus::GetDataDate(kShanghai, date, time, tradeDay, kTimeout));
    EXPECT_EQ(tradeDay, row.tradeDay);
  }
  // The configured query was "M=SH&x=1": the market is kept in lower case, x is dropped and
  // t=tradetime is put in front.
  EXPECT_EQ(RequestTargets(server, "/hq/sh/hq.aspx")[0], "/hq/sh/hq.aspx?t=tradetime&m=sh");
}

TEST_F(ServerClockTest, EachMarketReadsItsOwnServersClock) {
  // Replaces the fixture's list, because its address for 40030115 has no query and would not be
  // asked.
  Servers(u"40030116=" + Address(u"/hq/sh/hq.aspx?m=sh") + u"\r\n40030115=" + Address(u"/hq/sz/hq.aspx?m=sz") +
          u"\r\n");
  // The clock set without a name answers for sh, and the one named sz for the other market. The
  // first leaves tradeDay out, and its row expects the default, true.
  server.QuoteClock().SetClock({.date = 20270105, .time = 100000});
  server.QuoteClock().SetClock("sz", {.date = 20270106, .time = 110000, .tradeDay = false});
  const struct {
    int32_t market;
    int32_t date, time;
    bool tradeDay;
  } rows[] = {{kShanghai, 20270105, 100000, true}, {40030115, 20270106, 110000, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.market);
    ASSERT_TRUE(DataStatus::GetServerDate(row.market, date, time, kTimeout));
    EXPECT_EQ(date, row.date);
    EXPECT_EQ(time, row.time);
    tradeDay = !row.tradeDay;
    ASSERT_TRUE(DataStatus::GetDataDate(row.market, date, time, tradeDay, kTimeout));
    EXPECT_EQ(tradeDay, row.tradeDay);
  }
}

// The two calls read different nodes of the same document: without one node only GetServerDate
// fails, without the other only GetDataDate. A reply that is no document at all fails both.
TEST_F(ServerClockTest, RepliesThatFail) {
  const struct {
    MarketClockFault fault;
    bool serverDate, dataDate;
    const char16_t* logged;
  } rows[] = {
      // Regression: a reply without the node asked for counted as a clock.
      {MarketClockFault::kNoSysDate, false, true, nullptr},
      {MarketClockFault::kNoServer, true, false, nullptr},
      {MarketClockFault::kNotXml, false, false, nullptr},
      {MarketClockFault::kEmpty, false, false, u"[40030116]请求行情服务器时间失败:数据长度[0][DataStatus::GetServerDate]"},
      {MarketClockFault::kNotFound, false, false, u"[40030116]请求行情服务器时间失败[DataStatus::GetServerDate]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.fault));
    server.QuoteClock().SetFault(row.fault);
    // Reset for each row, because a call that succeeded in an earlier row has filled them in.
    date = time = -1;
    EXPECT_EQ(DataStatus::GetServerDate(kShanghai, date, time, kTimeout), row.serverDate);
    EXPECT_EQ(DataStatus::GetDataDate(kShanghai, date, time, tradeDay, kTimeout), row.dataDate);
    // In the first two rows one call succeeds and may write the date, so only rows where both fail
    // can show that it is untouched.
    if (!row.serverDate && !row.dataDate)
      EXPECT_EQ(date, -1) << "a failure changes nothing";
    // Two, because both calls log the same line, which names GetServerDate even when GetDataDate
    // was the one called.
    if (row.logged)
      EXPECT_EQ(Logged(row.logged), 2);
  }
}

TEST_F(ServerClockTest, AttributesAreTakenByName) {
  server.QuoteClock().SetFault(MarketClockFault::kReordered);
  ASSERT_TRUE(DataStatus::GetServerDate(kShanghai, date, time, kTimeout));
  EXPECT_EQ(date, 20261214);
  EXPECT_EQ(time, 93105);
  server.QuoteClock().SetFault(MarketClockFault::kNoTime);
  // The call before left 93105 here. The next one succeeds without writing the time, so a caller
  // who must notice a missing time has to preset it.
  time = -1;
  ASSERT_TRUE(DataStatus::GetServerDate(kShanghai, date, time, kTimeout));
  EXPECT_EQ(time, -1) << "an absent attribute leaves its output";
}

TEST_F(ServerClockTest, AddressesWithoutAQueryAreNotAsked) {
  // Starts with a text to show that a refused call empties the output rather than leaving the old
  // document in it.
  CString xml = u"old";
  EXPECT_FALSE(DataStatus::GetSrvDateTimeXml(xml, 40030115, kTimeout)) << "no '?' in the address";
  EXPECT_EQ(xml, CString());
  EXPECT_FALSE(DataStatus::GetSrvDateTimeXml(xml, 40039999, kTimeout)) << "no address";
  EXPECT_FALSE(DataStatus::GetServerDate(12345, date, time, kTimeout));
  // Nothing reached the server, so the calls were refused before any request was made.
  EXPECT_TRUE(RequestTargets(server).empty());
}

// The result tells whether the text parsed, and found whether the node was there. A document
// without the node therefore returns true with found false, and a node with empty attributes still
// counts as found.
TEST(ServerClockDocumentTest, TextsThatAreNoClock) {
  const struct {
    const char16_t* xml;
    bool parsed, found;
  } rows[] = {
      {u"<root><svrsysdate date='2026-01-02' time='09:31:05'/></root>", true, true},
      {u"<root><other/></root>", true, false},
      {u"<root><svrsysdate date='' time=''/></root>", true, true},
      {u"", false, false},
      {u"<root>", false, false},
      {u"<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><root>&e;<svrsysdate date='x'/></root>", true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.xml));
    ClockReading reading;
    EXPECT_EQ(ReadClockNode(row.xml, u"svrsysdate", reading), row.parsed);
    EXPECT_EQ(reading.found, row.found);
  }
  ClockReading reading;
  ASSERT_TRUE(ReadClockNode(u"<root><svrsysdate date='2026-01-02' time='09:31:05'/></root>", u"svrsysdate", reading));
  // The parts are joined as year x 10000 + month x 100 + day: 20260000 + 100 + 2.
  EXPECT_EQ(reading.date, 20260102);
  EXPECT_EQ(reading.time, 93105) << "no leading zero";
  // An attribute that is absent gives an empty optional, not false.
  EXPECT_FALSE(reading.tradeDay.has_value());
}

// Regression: a year past the date types' range threw out of the reader, and
// a negative year gave a negative date. A text that is no date gives none.
TEST(ServerClockDocumentTest, OnlyRealDatesAreRead) {
  // Year 0 is still read: "0-1-1" becomes 0 + 100 + 1 = 101. The last day accepted is 2100-12-31,
  // and the day after it gives none, as does 30 February.
  const struct {
    const char16_t* date;
    std::optional<int32_t> read;
  } rows[] = {
      {u"2026-01-02", 20260102},   {u"0-1-1", 101},         {u"2100-12-31", 21001231},
      {u"300000-1-1", std::nullopt}, {u"-5-1-1", std::nullopt}, {u"x", std::nullopt},
      {u"2026-02-30", std::nullopt}, {u"2101-01-01", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.date));
    ClockReading reading;
    const CString xml = CString(u"<r><server time='09:31:05' date='") + row.date + u"'/></r>";
    // A bad date fails neither the call nor the search for the node; only the optional stays
    // empty, so a caller has to check the date itself.
    ASSERT_TRUE(ReadClockNode(xml, u"server", reading));
    EXPECT_TRUE(reading.found);
    EXPECT_EQ(reading.date, row.read);
    EXPECT_EQ(reading.time, 93105) << "the time is read all the same";
  }
}

}  // namespace
