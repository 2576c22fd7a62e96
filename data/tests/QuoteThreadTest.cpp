// The quote thread's rules as tables (URL operations, sessions and reached
// times, the refresh window, tick times, the clock document) and its
// requests against the stand-in in-process, run on the test's thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/datafile/ObjectKindTable.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecuritiesLayerBridge.h"
#include "data/securities/QuoteSessions.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/TradeQuotation.h"
#include "data/securities/TradeTimeReply.h"
#include "data/tests/QuoteWorld.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/SimulatedClock.h"
#include "profile/SystemPath.h"
#include "services/DataFileRecords.h"
#include "services/PricePath.h"
#include "services/QuoteMatrixEncoders.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// Splits decimal-packed values by division and remainder: 20261214 gives 2026, 12 and 14, and
// 93105 gives 9, 31 and 5. The time has no leading zero, because 093105 would be an octal literal
// in C++.
MorLib::DateTime At(int32_t date, int32_t time) {
  return MorLib::DateTime(date / 10000, static_cast<unsigned short>(date / 100 % 100),
                          static_cast<unsigned short>(date % 100), static_cast<unsigned short>(time / 10000),
                          static_cast<unsigned short>(time / 100 % 100), static_cast<unsigned short>(time % 100), 0, 0);
}

// A built query puts the caller's part first and adds the market parameter from the configured
// address. Its other parameters, here x=1, are dropped. A parameter that is absent and an empty
// name both give an empty string, so callers cannot tell the two apart.
TEST(QuoteThreadRulesTest, UrlOperationsWorkOnTheLowerCasedAddress) {
  const SecurityData thread(MarketSettings{.market = kBourseShangHai, .url = u"HTTP://Q.example/HQ/SH/hq.aspx?M=SH&x=1"});
  EXPECT_EQ(thread.GetUrlBase(), u"http://q.example/hq/sh/hq.aspx");
  EXPECT_EQ(thread.GetUrlPrefix(), u"http://q.example/hq/sh");
  EXPECT_EQ(thread.GetUrlParam(u"m="), u"sh");
  EXPECT_EQ(thread.GetUrlParam(u"x="), u"1");
  EXPECT_EQ(thread.GetUrlParam(u"y="), u"");
  EXPECT_EQ(thread.GetUrlParam(u""), u"");
  EXPECT_EQ(thread.BuildQueryUrl(u"t=daily"), u"http://q.example/hq/sh/hq.aspx?t=daily&m=sh");
  const SecurityData bare(MarketSettings{.url = u"http://q.example/quotes"});
  EXPECT_EQ(bare.GetUrlBase(), u"") << "no query";
  EXPECT_EQ(bare.GetUrlPrefix(), u"") << "no hq.aspx";
}

TEST(QuoteThreadRulesTest, ReachedTimesCountWholeIntervals) {
  // The interval of 5 seconds is the unit of the table below: a factor of 4 covers 20 seconds, so
  // 93019 is still reached and 93020 is not.
  const SecurityData thread(MarketSettings{.internal = 5});
  // The rows fit remaining = factor minus the whole intervals since the time. At 93019 with factor
  // 4, 19 / 5 is 3, which leaves 1; at 93020, 20 / 5 is 4, which leaves 0 and is not reached.
  // 92956 lies 4 seconds before the time, less than one interval, so it counts as reached too.
  const struct {
    int32_t now, time, factor;
    bool reached;
    int32_t remaining;
  } rows[] = {
      {93000, 93000, 1, true, 1},   {93004, 93000, 1, true, 1},  {93005, 93000, 1, false, 0},
      {92956, 93000, 1, true, 1},   {93019, 93000, 4, true, 1},  {93020, 93000, 4, false, 0},
      {93000, 93000, 0, false, 0},  // a factor of 0 is never reached
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.now);
    // Starts at a value that no row expects, so a call that left the output unwritten would fail
    // the check.
    int32_t remaining = -99;
    EXPECT_EQ(thread.IsTimeReached(At(20261214, row.now), row.time, row.factor, &remaining), row.reached);
    EXPECT_EQ(remaining, row.remaining);
  }
}

