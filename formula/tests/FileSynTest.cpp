// The service configuration sync against the stand-in in-process: its
// request, the answers it applies to config.ini and the published fields,
// the result store it empties when the latest date advances, and its
// worker's period, single request and stop.
#include "formula/config/FileSyn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/Utf16Bytes.h"
#include "formula/calc/ResultStore.h"
#include "formula/config/CalcConfig.h"
#include "formula/sample/IndSample.h"
#include "formula/tests/LocalCalcStore.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr char kSyncPath[] = "/XGGetServiceFile/GetACL.ashx";

// The sync of a test: its own user, period and store; the endpoint is the
// one config.ini names when it is made.
class SyncUnderTest : public FileSyn {
 public:
  SyncUnderTest(const CString& user, ResultStore& store) : m_store(store) { userId = user; }

  void SetPeriod(std::chrono::milliseconds period) { syncPeriod = period; }
  int Pending() const { return requestPending; }
  CString Endpoint() const { return dnsAddress; }
  // One request through the callback GetFile uses, as a tick sends it.
  bool Exchange() {
    // The flag goes up before the post because the wait ends at zero: set afterwards, it could
    // overwrite the zero of a quick answer and let the wait run out. If GetAsyRet fails, the wait
    // is skipped and the flag stays at 1.
    requestPending = 1;
    return GetAsyRet(GetReq(userId), AsyncCallback, this) && WaitUntil([this] { return requestPending == 0; });
  }

 protected:
  ResultStore& Results() override { return m_store; }

 private:
  ResultStore& m_store;
};

