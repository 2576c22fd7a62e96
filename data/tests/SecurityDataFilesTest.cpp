// A security's data kinds without a file service: the kinds filled from
// memory, the local files of a custom index, the refusals, the integer
// queries, the resets and the one object per kind under concurrent askers.
#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "data/datafile/DataRecordBuffer.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/MarketRecords.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityIds.h"
#include "data/tests/DataFileSupport.h"
#include "data/status/DataStatus.h"
#include "data/tests/DataKind.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/ServedExFiles.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/SecurityBlockService.h"

namespace {

using namespace Qn::Data;

// `keys.size()` rows of `size` bytes, each key at the offset.
std::string Rows(size_t size, size_t keyOffset, const std::vector<int32_t>& keys) {
  std::string rows;
  for (int32_t key : keys) {
    std::string row = RecordBytes().Fill(size, '\0').bytes;
    std::memcpy(row.data() + keyOffset, &key, sizeof key);
    rows += row;
  }
  return rows;
}

// Delivered ex-dividend events: date, price before, reference price.
std::string EventRecords(const std::vector<int32_t>& dates) {
  RecordBytes bytes;
  for (int32_t date : dates)
    bytes.I32(date).F64(date / 1000.0).F64(date / 2000.0);
  return bytes.bytes;
}

class SecurityDataFilesTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    WriteDataLoadIni();
    EnableKinds({2, 3, 5, 7, 8, 10, 11, 14, 15, 17, 21, 30, 32});
    security.SetId(1000001);
  }

  bool Feed(int kind, const std::string& rows, int count) {
    std::string copy = rows;
    return security.ParseDataFromMem(K(kind), reinterpret_cast<unsigned char*>(copy.data()), count,
                                     static_cast<int>(copy.size()), false);
  }
  static int32_t StockBonusDate(const StockBonusData* record) { return record ? record->exRightsDate : -1; }

  Security security;
};

TEST_F(SecurityDataFilesTest, KindsThatCannotBeMade) {
  const struct {
    const char* name;
    int kind;
  } rows[] = {{"never made", 30}, {"never made", 32}, {"switched off", 4}, {"switched off", 20}, {"above 68", 69}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.kind));
    EXPECT_FALSE(security.CreateDataFilePointer(K(row.kind), true));
    EXPECT_FALSE(security.CreateDataFilePointer(K(row.kind), false));
    EXPECT_EQ(security.GetDataPointer(K(row.kind), true), nullptr);
    EXPECT_EQ(security.GetDataIntValue(K(row.kind), 0, DataFileReturn_Count), -1);
    EXPECT_EQ(security.GetDataCount(K(row.kind)), 0);
    EXPECT_FALSE(security.Reset(K(row.kind)));
  }
  EXPECT_EQ(security.GetBondCashFlowDataByIndex(0), nullptr);
  EXPECT_EQ(security.GetBondCashFlowDataCount(), 0);
}

