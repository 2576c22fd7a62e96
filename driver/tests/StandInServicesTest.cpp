// The K-line, XML and intraday-history services against the stand-in's own
// services, which serve files written with the stand-in's writers or its demo
// universe: both sides read and write the byte layouts on their own, so a
// misreading shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/XmlSvr.h"
#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/RaisedEvents.h"
#include "driver/tests/ServedIds.h"
#include "platform/base/TextConvert.h"
#include "services/DataFormats.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/XmlDocuments.h"

namespace {

using Qn::Core::EventDispatcher;
using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::EVT_KLINE_DOWNLOADED;
using Qn::Drive::Engine::FileSvr::HisRealSvr;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Engine::FileSvr::XmlSvr;
using Qn::Drive::Mem::MemSlice;
using Qn::Services::IntradayKind;
using Qn::Services::KLineBar;

// Bars from the date on, their prices moving a little each day.
std::vector<KLineBar> MovingBars(int count, int32_t firstDate) {
  // Dates count up as plain numbers, not as calendar days: 40 bars from 20240102 end at 20240141.
  // Prices start again at 10 in each call, so bars appended later repeat the first prices under
  // new dates.
  std::vector<KLineBar> bars;
  for (int i = 0; i < count; ++i) {
    const float price = 10.0f + 0.25f * static_cast<float>(i);
    bars.push_back({firstDate + i, price, price, price + 0.5f, price - 0.5f, price + 0.1f, 1e6 + i, 1e7 + i});
  }
  return bars;
}

// The server's files lie below "served" and each service writes to a client folder beside it. Most
// checks compare the two files byte by byte, with the path spelled for Linux on the server's side
// and for Windows on the client's.
class StandInServicesTest : public HttpTest {
 protected:
  StandInServicesTest() : HttpTest("served") {}

  // The queries (after '?') the server got whose text holds `part`.
  std::vector<std::string> Queries(const std::string& part) const {
    // The part is looked for in the whole target. A target without '?' would come back whole, as
    // npos + 1 wraps to 0.
    std::vector<std::string> found;
    for (const std::string& target : RequestTargets(server))
      if (target.find(part) != std::string::npos)
        found.push_back(target.substr(target.find('?') + 1));
    return found;
  }
  std::string Served() const { return temp.Linux("served"); }
  // A path below a client folder as the services spell it: '\' throughout.
  std::string InTree(const std::u16string& folder, const std::string& relative) const {
    std::string path = ToUtf8(temp.Windows(folder).GetString()) + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
};

// The K-line service ----------------------------------------------------------

class StandInServicesKLineTest : public StandInServicesTest {
 protected:
  // Following starts before a test can start the service, so no early event is missed.
  void SetUp() override {
    StandInServicesTest::SetUp();
    EventDispatcher::GetInstance()->Follow(EVT_KLINE_DOWNLOADED, follower);
  }
  // The service stops first, as its download thread may still raise events; after that the
  // follower can be removed and the event list destroyed.
  void TearDown() override {
    service.Stop();
    EventDispatcher::GetInstance()->OmitFunction(EVT_KLINE_DOWNLOADED, follower);
    StandInServicesTest::TearDown();
  }

  bool Start() { return service.Start(temp.Windows(u"hq"), Url("/kline"), missions); }
  // Writes the whole file anew under the given version. A second call for the same security
  // replaces the first, which is how the tests make a client's copy stale.
  void Serve(int32_t version, int bars, int32_t security = kStock) {
    ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), security, version, MovingBars(bars, 20240102)));
  }
  std::string ServedFile(int32_t security = kStock) const {
    return temp.ReadFile("served/HisHq/" + std::to_string(security) + ".day");
  }
  std::string LocalFile(int32_t security = kStock) const {
    return temp.ReadFile("hq/" + std::to_string(security) + ".day");
  }
  // The status works both ways: it goes in as the kind of request, kSync or kAsync, and comes out
  // as the result, 0 here. Without a local copy an asynchronous request gives an empty slice,
  // returned as an empty string.
  std::string Get(int status, int32_t security = kStock) {
    MemSlice data;
    EXPECT_EQ(service.GetBuf(security, data, &status), 1);
    EXPECT_EQ(status, 0);
    return data.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size());
  }
  std::vector<std::string> FileQueries() const { return Queries("t=8&st=1&"); }
  // v and s are the version and size of the client's own file, which let the server choose between
  // a tail and the whole file. Both are 0 when the client has none.
  static std::string FileQuery(int32_t security, int32_t version, size_t size) {
    return "t=8&st=1&code=" + std::to_string(security) + "&v=" + std::to_string(version) + "&s=" + std::to_string(size);
  }

  RaisedEvents events;
  const EventDispatcher::Follower follower{&events, &RaisedEvents::On};
  KLineSvr service;
  CountedMissions missions;  // stops before the service goes
};