// An answer body: the XML text in UTF-16LE, as the endpoint sends it.
std::string SyncAnswer(const std::u16string& elements) {
  // The declaration says utf-8 although the bytes are UTF-16LE. The tests expect such an answer to
  // be applied, so the sync must not decode it by the declaration.
  return Utf16Bytes(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><config>" + elements + u"</config>");
}

class FileSynTest : public HttpTest {
 protected:
  FileSynTest() : samples(WriteSamples()), store(samples) {}

  void SetUp() override {
    HttpTest::SetUp();
    std::filesystem::create_directories(EngineHome().Linux("Config/Report/Common"));
    ASSERT_TRUE(WriteCalcConfig(kServiceListAddress, Url(kSyncPath)));
  }
  void TearDown() override {
    HttpTest::TearDown();
    // Saved dates must not reach the next test: the date test, for one, counts on starting without
    // an earlier date.
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }

  CString WriteSamples() const {
    temp.WriteFile("security.xml", "<securities><security id=\"101\" code=\"000101\" name=\"a\"/></securities>");
    return temp.Windows(u"security.xml");
  }

  // A value in the store, to see whether an answer empties it.
  void FillStore() {
    // True asks for the column to be made if it is missing, as after an emptying. Put must also
    // return 0 where the value is still there.
    const int column = store.FindColumn(u"key", true);
    ASSERT_GE(column, 0);
    ASSERT_EQ(store.Put(101, column, u"1.5"), 0);
  }
  bool StoreHoldsValue() { return store.FindColumn(u"key", false) >= 0; }

  int SyncRequests() const { return static_cast<int>(RequestTargets(server, kSyncPath).size()); }

  // Must stay declared ahead of store: members are built in declaration order and destroyed in
  // reverse, so the list outlives the store built from it.
  LocalSampleList samples;
  LocalResultStore store;
};

// The steps share one sync, so each starts from the date the one before left. With 20240101
// published, 20240110 finds the store busy and is neither saved nor published; the same answer in
// the next step therefore still counts as an advance and empties the store.
TEST_F(FileSynTest, TheLatestDateEmptiesTheStoreOnlyWhenItAdvances) {
  SyncUnderTest sync(u"demo", store);
  EXPECT_EQ(sync.Endpoint(), Url(kSyncPath));
  const struct {
    const char* name;
    const char16_t* latest;
    bool busy;
    int published;  // field and key afterwards
    bool emptied;
  } steps[] = {
      {"a fresh start takes the first date as it is", u"20240105", false, 20240105, false},
      {"an advance empties the store first", u"20240108", false, 20240108, true},
      {"a step back only rewrites", u"20240101", false, 20240101, false},
      {"a busy store postpones the advance", u"20240110", true, 20240101, false},
      {"the next answer tries again", u"20240110", false, 20240110, true},
      {"the same date again", u"20240110", false, 20240110, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    FillStore();
    store.HoldBusy(step.busy);
    server.Answer(kSyncPath, ReplyOnce(200, SyncAnswer(u"<latest val=\"" + std::u16string(step.latest) + u"\"/>")));
    ASSERT_TRUE(sync.Exchange());
    store.HoldBusy(false);
    EXPECT_EQ(sync.latestDate, step.published);
    EXPECT_EQ(ReadCalcConfig(kLatestDate), step.published);
    EXPECT_EQ(StoreHoldsValue(), !step.emptied);
  }
}

// The second answer tells three cases apart: fiscal moves from 20231231 to 20240331, fiscal1
// without val and fiscal2 with an empty one keep 20230630 and 20230930, and omitted elements keep
// their values.
TEST_F(FileSynTest, EachElementGoesToItsKeyAndFieldAndAnEmptyValChangesNothing) {
  SyncUnderTest sync(u"demo", store);
  // fiscal3 carries a trailing x: the number ends at the first character that is no digit, so
  // 20240331x is taken as 20240331.
  server.Answer(kSyncPath, ReplyOnce(200, SyncAnswer(u"<ip val=\"http://127.0.0.1:9/DIZozEvadivu/WebHandler.ashx\"/>"
                                                     u"<fiscal val=\"20231231\"/><fiscal1 val=\"20230630\"/>"
                                                     u"<fiscal2 val=\"20230930\"/><fiscal3 val=\"20240331x\"/>"
                                                     u"<fiscal4 val=\"20231231\"/><latest val=\"20240105\"/>")));
  ASSERT_TRUE(sync.Exchange());
  // A missing element and an empty val leave theirs alone.
  server.Answer(kSyncPath, ReplyOnce(200, SyncAnswer(u"<fiscal2 val=\"\"/><fiscal1/><fiscal val=\"20240331\"/>")));
  ASSERT_TRUE(sync.Exchange());

  EXPECT_EQ(sync.ServerAddress(), CString(u"http://127.0.0.1:9/DIZozEvadivu/WebHandler.ashx"));
  EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), sync.ServerAddress());
  const struct {
    const CalcConfigInt& key;
    const std::atomic<int>& field;
    int value;
  } dates[] = {{kFiscalStand, sync.fiscalStand, 20240331},
               {kFiscalBonus, sync.fiscalBonus, 20230630},
               {kFiscalForecast, sync.fiscalForecast, 20230930},
               {kFiscalPerformanceCast, sync.fiscalPerformanceCast, 20240331},
               {kFiscalExpress, sync.fiscalExpress, 20231231},
               {kLatestDate, sync.latestDate, 20240105}};
  for (const auto& date : dates) {
    SCOPED_TRACE(ToUtf8(date.key.key));
    EXPECT_EQ(date.field, date.value);
    EXPECT_EQ(ReadCalcConfig(date.key), date.value);
  }
}

TEST_F(FileSynTest, OnlyAnHttpUrlOfAtMost255CharactersBecomesTheServiceAddress) {
  SyncUnderTest sync(u"demo", store);
  const CString first = u"http://127.0.0.1:8421/DIZozEvadivu/WebHandler.ashx";
  const CString longest = u"https://calc.example/" + CString(u'x', 255 - 21);
  const struct {
    const char* name;
    CString ip;
    bool taken;
  } cases[] = {
      {"http", first, true},
      {"https of 255 characters", longest, true},
      {"256 characters", longest + u"x", false},
      {"another scheme", u"ftp://127.0.0.1/calc", false},
      {"a file path", u"C:\\Windows\\calc.exe", false},
      {"no host", u"http:///DIZozEvadivu/WebHandler.ashx", false},
      {"a line break that would add keys", u"http://127.0.0.1/a&#13;&#10;[Dns]&#13;&#10;Address=x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused address leaves the last accepted one in place, so from the 256-character case on
    // the 255-character address is expected.
    const CString before = sync.ServerAddress();
    // True means that the text was read as a configuration, not that its address was taken; the
    // refused cases return it as well.
    ASSERT_TRUE(sync.SaveCfg(u"<config><ip val=\"" + c.ip + u"\"/></config>"));
    const CString expected = c.taken ? c.ip : before;
    EXPECT_EQ(sync.ServerAddress(), expected);
    EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), expected);
  }
  EXPECT_EQ(ReadCalcConfig(kServiceListAddress), Url(kSyncPath));
}

