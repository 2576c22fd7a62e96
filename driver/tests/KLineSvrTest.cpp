// The K-line service against the stand-in, whose K-line answers are
// scripted here: index refresh, synchronous and asynchronous requests, the
// one-slot queue, whole-file and appended merges, and the event.
#include "driver/engine/KLineSvr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/RaisedEvents.h"
#include "driver/tests/ServedIds.h"
#include "platform/base/SimulatedClock.h"
#include "services/DataFormats.h"
#include "services/KLineService.h"

namespace {

using Qn::Core::EventDispatcher;
using Qn::Drive::Engine::FileSvr::EVT_KLINE_DOWNLOADED;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Mem::MemSlice;
using Qn::Services::EncodeIndex;
using Qn::Services::EncodeKLineHead;
using Qn::Services::EncodeKLinePacket;
using Qn::Services::KLineMode;
using Qn::Services::PutInt32;

constexpr int32_t kSecondStock = 1000002;
constexpr int32_t kThirdStock = 1000003;

// count 48-byte bars from the date on, each marked by its date only.
std::string BarBytes(int count, int32_t firstDate = 20240102) {
  std::string bars(static_cast<size_t>(count) * 48, '\0');
  for (int i = 0; i < count; ++i)
    PutInt32(bars, static_cast<size_t>(i) * 48, firstDate + i);
  return bars;
}

std::string DayFile(int32_t version, int bars, int32_t firstDate = 20240102) {
  return EncodeKLineHead({48, bars, version}) + BarBytes(bars, firstDate);
}

std::string KLineIndex(int32_t version, const std::vector<std::pair<int32_t, std::string>>& files) {
  std::vector<Qn::Services::IndexEntry> entries;
  for (const auto& [security, file] : files) {
    std::string head = file.substr(0, 32);
    head.resize(32);
    entries.push_back({security, Qn::Services::GetInt32(head, 28), static_cast<int32_t>(file.size())});
  }
  return EncodeKLinePacket(KLineMode::kWhole, true, EncodeIndex(version, entries));
}

std::string SliceBytes(const MemSlice& data) {
  return data.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size());
}


class KLineSvrTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    EventDispatcher::GetInstance()->Follow(EVT_KLINE_DOWNLOADED, follower);
  }
  void TearDown() override {
    service.Stop();
    EventDispatcher::GetInstance()->OmitFunction(EVT_KLINE_DOWNLOADED, follower);
    HttpTest::TearDown();
  }

  // The service started on the folder "hq" of the temporary folder, its index answered by `index`.
  bool Start(const std::string& index) {
    Answer(index);
    return service.Start(temp.Windows(u"hq"), Url("/kline/"), missions);
  }
  // The next `times` K-line requests get the answer (0: every one from then on).
  void Answer(ScriptedAnswer answer, int times = 1) {
    answer.times = times;
    server.Answer("/kline/", answer);
  }
  void Answer(const std::string& body, int times = 1) { Answer(Reply(200, body), times); }
  void WriteDay(int32_t security, const std::string& bytes) {
    temp.WriteFile("hq/" + std::to_string(security) + ".day", bytes);
  }
  std::string DayPath(int32_t security) const { return temp.Linux("hq/" + std::to_string(security) + ".day"); }
  std::string ReadDay(int32_t security) const { return temp.ReadFile("hq/" + std::to_string(security) + ".day"); }
  // The queries of the file requests sent so far.
  std::vector<std::string> FileRequests() const {
    std::vector<std::string> targets;
    for (const auto& request : server.Requests())
      if (request.target.find("st=1") != std::string::npos)
        targets.push_back(request.target.substr(request.target.find('?') + 1));
    return targets;
  }
  std::string Get(int32_t security, int& status) {
    MemSlice data;
    EXPECT_EQ(service.GetBuf(security, data, &status), 1);
    return SliceBytes(data);
  }
  static std::string FileQuery(int32_t security, int32_t version, size_t size) {
    return "t=8&st=1&code=" + std::to_string(security) + "&v=" + std::to_string(version) +
           "&s=" + std::to_string(size);
  }

  RaisedEvents events;
  const EventDispatcher::Follower follower{&events, &RaisedEvents::On};
  KLineSvr service;
  CountedMissions missions;  // stops before the service goes
};

