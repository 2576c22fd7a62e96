#include "services/KLineService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/tests/TempFolder.h"
#include "services/KLineFiles.h"
#include "services/StandInServer.h"
#include "services/tests/ExpectStatuses.h"
#include "services/tests/KLineUnpack.h"

namespace {

using namespace Qn::Services;

constexpr int32_t kStock = 1000001;
constexpr int32_t kIndex = 4000001;
constexpr int32_t kVersion = 1234;

// Makes bars whose dates rise by plain integer addition, so Bars(20240102, 3) yields 20240102,
// 20240103 and 20240104. A run that passes the end of a month would give numbers that are no
// calendar dates. The last two values grow with i, which tells neighbouring bars apart.
std::vector<KLineBar> Bars(int32_t firstDate, size_t count) {
  std::vector<KLineBar> bars;
  for (size_t i = 0; i < count; ++i)
    bars.push_back({firstDate + static_cast<int32_t>(i), 1.0f, 1.1f, 1.2f, 0.9f, 1.05f, 100.0 * i, 105.0 * i});
  return bars;
}

// The bars as they lie in a file after its 32-byte head, 48 bytes each, for comparison with the
// tail of an answer.
std::string Encoded(const std::vector<KLineBar>& bars) {
  std::string bytes;
  for (const KLineBar& bar : bars)
    bytes += EncodeKLineBar(bar);
  return bytes;
}

// One index record in the order it is stored: three 32-bit integers, 12 bytes together. The
// defaulted comparison lets whole lists be checked at once.
struct Entry {
  int32_t id, version, size;
  bool operator==(const Entry&) const = default;
};

class KLineServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteKLineFile(Folder(), kStock, kVersion, Bars(20240102, 3)));
    ASSERT_TRUE(WriteKLineFile(Folder(), kIndex, 77, Bars(20240102, 1)));
    // Too short to be a day file, so it must be left out of the index and get 404 when asked for
    // by code.
    temp.WriteFile("data/HisHq/1000002.day", "not a day file, too short");
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  std::string Folder() { return temp.Linux("data"); }

  httplib::Result Get(const std::string& query) { return client->Get("/kline?t=8&" + query); }

  // The packet of a sound answer, read.
  UnpackedKLine Unpacked(const std::string& query) {
    // A failed request or another status is reported without stopping the test. The returned
    // default has mode -1 and no data, so the caller's comparisons fail too instead of reading a
    // missing result.
    const auto result = Get(query);
    if (!result || result->status != 200) {
      ADD_FAILURE() << "no answer to " << query;
      return {};
    }
    UnpackedKLine unpacked = UnpackKLine(result->body);
    EXPECT_GE(unpacked.mode, 0) << query << ": " << unpacked.why;
    return unpacked;
  }

  // Reads the index from an unpacked answer and hands its version back through the parameter. A
  // bad head leaves that parameter untouched and returns no entries.
  std::vector<Entry> Index(const std::string& query, int32_t& version) {
    const std::string index = Unpacked(query).data;
    std::vector<Entry> entries;
    // The size is checked first, so the head fields are read only when they are present. The first
    // integer must equal the length of the whole index, head included.
    if (index.size() < kIndexHeadSize || GetInt32(index, 0) != static_cast<int32_t>(index.size())) {
      ADD_FAILURE() << "bad index";
      return entries;
    }
    version = GetInt32(index, 8);
    // Stops before a partial record at the end; the count stored at offset 4 must then agree with
    // the number of records read.
    for (size_t at = kIndexHeadSize; at + 12 <= index.size(); at += 12)
      entries.push_back({GetInt32(index, at), GetInt32(index, at + 4), GetInt32(index, at + 8)});
    EXPECT_EQ(static_cast<size_t>(GetInt32(index, 4)), entries.size());
    return entries;
  }

  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(KLineServiceTest, TheIndexListsValidFilesAndAppendingKeepsTheVersionButMovesTheSize) {
  int32_t version = 0;
  const auto entries = Index("st=0&mf=0", version);
  // Sizes are the 32-byte head plus 48 bytes a bar: 176 for three bars and 80 for one. The short
  // file written in SetUp does not appear.
  EXPECT_EQ(entries, (std::vector<Entry>{{kStock, kVersion, 32 + 3 * 48}, {kIndex, 77, 32 + 48}}));
  // Sending back the index version just received means nothing has changed, and the answer is a
  // 200 with no body at all, not even a packet head.
  const auto current = Get("st=0&mf=" + std::to_string(version));
  ASSERT_TRUE(current);
  EXPECT_EQ(current->status, 200);
  EXPECT_EQ(current->body, "");

  // The two bars take the file from 176 to 272 bytes while its own version stays 1234. The index
  // version has to move all the same, or a client holding the old one would get the empty answer
  // and miss the bars.
  ASSERT_TRUE(AppendKLineBars(Folder(), kStock, Bars(20240105, 2)));
  int32_t grown = 0;
  EXPECT_EQ(Index("st=0&mf=" + std::to_string(version), grown)[0], (Entry{kStock, kVersion, 32 + 5 * 48}));
  EXPECT_NE(grown, version);
}