TEST_F(StandInServicesKLineTest, AStaleFileComesWholeCompressedOrPlainAndIsThenCurrent) {
  // The last row has no bars, so its file is a header alone and must still be stored and taken as
  // current.
  const struct {
    int32_t security;
    bool compressed;
    int bars;
  } rows[] = {{kStock, true, 40}, {4000001, false, 40}, {3000001, true, 0}};
  for (const auto& row : rows)
    Serve(7, row.bars, row.security);
  ASSERT_TRUE(Start());
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.security << (row.compressed ? " zlib" : " plain"));
    // Switched before each row's first request, so the same service reads compressed and plain
    // answers in turn.
    server.KLines().SetCompression(row.compressed);
    EXPECT_EQ(Get(kSync, row.security), ServedFile(row.security));
    EXPECT_EQ(LocalFile(row.security), ServedFile(row.security));
    EXPECT_EQ(FileQueries().back(), FileQuery(row.security, 0, 0));
    const size_t asked = FileQueries().size();

    EXPECT_EQ(Get(kSync, row.security), ServedFile(row.security));
    EXPECT_EQ(Get(kAsync, row.security), ServedFile(row.security));
    EXPECT_EQ(FileQueries().size(), asked) << "a current file is answered with no request";
  }
  // Synchronous downloads and answers from a current file raise no event.
  EXPECT_TRUE(events.All().empty());
}

TEST_F(StandInServicesKLineTest, A96ByteTailAddsTwoBarsAndTheFileIsThenCurrent) {
  Serve(7, 3);
  ASSERT_TRUE(Start());
  const std::string first = Get(kSync);
  // A 32-byte header and 48 bytes for each of the 3 bars make 176 bytes, the size the next query
  // must report.
  ASSERT_EQ(first.size(), 32u + 3 * 48);

  // Two more bars make a tail of 2 * 48 = 96 bytes. Adding them to the end isn't enough: the
  // header's record count and version must change too, or the file would differ from the served
  // one.
  ASSERT_TRUE(Qn::Services::AppendKLineBars(Served(), kStock, MovingBars(2, 20240105)));
  // The service has to learn of the new version first; a file it takes for current is answered
  // without a request.
  service.RefreshOnTimer();
  EXPECT_EQ(Get(kSync), ServedFile());
  EXPECT_EQ(LocalFile(), ServedFile()) << "recordCount 5 and the served version";
  EXPECT_EQ(FileQueries().back(), FileQuery(kStock, 7, first.size()));

  EXPECT_EQ(Get(kSync), ServedFile());
  EXPECT_EQ(FileQueries().size(), 2u) << "the file is current after the tail";
}

TEST_F(StandInServicesKLineTest, AnAsynchronousStaleRequestGivesTheOldBytesThenTheNewOnceThenTheFile) {
  Serve(7, 3);
  ASSERT_TRUE(Start());
  const std::string old = Get(kSync);
  Serve(9, 4);  // rewritten: a new version, so the whole file comes
  service.RefreshOnTimer();

  // The old bytes come back at once, and the request is queued for the download thread. The event
  // below tells when the new file can be asked for.
  EXPECT_EQ(Get(kAsync), old);
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All(), (std::vector<std::pair<int32_t, int64_t>>{{kStock, 0}}));
  EXPECT_EQ(Get(kAsync), ServedFile());
  EXPECT_EQ(Get(kAsync), ServedFile()) << "read from the file, now current";
  EXPECT_EQ(FileQueries().back(), FileQuery(kStock, 7, old.size()));
  // One query for the first copy and one for the update; the two calls after the event made none.
  EXPECT_EQ(FileQueries().size(), 2u);
  EXPECT_EQ(LocalFile(), ServedFile());
}

