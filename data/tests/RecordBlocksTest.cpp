// The global record blocks the file service hands out directly, on the
// started data layer with the stand-in serving the demo's blocks: the price
// limits stored in the stocks, the fund growth figures, both reached through
// the function-data facade, and the blocks refused whole.
#include <cstring>
#include <filesystem>

#include "data/dictionary/FunctionDataManager.h"
#include "data/securities/RecordBlocks.h"
#include "data/securities/Security.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/Utf16Bytes.h"
#include "driver/tables/Table_Indicator.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoRecordBlocks.h"
#include "services/DemoTables.h"
#include "services/FileStore.h"

namespace {

using namespace Qn::Data;
using Qn::Services::EncodeRecordBlock;

class RecordBlocksTest : public StartedDataLayerTest {
 protected:
  // The data layer starts first, and then the server list is written with the addresses of the two
  // blocks. Both keys stand in the [File] section.
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    const auto address = [this](const char* file) { return std::u16string(Url(std::string("/") + file).GetString()); };
    EngineHome().WriteFile("ServerList0.ini",
                           Utf16File(u"[File]\r\nsecurity_limite_rec=" + address(Qn::Services::kPriceLimitBlockFile) +
                                     u"\r\nFund_Inc_data=" + address(Qn::Services::kFundGrowthBlockFile) + u"\r\n"));
    // The list is read again here, because writing the file alone does not change settings already
    // loaded.
    Qn::Core::UserInfo::SysInfo()->Load();
  }
  void TearDown() override {
    // The addresses point at this test's server, so the list is emptied and reloaded before that
    // server goes, and later tests do not find them.
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u""));
    Qn::Core::UserInfo::SysInfo()->Load();
    StartedDataLayerTest::TearDown();
  }
  // Overwrites the block in the served folder, so the next request gets these bytes.
  void ServeBlock(const char* file, const std::string& bytes) {
    ASSERT_TRUE(Qn::Services::WriteWholeFile(std::filesystem::path(Served()) / file, bytes));
  }
  // The security is used without a null check, so the id must be one that the data layer knows.
  int32_t State(int32_t id) { return GetSecurity(id)->GetStoredHighStatus(); }

  FunctionDataManager facade;
};

TEST_F(RecordBlocksTest, PriceLimitsAreStoredInTheStocks) {
  ASSERT_TRUE(facade.RequestHighStatusNow());
  for (const Qn::Services::DemoSecurity& security : universe.securities) {
    if (!Qn::Services::IsStock(security))
      continue;
    SCOPED_TRACE(security.id);
    // The demo derives the state from the id, which spreads 0, 1 and 2 over the stocks: 1000001
    // leaves 2 and 1000003 leaves 1.
    EXPECT_EQ(State(security.id), security.id % 3);
  }
  EXPECT_EQ(State(2000001), 0) << "a fund has no price limit";
}

TEST_F(RecordBlocksTest, PriceLimitBlocksThatDoNotFitAreRefusedWhole) {
  // Both records carry a state other than 0, so a record applied from a refused block would be
  // seen in the stock.
  const std::string first = Qn::Services::EncodePriceLimit({universe.securities[1].code, 2});
  const std::string second = Qn::Services::EncodePriceLimit({universe.securities[2].code, 1});
  // A record has 16 bytes, so a count of 2 needs exactly 32: 33 and 16 are both refused, with a
  // line naming length, count and size. The rows with a null line check the refusal and not the
  // log.
  const struct {
    const char* name;
    std::string block;
    const char16_t* line;
  } rows[] = {
      {"33 bytes for a count of 2", EncodeRecordBlock(2, {}, first + second + "x"),
       u"涨跌停数据错误[len=33,count=2,size=16]"},
      {"one record short", EncodeRecordBlock(2, {}, first), u"涨跌停数据错误[len=16,count=2,size=16]"},
      {"count 0", EncodeRecordBlock(0, {}, first + second), nullptr},
      {"a head only", EncodeRecordBlock(2, {}, ""), nullptr},
      {"an empty body", "", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ServeBlock(Qn::Services::kPriceLimitBlockFile, row.block);
    EXPECT_FALSE(facade.RequestHighStatusNow());
    EXPECT_EQ(State(universe.securities[1].id), 0) << "no record applied";
    if (row.line)
      EXPECT_EQ(Logged(row.line), 1);
  }
}

TEST_F(RecordBlocksTest, FundGrowthFiguresComeWithTheirSecurityIds) {
  int count = 0, head1 = 0, head2 = 0;
  uint8_t* buffer = facade.GetFundInc(count, head1, head2);
  ASSERT_NE(buffer, nullptr);
  const std::vector<Qn::Services::FundGrowth> expected = Qn::Services::DemoFundGrowth(universe);
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  EXPECT_EQ(head1, Qn::Services::kFundGrowthHeadValues[0]);
  // The block's head has several values, and the facade hands out the first and the third.
  EXPECT_EQ(head2, Qn::Services::kFundGrowthHeadValues[2]);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(expected[static_cast<size_t>(i)].code);
    FundGrowthEntry entry;
    // Copied out because the buffer is plain bytes, and reading an entry through a cast pointer
    // would assume its type and alignment.
    std::memcpy(&entry, buffer + i * sizeof entry, sizeof entry);
    // The block names funds by code, while the entries handed out carry the security id, so the
    // code is looked up here for the comparison.
    EXPECT_EQ(entry.securityId, GetSecurityId(FromUtf8(expected[static_cast<size_t>(i)].code)));
    EXPECT_GT(entry.securityId, 2000000);
    EXPECT_EQ(entry.valueA, expected[static_cast<size_t>(i)].valueA);
    EXPECT_EQ(entry.valueB, expected[static_cast<size_t>(i)].valueB);
  }
  // The buffer is the caller's until it is given back through the facade.
  facade.ReleaseFundIncBuf(buffer);
}