TEST_F(SecurityDataFilesTest, MemoryKindsTakeOnlyWholeRows) {
  const std::string three = Rows(96, 4, {20200101, 20210101, 20220101});
  const struct {
    const char* name;
    int kind, count, length;
    bool accepted;
  } rows[] = {
      {"one byte short", 11, 3, 287, false},
      {"one byte over", 11, 3, 289, false},
      {"no rows", 11, 0, 0, false},
      {"a negative count", 11, -3, -288, false},
      {"a count whose bytes pass 2 GB", 11, INT_MAX / 48, 2, false},
      {"a file kind", 2, 12, 288, false},
      {"the kind-7 rows are 20 bytes", 7, 3, 60, true},
      {"kind 7 with record-sized rows", 7, 3, 3 * 149, false},
      {"whole rows", 11, 3, 288, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string bytes = three + std::string(200, '\0');
    EXPECT_EQ(security.ParseDataFromMem(K(row.kind), reinterpret_cast<unsigned char*>(bytes.data()), row.count,
                                        row.length, false),
              row.accepted);
  }
  EXPECT_FALSE(security.ParseDataFromMem(K(11), nullptr, 3, 288, false));
  ASSERT_EQ(security.GetStockBonusDataCount(), 3);
  EXPECT_EQ(StockBonusDate(security.GetStockBonusDataByIndex(2)), 20220101);

  std::string headed = std::string(20, '\x7F') + Rows(36, 0, {20190101, 20200101});
  EXPECT_TRUE(security.ParseDataFromMem(K(5), reinterpret_cast<unsigned char*>(headed.data()), 2, 72, true));
  ASSERT_NE(security.GetQnShareDataByDate(20191231), nullptr);
  EXPECT_EQ(int32_t{security.GetQnShareDataByDate(20191231)->date}, 20190101) << "the head is passed over";
}

TEST_F(SecurityDataFilesTest, ExdividendRowsAreWidened) {
  ASSERT_TRUE(Feed(7, EventRecords({20200601, 20210601, 20220601}), 3));
  ASSERT_TRUE(Feed(7, EventRecords({20230601, 20240601}), 2)) << "kind 7 takes every block";
  ASSERT_EQ(security.GetExdividendDataCount(false), 2) << "only the new rows";
  const ExdividendData* event = security.GetExdividendDataByIndex(1);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(int32_t{event->date}, 20240601);
  EXPECT_EQ(double{event->priceBefore}, 20240.601);
  EXPECT_EQ(double{event->referencePrice}, 20240601 / 2000.0);
  EXPECT_EQ(uint8_t{event->mark}, 0);
  EXPECT_EQ(event->description[0], '\0');
  EXPECT_TRUE(security.IsExdividendDate(20230601));
  EXPECT_FALSE(security.IsExdividendDate(20230602));
  EXPECT_EQ(security.GetExdividendDataByDate(20230602, true), nullptr);
  ASSERT_NE(security.GetExdividendDataByDate(20230602, false), nullptr);
  EXPECT_EQ(int32_t{security.GetExdividendDataByDate(20230602, false)->date}, 20230601);
}

TEST_F(SecurityDataFilesTest, ExactAndNearestDates) {
  ASSERT_TRUE(Feed(11, Rows(96, 4, {20200101, 20210101, 20220101}), 3));
  const struct {
    int32_t date;
    bool exact;
    int32_t found;  // -1: none
  } rows[] = {
      {20210101, true, 20210101}, {20210615, true, -1},       {20210615, false, 20210101}, {0, true, 20200101},
      {0, false, 20200101},       {20191231, false, 20200101}, {20300101, false, 20220101}, {20300101, true, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.date) + (row.exact ? " exact" : " nearest"));
    EXPECT_EQ(StockBonusDate(security.GetStockBonusDataByDate(row.date, row.exact)), row.found);
  }
}

TEST_F(SecurityDataFilesTest, IntegerQueries) {
  ASSERT_TRUE(Feed(11, Rows(96, 4, {20200101, 20210101, 20220101}), 3));
  const struct {
    int value;
    tag_DataFileReturn_type what;
    int answer;
  } rows[] = {
      {0, DataFileReturn_Count, 3},
      {20210101, DataFileReturn_IndexById, 1},
      {20210102, DataFileReturn_IndexById, -1},
      {0, DataFileReturn_IndexByDate, 0},
      {20190101, DataFileReturn_IndexByDate, 0},
      {20210615, DataFileReturn_IndexByDate, 1},
      {20990101, DataFileReturn_IndexByDate, 2},
      {-5, DataFileReturn_KeyByIndex, -1},
      {2, DataFileReturn_KeyByIndex, 20220101},
      {3, DataFileReturn_KeyByIndex, -1},
      {0, tag_DataFileReturn_type{4}, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.value) + " what " + std::to_string(row.what));
    EXPECT_EQ(security.GetDataIntValue(K(11), row.value, row.what), row.answer);
  }
  EXPECT_EQ(security.GetDataIntValue(K(13), 0, DataFileReturn_Count), -1) << "switched off";
  EXPECT_EQ(security.GetDataIntValue(K(15), 0, DataFileReturn_IndexByDate), -1) << "made, empty";
}

