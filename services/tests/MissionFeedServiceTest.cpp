// The intraday mission feeds of the stand-in: their record layouts, the
// incremental answers by version and length, the faults, and the demo's
// missions.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/tests/TempFolder.h"
#include "services/DemoMissions.h"
#include "services/FileStore.h"
#include "services/MissionFeedRecords.h"
#include "services/MissionFeedService.h"
#include "services/StandInServer.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// Copies four bytes in the machine's own order, so the expected numbers hold on a little-endian
// host, and the offset needs no alignment. Nothing checks the length, so the tests assert a
// record's size before they read words from it.
int32_t Word(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(MissionFeedServiceTest, RecordsHaveTheirLayouts) {
  // The integer goes out low byte first, then the two floats: 1.0f is 0x3F800000 and -2.0f is
  // 0xC0000000, which gives the bytes below.
  EXPECT_EQ(EncodeBondValue({0x01020304, 1.0f, -2.0f}),
            Bytes({4, 3, 2, 1, 0, 0, 0x80, 0x3f, 0, 0, 0, 0xc0}));
  const std::string mine = EncodeInfoMine({1000001, 20241231, 77, "公告"});
  ASSERT_EQ(mine.size(), kInfoMineSize);
  EXPECT_EQ(Word(mine, 0), 1000001);
  EXPECT_EQ(Word(mine, 4), 20241231);
  // The word at 8 and the eight bytes at 16 carry none of the given values and must be zero; the
  // title starts at 24.
  EXPECT_EQ(Word(mine, 8), 0);
  EXPECT_EQ(Word(mine, 12), 77);
  EXPECT_EQ(mine.substr(16, 8), std::string(8, '\0'));
  EXPECT_EQ(mine.substr(24, 5), "\xb9\xab\xb8\xe6" + std::string(1, '\0')) << "CP936, zero-padded";
  const std::string item = EncodeInfoItem({42, 4});
  ASSERT_EQ(item.size(), kInfoItemSize);
  EXPECT_EQ(item.substr(0, 8), std::string(8, '\0'));
  EXPECT_EQ(Word(item, 8), 42);
  EXPECT_EQ(Word(item, 12), 4);
  // The count is passed in, not worked out from the payload: 2 records are claimed here for four
  // bytes. The head is five words, namely set, count, version, zero and payload length, and the
  // payload follows at offset 20.
  const std::string packet = EncodeMissionPacket(5, 2, 9, "abcd");
  EXPECT_EQ(packet, Bytes({5, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}) + "abcd");
}

class MissionFeedServerTest : public testing::Test {
 protected:
  // The server has to start first, because the client is built with the port it then reports. A
  // failed assertion here keeps the test body from running. The set holds three records of four
  // bytes, 12 bytes in all.
  void SetUp() override {
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    server.MissionFeeds().SetDataSet(30160, {.setId = 3, .version = 7, .recordSize = 4, .records = "aaaabbbbcccc"});
  }
  httplib::Result Get(const std::string& query) { return client->Get(std::string(kMissionFeedPath) + "?" + query); }

  StandInServer server;
  // Held by pointer because the port is known only in SetUp. Declared after the server, it is
  // destroyed before it.
  std::unique_ptr<httplib::Client> client;
};

TEST_F(MissionFeedServerTest, AnIncrementalFeedAnswersByVersionAndLength) {
  struct Row {
    const char* query;
    std::string payload;
  };
  // A client sends the version and the byte length it holds. With v=7 and s=4 it has one record
  // and gets the other two; with s=12 it has them all. A length inside a record (6), a length past
  // the end (16) or another version (6) brings the whole set again. The ".dat" ending on the id
  // makes no difference.
  const Row rows[] = {
      {"t=80000004&fid=30160&v=0&s=0", "aaaabbbbcccc"},
      {"t=80000004&fid=30160&v=7&s=0", "aaaabbbbcccc"},
      {"t=80000004&fid=30160&v=7&s=4", "bbbbcccc"},
      {"t=80000004&fid=30160&v=7&s=12", ""},
      {"t=80000004&fid=30160&v=7&s=6", "aaaabbbbcccc"},
      {"t=80000004&fid=30160&v=7&s=16", "aaaabbbbcccc"},
      {"t=80000004&fid=30160.dat&v=7&s=8", "cccc"},
      {"t=80000004&fid=30160&v=6&s=8", "aaaabbbbcccc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query);
    const auto answer = Get(row.query);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    // The head comes with every answer, so a client that is up to date still gets 20 bytes with a
    // count of 0. The count covers the records sent, not those in the set: 2 for "bbbbcccc".
    EXPECT_EQ(answer->body, EncodeMissionPacket(3, static_cast<int32_t>(row.payload.size() / 4), 7, row.payload));
  }
}

TEST_F(MissionFeedServerTest, UnknownFeedsAndBadQueriesAreRefused) {
  // A well-formed query for a feed the server does not have gives 404, a missing or unreadable
  // parameter 400. The last two rows split the bond query: the id alone is a 404, k=bond alone a
  // 400.
  const std::pair<const char*, int> rows[] = {
      {"t=80000004&fid=1&v=0&s=0", 404}, {"t=80000004&v=0&s=0", 400}, {"t=80000004&fid=30160&v=x", 400},
      {"t=5&fid=30160", 400},           {"fid=80000002", 404},      {"k=bond", 400},
  };
  for (const auto& [query, status] : rows) {
    SCOPED_TRACE(query);
    const auto answer = Get(query);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status);
  }
}

TEST_F(MissionFeedServerTest, FaultsGiveTheFormsAClientRefuses) {
  server.MissionFeeds().SetBonds(EncodeBondValue({3000001, 95.5f, 101.25f}));
  const std::string whole = EncodeMissionPacket(3, 3, 7, "aaaabbbbcccc");
  struct Row {
    int st;
    MissionFeedFault fault;
    std::string query;
    int status;
    std::string body;
  };
  std::string longer = whole;
  // Offset 16 is the low byte of the payload length, so the head now claims 13 bytes while 12
  // follow.
  longer[16] = 13;
  // A cut record loses its last two bytes. The packet then has 10 payload bytes, and its head
  // agrees with them: length 10 and 10 / 4 = 2 whole records. The bond feed has no head, so there
  // the 12-byte record simply ends at 10. The cut head is one byte short of its 20.
  const Row rows[] = {
      {1, MissionFeedFault::kLengthAbove, "t=80000004&fid=30160", 200, longer},
      {1, MissionFeedFault::kRecordCut, "t=80000004&fid=30160", 200, EncodeMissionPacket(3, 2, 7, "aaaabbbbcc")},
      {1, MissionFeedFault::kHeadCut, "t=80000004&fid=30160", 200, whole.substr(0, 19)},
      {1, MissionFeedFault::kEmpty, "t=80000004&fid=30160", 200, ""},
      {1, MissionFeedFault::kNotFound, "t=80000004&fid=30160", 404, ""},
      {0, MissionFeedFault::kRecordCut, "k=bond&fid=80000002", 200, EncodeBondValue({3000001, 95.5f, 101.25f}).substr(0, 10)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query + " fault " + std::to_string(static_cast<int>(row.fault)));
    server.MissionFeeds().SetFault(row.st, row.fault, 1);
    const auto answer = Get(row.query);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, row.status);
    if (row.status == 200)
      EXPECT_EQ(answer->body, row.body);
    // Asking again shows that the count of 1 is used up; otherwise one row's fault would spill
    // into the next.
    const auto next = Get(row.query);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 200) << "the fault was for one answer";
  }
}