TEST_F(KLineSvrTest, ACurrentFileIsAnsweredWithoutARequest) {
  const std::string file = DayFile(7, 2);
  WriteDay(kStock, file);
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, file}})));
  for (const int asked : {kSync, kAsync}) {
    SCOPED_TRACE(asked);
    int status = asked;
    EXPECT_EQ(Get(kStock, status), file);
    EXPECT_EQ(status, 0);
  }
  MemSlice data;
  EXPECT_EQ(service.GetBuf(kStock, data, nullptr), 1) << "no status asks synchronously";
  EXPECT_TRUE(FileRequests().empty());
}

TEST_F(KLineSvrTest, ALocalFileThatDoesNotCountItsBarsIsAskedForWhole) {
  const std::string fresh = DayFile(9, 3);
  std::string shortCount = DayFile(4, 2);
  PutInt32(shortCount, 16, 1);
  std::string otherBars = EncodeKLineHead({40, 6, 4}) + std::string(240, '\0');
  std::string badHead = DayFile(4, 2);
  PutInt32(badHead, 0, 36);
  const struct {
    const char* name;
    std::string local;
  } rows[] = {
      {"no file", ""},
      {"recordCount one short", shortCount},
      {"40-byte bars", otherBars},
      {"headLength 36", badHead},
      {"shorter than a head", DayFile(4, 0).substr(0, 31)},
  };
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, fresh}})));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server.Reset();
    if (!row.local.empty())
      WriteDay(kStock, row.local);
    Answer(EncodeKLinePacket(KLineMode::kWhole, false, fresh));
    int status = kSync;
    EXPECT_EQ(Get(kStock, status), fresh);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileRequests(), std::vector<std::string>{FileQuery(kStock, 0, 0)});
    EXPECT_EQ(ReadDay(kStock), fresh);
    std::filesystem::remove(DayPath(kStock));
  }
}

TEST_F(KLineSvrTest, A96ByteTailAddsTwoBarsAndTheFileIsThenCurrent) {
  const std::string local = DayFile(5, 3);
  WriteDay(kStock, local);
  WriteDay(kSecondStock, local);
  const std::string grown = DayFile(9, 5);  // the service's file, whose tail the answer carries
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, grown}, {kSecondStock, DayFile(9, 6)}})));
  Answer(EncodeKLinePacket(KLineMode::kAppend, true, BarBytes(2, 20240105)), 2);

  int status = kSync;
  EXPECT_EQ(Get(kStock, status), grown);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadDay(kStock), grown) << "recordCount 5, the index's version once the size matches";
  status = kSync;
  EXPECT_EQ(Get(kStock, status), grown);
  EXPECT_EQ(FileRequests().size(), 1u) << "the file is current after the tail";

  // Two bars short of the index's size: the version stays, the next request appends again.
  const std::string partly = DayFile(5, 5);
  status = kSync;
  EXPECT_EQ(Get(kSecondStock, status), partly);
  EXPECT_EQ(ReadDay(kSecondStock), partly);
  EXPECT_EQ(FileRequests().back(), FileQuery(kSecondStock, 5, local.size()));
}