TEST_F(FileSynTest, AnswersThatAreNoConfigurationChangeNothing) {
  SyncUnderTest sync(u"demo", store);
  for (const char16_t* text : {u"", u"not xml", u"<config>", u"<config><latest val=\"2024\"></config>"})
    EXPECT_FALSE(sync.SaveCfg(text)) << ToUtf8(text);

  const std::string latest = SyncAnswer(u"<latest val=\"20240105\"/>");
  // One sync runs through the rows, so the row that is applied stands last: once 20240105 is
  // published, a later zero could not hold. The odd-byte row cuts a 16-bit unit in half.
  const struct {
    const char* name;
    ScriptedAnswer answer;
    int published;
  } cases[] = {
      {"status 500", ReplyOnce(500, latest), 0},
      {"an empty body", ReplyOnce(200, ""), 0},
      {"the connection drops", [] { ScriptedAnswer a = ReplyOnce(200, ""); a.drop = true; return a; }(), 0},
      {"an odd byte", ReplyOnce(200, latest.substr(0, latest.size() - 1)), 0},
      {"text after a zero is not read", ReplyOnce(200, latest + std::string(2, '\0') + "<junk"), 20240105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Answer(kSyncPath, c.answer);
    // True for the failures too: they must clear the pending mark, or the sync could send no
    // further request.
    ASSERT_TRUE(sync.Exchange());
    EXPECT_EQ(sync.latestDate, c.published);
  }
}

// The id goes into an XML attribute, so the quote, ampersand and less-than sign must be escaped.
// Comparing the whole body also rules out a byte order mark or a closing zero.
TEST_F(FileSynTest, TheRequestIsTheUserElementInUtf16LeWithoutMarkOrEnd) {
  const struct {
    const char16_t* user;
    std::string body;
  } cases[] = {
      {u"张三 \"&<", Utf16Bytes(u"<?xml version=\"1.0\"?>\n<data><user id=\"张三 &quot;&amp;&lt;\"/></data>\n")},
      {u"", ""},  // an empty id is posted as an empty body
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.user));
    server.Reset();
    server.Answer(kSyncPath, ReplyOnce(200, ""));
    SyncUnderTest sync(c.user, store);
    ASSERT_TRUE(sync.Exchange());
    const auto requests = RequestsFor(kSyncPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, c.body);
  }
}

// An empty request gives empty text without going to the server, and a 404 gives empty text
// although its body is readable. In the first answer the text ends at the zero character, so xy is
// not returned.
TEST_F(FileSynTest, DownLoadAnswersTheBodyText) {
  SyncUnderTest sync(u"demo", store);
  EXPECT_TRUE(sync.DownLoad(u"").IsEmpty());
  EXPECT_EQ(SyncRequests(), 0);
  server.Answer(kSyncPath, ReplyOnce(200, Utf16Bytes(u"<config/>") + std::string(2, '\0') + "xy"));
  server.Answer(kSyncPath, ReplyOnce(404, Utf16Bytes(u"<config/>")));
  EXPECT_EQ(sync.DownLoad(sync.GetReq(u"demo")), CString(u"<config/>"));
  EXPECT_TRUE(sync.DownLoad(sync.GetReq(u"demo")).IsEmpty());
  EXPECT_EQ(SyncRequests(), 2);
}