// While one download is under way a single request can wait, and a newer one takes its place. The
// first security therefore gets neither a query nor an event.
TEST_F(StandInServicesKLineTest, OfTwoQueuedRequestsOnlyTheNewerIsFetched) {
  const int32_t busy = 4000208, first = 1000002, second = 1000003;
  for (const int32_t security : {busy, first, second})
    Serve(7, 5, security);
  ASSERT_TRUE(Start());
  // Scripted only after Start, so that the one held answer goes to the busy security's file query
  // and not to an earlier request on the same path.
  ScriptedAnswer held = Reply(503, "");
  held.hold = true;
  held.times = 1;
  server.Answer("/kline", held);

  Get(kAsync, busy);  // keeps the download thread waiting for its answer
  // The busy request must have left the queue before the next is made, or that one would replace
  // it instead of waiting behind it.
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  Get(kAsync, first);
  Get(kAsync, second);
  server.Release(1);
  ASSERT_TRUE(events.WaitFor(2));
  // The released 503 ends the busy request with -2, and the thread then goes on to the newer of
  // the two others.
  EXPECT_EQ(events.All(), (std::vector<std::pair<int32_t, int64_t>>{{busy, -2}, {second, 0}}));
  EXPECT_EQ(FileQueries(), (std::vector<std::string>{FileQuery(busy, 0, 0), FileQuery(second, 0, 0)}));
  EXPECT_EQ(Get(kAsync, second), ServedFile(second));
  EXPECT_EQ(LocalFile(second), ServedFile(second));
}

TEST_F(StandInServicesKLineTest, AnAnswerThatCannotBeUsedGivesTheLocalCopyWithStatusMinusTwo) {
  using Qn::Services::KLineFault;
  using Qn::Services::KLineQuery;
  const struct {
    const char* name;
    KLineFault fault;
  } rows[] = {
      {"seven bytes", KLineFault::kSevenBytes},
      {"totalLength one off", KLineFault::kLengthOneOff},
      {"corrupt zlib", KLineFault::kCorruptStream},
      {"unpackedLength longer than the data", KLineFault::kUnpackedTooLong},
      {"404", KLineFault::kNotFound},
      {"no answer", KLineFault::kNoAnswer},
  };
  // The client gets version 7 and the server then moves to 9, so the file stays stale through all
  // rows and each of them sends a request.
  Serve(7, 3);
  ASSERT_TRUE(Start());
  const std::string old = Get(kSync);
  Serve(9, 6);
  service.RefreshOnTimer();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // On every query: libcurl sends again once when a kept connection closes unanswered.
    server.KLines().SetFault(KLineQuery::kFile, row.fault);
    int status = kSync;
    MemSlice data;
    // The call still returns 1, as there is a local copy to give; the status of -2 tells that it
    // could not be brought up to date.
    EXPECT_EQ(service.GetBuf(kStock, data, &status), 1);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size()), old);
    // A bad answer must not reach the disk either, or the next query would report a wrong version
    // and size.
    EXPECT_EQ(LocalFile(), old);
  }
  server.KLines().Clear();
  // The failures must not have marked the old file as current: it is asked for again and replaced.
  EXPECT_EQ(Get(kSync), ServedFile()) << "the next sound answer is taken";
}

// The XML update service ------------------------------------------------------