TEST_F(RecordBlocksTest, FundGrowthBlocksThatDoNotFitGiveNothing) {
  // One record has 20 bytes. Two of them make 40, short of the 60 that a count of 3 needs, and
  // cutting one to 19 leaves it a byte short.
  const std::string record = Qn::Services::EncodeFundGrowth({"000001", 5, 6});
  const struct {
    const char* name;
    std::string block;
    const char16_t* line;
  } rows[] = {
      {"count above the records", EncodeRecordBlock(3, {}, record + record), u"基金涨幅数据错误[len=40,count=3,size=20]"},
      {"a cut record", EncodeRecordBlock(1, {}, record.substr(0, 19)), u"基金涨幅数据错误[len=19,count=1,size=20]"},
      {"count 0", EncodeRecordBlock(0, {}, record), nullptr},
      {"an empty body", "", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ServeBlock(Qn::Services::kFundGrowthBlockFile, row.block);
    int count = -5, head1 = -5, head2 = -5;
    // A refused block gives a null buffer, so there is nothing to release here.
    EXPECT_EQ(facade.GetFundInc(count, head1, head2), nullptr);
    if (row.line)
      EXPECT_EQ(Logged(row.line), 1);
  }
}

TEST_F(RecordBlocksTest, TheStandInsFaultSwitchSpoilsTheDemoBlocks) {
  using Qn::Services::RecordBlockFault;
  const int records = static_cast<int>(Qn::Services::DemoPriceLimits(universe).size());
  // The fault raises the count in the head by one and leaves the records alone, so the logged
  // length is records * 16 beside a count of records + 1. It is set for one reply, and the second
  // request succeeds.
  server.RecordBlocks().SetFault(Qn::Services::kPriceLimitBlockSt, RecordBlockFault::kCountAbove, 1);
  EXPECT_FALSE(facade.RequestHighStatusNow());
  EXPECT_EQ(Logged(FormatString(u"涨跌停数据错误[len=%d,count=%d,size=16]", records * 16, records + 1).GetString()), 1);
  EXPECT_TRUE(facade.RequestHighStatusNow()) << "the fault played once";

  // Neither a count of 0 nor an empty body is an empty success: both give a null buffer.
  for (const RecordBlockFault fault : {RecordBlockFault::kCountZero, RecordBlockFault::kEmpty}) {
    SCOPED_TRACE(static_cast<int>(fault));
    server.RecordBlocks().SetFault(Qn::Services::kFundGrowthBlockSt, fault, 1);
    int count = 0, head1 = 0, head2 = 0;
    EXPECT_EQ(facade.GetFundInc(count, head1, head2), nullptr);
  }
}

TEST_F(RecordBlocksTest, TheFacadeAsksTheTableDataManagerForOneSecurity) {
  // Made before the request, so the table's pieces are in the served folder when the facade asks
  // for them, and kept until the test ends.
  ServedPieceFiles pieces(universe, Served());
  Qn::Core::Table_Indicator table;
  int status = 0;
  ASSERT_TRUE(facade.GetIndicatorBySecurity(table, status, Qn::Services::kHoldersIndicator, 1000001));
  EXPECT_EQ(status, 2);
  EXPECT_EQ(table.GetRowCount(), 4u);
}

}  // namespace