TEST_F(KLineServiceTest, AFileComesWholeOrAsTheBarsAfterAKnownLength) {
  const std::string file = *ReadKLineFile(Folder(), kStock);
  ASSERT_EQ(file.size(), 32u + 3 * 48);
  EXPECT_EQ(GetInt32(file, 16), 3);
  EXPECT_EQ(file.substr(32), Encoded(Bars(20240102, 3)));
  const std::string v = std::to_string(kVersion);
  struct Case {
    const char* name;
    std::string query;
    int mode;
    std::string data;
  };
  // A tail is sent only if the version matches and the length falls on a bar boundary within the
  // file. 80 is the head and one bar, so 96 bytes follow; 176 leaves nothing. 100 is 68 bytes past
  // the head, which is no multiple of 48, and 224 would be four bars, so both get the whole file.
  const Case cases[] = {
      {"no local file", "code=1000001&v=0&s=0", 1, file},
      {"the version held, two bars short", "code=1000001&v=" + v + "&s=80", 0, file.substr(80)},
      {"the version held, whole", "code=1000001&v=" + v + "&s=176", 0, ""},
      {"the version held, a length between bars", "code=1000001&v=" + v + "&s=100", 1, file},
      {"the version held, longer than the file", "code=1000001&v=" + v + "&s=224", 1, file},
      {"another version", "code=1000001&v=1&s=80", 1, file},
      {"names in any case", "CODE=1000001&V=" + v + "&S=128", 0, file.substr(128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto unpacked = Unpacked("st=1&" + c.query);
    EXPECT_EQ(unpacked.mode, c.mode);
    EXPECT_EQ(unpacked.data, c.data);
  }
  // Compressed by default; plain when switched off.
  EXPECT_EQ(Get("st=1&code=1000001&v=0&s=0")->body[5], 2);
  server.KLines().SetCompression(false);
  const auto plain = Get("st=1&code=1000001&v=0&s=0");
  // With compression off the packet can be compared byte for byte, without unpacking.
  EXPECT_EQ(plain->body, EncodeKLinePacket(KLineMode::kWhole, false, file));
}

TEST_F(KLineServiceTest, AKeptPacketServesOnlyWhileItsFileIsUnchanged) {
  // Same version, same size, other bars: the kept packet of the first answer must not come back.
  const std::string query = "st=1&code=1000001&v=0&s=0";
  // The first answer gives the server a packet to keep; without it the rewrite below would prove
  // nothing.
  EXPECT_EQ(Unpacked(query).data, *ReadKLineFile(Folder(), kStock));
  ASSERT_TRUE(WriteKLineFile(Folder(), kStock, kVersion, Bars(20230102, 3)));
  EXPECT_EQ(Unpacked(query).data.substr(32), Encoded(Bars(20230102, 3)));
}

TEST_F(KLineServiceTest, UnknownAndMalformedQueriesAreRefused) {
  // Well-formed queries for something that is not there get 404, an unknown st among them. Missing
  // or unreadable parameters get 400; 9999999999 is a number, but too large for 32 bits.
  ExpectGetStatuses(*client, "/kline?t=8&",
                    {
                        {"st=1&code=1000002&v=0&s=0", 404},  // not a valid day file
                        {"st=1&code=1000003&v=0&s=0", 404},
                        {"st=2&code=1000001", 404},
                        {"code=1000001", 400},
                        {"st=1&v=0&s=0", 400},
                        {"st=1&code=1000001&s=-x", 400},
                        {"st=0&mf=9999999999", 400},
                    });
}

TEST_F(KLineServiceTest, FaultsSpoilTheirQueryAsScriptedAndThenStop) {
  const std::string file = *ReadKLineFile(Folder(), kStock);
  struct Case {
    const char* name;
    KLineFault fault;
    int status;           // -1: no answer
    std::string why;      // how the packet is refused; empty: it is read
    size_t packetSize;    // 0: any
  };
  // The reasons are those of UnpackKLine. A total length that differs from the bytes received is a
  // bad length, while a stream zlib rejects and one that unpacks to fewer bytes than announced
  // both count as a bad stream.
  const Case cases[] = {
      {"8-byte packet", KLineFault::kHeadOnly, 200, "", 8},
      {"7-byte packet", KLineFault::kSevenBytes, 200, "bad length", 7},
      {"totalLength one off", KLineFault::kLengthOneOff, 200, "bad length", 0},
      {"corrupt zlib", KLineFault::kCorruptStream, 200, "bad stream", 0},
      {"unpackedLength larger than the data", KLineFault::kUnpackedTooLong, 200, "bad stream", 0},
      {"not found", KLineFault::kNotFound, 404, "", 0},
      {"no answer", KLineFault::kNoAnswer, -1, "", 0},
  };
  server.KLines().SetCompression(false);  // the stream faults compress all the same
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Armed for one request, so each round starts from a healthy service and the check at its end
    // shows the fault is spent.
    server.KLines().SetFault(KLineQuery::kFile, c.fault, 1);
    const auto spoilt = Get("st=1&code=1000001&v=0&s=0");
    if (c.status < 0) {
      EXPECT_FALSE(spoilt);
    } else {
      ASSERT_TRUE(spoilt);
      EXPECT_EQ(spoilt->status, c.status);
      if (c.status == 200) {
        if (c.packetSize) {
          EXPECT_EQ(spoilt->body.size(), c.packetSize);
        }
        const UnpackedKLine unpacked = UnpackKLine(spoilt->body);
        EXPECT_EQ(unpacked.why, c.why);
        if (c.why.empty()) {
          EXPECT_EQ(unpacked.data, "");  // the 8-byte packet carries nothing
        }
      }
    }
    EXPECT_EQ(Unpacked("st=1&code=1000001&v=0&s=0").data, file);
  }
  // The index query has its own switch.
  server.KLines().SetFault(KLineQuery::kIndex, KLineFault::kHeadOnly);
  // A head-only packet has the same bytes as a plain whole packet with no data.
  EXPECT_EQ(Get("st=0&mf=0")->body, EncodeKLinePacket(KLineMode::kWhole, false, ""));
  EXPECT_EQ(Unpacked("st=1&code=1000001&v=0&s=0").data, file);
}

TEST_F(KLineServiceTest, TheControlEndpointSetsFaultsAndResetClearsThem) {
  // The accepted settings add up: one corrupt stream for the file query, a 404 for the index, and
  // compression off. The refused ones must leave these as they are.
  ExpectControlStatuses(*client, "kline",
                        {{"st=1&fault=zlib&times=1", 204},
                         {"st=0&fault=404", 204},
                         {"compress=0", 204},
                         {"st=2&fault=head", 400},
                         {"fault=seven", 400},
                         {"st=1&fault=bogus", 400},
                         {"compress=2", 400},
                         {"zip=0", 400}});
  // Uses up the one corrupt stream, which is compressed although compression is off. The next file
  // answer therefore shows the plain format.
  EXPECT_EQ(UnpackKLine(Get("st=1&code=1000001&v=0&s=0")->body).why, "bad stream");
  EXPECT_EQ(Get("st=1&code=1000001&v=0&s=0")->body[5], 0);
  EXPECT_EQ(Get("st=0&mf=0")->status, 404);
  ASSERT_TRUE(client->Post("/_control/reset", "", "text/plain"));
  EXPECT_EQ(Get("st=0&mf=0")->status, 200);
  // The reset restores compression as well as clearing the faults.
  EXPECT_EQ(Get("st=1&code=1000001&v=0&s=0")->body[5], 2);
}

}  // namespace