class StandInServicesXmlTest : public StandInServicesTest {
 protected:
  void SetUp() override {
    StandInServicesTest::SetUp();
    // The XML service is a single shared object that takes its folder and address from the
    // configuration, so both are set before a test calls Start.
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::XmlPath, temp.Windows(u"xml"));
    config.SetAt(SysConfig::XmlUrl, Url("/file"));
  }
  void TearDown() override {
    // The shared service outlives the test, so it has to be stopped here, before the folder and
    // the server it uses go away.
    service.Stop();
    StandInServicesTest::TearDown();
  }

  void Serve(int32_t code, const std::string& text) {
    ASSERT_TRUE(Qn::Services::WriteXmlDocument(Served(), kMenu, code, text));
  }
  std::string File(int32_t code) const { return ToUtf8(service.XmlFile(code, kMenu).GetString()); }
  std::string DocumentPath(int32_t code) const {
    return InTree(u"xml\\", std::to_string(kMenu) + "\\" + std::to_string(code) + ".xml");
  }
  std::string Local(int32_t code) const {
    return temp.ReadFile("xml/" + std::to_string(kMenu) + "/" + std::to_string(code) + ".xml");
  }
  std::string ServedDocument(int32_t code) const {
    return temp.ReadFile("served/Xml/" + std::to_string(kMenu) + "/" + std::to_string(code) + ".xml");
  }
  std::vector<std::string> DocumentQueries() const { return Queries("t=1&st=2&"); }

  XmlSvr& service = *XmlSvr::GetInstance();
};

// A document's version stands in a comment on a line of its own. The two texts differ in blanks
// around the number, in line ends and in the line it stands on, and both must be read, or the
// document would be fetched again.
TEST_F(StandInServicesXmlTest, ADocumentWithItsVersionIsFetchedOnce) {
  Serve(7, "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<!-- 12 -->\n<page/>\n");
  Serve(8, "<?xml version=\"1.0\"?>\r\n<!--3-->\r\n<page/>\r\n");
  ASSERT_TRUE(service.Start());
  EXPECT_FALSE(temp.ReadFile("xml/xml.dat").empty()) << "the index, fetched at start";
  for (const int32_t code : {7, 8}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(File(code), DocumentPath(code));
    EXPECT_EQ(Local(code), ServedDocument(code));
  }
  EXPECT_EQ(Queries("t=1&st=1&").size(), 1u) << "one menu index for both documents";
  ASSERT_EQ(DocumentQueries().size(), 2u);
  // mf is -1 in this first request, made while there is no local copy.
  EXPECT_EQ(DocumentQueries()[0], "t=1&st=2&mid=101&code=7&mf=-1&zip=1");

  EXPECT_EQ(File(7), DocumentPath(7));
  EXPECT_EQ(File(8), DocumentPath(8));
  EXPECT_EQ(DocumentQueries().size(), 2u) << "current documents are read from disk";
}

// Without a readable version a document can't be known as current, so each call fetches it again.
// A comment counts only when it closes on its own line, so "<!-- 4" followed by a line break gives
// no version.
TEST_F(StandInServicesXmlTest, ADocumentWithoutAVersionIsFetchedEachTime) {
  const struct {
    const char* name;
    int32_t code;
    const char* text;
  } rows[] = {
      {"no comment", 9, "<?xml version=\"1.0\"?>\n<page/>\n"},
      {"a comment line without its close", 10, "<?xml version=\"1.0\"?>\n<!-- 4\n-->\n<page/>\n"},
  };
  for (const auto& row : rows)
    Serve(row.code, row.text);
  ASSERT_TRUE(service.Start());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int time = 1; time <= 3; ++time) {
      const size_t asked = DocumentQueries().size();
      EXPECT_EQ(File(row.code), DocumentPath(row.code));
      EXPECT_EQ(Local(row.code), ServedDocument(row.code));
      // Exactly one more request in each round: the copy stored by the round before is not relied
      // on.
      EXPECT_EQ(DocumentQueries().size(), asked + 1) << time;
    }
  }
}