// A download or an answer that fails keeps the local copy, status -2.
TEST_F(KLineSvrTest, AFailedSynchronousRequestGivesTheLocalCopy) {
  const std::string local = DayFile(5, 3);
  std::string wrongLength = EncodeKLinePacket(KLineMode::kWhole, false, DayFile(9, 4));
  PutInt32(wrongLength, 0, static_cast<int32_t>(wrongLength.size()) + 1);
  std::string corruptZlib = EncodeKLinePacket(KLineMode::kWhole, true, DayFile(9, 4));
  corruptZlib[14] ^= 0x55;
  const struct {
    const char* name;
    ScriptedAnswer answer;
    bool localFile;
    std::u16string logged;
  } rows[] = {
      {"404", Reply(404, ""), true, u""},
      {"empty body", Reply(200, ""), true, u"fail to parse kline-packet(1000001)."},
      {"7 bytes", Reply(200, "1234567"), true, u"fail to parse kline-packet(1000001)."},
      {"totalLength one off", Reply(200, wrongLength), true, u"fail to parse kline-packet(1000001)."},
      {"corrupt zlib", Reply(200, corruptZlib), true, u"fail to unpacket kline-packet(1000001)."},
      {"tail of 47 bytes", Reply(200, EncodeKLinePacket(KLineMode::kAppend, false, BarBytes(1).substr(1))), true,
       u"fail to unpacket kline-packet(1000001)."},
      {"tail without a local file", Reply(200, EncodeKLinePacket(KLineMode::kAppend, false, BarBytes(1))), false,
       u"local kline-data(1000001) should not be empty."},
      {"whole file of 40-byte bars", Reply(200, EncodeKLinePacket(KLineMode::kWhole, false,
                                                                  EncodeKLineHead({40, 1, 9}) + std::string(40, 0))),
       true, u"fail to unpacket kline-packet(1000001)."},
  };
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, DayFile(9, 4)}})));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.localFile)
      WriteDay(kStock, local);
    else
      std::filesystem::remove(DayPath(kStock));
    Answer(row.answer);
    const int logged = row.logged.empty() ? 0 : Logged(row.logged);
    int status = kSync;
    EXPECT_EQ(Get(kStock, status), row.localFile ? local : "");
    EXPECT_EQ(status, -2);
    if (row.localFile) {
      EXPECT_EQ(ReadDay(kStock), local);
    }
    if (!row.logged.empty()) {
      EXPECT_EQ(Logged(row.logged), logged + 1);
    }
  }
}

TEST_F(KLineSvrTest, AnAsynchronousStaleRequestGivesTheOldBytesThenTheNewOnceThenTheFile) {
  const std::string local = DayFile(5, 3);
  const std::string fresh = DayFile(9, 4);
  WriteDay(kStock, local);
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, fresh}})));
  Answer(EncodeKLinePacket(KLineMode::kWhole, true, fresh));

  int status = kAsync;
  EXPECT_EQ(Get(kStock, status), local);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All()[0], std::make_pair(kStock, int64_t{0}));
  EXPECT_EQ(Get(kStock, status), fresh);
  EXPECT_EQ(Get(kStock, status), fresh) << "read from the file, now current";
  EXPECT_EQ(FileRequests(), std::vector<std::string>{FileQuery(kStock, 5, local.size())});
  EXPECT_EQ(ReadDay(kStock), fresh);
}

// A failed asynchronous download is told only by the event; the local file stays and the next request asks again.
TEST_F(KLineSvrTest, AFailedAsynchronousDownloadIsAnnouncedAndLeavesTheFile) {
  const std::string local = DayFile(5, 3);
  WriteDay(kStock, local);
  const struct {
    const char* name;
    ScriptedAnswer answer;
    int64_t event;
  } rows[] = {
      {"404", Reply(404, ""), -2},
      {"7 bytes", Reply(200, "1234567"), -1},
      {"tail of 50 bytes", Reply(200, EncodeKLinePacket(KLineMode::kAppend, false, BarBytes(1) + "ab")), -1},
  };
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, DayFile(9, 4)}})));
  size_t raised = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Answer(row.answer);
    int status = kAsync;
    EXPECT_EQ(Get(kStock, status), local);
    ASSERT_TRUE(events.WaitFor(++raised));
    EXPECT_EQ(events.All().back(), std::make_pair(kStock, row.event));
    EXPECT_EQ(ReadDay(kStock), local);
  }
  EXPECT_EQ(FileRequests().size(), std::size(rows)) << "each request asked again";
  EXPECT_EQ(Logged(u"fail to deal with kline-data(1000001) at the end of Async-dn."), 2);
}