// The custom index reads kinds 8, 10 and 14 from its own local files, and the
// record after the one at or before a date is the fund-gain answer.
TEST_F(SecurityDataFilesTest, ACustomIndexReadsItsLocalFiles) {
  constexpr int32_t kCustom = kFirstCustomIndexId + 3;
  const std::string folder = "Data/QnExFile/";
  EngineHome().WriteFile(folder + "30004/" + std::to_string(kCustom) + ".dat",
                         WithHead(Rows(29, 8, {1000001, 1000002, 1000005})));
  EngineHome().WriteFile(folder + "30033/" + std::to_string(kCustom) + ".dat",
                         WithHead(Rows(20, 0, {20200101, 20200201})));
  Security index;
  index.SetId(kCustom);
  ASSERT_EQ(index.GetIndexConstituentDataCount(), 3);
  ASSERT_NE(index.GetIndexConstituentDataBySample(1000005), nullptr);
  EXPECT_EQ(int32_t{index.GetIndexConstituentDataBySample(1000005)->securityId}, 1000005);
  EXPECT_EQ(index.GetIndexConstituentDataBySample(1000004), nullptr);
  ASSERT_NE(index.GetIndexConstituentDataBySample(0), nullptr);
  EXPECT_EQ(int32_t{index.GetIndexConstituentDataBySample(0)->securityId}, 1000001) << "key 0: the first record";
  ASSERT_NE(index.GetBondNotChangeAmountByDate(20200115), nullptr);
  EXPECT_EQ(int32_t{index.GetBondNotChangeAmountByDate(20200115)->date}, 20200101);

  Security missing;
  missing.SetId(kCustom + 1);
  EXPECT_FALSE(missing.CreateDataFilePointer(K(14), true)) << "no local file";
  EngineHome().WriteFile(folder + "30033/" + std::to_string(kCustom + 1) + ".dat",
                         WithHead(Rows(20, 0, {20200101})));
  EXPECT_EQ(missing.GetBondNotChangeAmountCount(), 1) << "the next call tries again";
}

TEST_F(SecurityDataFilesTest, ResetsAndClearing) {
  ASSERT_TRUE(Feed(11, Rows(96, 4, {20200101, 20210101}), 2));
  ASSERT_TRUE(Feed(5, Rows(36, 0, {20200101, 20210101}), 2));
  EXPECT_TRUE(Feed(11, Rows(96, 4, {20230101}), 1)) << "a loaded big file changes nothing";
  EXPECT_EQ(security.GetStockBonusDataCount(), 2);

  EXPECT_TRUE(security.ResetDataFile());
  EXPECT_TRUE(Feed(11, Rows(96, 4, {20230101}), 1));
  EXPECT_EQ(security.GetStockBonusDataCount(), 2) << "kind 11 keeps its records";
  EXPECT_TRUE(Feed(5, Rows(36, 0, {20230101}), 1));
  EXPECT_EQ(security.GetQnShareDataCount(), 1) << "kind 5 takes the next block";

  EXPECT_TRUE(security.Reset(K(11)));
  EXPECT_TRUE(Feed(11, Rows(96, 4, {20230101}), 1));
  EXPECT_EQ(security.GetStockBonusDataCount(), 1);

  auto* cookies = static_cast<DataRecordBuffer<SecurityCookies>*>(security.GetDataPointer(K(17), true));
  ASSERT_NE(cookies, nullptr);
  ASSERT_TRUE(cookies->Add(SecurityCookies{}));
  EXPECT_EQ(security.GetDataCount(K(17)), 1);
  EXPECT_TRUE(security.ResetDataFile());
  EXPECT_EQ(security.GetDataCount(K(17)), 1) << "the buffer keeps its records";
  EXPECT_TRUE(security.Reset(K(17)));
  EXPECT_EQ(security.GetDataCount(K(17)), 0);

  EXPECT_FALSE(security.Reset(K(21))) << "never made";
  EXPECT_TRUE(security.ClearDataFilePointer());
  EXPECT_EQ(security.GetDataCount(K(11)), 0);
  EXPECT_TRUE(Feed(11, Rows(96, 4, {20240101}), 1)) << "a fresh object";
  EXPECT_EQ(security.GetDataCount(K(11)), 1);
}

