// The stand-in's quote stream, configuration time and per-security blocks
// over HTTP: which form each query gets, the paths of their own before the
// t routing, and the control requests.
#include "services/QuoteStreamService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "services/StandInServer.h"
#include "services/tests/Bytes.h"
#include "services/tests/ExpectStatuses.h"

namespace {

using namespace Qn::Services;

class PathServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }
  // The status check is not fatal: without a reply an empty string comes back, and the test still
  // fails, even where an empty body is expected.
  std::string Body(const std::string& target) {
    const auto result = client->Get(target);
    EXPECT_TRUE(result && result->status == 200) << target;
    return result ? result->body : std::string();
  }

  StandInServer server;
  std::unique_ptr<httplib::Client> client;
};

// The low six bits of a tag are the column counted from 1, the top two the value's length: 0x44 is
// column 4 in two bytes, 38 FF for -200, and 0x85 is column 5 in three, E0 93 04 for 300000. The
// zeros in columns 1 and 3 are left out.
TEST(MatrixStreamWriterTest, TheWorkedRowEncodesAsItsBytes) {
  // The row 0, 5, 0, -200, 300000: tags 0x02, 0x44 and 0x85, then the row end.
  EXPECT_EQ(EncodeMatrixPayload({1, 5, {0, 5, 0, -200, 300000}}),
            Bytes({0x02, 0x05, 0x44, 0x38, 0xFF, 0x85, 0xE0, 0x93, 0x04, 0x00}));
  EXPECT_EQ(EncodeMatrixHead({7, 3, 20240305, 93000, false}, 10, 1, 5),
            Bytes({7, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0xB1, 0xD7, 0x34, 0x01, 0x48, 0x6B,
                   0x01, 0x00, 0, 0, 0, 0}));
}

TEST_F(PathServicesTest, TheQuoteStreamAnswersBySnapshotDifferenceOrNothing) {
  ExpectGetStatuses(*client, kQuoteStreamPath, {{"?V=0", 404}});
  const QuoteMatrix v3{1, 2, {10, 20}};
  const QuoteMatrix v5{1, 2, {11, 20}};
  server.Quotes().Publish(3, v3, 20240305, 93000);
  server.Quotes().Publish(5, v5, 20240305, 93010);
  const std::string snapshot = EncodeMatrixStream({0, 5, 20240305, 93010, true}, v5);
  // With versions 3 and 5 published, V=3 gets the cell differences 11-10=1 and 20-20=0, and V=5 an
  // empty body. Version 4 was not published and 9 is ahead of the newest, so both get the full
  // snapshot, as 0 does.
  const struct {
    const char* query;
    std::string body;
  } rows[] = {
      {"?V=0", snapshot},
      {"?V=4", snapshot},
      {"?V=9", snapshot},
      {"?t=5&V=3", EncodeMatrixStream({0, 5, 20240305, 93010, false}, {1, 2, {1, 0}})},
      {"?V=5", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.query);
    EXPECT_EQ(Body(std::string(kQuoteStreamPath) + row.query), row.body);
  }
  ExpectGetStatuses(*client, kQuoteStreamPath, {{"", 400}, {"?V=x", 400}});
  ExpectControlStatuses(*client, "quotes",
                        {{"st=0&fault=rows&times=1", 204}, {"fault=rows", 400}, {"st=0&fault=odd", 400}});
  EXPECT_NE(Body(std::string(kQuoteStreamPath) + "?V=0"), snapshot) << "the fault spoils the next answer";
  EXPECT_EQ(Body(std::string(kQuoteStreamPath) + "?V=0"), snapshot);
}

TEST_F(PathServicesTest, TheConfigurationTimeTakesItsFaultsAndValues) {
  const std::string first = "1,2,3,4,5,6,7,8,9,10";
  EXPECT_EQ(Body(kConfigTimePath), first);
  // p0 to p9 set the ten values by position, so p10 is refused. Positions not named keep their
  // value, and the refused p1=x leaves the 20 set before it.
  ExpectControlStatuses(*client, "configtime",
                        {{"p1=20&p0=-3", 204}, {"p10=1", 400}, {"p1=x", 400}, {"st=0&fault=190&times=1", 204}});
  const std::string changed = "-3,20,3,4,5,6,7,8,9,10";
  // The changed text has 22 characters, so the fault pads it with 168 spaces to 190, for one
  // answer.
  EXPECT_EQ(Body(kConfigTimePath), changed + std::string(190 - changed.size(), ' '));
  EXPECT_EQ(Body(kConfigTimePath), changed);
  ExpectControlStatuses(*client, "reset", {{"", 204}});
  EXPECT_EQ(Body(kConfigTimePath), first);
}

TEST_F(PathServicesTest, PerSecurityBlocksAreAskedByFid) {
  server.SecurityBlocks().SetBlock(1000001, 1, "rec");
  // A block is the count in four bytes, 16 head bytes and the records: 4+16+3 is 23 bytes here,
  // and the cut fault below takes one off, giving 22.
  EXPECT_EQ(Body(std::string(kSecurityBlockPath) + "?key=a&fid=1000001.dat"),
            Bytes({1, 0, 0, 0}) + std::string(16, '\0') + "rec");
  ExpectGetStatuses(*client, kSecurityBlockPath,
                    {{"?fid=1000002.dat", 404}, {"?fid=1000001", 400}, {"?fid=x.dat", 400}, {"", 400}});
  ExpectControlStatuses(*client, "secdata", {{"st=0&fault=cut&times=1", 204}, {"st=0&fault=no", 400}});
  EXPECT_EQ(Body(std::string(kSecurityBlockPath) + "?fid=1000001.dat").size(), 22u);
}

}  // namespace