// The first request waits for its answer over several periods: no second
// request goes out meanwhile; once it is answered, the ticks post again.
TEST_F(FileSynTest, ARunningSyncPostsEachPeriodWithOneRequestAtATime) {
  ScriptedAnswer held = Reply(200, SyncAnswer(u"<latest val=\"20240105\"/>"));
  held.hold = true;
  held.times = 1;
  ScriptedAnswer answered = Reply(200, SyncAnswer(u"<latest val=\"20240104\"/>"));
  answered.times = 2;
  ScriptedAnswer lastHeld = held;
  lastHeld.times = 0;
  server.Answer(kSyncPath, held);
  server.Answer(kSyncPath, answered);
  server.Answer(kSyncPath, lastHeld);

  SyncUnderTest sync(u"demo", store);
  sync.SetPeriod(std::chrono::milliseconds(20));
  ASSERT_TRUE(sync.StartWork(FileSyn::GetFile));
  EXPECT_FALSE(sync.StartWork(FileSyn::GetFile));
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  // Ten periods of 20 ms, so several ticks come due while the answer is held; a worker that
  // ignored the pending request would have posted again.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(SyncRequests(), 1);
  EXPECT_EQ(sync.Pending(), 1);

  server.Release(1);
  // One held, two answered and one held again make four. A fourth request means the third was
  // answered and applied, so the date can be read without a race: 20240104, which has replaced the
  // later 20240105.
  ASSERT_TRUE(WaitUntil([&] { return SyncRequests() == 4 && server.Held() == 1; }));
  EXPECT_EQ(sync.latestDate, 20240104);
  sync.EndWork();
}

TEST_F(FileSynTest, SetTimerMovesTheNextTick) {
  server.Answer(kSyncPath, Reply(200, SyncAnswer(u"<latest val=\"20240105\"/>")));
  SyncUnderTest sync(u"demo", store);
  sync.SetPeriod(std::chrono::hours(1));
  ASSERT_TRUE(sync.StartWork(FileSyn::GetFile));
  // The first tick is due from the start.
  ASSERT_TRUE(WaitUntil([&] { return sync.latestDate == 20240105 && sync.Pending() == 0; }));
  EXPECT_EQ(SyncRequests(), 1);
  // Zero makes the next tick due at once, where the period alone would take an hour. The wait
  // above for Pending to reach 0 matters, since a tick that finds a request pending posts nothing.
  sync.SetTimer(0);
  ASSERT_TRUE(WaitUntil([&] { return SyncRequests() == 2 && sync.Pending() == 0; }));
  sync.EndWork();
}

// A stop used to wait a second for the worker and then kill it; now the
// worker ends at once and the post on its way is cancelled without waiting
// for its answer, which is then dropped. The sync can start again.
TEST_F(FileSynTest, EndWorkWithAPostPendingCancelsItAndJoins) {
  ScriptedAnswer held = Reply(200, SyncAnswer(u"<latest val=\"20240105\"/>"));
  held.hold = true;
  held.times = 1;
  server.Answer(kSyncPath, held);
  server.Answer(kSyncPath, Reply(200, SyncAnswer(u"<latest val=\"20240107\"/>")));

  SyncUnderTest sync(u"demo", store);
  sync.SetPeriod(std::chrono::hours(1));
  ASSERT_TRUE(sync.StartWork(FileSyn::GetFile));
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  sync.EndWork();
  EXPECT_EQ(server.Held(), 1);  // the answer was not waited for
  // Cancelling must clear the mark too, or the restarted worker would find a request pending and
  // post nothing.
  EXPECT_EQ(sync.Pending(), 0);
  EXPECT_EQ(Logged(u"Cancel net-Mission"), 1);
  // Lets the cancelled answer go after the stop. Once the server holds nothing, a date still at 0
  // shows that the late answer was dropped.
  server.Release(1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 0; }));
  EXPECT_EQ(sync.latestDate, 0);

  // Restarted, it asks at once.
  ASSERT_TRUE(sync.StartWork(FileSyn::GetFile));
  ASSERT_TRUE(WaitUntil([&] { return sync.latestDate == 20240107 && sync.Pending() == 0; }));
  EXPECT_EQ(SyncRequests(), 2);
}

}  // namespace