TEST_F(KLineSvrTest, OnlyTheNewestOfQueuedRequestsIsFetched) {
  ASSERT_TRUE(
      Start(KLineIndex(1, {{kStock, DayFile(9, 4)}, {kSecondStock, DayFile(9, 5)}, {kThirdStock, DayFile(9, 6)}})));
  ScriptedAnswer held = Reply(200, EncodeKLinePacket(KLineMode::kWhole, false, DayFile(9, 6)));
  held.hold = true;
  held.times = 1;
  server.Answer("/kline/", held);
  Answer(EncodeKLinePacket(KLineMode::kWhole, false, DayFile(9, 5)));

  int status = kAsync;
  Get(kThirdStock, status);  // keeps the download thread busy
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  Get(kStock, status);
  Get(kSecondStock, status);
  server.Release(1);
  ASSERT_TRUE(events.WaitFor(2));
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{FileQuery(kThirdStock, 0, 0), FileQuery(kSecondStock, 0, 0)}));
  EXPECT_EQ(events.All(), (std::vector<std::pair<int32_t, int64_t>>{{kThirdStock, 0}, {kSecondStock, 0}}));
  EXPECT_EQ(Get(kSecondStock, status), DayFile(9, 5));
  EXPECT_EQ(Get(kThirdStock, status), DayFile(9, 6)) << "no longer the current request: read from its file";
}

// A merge whose file could not be written used to be announced as merged
// and saved; the folder standing at the file's path makes the write fail.
TEST_F(KLineSvrTest, MergedBytesThatCannotBeSavedAreHandedOnceWithEventMinusOne) {
  const std::string fresh = DayFile(9, 4);
  ASSERT_TRUE(Start(KLineIndex(1, {{kStock, fresh}})));
  std::filesystem::create_directories(DayPath(kStock));
  Answer(EncodeKLinePacket(KLineMode::kWhole, false, fresh), 0);

  int status = kAsync;
  EXPECT_EQ(Get(kStock, status), "");
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All()[0], std::make_pair(kStock, int64_t{-1}));
  EXPECT_EQ(Get(kStock, status), fresh);
  EXPECT_EQ(Logged(u"fail to check kline path: "), 1);
  status = kSync;
  EXPECT_EQ(Get(kStock, status), fresh);
  EXPECT_EQ(status, 0) << "the caller has its bars; only the save failed";
}

TEST_F(KLineSvrTest, TheIndexComesFromDiskAndAnInvalidNewOneKeepsThePrevious) {
  const std::string file = DayFile(7, 2);
  WriteDay(kStock, file);
  const std::string saved = EncodeIndex(3, {{kStock, 7, static_cast<int32_t>(file.size())}});
  temp.WriteFile("hq/Kindex.dat", saved);
  ASSERT_TRUE(Start(""));
  EXPECT_EQ(server.Requests().at(0).target, "/kline/?t=8&st=0&mf=3");
  EXPECT_EQ(Logged(u"kline-index is up-to-date."), 1);

  std::string invalid = EncodeIndex(4, {{kStock, 8, 10}});
  PutInt32(invalid, 4, 2);
  Answer(EncodeKLinePacket(KLineMode::kWhole, false, invalid));
  // The timer's further tries fail, or the stand-in's own (empty) index would replace the kept one.
  server.KLines().SetFault(Qn::Services::KLineQuery::kIndex, Qn::Services::KLineFault::kNotFound);
  service.RefreshOnTimer();
  EXPECT_EQ(Logged(u"fail to parse kline-index."), 1);
  EXPECT_EQ(temp.ReadFile("hq/Kindex.dat"), saved);
  int status = kSync;
  EXPECT_EQ(Get(kStock, status), file);
  EXPECT_EQ(server.Requests().back().target, "/kline/?t=8&st=0&mf=3") << "sent again on the next try";

  Answer(KLineIndex(5, {{kSecondStock, file}}));
  service.RefreshOnTimer();
  MemSlice data;
  status = kSync;
  EXPECT_EQ(service.GetBuf(kStock, data, &status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(Logged(u"fail to find 1000001 in kline-index(count = 1)."), 1);
  EXPECT_EQ(temp.ReadFile("hq/Kindex.dat"), EncodeIndex(5, {{kSecondStock, 7, static_cast<int32_t>(file.size())}}));
}

TEST_F(KLineSvrTest, TheTimerRefreshesTheIndexEvery600Seconds) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 1, 9, 30, 0, 0}};
  ASSERT_TRUE(missions.Start());
  ASSERT_TRUE(Start(""));
  Answer("", 0);
  const uint64_t passes = missions.Passes();
  clock.Advance(595'000);
  ASSERT_TRUE(WaitUntil([&] { return missions.Passes() > passes; }));
  EXPECT_EQ(server.Requests().size(), 1u) << "not yet due";
  clock.Advance(6'000);
  EXPECT_TRUE(WaitUntil([&] { return Logged(u"kline-index is up-to-date.") == 2; }));
  EXPECT_EQ(server.Requests().size(), 2u);
}

// A service started again with another missions list kept its mission in
// the first list only and never joined the new one, so the new list's timer
// did not refresh the index. The first list here is never started.
TEST_F(KLineSvrTest, AServiceStartedWithAnotherListRefreshesOnThatList) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 1, 9, 30, 0, 0}};
  CountedMissions earlier;
  Answer("", 0);
  ASSERT_TRUE(service.Start(temp.Windows(u"hq"), Url("/kline/"), earlier));
  service.Stop();
  ASSERT_TRUE(missions.Start());
  ASSERT_TRUE(service.Start(temp.Windows(u"hq"), Url("/kline/"), missions));
  const uint64_t passes = missions.Passes();
  clock.Advance((KLineSvr::kMissionPeriod + 1) * 1000);
  ASSERT_TRUE(WaitUntil([&] { return missions.Passes() > passes; }));
  EXPECT_EQ(Logged(u"kline-index is up-to-date."), 3) << "two starts and the timer";
}