TEST(QuoteThreadRulesTest, TheRefreshWindowAndTickTimes) {
  const SessionTimes times;
  // The state is passed in beside the time, so each row fixes both and the window does not work
  // out the state itself. The end is exclusive: with close1 at 113000 the noon state is open at
  // 113300 and closed at exactly 113500. A non-trading day or a weekend closes the window even in
  // the middle of the morning.
  const struct {
    int32_t state, time;
    bool tradeDay;
    int dayOfWeek;
    bool open;
  } rows[] = {
      {kNoon, 113300, true, 2, true},    // close1 plus five minutes, in seconds
      {kNoon, 113500, true, 2, false},
      {kNoon, 115959, true, 2, false},
      {kMorning, 100000, true, 2, true},
      {kMorning, 100000, false, 2, false},
      {kMorning, 100000, true, 1, false},  // Sunday
      {kMorning, 100000, true, 7, false},  // Saturday
      {kBeforeBefore, 91000, true, 2, false},
      {kBefore, 91600, true, 2, true},
      {kFinished, 150200, true, 2, true},
      {kAfterFinished, 160000, true, 2, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    EXPECT_EQ(IsQuoteWindowOpen(row.state, row.time, times, row.tradeDay, row.dayOfWeek), row.open);
  }
  // Sums run on seconds of the day: 91500 - 90 s is 91330, not 91410.
  EXPECT_FALSE(IsPastPolling(91330, times, true));
  // The bound itself still polls: 91330 is not past polling, and one second earlier is.
  EXPECT_TRUE(IsPastPolling(91329, times, true));
  // The evening bound is close2 plus five minutes, 150000 to 150500, so 150501 is just beyond it.
  EXPECT_TRUE(IsPastPolling(150501, times, true));
  // Outside a trade day even a time in the middle of the session counts as past polling.
  EXPECT_TRUE(IsPastPolling(100000, times, false));
  // A time inside a session is its own tick time. One after a session goes back to that session's
  // close: 120000 becomes 113000, and 150300 becomes 150000. The closes and the afternoon's
  // opening second stay as they are.
  const struct {
    int32_t time, tick;
  } ticks[] = {{100000, 100000}, {113000, 113000}, {120000, 113000}, {130000, 130000}, {150000, 150000},
               {150300, 150000}};
  for (const auto& row : ticks) {
    SCOPED_TRACE(row.time);
    EXPECT_EQ(TickTime(row.time, times), row.tick);
  }
}

TEST(QuoteThreadRulesTest, TheClockDocumentIsReadByName) {
  const std::string server = "<server date=\"2026-12-14\" time=\"09:31:05\" tradeday=\"1\"/>";
  const std::string sys = "<svrsysdate date=\"2026-12-14\" time=\"09:31:07\"/>";
  const std::string times =
      "<tradetimes><tradetime start=\"09:15\" end=\"11:30\"/><tradetime start=\"13:00\" end=\"15:00\"/></tradetimes>";
  // Attributes may come in any order, but date, time and tradeday must all be there. The
  // tradetimes element may be missing, as in the second row, yet one that is there must be
  // complete. The svrsysdate element is refused when it comes fourth. Wrong content gives kFormat,
  // while a different root and text that is no XML have results of their own.
  const struct {
    const char* name;
    std::string xml;
    TradeTimeParse parse;
  } rows[] = {
      {"whole", "<root>" + server + sys + times + "</root>", TradeTimeParse::kDone},
      {"time before date", "<root><server time=\"09:31:05\" tradeday=\"0\" date=\"2026-12-14\"/>" + sys + "</root>",
       TradeTimeParse::kDone},
      {"server with only date and time", "<root><server date=\"2026-12-14\" time=\"09:31:05\"/>" + sys + "</root>",
       TradeTimeParse::kFormat},
      {"no svrsysdate", "<root>" + server + times + "</root>", TradeTimeParse::kFormat},
      {"svrsysdate fourth", "<root>" + server + times + "<x/>" + sys + "</root>", TradeTimeParse::kFormat},
      {"a bad date", "<root><server date=\"2026-13-40\" time=\"09:31:05\" tradeday=\"1\"/>" + sys + "</root>",
       TradeTimeParse::kFormat},
      // Regression: a year past the date types' range threw out of the reader and ended the quote thread.
      {"a server year past the date types",
       "<root><server date=\"300000-1-1\" time=\"1:1:1\" tradeday=\"1\"/>" + sys + "</root>",
       TradeTimeParse::kFormat},
      {"a svrsysdate year past the date types",
       "<root>" + server + "<svrsysdate date=\"300000-1-1\" time=\"09:31:07\"/></root>", TradeTimeParse::kFormat},
      {"a negative year", "<root><server date=\"-5-1-1\" time=\"09:31:05\" tradeday=\"1\"/>" + sys + "</root>",
       TradeTimeParse::kFormat},
      {"a tradetime without end", "<root>" + server + sys + "<tradetimes><tradetime start=\"09:15\"/></tradetimes></root>",
       TradeTimeParse::kFormat},
      {"another root", "<clock>" + server + sys + "</clock>", TradeTimeParse::kNotRoot},
      {"no XML", "server busy", TradeTimeParse::kNotXml},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TradeTimeReply reply;
    // Each byte is widened to one UTF-16 unit, which is a correct conversion only while the
    // documents in the table are plain ASCII.
    EXPECT_EQ(ParseTradeTimeReply(CString(std::u16string(row.xml.begin(), row.xml.end()).c_str()), reply), row.parse);
  }
  // The loop looks at results alone, so the first row is read once more for its values.
  TradeTimeReply reply;
  ASSERT_EQ(ParseTradeTimeReply(CString(std::u16string(rows[0].xml.begin(), rows[0].xml.end()).c_str()), reply),
            TradeTimeParse::kDone);
  // The two times differ by two seconds in the document to show their sources: baseDate comes from
  // the server element (09:31:05) and serverTime from svrsysdate (09:31:07).
  EXPECT_EQ(reply.baseDate.GetTime().GetInt(), 93105);
  EXPECT_EQ(reply.serverTime.GetTime().GetInt(), 93107);
  EXPECT_TRUE(reply.tradeDay);
  // Hours and minutes from the document become hhmmss: the first start, 09:15, is 91500, and the
  // second end, 15:00, is 150000.
  EXPECT_EQ(reply.open1, 91500);
  EXPECT_EQ(reply.close2, 150000);
}

// The thread of Shanghai on the holder of the quote world, not started: its
// steps run on the test's thread.
class QuoteThreadTest : public QuoteWorldTest {
 protected:
  void SetUp() override {
    QuoteWorldTest::SetUp();
    // One kind spans the ids 1000001 to 4999999, a range that takes in the stock, fund and index
    // ids used by these tests. The file has to be written before the table is pointed at it and
    // loaded.
    temp.WriteFile("globalindex.dat", Services::EncodeObjectKind({1, "交易实体", 1000001, 4999999, 0}));
    ObjectKindTable* kinds = ObjectKindTable::CreateInstance();
    kinds->SetPath(temp.Windows(u"globalindex.dat"));
    kinds->Clear();
    ASSERT_TRUE(kinds->Load());
  }
  void TearDown() override {
    // Goes first, because the thread was made with a pointer to the holder, which the base class
    // shuts down next.
    own.reset();
    ObjectKindTable::DeleteInstance();
    QuoteWorldTest::TearDown();
  }
  // Makes the thread under test and drops the one from an earlier call. The returned reference is
  // good until the next call or TearDown, so a test must not go on using an older one.
  SecurityData& Own(int32_t timeoutMaxCount = 10) {
    own = std::make_unique<SecurityData>(
        MarketSettings{.market = kBourseShangHai, .url = Url("/hq/sh/hq.aspx?m=sh"), .timeoutMaxCount = timeoutMaxCount},
        &holder, 1);
    return *own;
  }
  // Compares the whole target, so the order of the parameters counts: "t=daily&m=sh" does not
  // match "m=sh&t=daily".
  int Requests(const std::string& query) const {
    const std::vector<std::string> targets = QuoteRequests();
    return static_cast<int>(std::count(targets.begin(), targets.end(), "/hq/sh/hq.aspx?" + query));
  }

  std::unique_ptr<SecurityData> own;
};

TEST_F(QuoteThreadTest, TheServerTimeSetsTheClockTheTradeDayAndLastdate) {
  server.QuoteClock().SetClock({.date = 20261214, .time = 93105, .tradeDay = true, .open1 = 915});
  SecurityData& thread = Own();
  thread.RequestServerTime();
  EXPECT_EQ(thread.GetServerTimeNow().GetTime().GetInt(), 93105);
  EXPECT_TRUE(DataStatus::GetInstance()->GetTodayTradeStatus(kBourseShangHai));
  EXPECT_TRUE(DataStatus::GetInstance()->GetStatus(tag_TradeStatus{13}, kBourseShangHai));
  EXPECT_EQ(thread.GetSessionState(92600), kMorning) << "the server's morning opens at 09:15";
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini";
  // The date is also written to the market's section of data_market.ini, as the number 20261214.
  EXPECT_EQ(GetPrivateProfileInt(u"40030116", u"lastdate", 0, ini), 20261214);
  thread.RequestServerTime();
  EXPECT_EQ(Requests("t=tradetime&m=sh"), 1) << "a known time is not asked again";

  // A document whose server element lacks tradeday is asked again at the next step.
  SecurityData& again = Own();
  // The fault plays for one reply. The new thread's first request fails and its second succeeds,
  // so the total is 1 from the first thread plus 2, and the format error is logged once.
  server.QuoteClock().SetFault(Services::MarketClockFault::kNoTime, 1);
  again.RequestServerTime();
  again.RequestServerTime();
  EXPECT_EQ(Requests("t=tradetime&m=sh"), 3);
  FlushLog();
  EXPECT_EQ(Logged(u"请求行情服务器时间失败:XML格式错误2["), 1);
}

TEST_F(QuoteThreadTest, AFailingDailyListIsTriedTimeoutmaxcountPlusOneTimes) {
  server.QuoteReplies().SetFault(Services::QuoteFault::kListByteOver);
  // The limit counts the tries that follow the first one, so 10 allows 11 in a row.
  SecurityData& thread = Own(10);
  thread.PollStep();
  // Eleven tries as polling starts, and one more by the refresh that finds no list.
  EXPECT_EQ(Requests("t=daily&m=sh"), 11 + 1);
  EXPECT_EQ(thread.GetListEntryCount(), 0);
  FlushLog();
  EXPECT_EQ(Logged(u"取得每日交易实体清单数据后，数据校验失败"), 11 + 1);
  EXPECT_EQ(Logged(u"码表加载失败[Head=NULL]"), 1);
}

TEST_F(QuoteThreadTest, MatricesFollowTheListAndAnEmptyReplyHalvesTheWait) {
  SecurityData& thread = Own();
  thread.PollStep();  // starts polling: server time, list, first matrix
  // The rest of the test reads prices through the list's securities, so an empty list must end it
  // here.
  ASSERT_GT(thread.GetListEntryCount(), 0);
  const Services::DemoSecurity& demo = Demo("stock");
  const Services::QuoteFields quote = Services::QuoteAt(demo.code, 20261214, 93105);
  EXPECT_FLOAT_EQ(Security(demo.id)->GetClosePrice(false), quote.close);
  EXPECT_EQ(Security(demo.id)->GetInnerBourseId(), kBourseShangHai);
  bool half = false;
  // The clock has not been moved since the first matrix, so this request brings no rows and the
  // price below must stay.
  thread.RefreshQuotes(half);
  EXPECT_TRUE(half) << "no change: an empty body";
  EXPECT_FLOAT_EQ(Security(demo.id)->GetClosePrice(false), quote.close);

  // One row too many: not applied, the list is fetched again, then a full matrix.
  server.QuoteClock().SetClock({.date = 20261214, .time = 94005});
  server.QuoteReplies().SetFault(Services::QuoteFault::kExtraRow, 1);
  // Counted beforehand, since the list was already requested when polling started; only the
  // increase shows that the refused matrix caused a new request.
  const int lists = Requests("t=daily&m=sh");
  thread.RefreshQuotes(half);
  EXPECT_EQ(Requests("t=daily&m=sh"), lists + 1);
  EXPECT_FLOAT_EQ(Security(demo.id)->GetClosePrice(false), quote.close);
  // The fault is used up, so this matrix is applied, and the price moves from its 93105 value to
  // the one for 94005.
  thread.RefreshQuotes(half);
  EXPECT_FLOAT_EQ(Security(demo.id)->GetClosePrice(false), Services::QuoteAt(demo.code, 20261214, 94005).close);
  const std::vector<std::string> targets = QuoteRequests();
  // Version 0 in the query asks for the whole matrix. After a new list the version held before no
  // longer serves as a base for changes.
  EXPECT_EQ(targets.back(), "/hq/sh/hq.aspx?m=sh&v=0") << "a full matrix after the list";
}

// A service that is down was asked every interval (a second) all day; the
// wait now backs off. The back-off goes on when the count of failures that
// clears the details starts again at its limit.
TEST_F(QuoteThreadTest, FailedRefreshesBackOffTheStepUntilOneSucceeds) {
  // With a limit of 3, the seven failures below reach it twice, which is the count of log lines
  // expected after the loop. The wait must keep growing across both.
  SecurityData& thread = Own(3);
  thread.PollStep();
  ASSERT_GT(thread.GetListEntryCount(), 0);
  EXPECT_EQ(thread.StepPeriodMs(), 1000);
  server.QuoteReplies().SetFault(Services::QuoteFault::kBadStream);
  bool half = false;
  // The wait doubles from the 1000 ms interval with each failure. After 32000 the next double
  // would be 64000, so it is held at 60000 and stays there.
  for (const int64_t period : {2000, 4000, 8000, 16000, 32000, 60000, 60000}) {
    thread.RefreshQuotes(half);
    EXPECT_EQ(thread.StepPeriodMs(), period);
  }
  FlushLog();
  EXPECT_EQ(Logged(u"连续多次请求失败，将要清理成交明细数据"), 2);
  server.QuoteReplies().SetFault(Services::QuoteFault::kNone);
  thread.RefreshQuotes(half);
  EXPECT_EQ(thread.StepPeriodMs(), 1000) << "a good reply gives the interval again";
}

// The thread logged "激发事件 DATA_TICK" at each step of Shanghai's refresh,
// a line a second all day long. Steps in the trading window each ask for the
// matrix and log nothing of their own.
TEST_F(QuoteThreadTest, StepsRefreshWithoutALineEach) {
  SecurityData& thread = Own();
  thread.PollStep();
  // Counts by prefix and leaves the version open, because the number after v= changes as replies
  // are applied.
  const auto matrices = [this] {
    const std::vector<std::string> targets = QuoteRequests();
    return std::count_if(targets.begin(), targets.end(),
                         [](const std::string& target) { return target.starts_with("/hq/sh/hq.aspx?m=sh&v="); });
  };
  FlushLog();
  // Both counts are taken after the first step, whose server time, list and first matrix bring
  // requests and log lines of their own.
  const int logged = Logged(u"");
  const auto asked = matrices();
  for (int step = 0; step < 3; ++step)
    thread.PollStep();
  EXPECT_EQ(matrices(), asked + 3);
  FlushLog();
  EXPECT_EQ(Logged(u""), logged) << "no line for a step";
  EXPECT_EQ(Logged(u"激发事件 DATA_TICK"), 0);
}

// A thread whose matrix replies come from the test: its refresh without the download.
class QuoteRowsThread : public SecurityData {
 public:
  using SecurityData::SecurityData;
  void Refresh(const std::string& reply) {
    const auto size = static_cast<int32_t>(reply.size());
    // The rows must be in the matrix before ApplyQuotes writes them to the securities. A failed
    // assertion here leaves just this helper, and the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(Matrix().Apply(size, reinterpret_cast<const uint8_t*>(reply.data())));
    bool half = false;
    ApplyQuotes(true, size, half);
  }
  // An empty reply to the version held, or to a request for the whole matrix.
  bool RefreshEmpty(bool whole) {
    // Asking for the whole matrix first is what makes the following empty reply a fault instead of
    // "nothing changed".
    if (whole)
      Matrix().RequestFull();
    bool half = false;
    ApplyQuotes(true, 0, half);
    return half;
  }
};

// Builds a row from two numbers: the four prices are equal, the amount is volume times close, and
// the first bid and ask lie 0.01 either side. A close of 10 with volume 1000 gives an amount of
// 10000.
Services::QuoteFields QuoteRowsQuote(float close, double volume) {
  // Fields not set below start from the same values each time, so rows built from equal arguments
  // do not differ by leftover memory when a delta is made from them.
  Services::QuoteFields quote{};
  quote.open = quote.high = quote.low = quote.close = close;
  quote.volume = volume;
  quote.amount = volume * close;
  quote.bidPrices[0] = close - 0.01f;
  quote.askPrices[0] = close + 0.01f;
  return quote;
}

// Every empty reply was logged as invalid, eight lines a second with two
// markets: it is how the service says that nothing changed. Only an empty
// reply to a request for the whole matrix is a fault, logged once a run.
TEST_F(QuoteThreadTest, AnEmptyReplyIsLoggedOnlyWhenTheWholeMatrixWasAsked) {
  // Kept under its own type to reach Refresh and RefreshEmpty, then handed to the fixture so that
  // TearDown destroys it before the holder. The reference stays valid, as the move passes on the
  // pointer and not the object.
  auto made = std::make_unique<QuoteRowsThread>(
      MarketSettings{.market = kBourseShangHai, .url = Url("/hq/sh/hq.aspx?m=sh")}, &holder, 1);
  QuoteRowsThread& rows = *made;
  own = std::move(made);
  // The list comes first, because it fixes how many rows the matrix has; the loop below makes one
  // for each entry.
  ASSERT_TRUE(rows.RequestDailyList());
  std::string matrix;
  for (int32_t i = 0; i < rows.GetListEntryCount(); ++i)
    matrix += Services::EncodeMatrixRow(QuoteRowsQuote(10.0f + i, 1000.0));
  // The true marks a whole matrix; the delta test passes false here. The number in front is the
  // version, which goes up by one with each reply in that test.
  const std::string reply = Services::EncodeMatrixReply({1, 20261214, 93100, true}, matrix);
  rows.Refresh(reply);
  // The expected count is the running total after each step. The first request for the whole
  // matrix logs one line, and the second adds none, as it belongs to the same run.
  const struct {
    const char* name;
    bool whole;
    int logged;
  } steps[] = {
      {"nothing changed", false, 0},
      {"nothing changed again", false, 0},
      {"no whole matrix", true, 1},
      {"still none", true, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_TRUE(rows.RefreshEmpty(step.whole)) << "an empty reply halves the wait";
    FlushLog();
    EXPECT_EQ(Logged(u"行情数据长度无效"), step.logged);
  }
  // An applied matrix ends the run, so the next empty answer to a whole request logs again and the
  // total becomes 2.
  rows.Refresh(reply);
  rows.RefreshEmpty(true);
  FlushLog();
  EXPECT_EQ(Logged(u"行情数据长度无效"), 2) << "a matrix came between";
}

// A delta writes the securities of the rows it changed; the others keep
// their quote, book and ticks and take only the reply's time. A new list
// has the next reply write every row.
TEST_F(QuoteThreadTest, ADeltaWritesOnlyTheSecuritiesOfTheRowsItChanged) {
  auto made = std::make_unique<QuoteRowsThread>(
      MarketSettings{.market = kBourseShangHai, .url = Url("/hq/sh/hq.aspx?m=sh")}, &holder, 1);
  QuoteRowsThread& rows = *made;
  own = std::move(made);
  ASSERT_TRUE(rows.RequestDailyList());
  const int32_t count = rows.GetListEntryCount();
  // Held in row order, so index i means the same security in the list, the matrix and the checks
  // below.
  std::vector<SecurityQuotation*> securities;
  std::vector<int32_t> stockRows;  // a price move without volume makes no tick for these
  std::string there;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = registry.GetIdByCode(rows.GetListCode(i));
    securities.push_back(Security(id));
    ASSERT_NE(securities.back(), nullptr) << i;
    for (const Services::DemoSecurity& demo : universe.securities)
      if (demo.id == id && Services::IsStock(demo))
        stockRows.push_back(i);
    // Close and volume differ from row to row, so a quote written to the wrong security shows up:
    // row 2 has close 12 and volume 3000.
    there += Services::EncodeMatrixRow(QuoteRowsQuote(10.0f + i, 1000.0 * (i + 1)));
  }
  ASSERT_GE(stockRows.size(), 2u);
  rows.Refresh(Services::EncodeMatrixReply({1, 20261214, 93100, true}, there));

  // One stock trades on; another's close moves without volume.
  const int32_t trades = stockRows[0], movesOnly = stockRows[1];
  std::string moved = there;
  // A row takes 48 bytes, so row n starts at n * 48, and replacing exactly 48 keeps the later rows
  // in place. This row's close rises by 0.5 and its volume by 500.
  moved.replace(trades * 48, 48, Services::EncodeMatrixRow(QuoteRowsQuote(10.5f + trades, 1000.0 * (trades + 1) + 500)));
  // The close rises by 0.5 here too, but the volume stays as it was, so no new trade detail may
  // appear.
  moved.replace(movesOnly * 48, 48, Services::EncodeMatrixRow(QuoteRowsQuote(10.5f + movesOnly, 1000.0 * (movesOnly + 1))));
  rows.Refresh(Services::EncodeMatrixReply({2, 20261214, 93200, false}, Services::EncodeDeltaPayload(there, moved)));
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const bool changed = i == trades || i == movesOnly;
    TradeData quote{};
    ASSERT_TRUE(securities[i]->GetQuote(quote));
    EXPECT_FLOAT_EQ(quote.close, changed ? 10.5f + i : 10.0f + i);
    EXPECT_EQ(quote.dateTime.GetTime().GetInt(), 93200) << "every row takes the reply's time";
    MorLib::Time bookTime;
    float bid;
    double bidVolume;
    ASSERT_TRUE(securities[i]->GetFirstTradeQuotationPointer()->GetBuyData(1, bookTime, bid, bidVolume));
    // The book shows which rows were really written: a changed row has the delta's time, 93200,
    // and the others still have 93100 from the first matrix.
    EXPECT_EQ(bookTime.GetInt(), changed ? 93200 : 93100);
    // The first matrix gave each security one detail. The second one needs added volume, so just
    // the traded stock has 2.
    EXPECT_EQ(securities[i]->GetTrdaeDetailDataCount(), i == trades ? 2 : 1);
  }

  ASSERT_TRUE(rows.RequestDailyList());
  // The payload compares a matrix with itself and so changes no row. That every book still moves
  // to 93300 is due to the new list alone.
  rows.Refresh(Services::EncodeMatrixReply({3, 20261214, 93300, false}, Services::EncodeDeltaPayload(moved, moved)));
  for (int32_t i = 0; i < count; ++i) {
    MorLib::Time bookTime;
    float bid;
    double bidVolume;
    ASSERT_TRUE(securities[i]->GetFirstTradeQuotationPointer()->GetBuyData(1, bookTime, bid, bidVolume));
    EXPECT_EQ(bookTime.GetInt(), 93300) << "after a new list, row " << i;
  }
}