// Regression: two threads asking for one kind could each make an object, one of them lost.
TEST_F(SecurityDataFilesTest, ConcurrentAskersShareOneObject) {
  for (int round = 0; round < 50; ++round) {
    Security fresh;
    fresh.SetId(1000001);
    std::atomic<bool> go{false};
    std::vector<void*> seen(4);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < seen.size(); ++i)
      askers.emplace_back([&, i] {
        while (!go) {
        }
        seen[i] = fresh.GetDataPointer(K(11), true);
      });
    go = true;
    for (std::thread& asker : askers)
      asker.join();
    ASSERT_NE(seen[0], nullptr);
    for (void* pointer : seen)
      ASSERT_EQ(pointer, seen[0]) << "round " << round;
  }
}

// The big-file walk fills memory kinds on the manager's thread while the
// window thread reads them: the first block was parsed into the object the
// reader held, which read its count and records as they were written (a
// race ThreadSanitizer reports). A reader sees no rows or all of them.
TEST_F(SecurityDataFilesTest, AReaderSeesAFirstBlockWholeOrNotAtAll) {
  const std::string rows = Rows(96, 4, {20200101, 20210101, 20220101});
  std::atomic<bool> fed{false};
  std::thread reader([&] {
    bool whole = false;
    while (!whole) {
      const bool done = fed;
      const int count = security.GetStockBonusDataCount();
      ASSERT_TRUE(count == 0 || count == 3) << count;
      whole = count == 3 && StockBonusDate(security.GetStockBonusDataByIndex(2)) == 20220101;
      ASSERT_TRUE(whole || !done) << "the rows fed do not show";
    }
  });
  EXPECT_TRUE(Feed(11, rows, 3));
  fed = true;
  reader.join();
  EXPECT_TRUE(Feed(11, Rows(96, 4, {20230101}), 1)) << "a second block changes nothing";
  EXPECT_EQ(security.GetStockBonusDataCount(), 3);
}

// The kinds the file service delivers, and the rows fetched from a URL.
class SecurityDataServedTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    WriteDataLoadIni();
    EnableKinds({3, 4, 7, 11, 19});
    const std::u16string blocks = Url(std::string(Qn::Services::kSecurityBlockPath) + "?key=k").GetString();
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u"[File]\r\nBlocks=" + blocks + u"\r\n"));
    Qn::Core::UserInfo::SysInfo()->Load();
  }
  void TearDown() override {
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u""));
    Qn::Core::UserInfo::SysInfo()->Load();
    WritePrivateProfileString(u"exfiles", nullptr, nullptr, ExFileIni());
    ServedExFilesTest::TearDown();
  }
  static CString ExFileIni() {
    return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_exfile.ini";
  }
};

