// The table-update service against the stand-in: the id translations, piece
// files fetched, found current or extended by a tail, and indexes that an
// answer which does not parse leaves as they were.
#include "driver/engine/PfSvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver/engine/SysConfig.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"
#include "platform/base/TextConvert.h"
#include "services/PieceFiles.h"
#include "services/TableFiles.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::PfSvr;
using namespace Qn::Services;

constexpr int32_t kServedTable = 2;
constexpr int32_t kServedKeyFile = 2000;
constexpr int32_t kValues = 2001;
constexpr int32_t kIndicator = 900001;
// With this mark an answer is a tail to be added to the file the client holds; with mark 0 it is
// the content itself.
constexpr int32_t kAppendMark = 1;

// A record of the value file: the security id, then a double.
std::string Record(int32_t id, double value) { return PieceInteger(id, 4) + PieceDouble(value); }

// The stamps are derived from the version, so two versions differ in all three numbers: version 1
// gives 17 and 21, version 2 gives 18 and 22. A changed file can thus be told from the held one by
// its head alone.
std::string ValueFile(int32_t version, const std::string& records) {
  return EncodePieceFile({version, kValuePiece, version + 16, version + 20}, {{'I', 4}, {'D', 8}}, records);
}

// One record of 16 bytes: two integer columns of 4 and 8 bytes, then the key 1000001, the same
// security id that the first record of the value file carries.
std::string KeyFile() {
  const std::string records = PieceInteger(0, 4) + PieceInteger(0, 8) + PieceInteger(1000001, 4);
  return EncodePieceFile({7, kKeyIndexPiece, 8, 9}, {{'I', 4}, {'I', 8}, {'I', 4}}, records);
}

// Runs the real service against a local server that answers from the served folder, with the
// client's files under client/stock of the same temp folder. Tests compare the two trees, and
// count the requests to tell whether the service went to the server or used what it held.
class PfSvrTest : public HttpTest {
 protected:
  PfSvrTest() : HttpTest("served") {}

  void SetUp() override {
    HttpTest::SetUp();
    // The served files and both settings have to be in place before a test calls Start, because
    // Start already fetches the PF index.
    ASSERT_TRUE(WritePieceFile(Served(), kServedTable, kServedKeyFile, KeyFile()));
    ASSERT_TRUE(WritePieceFile(Served(), kServedTable, kValues, ValueFile(1, Record(1000001, 2.5))));
    ASSERT_TRUE(WriteIndicatorList(Served(), {{kIndicator, kValues, kServedTable}}));
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::StockRoot, temp.Windows(u"client/stock"));
    config.SetAt(SysConfig::PfUrl, Url("/pf"));
  }
  void TearDown() override {
    // The service is a single instance shared by all tests, so it is stopped here, before the base
    // class takes its part down; otherwise its maps would reach into the next test.
    service.Stop();
    HttpTest::TearDown();
  }

  std::string Served() const { return temp.Linux("served"); }
  std::string Local(int32_t fileId) const {
    return temp.ReadFile("client/stock/" + std::to_string(kServedTable) + "/" + std::to_string(fileId) + ".dat");
  }
  std::string ServedFile(int32_t fileId) const {
    return temp.ReadFile("served/stock/" + std::to_string(kServedTable) + "/" + std::to_string(fileId) + ".dat");
  }
  // The path the service answers for a file of the table.
  std::string PathOf(int32_t fileId) const {
    std::string path = ToUtf8(temp.Windows(u"client/stock").GetString());
    // The configured root contains a forward slash, while the service answers with backslashes
    // throughout, so the expected path is converted before the table and file parts are added.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path + "\\" + std::to_string(kServedTable) + "\\" + std::to_string(fileId) + ".dat";
  }
  std::vector<std::string> PieceRequests() const {
    std::vector<std::string> targets = RequestTargets(server, "/pf");
    // Requests with st=2 ask for a table index and those with st=3 for a piece file; only the
    // latter stay, in their order.
    std::erase_if(targets, [](const std::string& target) { return target.find("&st=3&") == std::string::npos; });
    return targets;
  }

  PfSvr& service = PfSvr::GetInstance();
};