TEST_F(QuoteThreadTest, TheHolderStartsStopsAndLimitsItsThreads) {
  const MarketSettings good{.market = kBourseShenZhen, .url = Url("/hq/sz/hq.aspx?m=sz"), .timeoutMaxCount = 0};
  // Each row breaks one setting and leaves the others usable, so a refusal can be put down to the
  // setting it names. The limit of 0 in the good settings is allowed; -1 is not.
  const struct {
    const char* name;
    MarketSettings settings;
  } refused[] = {
      {"an empty url", MarketSettings{.market = kBourseShenZhen}},
      {"close1 240000", [&] { auto s = good; s.close1 = 240000; return s; }()},
      {"quotation 0", [&] { auto s = good; s.quotation = 0; return s; }()},
      {"internal 0", [&] { auto s = good; s.internal = 0; return s; }()},
      {"delay -2", [&] { auto s = good; s.delay = -2; return s; }()},
      {"timeoutmaxcount -1", [&] { auto s = good; s.timeoutMaxCount = -1; return s; }()},
  };
  SecurityDataMem threads;
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(threads.StartMarketThread(row.settings));
    EXPECT_EQ(threads.GetThreadCount(), 0);
  }
  threads.SetRestartLimit(0, 3);
  // The limit has a floor: the 3 asked for reads back as 5.
  EXPECT_EQ(threads.GetRestartLimit(0), 5);
  // Six creations in slot 0 (counts 0 to 5 before each), then a refusal.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(threads.StartMarketThread(good)) << "timeoutmaxcount 0 is accepted";
    EXPECT_EQ(threads.GetRestartCount(0), i + 1);
    // Ending the thread frees slot 0 for the next start but does not reset its count, which is how
    // the count reaches 6.
    threads.SecurityOnlyEndTrade(0);
  }
  // The count before this start is 6, above the limit of 5, so it is refused and no thread is left
  // in the holder.
  EXPECT_FALSE(threads.StartMarketThread(good));
  EXPECT_EQ(threads.GetThreadCount(), 0);
  threads.Shutdown();
}