TEST_F(MissionFeedServerTest, AControlRequestStartsASetAfresh) {
  // Only the version is given, so the set keeps its records and they are served under version 8.
  const auto control = client->Post("/_control/mission?version=8&fid=30160", "", "text/plain");
  ASSERT_TRUE(control);
  ASSERT_EQ(control->status, 204);
  const auto answer = Get("t=80000004&fid=30160&v=7&s=8");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, EncodeMissionPacket(3, 3, 8, "aaaabbbbcccc")) << "the old version's length means nothing";
  // A parameter the control request does not know refuses it, even though the feed id is valid.
  const auto bad = client->Post("/_control/mission?fid=30160&colour=red", "", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

TEST(MissionFeedDemoTest, TheDemoServesItsFeedsFromTheDataFolder) {
  TempFolder temp;
  const DemoUniverse universe = MakeDemoUniverse();
  std::string error;
  // The folder is filled before a server is built on it. The server is also declared after the
  // folder, so it is gone before the folder is.
  ASSERT_TRUE(WriteDemoMissions(universe, temp.Linux("data"), error)) << error;
  StandInServer server(ServerConfig::Serving(temp.Linux("data")));
  ASSERT_NE(server.Start(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  const auto mines = client.Get(std::string(kMissionFeedPath) + "?t=80000004&fid=30160.dat&v=0&s=0");
  ASSERT_TRUE(mines);
  ASSERT_EQ(mines->status, 200);
  const std::vector<InfoMine> demo = DemoInfoMines(universe);
  // The size check below would pass with a bare head if there were no demo records, and front()
  // further down needs at least one.
  ASSERT_FALSE(demo.empty());
  EXPECT_EQ(mines->body.size(), kMissionHeadSize + demo.size() * kInfoMineSize);
  const auto bonds = client.Get(std::string(kMissionFeedPath) + "?k=bond&fid=80000002");
  ASSERT_TRUE(bonds);
  // The bond feed is bare records without a head, so its size is an exact multiple of the record
  // size.
  EXPECT_EQ(bonds->body.size(), DemoBondValues(universe).size() * kBondValueSize);
  EXPECT_FALSE(bonds->body.empty());
  const auto page = client.Get("/info/" + InfoPagePath(demo.front()));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find(demo.front().title), std::string::npos);
  // A missing file becomes an empty text, so the search below fails as an ordinary expectation.
  const std::string ini = ReadWholeFile(std::filesystem::path(temp.Linux("data")) / kDataMissionIniFile).value_or("");
  EXPECT_NE(ini.find("mission_list=1, 2, 3"), std::string::npos);
}

}  // namespace