TEST_F(PfSvrTest, TranslatesIdsAndFetchesAFileOnce) {
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(service.FileIdOf(kIndicator), kValues);
  EXPECT_EQ(service.FileIdOf(1), -1);
  EXPECT_EQ(service.TableIdOf(kValues), kServedTable);
  EXPECT_EQ(service.TableIdOf(kServedKeyFile), kServedTable) << "a key index file maps to its table";
  EXPECT_EQ(service.TableIdOf(5), -1);

  // Start has made requests of its own, so the checks compare against a count taken now instead of
  // against zero.
  const size_t asked = server.Requests().size();
  EXPECT_TRUE(service.DataFilePath(5).IsEmpty());
  EXPECT_TRUE(service.IndexFilePath(99).IsEmpty());
  EXPECT_EQ(server.Requests().size(), asked) << "an unmapped file or an unlisted table asks nothing";

  EXPECT_EQ(ToUtf8(service.DataFilePath(kValues).GetString()), PathOf(kValues));
  EXPECT_EQ(Local(kValues), ServedFile(kValues));
  const std::vector<std::string> asks = RequestTargets(server, "/pf");
  // The table index is asked for before the file, as its stamps decide whether the file is
  // current. v=0 and s=0 go with a file the client does not have yet.
  EXPECT_EQ(std::vector<std::string>(asks.end() - 2, asks.end()),
            (std::vector<std::string>{"/pf?t=0&st=2&tid=2&mf=0&zip=1", "/pf?t=0&st=3&tid=2&fid=2001&v=0&s=0&zip=1"}))
      << "no table index on disk: asked for whole";
  EXPECT_EQ(ToUtf8(service.IndexFilePath(kServedTable).GetString()), PathOf(kServedKeyFile));

  const size_t fetched = server.Requests().size();
  EXPECT_EQ(ToUtf8(service.DataFilePath(kValues).GetString()), PathOf(kValues));
  EXPECT_EQ(server.Requests().size(), fetched) << "stamps that match need no request";

  // Stop drops the maps: an indicator known a moment ago gives -1 and a file that is still on disk
  // has no path any more.
  service.Stop();
  EXPECT_EQ(service.FileIdOf(kIndicator), -1);
  EXPECT_TRUE(service.DataFilePath(kValues).IsEmpty());
}

TEST_F(PfSvrTest, AFileWhoseLengthBreaksItsHeadIsFetchedAgain) {
  ASSERT_TRUE(service.Start());
  ASSERT_FALSE(service.DataFilePath(kValues).IsEmpty());
  const std::string whole = Local(kValues);
  // The head still says version 1 and its stamps match; only the length is one byte too long for
  // the records it describes. The file therefore counts as stale, and the request reports version
  // 1 with the spoilt size, yet the answer replaces the file whole.
  temp.WriteFile("client/stock/2/2001.dat", whole + "x");
  EXPECT_FALSE(service.DataFilePath(kValues).IsEmpty());
  EXPECT_EQ(PieceRequests().back(), "/pf?t=0&st=3&tid=2&fid=2001&v=1&s=" + std::to_string(whole.size() + 1) + "&zip=1");
  EXPECT_EQ(Local(kValues), whole);
}