TEST_F(QuoteThreadTest, ADefenceBelowOneCountsAsOne) {
  SecurityDataMem threads;
  MarketSettings settings{.market = kBourseShenZhen, .url = Url("/hq/sz/hq.aspx?m=sz"), .defence = 0};
  ASSERT_TRUE(threads.StartMarketThread(settings));
  // The thread is ended before the log is flushed and read.
  threads.Shutdown();
  FlushLog();
  EXPECT_EQ(Logged(u"[40030115]新交易日延迟周期[defence=0]无效,按1处理"), 1);
}

TEST_F(QuoteThreadTest, TheHolderAnswersForTheThreadServingAMarket) {
  EXPECT_EQ(GetSecurityThreadCount(), 1);
  EXPECT_FALSE(GetTradeFirstDataFlag(kBourseShangHai)) << "no matrix yet";
  // This is the fixture's thread, which sits in the holder, not one made by Own(). Questions asked
  // by market go through the holder, so they would not find that one.
  thread->PollStep();
  EXPECT_TRUE(GetTradeFirstDataFlag(kBourseShangHai));
  EXPECT_FALSE(GetTradeFirstDataFlag(kBourseShenZhen)) << "no thread serves it";

  EXPECT_TRUE(LogicalBusiness::IsTodayTradeDate_Shanghai());
  EXPECT_FALSE(LogicalBusiness::IsTodayTradeDate_Shenzhen());
  MarketClock clock;
  ASSERT_TRUE(TheSecuritiesLayerBridge().GetMarketClock(kBourseShangHai, clock));
  EXPECT_EQ(clock.serverTime.GetDate().GetInt(), 20261214);
  // The phase follows from the fixture's clock: 93105 is in the morning session.
  EXPECT_EQ(clock.phase, kMorning);
  EXPECT_TRUE(clock.tradeToday);
  EXPECT_FALSE(TheSecuritiesLayerBridge().GetMarketClock(kBourseShenZhen, clock));

  // Without a holder the global functions must answer 0 or false and not follow the null pointer.
  gpSecurityDataMem = nullptr;
  EXPECT_EQ(GetSecurityThreadCount(), 0);
  EXPECT_FALSE(GetTradeFirstDataFlag(kBourseShangHai));
  EXPECT_FALSE(LogicalBusiness::IsTodayTradeDate_Shanghai());
  // Puts back the pointer that SetUp installed, so TearDown meets the state it expects.
  gpSecurityDataMem = &holder;
}

TEST(QuoteHolderClockTest, AMarketWithoutAThreadAnswersTheLocalTime) {
  // The values are in SYSTEMTIME order, with the day of the week before the day: 1 is Monday and
  // 14 is the date. The holder is left empty, so the hour, minute and day below can come from the
  // local clock alone.
  SimulatedClock clock({2026, 12, 1, 14, 10, 20, 30, 0});
  SecurityDataMem holder;
  const COleDateTime now = holder.GetServerCurDateTime(kBourseHongKong);
  EXPECT_EQ(now.GetHour(), 10);
  EXPECT_EQ(now.GetMinute(), 20);
  EXPECT_EQ(now.GetDay(), 14);
}

}  // namespace
