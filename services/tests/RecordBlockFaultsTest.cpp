/*
 * Fetches two small record blocks over HTTP and checks how control requests spoil the answers
 * while the files stay as they are. The fixture writes a block of two price-limit records and one
 * of a single fund-growth record, then starts the server on their folder. The test takes both
 * genuine bodies first, arms faults through the globaldata control request, and compares later
 * bodies with them by size and by the count in the first four bytes.
 */
#include "services/RecordBlockFaults.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "platform/base/tests/TempFolder.h"
#include "services/DemoRecordBlocks.h"
#include "services/StandInServer.h"
#include "services/tests/ExpectStatuses.h"

namespace {

using namespace Qn::Services;

class RecordBlockFaultsTest : public testing::Test {
 protected:
  void SetUp() override {
    temp.WriteFile(std::string("data/") + kPriceLimitBlockFile,
                   EncodeRecordBlock(2, {}, EncodePriceLimit({"600001", 1}) + EncodePriceLimit({"600002", 2})));
    temp.WriteFile(std::string("data/") + kFundGrowthBlockFile,
                   EncodeRecordBlock(1, kFundGrowthHeadValues, EncodeFundGrowth({"000001", 5, 6})));
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }
  std::string Body(const char* file) {
    const auto result = client->Get(std::string("/") + file);
    EXPECT_TRUE(result && result->status == 200) << file;
    return result ? result->body : std::string();
  }
  // Reads the little-endian count; -1 stands for a body too short to hold one. The bytes go
  // through uint8_t because a negative char would otherwise set the higher bits as well.
  static int32_t Count(const std::string& block) {
    return block.size() < 4 ? -1 : static_cast<int32_t>(static_cast<uint8_t>(block[0]) | static_cast<uint8_t>(block[1]) << 8 |
                                                       static_cast<uint8_t>(block[2]) << 16 | static_cast<uint8_t>(block[3]) << 24);
  }

  // Has to stay declared before the server, whose initializer already asks it for the data path.
  TempFolder temp;
  StandInServer server{ServerConfig::Serving(temp.Linux("data"))};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(RecordBlockFaultsTest, TheControlSwitchSpoilsTheNextBlocks) {
  const std::string limits = Body(kPriceLimitBlockFile);
  const std::string growth = Body(kFundGrowthBlockFile);
  ASSERT_EQ(limits.size(), 20u + 32u);
  ExpectControlStatuses(*client, "globaldata",
                        {{"st=0&fault=count&times=1", 204}, {"st=1&fault=zero&times=2", 204}, {"st=2&fault=empty", 400},
                         {"st=0&fault=cut", 400}, {"fault=empty", 400}});
  // The order of the rows matters, since a fetch uses up one of the fault's times: st=0 is spoiled
  // once, from 2 to 3, and st=1 twice, from 1 to 0.
  const struct {
    const char* name;
    const char* file;
    int32_t count;
    size_t size;
  } rows[] = {{"one record more counted", kPriceLimitBlockFile, 3, limits.size()},
              {"fault used up", kPriceLimitBlockFile, 2, limits.size()},
              {"count 0", kFundGrowthBlockFile, 0, growth.size()},
              {"count 0 again", kFundGrowthBlockFile, 0, growth.size()},
              {"fault used up", kFundGrowthBlockFile, 1, growth.size()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string body = Body(row.file);
    EXPECT_EQ(Count(body), row.count);
    EXPECT_EQ(body.size(), row.size) << "the records are as the file holds them";
  }
  ExpectControlStatuses(*client, "globaldata", {{"st=1&fault=empty", 204}});
  EXPECT_TRUE(Body(kFundGrowthBlockFile).empty());
  EXPECT_TRUE(Body(kFundGrowthBlockFile).empty()) << "until cleared";
  ExpectControlStatuses(*client, "globaldata", {{"clear=1", 204}});
  EXPECT_EQ(Body(kFundGrowthBlockFile), growth);
}

}  // namespace