// An answer that says it is to be appended can't be used for a document. The service logs it,
// keeps its copy and still gives that copy's path.
TEST_F(StandInServicesXmlTest, AnAppendAnswerKeepsTheOlderDocument) {
  Serve(7, "<!-- 12 -->\n<page/>\n");
  ASSERT_TRUE(service.Start());
  ASSERT_EQ(File(7), DocumentPath(7));
  const std::string old = Local(7);
  Serve(7, "<!-- 13 -->\n<page new=\"1\"/>\n");
  // Makes the service learn of version 13; the document it holds is 12.
  service.RefreshIndex();

  server.Xml().SetFault(Qn::Services::XmlQuery::kDocument, Qn::Services::XmlFault::kAppend, 1);
  EXPECT_EQ(File(7), DocumentPath(7)) << "the older copy";
  EXPECT_EQ(Local(7), old);
  EXPECT_EQ(Logged(u"error: should be re-trans."), 1);
  // The fault was set for one query, and the document is still stale, so this call fetches it
  // whole.
  EXPECT_EQ(File(7), DocumentPath(7));
  EXPECT_EQ(Local(7), ServedDocument(7));
}

TEST_F(StandInServicesXmlTest, AMenuListedWithAnotherVersionIsLoggedAndUsed) {
  Serve(7, "<!-- 12 -->\n<page/>\n");
  // Set before Start, so the index read there already disagrees with the menu's own version.
  server.Xml().SkewMenu(kMenu);
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(File(7), DocumentPath(7));
  EXPECT_EQ(Local(7), ServedDocument(7));
  // The mismatch is logged once and the menu is used all the same, as the fetched document shows.
  EXPECT_EQ(Logged(u"error(xml): flag of 101 is "), 1);
  EXPECT_EQ(File(77), "") << "a code the menu does not list";
}

// The intraday-history service ------------------------------------------------

// The day file of the client's kind (1 .deal, 2 .hr5, 3 .mik), relative to a root.
std::string IntradayFile(int32_t security, int32_t kind, int32_t date) {
  // Kinds count from 1, so the first entry is a filler; the kind must lie in 1 to 3.
  static const char* const extensions[] = {"", ".deal", ".hr5", ".mik"};
  const std::string id = std::to_string(security);
  // Month and day have no leading zeros: kind 1 of 20240103 gives 2024/1/3/1000001/1000001.deal.
  return std::to_string(date / 10000) + "/" + std::to_string(date / 100 % 100) + "/" + std::to_string(date % 100) +
         "/" + id + "/" + id + extensions[kind];
}

class StandInServicesIntradayTest : public StandInServicesTest {
 protected:
  void SetUp() override {
    StandInServicesTest::SetUp();
    const std::string served = Served();
    ASSERT_TRUE(Qn::Services::WriteIntradayIndex(served, kStock, {20240102, kDay}));  // and 20240105 has no files
    for (const int32_t date : {20240102, kDay}) {
      // The filling depends on the day, so a file stored under the wrong date shows. Snapshots
      // hold the bytes 2 and 3, minutes 3 and 4; where both hold 3, their lengths of 300 and 36
      // tell them apart.
      const int32_t close = date % 100;
      ASSERT_TRUE(Qn::Services::WriteIntradayFile(
          served, kStock, date, IntradayKind::kDeals,
          Qn::Services::EncodeDeal({93000, 10.5f, 100, 1050}) + Qn::Services::EncodeDeal({93003, 10.6f, 200, 2120})));
      ASSERT_TRUE(Qn::Services::WriteIntradayFile(served, kStock, date, IntradayKind::kDaySnapshot,
                                                  std::string(300, static_cast<char>(close))));
      ASSERT_TRUE(Qn::Services::WriteIntradayFile(served, kStock, date, IntradayKind::kMinutes,
                                                  std::string(36, static_cast<char>(close + 1))));
    }
    ASSERT_TRUE(service.Start(temp.Windows(u"his"), Url("/hishq")));
  }
  void TearDown() override {
    service.Stop();
    StandInServicesTest::TearDown();
  }

  static std::string DayFile(int32_t kind, int32_t date) { return IntradayFile(kStock, kind, date); }
  // The status goes in as the kind of request and comes out as the result. The call must return 1
  // exactly when that status is 0.
  std::string FilePath(int32_t kind, int32_t date, int& status) {
    CString path;
    const int result = service.FilePath(kind, kStock, date, path, &status);
    EXPECT_EQ(result, status == 0 ? 1 : 0);
    return ToUtf8(path.GetString());
  }