TEST_F(PfSvrTest, ATailOfWholeRecordsExtendsTheFileAndTakesTheNewStamps) {
  ASSERT_TRUE(service.Start());
  ASSERT_FALSE(service.DataFilePath(kValues).IsEmpty());
  const std::string before = Local(kValues);
  // The service's file grows by one record and gets new stamps; the client
  // learns of it through the table-update index and the table index.
  const std::string tail = Record(1000002, -1.25);
  ASSERT_TRUE(WritePieceFile(Served(), kServedTable, kValues, ValueFile(2, Record(1000001, 2.5) + tail)));
  // Both indexes have to be renewed first. With the old table index the held file would still
  // match its stamps and DataFilePath would ask for nothing.
  ASSERT_TRUE(service.RefreshIndex());
  ASSERT_FALSE(service.IndexFilePath(kServedTable).IsEmpty()) << "brings the new table index";

  const struct {
    const char* name;
    std::string tail;
    const char16_t* logged;
  } refused[] = {
      {"an empty tail", "", u"fail to unpacket pf-data, seq-size = 0.(2, 2001)"},
      {"a tail of part of a record", tail.substr(0, 5), u"fail to append pf-data(seqTrans).(2, 2001)"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    server.Answer("/pf", ReplyOnce(200, PacketBytes(kAppendMark, row.tail)));
    // A refused tail gives no path at all, although the older file is still there and readable.
    EXPECT_TRUE(service.DataFilePath(kValues).IsEmpty());
    EXPECT_EQ(Logged(row.logged), 1);
    EXPECT_EQ(Local(kValues), before) << "the file stays as it was";
  }

  server.Answer("/pf", ReplyOnce(200, PacketBytes(kAppendMark, tail)));
  EXPECT_EQ(ToUtf8(service.DataFilePath(kValues).GetString()), PathOf(kValues));
  // Version 1 and the old size are sent again, so the two refused tails changed neither the head
  // nor the length.
  EXPECT_EQ(PieceRequests().back(), "/pf?t=0&st=3&tid=2&fid=2001&v=1&s=" + std::to_string(before.size()) + "&zip=1");
  // Equality of all bytes means that the head was rewritten too: appending the record alone would
  // leave the old record count and stamps.
  EXPECT_EQ(Local(kValues), ServedFile(kValues)) << "count and stamps as the service's own file";
  const size_t extended = server.Requests().size();
  EXPECT_FALSE(service.DataFilePath(kValues).IsEmpty());
  EXPECT_EQ(server.Requests().size(), extended) << "current from then on";
}

TEST_F(PfSvrTest, IndexesAreTakenOnlyWhenTheyParse) {
  ASSERT_TRUE(service.Start());
  // The longer list is served before the bad answers, so 900002 would show up if one of those
  // refreshes took anything over. Its absence in the loop proves that the old maps were kept.
  ASSERT_TRUE(WriteIndicatorList(Served(), {{kIndicator, kValues, kServedTable}, {900002, kValues, kServedTable}}));
  // Apart from the mark, this differs from the other bad answer in its first number only, 99
  // against 24. The other one is refused for its append mark, as an index can only be taken whole.
  const std::string spoilt = PacketBytes(0, Int32s({99, 1, 5, 1, 2, 3}));
  const struct {
    const char* name;
    std::string pfAnswer;
    const char16_t* logged;
  } rows[] = {
      {"a PF index with the append flag", PacketBytes(kAppendMark, Int32s({24, 1, 5, 1, 2, 3})),
       u"pf-index packet should be re-trans."},
      {"a PF index that does not parse", spoilt, u"fail to parse pf-index after dnload."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server.Answer("/pf", ReplyOnce(200, row.pfAnswer));
    EXPECT_FALSE(service.RefreshIndex());
    EXPECT_EQ(Logged(row.logged), 1);
    EXPECT_EQ(service.FileIdOf(kIndicator), kValues) << "the maps held stay";
    EXPECT_EQ(service.FileIdOf(900002), -1);
    EXPECT_EQ(ToUtf8(service.IndexFilePath(kServedTable).GetString()), PathOf(kServedKeyFile));
  }
  // A refresh that changes the PF index alone keeps the key index files mapped.
  ASSERT_TRUE(service.RefreshIndex());
  EXPECT_EQ(service.FileIdOf(900002), kValues);
  EXPECT_EQ(ToUtf8(service.IndexFilePath(kServedTable).GetString()), PathOf(kServedKeyFile));

  // From here the answer is a tail for an index. Start has to get the index anew after Stop, so it
  // fails instead of running with the maps it had before.
  server.Answer("/pf", Reply(200, PacketBytes(kAppendMark, "tail")));
  service.Stop();
  EXPECT_FALSE(service.Start());
  EXPECT_EQ(Logged(u"fail to update pf-index on init."), 1);
}

TEST_F(PfSvrTest, OneFileIsUpdatedByOneCallerAtATime) {
  ASSERT_TRUE(service.Start());
  // Fetching the key index file first brings in the table index as well, so the threads compete
  // for the value file alone. This request is the first of the two counted at the end.
  ASSERT_FALSE(service.IndexFilePath(kServedTable).IsEmpty());
  // Every caller finds the file stale at first; the first fetches it, the
  // others then find it current.
  std::atomic<int> found{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&] { found += service.DataFilePath(kValues).IsEmpty() ? 0 : 1; });
  // The threads add to a local of this test and use its fixture, so all of them must have ended
  // before the count is read.
  for (std::thread& caller : callers)
    caller.join();
  EXPECT_EQ(found, 4);
  EXPECT_EQ(PieceRequests().size(), 2u) << "the key index file, then the values once";
}

}  // namespace