// A refresh took its answer whenever it came, and read the folder and
// address while Start wrote them: an answer asked before a restart, or
// overtaken by another refresh, put back an older index, over Kindex.dat
// too. The first refresh's answer waits at the stand-in until the other step
// is over; it lists only the second stock.
TEST_F(KLineSvrTest, AnAnswerToAnIndexNoLongerHeldIsNotTaken) {
  const std::string file = DayFile(7, 2);
  const int32_t size = static_cast<int32_t>(file.size());
  WriteDay(kStock, file);
  const struct {
    const char* name;
    std::function<bool()> meanwhile;
    std::vector<std::string> answers;  // after the held one; then "current" for every request
    std::string kept;                  // Kindex.dat afterwards
  } rows[] = {
      {"a restart",
       [&] {
         service.Stop();
         return service.Start(temp.Windows(u"hq"), Url("/kline/"), missions);
       },
       {},
       EncodeIndex(1, {{kStock, 7, size}})},
      {"another refresh",
       [&] {
         service.RefreshOnTimer();
         return true;
       },
       {KLineIndex(3, {{kStock, file}, {kSecondStock, file}})},
       EncodeIndex(3, {{kStock, 7, size}, {kSecondStock, 7, size}})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.Stop();
    server.Reset();
    std::filesystem::remove(temp.Linux("hq/Kindex.dat"));
    ASSERT_TRUE(Start(KLineIndex(1, {{kStock, file}})));
    ScriptedAnswer stale = Reply(200, KLineIndex(2, {{kSecondStock, file}}));
    stale.hold = true;
    Answer(stale);
    for (const std::string& answer : row.answers)
      Answer(answer);
    Answer("", 0);
    ASSERT_TRUE(WhileAnswerHeld(server, [&] { service.RefreshOnTimer(); }, row.meanwhile));
    EXPECT_EQ(temp.ReadFile("hq/Kindex.dat"), row.kept);
    int status = kSync;
    EXPECT_EQ(Get(kStock, status), file);
    EXPECT_EQ(status, 0);
  }
}

TEST_F(KLineSvrTest, RequestsAreRefusedWhileStoppedAndStartFailsWithoutAnIndex) {
  MemSlice data;
  int status = 12;
  EXPECT_EQ(service.GetBuf(kStock, data, &status), 0);
  EXPECT_EQ(status, 12);

  server.Answer("/kline/", Reply(404, ""));
  EXPECT_FALSE(service.Start(temp.Windows(u"hq"), Url("/kline/"), missions));
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(Logged(u"fail to update kline-index on init."), 1);
  EXPECT_EQ(service.GetBuf(kStock, data, &status), 0);
  EXPECT_EQ(status, -1) << "served, with an empty index";

  service.Stop();
  status = 12;
  EXPECT_EQ(service.GetBuf(kStock, data, &status), 0);
  EXPECT_EQ(status, 12);
}

}  // namespace