  HisRealSvr service;
};

TEST_F(StandInServicesIntradayTest, TheIndexAndADaysFilesComeAsServed) {
  // The two failures differ: a date before the index's first gives -1, while an unknown kind or a
  // file the server lacks gives -2. Both leave the path empty.
  const struct {
    const char* name;
    int32_t kind;
    int32_t date;
    int status;
  } cases[] = {
      {"before the first indexed date", 1, 20240101, -1},
      {"deals of an indexed day", 1, kDay, 0},
      {"a kind without a file", 4, kDay, -2},
      {"an hr5 file the stand-in does not have", 2, 20240105, -2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    int status = HisRealSvr::kSynchronous;
    const std::string path = FilePath(row.kind, row.date, status);
    EXPECT_EQ(status, row.status);
    // A day file's path has two '\' in a row after the client's folder, while the index path below
    // has one. Callers that compare paths as text depend on this.
    EXPECT_EQ(path, row.status == 0 ? InTree(u"his\\", "\\" + DayFile(row.kind, row.date)) : "");
  }
  CString index;
  ASSERT_EQ(service.IndexPath(kStock, index), 1);
  EXPECT_EQ(ToUtf8(index.GetString()), InTree(u"his\\", "index\\1000001.dat"));
  EXPECT_EQ(temp.ReadFile("his/index/1000001.dat"), temp.ReadFile("served/HisReal/index/1000001.dat"));

  CStringArray paths;
  int status = HisRealSvr::kSynchronous;
  ASSERT_EQ(service.DayPaths(kStock, kDay, paths, &status), 1);
  EXPECT_EQ(status, 0);
  // The array is indexed by kind, so three files need four entries and the loop starts at 1.
  ASSERT_EQ(paths.GetSize(), 4);
  for (int32_t kind = 1; kind <= 3; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(ToUtf8(paths[kind].GetString()), InTree(u"his\\", "\\" + DayFile(kind, kDay)));
    EXPECT_EQ(temp.ReadFile("his/" + DayFile(kind, kDay)), temp.ReadFile("served/HisReal/" + DayFile(kind, kDay)));
  }
  EXPECT_EQ(Queries("t=4&st=0&").size(), 1u) << "the index is asked for once";
}

TEST_F(StandInServicesIntradayTest, ALocalFileQueuesNothingAndTheWorkerFetchesAQueuedDay) {
  int status = HisRealSvr::kSynchronous;
  ASSERT_FALSE(FilePath(1, kDay, status).empty());
  // Counted after the deals file of kDay, and with it the index, has been fetched, so what follows
  // is measured from here.
  const size_t requests = RequestTargets(server).size();
  status = kAsync;
  EXPECT_EQ(FilePath(1, kDay, status), InTree(u"his\\", "\\" + DayFile(1, kDay)));
  EXPECT_EQ(status, 0);

  CStringArray paths;
  status = kAsync;
  // Status 0 comes back before the files are there: the paths are given at once and the worker
  // fetches the files afterwards.
  EXPECT_EQ(service.DayPaths(kStock, 20240102, paths, &status), 1);
  EXPECT_EQ(status, 0);
  for (int32_t kind = 1; kind <= 3; ++kind) {
    SCOPED_TRACE(kind);
    const std::string served = temp.ReadFile("served/HisReal/" + DayFile(kind, 20240102));
    // Compares the whole content, so a file that is missing or only partly written keeps the wait
    // going.
    EXPECT_TRUE(WaitUntil([&] { return temp.ReadFile("his/" + DayFile(kind, 20240102)) == served; }));
  }
  // Three requests for the three kinds of 20240102; neither the index nor the local deals file was
  // asked for again.
  EXPECT_EQ(RequestTargets(server).size(), requests + 3) << "the local deals file asked for nothing";
}

// This service stores an answer as it comes. A compressed one is refused with -1 and leaves no
// file, so the next call asks again and gets the plain bytes.
TEST_F(StandInServicesIntradayTest, AZippedAnswerCannotBeStored) {
  server.Intraday().SetFault(Qn::Services::IntradayQuery::kMinutes, Qn::Services::IntradayFault::kZipped, 1);
  int status = HisRealSvr::kSynchronous;
  EXPECT_EQ(FilePath(3, kDay, status), "");
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(temp.ReadFile("his/" + DayFile(3, kDay)).empty());
  status = HisRealSvr::kSynchronous;
  EXPECT_EQ(FilePath(3, kDay, status), InTree(u"his\\", "\\" + DayFile(3, kDay)));
  EXPECT_EQ(temp.ReadFile("his/" + DayFile(3, kDay)), temp.ReadFile("served/HisReal/" + DayFile(3, kDay)));
}

// The demo universe ------------------------------------------------------------

TEST_F(StandInServicesTest, TheDemoUniverseIsReadAsServed) {
  // Runs the three services one after the other on one generated set of files, comparing each
  // client copy with the served file.
  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoUniverse(universe, Served(), error)) << error;

  CountedMissions missions;
  KLineSvr kLines;
  ASSERT_TRUE(kLines.Start(temp.Windows(u"hq"), Url("/kline"), missions));
  for (const int32_t security : {1000001, 4000001, 4000208}) {
    SCOPED_TRACE(security);
    const std::string file = "/" + std::to_string(security) + ".day";
    MemSlice data;
    int status = kSync;
    ASSERT_EQ(kLines.GetBuf(security, data, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size()),
              temp.ReadFile("served/HisHq" + file));
    EXPECT_EQ(temp.ReadFile("hq" + file), temp.ReadFile("served/HisHq" + file));
  }
  // Stopped while missions still exists. Here, unlike in the K-line fixture, the service is
  // declared after missions and is destroyed before it.
  kLines.Stop();

  SysConfig& config = *SysConfig::GetInstance();
  config.SetAt(SysConfig::XmlPath, temp.Windows(u"xml"));
  config.SetAt(SysConfig::XmlUrl, Url("/file"));
  XmlSvr& xml = *XmlSvr::GetInstance();
  ASSERT_TRUE(xml.Start());
  // Walks the served tree itself, so each document found there is requested and compared with its
  // text.
  for (const auto& [menuId, documents] : Qn::Services::ReadXmlTree(Served()))
    for (const auto& [code, text] : documents) {
      SCOPED_TRACE(testing::Message() << "menu " << menuId << ", document " << code);
      EXPECT_FALSE(xml.XmlFile(code, menuId).IsEmpty());
      EXPECT_EQ(temp.ReadFile("xml/" + std::to_string(menuId) + "/" + std::to_string(code) + ".xml"), text);
    }
  // This test runs on the base fixture, whose TearDown doesn't stop the shared XML service.
  xml.Stop();

  HisRealSvr intraday;
  ASSERT_TRUE(intraday.Start(temp.Windows(u"his"), Url("/hishq")));
  const int32_t lastDay = universe.tradeDates.back();
  for (const int32_t security : Qn::Services::kIntradaySecurities) {
    SCOPED_TRACE(security);
    CStringArray paths;
    int status = HisRealSvr::kSynchronous;
    EXPECT_EQ(intraday.DayPaths(security, lastDay, paths, &status), 1);
    EXPECT_EQ(status, 0);
    const std::string index = "index/" + std::to_string(security) + ".dat";
    EXPECT_EQ(temp.ReadFile("his/" + index), temp.ReadFile("served/HisReal/" + index));
    for (int32_t kind = 1; kind <= 3; ++kind) {
      const std::string day = IntradayFile(security, kind, lastDay);
      // A missing file reads as empty, so without this check two missing files would compare as
      // equal.
      EXPECT_FALSE(temp.ReadFile("served/HisReal/" + day).empty()) << day;
      EXPECT_EQ(temp.ReadFile("his/" + day), temp.ReadFile("served/HisReal/" + day)) << day;
    }
  }
  intraday.Stop();
}

}  // namespace
