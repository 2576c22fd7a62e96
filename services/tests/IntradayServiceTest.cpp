#include "services/IntradayService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/IntradayFiles.h"
#include "services/StandInServer.h"
#include "services/tests/ExpectStatuses.h"
#include "services/tests/ZipReader.h"

namespace {

using namespace Qn::Services;

constexpr int32_t kSecurity = 1000001;
constexpr int32_t kDate = 20120507;

// Holds the encoded contents as members, so that SetUp can store them and the tests can compare
// answers with the same bytes.
class IntradayServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string data = temp.Linux("data");
    // The index names 20120504 as well, but no files are written for that day. The date list
    // therefore offers a day whose deals query gets 404.
    ASSERT_TRUE(WriteIntradayIndex(data, kSecurity, {20120504, kDate}));
    ASSERT_TRUE(WriteIntradayFile(data, kSecurity, kDate, IntradayKind::kDeals, deal));
    ASSERT_TRUE(WriteIntradayFile(data, kSecurity, kDate, IntradayKind::kDaySnapshot, snapshot));
    ASSERT_TRUE(WriteIntradayFile(data, kSecurity, kDate, IntradayKind::kMinutes, minute));
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  httplib::Result Get(const std::string& query) { return client->Get("/hishq?t=4&" + query); }

  const std::string deal = EncodeDeal({93000, 10.5f, 100, 1050});
  const std::string snapshot = EncodeDaySnapshot({kSecurity, kDate, 10.0f});
  const std::string minute = EncodeMinuteBar({931, 10.0f, 10.6f, 9.9f, 10.5f, 1000, 10500});
  TempFolder temp;
  // Declared after temp because its initializer calls temp.Linux and members are built in
  // declaration order. Destruction runs the other way, so the server goes before its folder.
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(IntradayServiceTest, EachQueryGetsItsFileAsAPlainPacket) {
  // Stored where the client keeps them too: month and day without leading zeros.
  EXPECT_TRUE(std::filesystem::exists(temp.Linux("data/HisReal/2012/5/7/1000001/1000001.deal")));
  EXPECT_TRUE(std::filesystem::exists(temp.Linux("data/HisReal/index/1000001.dat")));
  // The last row varies the case of the parameter names, which must not matter.
  const std::pair<std::string, std::string> cases[] = {
      {"st=0&code=1000001", EncodeDateList({20120504, kDate})},
      {"st=2&code=1000001&date=20120507", deal},
      {"st=1&code=1000001&date=20120507", snapshot},
      {"ST=4&Code=1000001&DATE=20120507", minute},
  };
  for (const auto& [query, content] : cases) {
    SCOPED_TRACE(query);
    const auto result = Get(query);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(result->body, EncodePacket(kPacketWhole, content));
  }
  // A query that names its parameters but finds nothing to serve gets 404, including an unanswered
  // st and a negative date. One lacking a parameter it needs gets 400.
  ExpectGetStatuses(*client, "/hishq?t=4&",
                    {{"st=0&code=1000002", 404},
                     {"st=2&code=1000001&date=20120504", 404},
                     {"st=3&code=1000001&date=20120507", 404},
                     {"st=2&code=1000001&date=-20120507", 404},
                     {"st=1&code=1000001", 400},
                     {"st=0", 400},
                     {"code=1000001", 400}});
}

TEST_F(IntradayServiceTest, AZippedAnswerIsPlayedOnlyAsAFault) {
  // The count of 1 limits the fault to the next deals query; the same query further down must come
  // back plain.
  server.Intraday().SetFault(IntradayQuery::kDeals, IntradayFault::kZipped, 1);
  const auto zipped = Get("st=2&code=1000001&date=20120507");
  ASSERT_TRUE(zipped);
  ASSERT_GT(zipped->body.size(), kPacketHeadSize);
  EXPECT_EQ(zipped->body[8], kPacketZip);
  // Cuts off the packet head, leaving a bare zip archive that the test's own reader can open.
  temp.WriteFile("answer.zip", zipped->body.substr(kPacketHeadSize));
  std::string name;
  EXPECT_EQ(ReadOnlyEntry(temp.Linux("answer.zip"), name), deal);
  EXPECT_EQ(name, "1000001.deal");
  EXPECT_EQ(Get("st=2&code=1000001&date=20120507")->body, EncodePacket(kPacketWhole, deal));

  // The two accepted settings stay in force for the requests below, while an unknown st and an
  // unknown parameter are refused.
  ExpectControlStatuses(
      *client, "intraday",
      {{"st=0&fault=404", 204}, {"st=4&fault=drop&times=1", 204}, {"st=5&fault=zip", 400}, {"zip=1", 400}});
  EXPECT_EQ(Get("st=0&code=1000001")->status, 404);
  // This request uses up the single drop, so the identical one after it is answered.
  EXPECT_FALSE(Get("st=4&code=1000001&date=20120507"));
  EXPECT_EQ(Get("st=4&code=1000001&date=20120507")->status, 200);
  ASSERT_TRUE(client->Post("/_control/reset", "", "text/plain"));
  EXPECT_EQ(Get("st=0&code=1000001")->status, 200);
}

}  // namespace