TEST_F(SecurityDataServedTest, FileKindsComeFromTheService) {
  constexpr int32_t kBond = 3000001, kFund = 2000001;
  Serve(30039, kBond, Rows(44, 0, {20200101, 20210101, 20220101}));
  Security bond;
  bond.SetId(kBond);
  const auto date = [](const BondGeneral* record) { return record ? int32_t{record->date} : -1; };
  EXPECT_EQ(date(bond.GetBondGeneralByDate(20210615, true)), 20210101) << "true: at or before";
  EXPECT_EQ(date(bond.GetBondGeneralByDate(20210615, false)), -1) << "false: exact only";
  EXPECT_EQ(date(bond.GetBondGeneralByDate(20220101, false)), 20220101);

  Serve(30014, kFund, Rows(24, 4, {20200101, 20200201, 20200301, 20200401, 20200501, 20200601, 20200701}));
  Security fund;
  fund.SetId(kFund);
  const struct {
    int32_t date;
    int index;
  } rows[] = {{20200515, 5}, {20200501, 5}, {20190101, 0}, {20200101, 0}, {20200201, 2}, {20990101, 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    EXPECT_EQ(fund.GetFundGainDataIndexByDate(row.date), row.index);
  }
  const FundGainData* gain = fund.GetFundGainDataByDate(20200515);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(int32_t{gain->date}, 20200601) << "the record after index 4";
}

TEST_F(SecurityDataServedTest, AMissingExFilesKeyIsTriedAgain) {
  constexpr int32_t kBond = 3000002;
  Security bond;
  bond.SetId(kBond);
  EXPECT_FALSE(bond.CreateDataFilePointer(tag_DataFile_type{4}, true)) << "file kind 0";
  EXPECT_FALSE(bond.Reset(tag_DataFile_type{4})) << "the slot stays empty";

  const int32_t folder = IniValue(u"bond_cash_flow_data");
  ASSERT_GT(folder, 0);
  Serve(folder, kBond, Rows(69, 32, {20200101, 20210101}));
  WritePrivateProfileString(u"exfiles", u"bond_cash_flow_data", FormatString(u"%d", folder), ExFileIni());
  EXPECT_EQ(bond.GetBondCashFlowDataCount(), 2) << "the key is read on each try";
}

TEST_F(SecurityDataServedTest, RowsFetchedFromAUrl) {
  constexpr int32_t kStock = 1000001;
  const std::string rows = Rows(96, 4, {20200101, 20210101});
  const struct {
    const char* name;
    Qn::Services::SecurityBlockFault fault;
    int32_t blockCount;
    std::string records;
    const char16_t* key;
    bool fetched;
  } cases[] = {
      {"no such key", Qn::Services::SecurityBlockFault::kNone, 2, rows, u"Missing", false},
      {"count above the rows", Qn::Services::SecurityBlockFault::kCountAbove, 2, rows, u"Blocks", false},
      {"cut short", Qn::Services::SecurityBlockFault::kCutShort, 2, rows, u"Blocks", false},
      {"empty reply", Qn::Services::SecurityBlockFault::kEmpty, 2, rows, u"Blocks", false},
      {"a head only", Qn::Services::SecurityBlockFault::kNone, 0, "", u"Blocks", false},
      {"sound", Qn::Services::SecurityBlockFault::kNone, 2, rows, u"Blocks", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Security stock;
    stock.SetId(kStock);
    server.SecurityBlocks().SetBlock(kStock, row.blockCount, row.records);
    server.SecurityBlocks().SetFault(row.fault, 1);
    EXPECT_EQ(stock.GetDataFromUrl(tag_DataFile_type{11}, row.key), row.fetched);
    EXPECT_EQ(stock.GetStockBonusDataCount(), row.fetched ? 2 : 0);
    server.SecurityBlocks().SetFault(Qn::Services::SecurityBlockFault::kNone);
  }

  Security stock;
  stock.SetId(kStock);
  EXPECT_FALSE(stock.GetDataFromUrl(tag_DataFile_type{4}, u"Blocks")) << "a kind memory cannot fill";
  EXPECT_FALSE(stock.Reset(tag_DataFile_type{4})) << "no object was made";
  const size_t asked = RequestTargets(server, Qn::Services::kSecurityBlockPath).size();
  ASSERT_TRUE(stock.GetDataFromUrl(tag_DataFile_type{11}, u"Blocks"));
  EXPECT_TRUE(stock.GetDataFromUrl(tag_DataFile_type{11}, u"Blocks")) << "the kind exists";
  EXPECT_EQ(RequestTargets(server, Qn::Services::kSecurityBlockPath).size(), asked + 1);
  EXPECT_EQ(RequestTargets(server, Qn::Services::kSecurityBlockPath).back(),
            std::string(Qn::Services::kSecurityBlockPath) + "?key=k&fid=1000001.dat");
}

}  // namespace
