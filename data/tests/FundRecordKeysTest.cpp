// Keys, duplicate keys and whole-record lengths of the fund, holding,
// statement and shareholder files, over records laid out by their sizes and
// key offsets alone.
#include <string>
#include <vector>

#include "data/datafile/DataFileNormal.h"
#include "data/records/CompanyRecords.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundRecords.h"
#include "data/records/FundReportRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using namespace Qn::Data;

// Records of `size` bytes with the keys at `keyOffset`, the other bytes a
// filler.
std::string RecordsWithKeys(size_t size, size_t keyOffset, const std::vector<int32_t>& keys) {
  RecordBytes bytes;
  // The key must end within the record: size - keyOffset - 4 is unsigned and would wrap to a huge
  // filler otherwise. With size 24 and offset 4 a record is 4 bytes of filler, the 4-byte key and
  // 16 bytes of filler.
  for (const int32_t key : keys) bytes.Fill(keyOffset).I32(key).Fill(size - keyOffset - sizeof key);
  return bytes.bytes;
}

// Turns each load into a plain number, so the tests can list many record types in a table and
// compare afterwards. The helpers write the same file name on every call and load it at once into
// a local file object, so no result depends on an earlier call's file.
class RecordKeysTest : public DataFileTest {
 protected:
  // Loads the records into a file of the type, its maps keeping the record of
  // a key that the type names; -2 when the load fails, else the index of `key`.
  template <class Record>
  int32_t IndexOf(size_t size, size_t keyOffset, const std::vector<int32_t>& keys, int32_t key) {
    DataFileNormal<blk_QnExFile_FileHead, Record> file;
    // The policy belongs to the record type, and the file object is told of it before it loads.
    file.lastKeyWins = LastKeyWins<Record>();
    // -2 stays apart from the -1 that GetIndexByID gives for an unknown key, so a failing row
    // tells a refused file from a key that was not found.
    if (!file.Load(Write("records.dat", WithHead(RecordsWithKeys(size, keyOffset, keys))), true)) return -2;
    return file.GetIndexByID(key);
  }

  // The index of the key that records 1 to 3 of five share.
  template <class Record>
  int32_t SharedKeyIndex(size_t size, size_t keyOffset = 0) {
    // The shared date stands at indexes 1, 2 and 3 between two other dates. Index 1 means that the
    // first record of a key is kept, 3 that the last is, and 0 or 4 would mean a neighbour was
    // taken.
    return IndexOf<Record>(size, keyOffset, {20230630, 20231231, 20231231, 20231231, 20240630}, 20231231);
  }

  // The records a body loads into; -1 when it does not load.
  template <class Record>
  int32_t CountOf(const std::string& body) {
    // Leaves lastKeyWins alone, because the count is of records and not of distinct keys: ten
    // holders of one date count as ten.
    DataFileNormal<blk_QnExFile_FileHead, Record> file;
    return file.Load(Write("records.dat", WithHead(body)), true) ? file.count : -1;
  }
};

TEST_F(RecordKeysTest, WhichRecordOfAKeyEachKindKeeps) {
  // The expected policy is written out per row instead of being asked from LastKeyWins, so
  // changing a type's policy fails here. The sizes are checked as well: five Balance records
  // written at 563 bytes would make 2815 bytes, no multiple of 564, and the row would read -2.
  const struct {
    const char* kind;
    int32_t index;
    bool lastWins;
  } rows[] = {
      {"global 3 FundNewInfo", SharedKeyIndex<FundNewInfo>(188), false},
      {"global 12 FundNavRaise", SharedKeyIndex<FundNavRaise>(80), false},
      {"global 13 FundCloseIssueInfo", SharedKeyIndex<FundCloseIssueInfo>(220), false},
      {"global 14 FundOpenIssueInfo", SharedKeyIndex<FundOpenIssueInfo>(48), false},
      {"2 FundNetValueData", SharedKeyIndex<FundNetValueData>(24), false},
      {"3 FundGainData", SharedKeyIndex<FundGainData>(24, 4), false},
      {"6 VaZeroShareData", SharedKeyIndex<VaZeroShareData>(20), false},
      {"13 FundBonusData", SharedKeyIndex<FundBonusData>(56, 8), false},
      {"22 Balance", SharedKeyIndex<Balance>(564), false},
      {"23 Financial", SharedKeyIndex<Financial>(148), false},
      {"24 Income", SharedKeyIndex<Income>(380), false},
      {"25 CashFlow", SharedKeyIndex<CashFlow>(564), false},
      {"26 Holder", SharedKeyIndex<Holder>(105), true},
      {"27 TradeableHolder", SharedKeyIndex<TradeableHolder>(113), true},
      {"28, 29 FundBondHolder", SharedKeyIndex<FundBondHolder>(104), true},
      {"31 PrimeOperatingRevenue", SharedKeyIndex<PrimeOperatingRevenue>(104), true},
      {"33 AssetsDepreciationReserves", SharedKeyIndex<AssetsDepreciationReserves>(164), true},
      {"34 NonRecurringGainsAndLosses", SharedKeyIndex<NonRecurringGainsAndLosses>(92), true},
      {"35 AccountsReceivable", SharedKeyIndex<AccountsReceivable>(88), true},
      {"36 FinanceCharge", SharedKeyIndex<FinanceCharge>(60), true},
      {"37, 38 StockHeldDetail", SharedKeyIndex<StockHeldDetail>(40, 4), true},
      {"39 FundFinancial", SharedKeyIndex<FundFinancial>(100), false},
      {"40 FundBalance", SharedKeyIndex<FundBalance>(348), false},
      {"41 FundAchievement", SharedKeyIndex<FundAchievement>(244), false},
      {"42 FundRevenue", SharedKeyIndex<FundRevenue>(60), false},
      {"43 FundNavChange", SharedKeyIndex<FundNavChange>(84), false},
      {"44, 45 FundCombineInvestmentIndustryDistribute", SharedKeyIndex<FundCombineInvestmentIndustryDistribute>(212),
       false},
      {"46 FundIndexInvestmentIndustryDistribute", SharedKeyIndex<FundIndexInvestmentIndustryDistribute>(196), false},
      {"47 FundBlockInvestmentQnIndustryDistribute", SharedKeyIndex<FundBlockInvestmentQnIndustryDistribute>(332),
       false},
      {"48 to 50 Fund_VIP_Stock", SharedKeyIndex<Fund_VIP_Stock>(56), true},
      {"51 FundInvesmentGroup", SharedKeyIndex<FundInvesmentGroup>(124), false},
      {"52, 53 FundBuyTotStock", SharedKeyIndex<FundBuyTotStock>(28), true},
      {"54 FundBaseAchievementCompare", SharedKeyIndex<FundBaseAchievementCompare>(52), true},
      {"55 FundSaleStockDetail", SharedKeyIndex<FundSaleStockDetail>(40), true},
      {"56 FundBuyStockDetail", SharedKeyIndex<FundBuyStockDetail>(56), true},
      {"57 FundTradeVolumeInfo", SharedKeyIndex<FundTradeVolumeInfo>(44), true},
      {"58 FundHoldStockDetail", SharedKeyIndex<FundHoldStockDetail>(52), true},
      {"59 FundPositionInfo", SharedKeyIndex<FundPositionInfo>(48), true},
      {"60 FundShareDataChange", SharedKeyIndex<FundShareDataChange>(36), true},
      {"61 FundBondGroup", SharedKeyIndex<FundBondGroup>(60), true},
      {"62 FundBondDetail", SharedKeyIndex<FundBondDetail>(40), true},
      {"63 FundBondChangeDetail", SharedKeyIndex<FundBondChangeDetail>(40), true},
      {"64 FundOtherAsset", SharedKeyIndex<FundOtherAsset>(24), false},
      {"67 FundShareRatio", SharedKeyIndex<FundShareRatio>(8), false},
      {"68 StockHeldSum", SharedKeyIndex<StockHeldSum>(32), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    // Holder keeps the last record of a key and must give 3; Balance keeps the first and must give
    // 1. The types keyed behind other fields pass their offset, such as 8 for FundBonusData, since
    // a key written at offset 0 would be no key to them.
    EXPECT_EQ(row.index, row.lastWins ? 3 : 1);
  }
}

TEST_F(RecordKeysTest, RecordsKeyedAtOffsetFourAreFoundByTheDateThere) {
  // The int32 at offset 0 is a fund's id (a holding) or not interpreted
  // (income).
  RecordBytes held, gains;
  // The dates rise from record to record, which the lookups by date below depend on.
  for (const int32_t date : {20230630, 20231231}) {
    // A holding is 4 + 4 + 3 * 8 + 8 = 40 bytes and an income record 4 + 4 + 2 * 8 = 24, the sizes
    // used for these types in the table above. A field too many or too few makes the load fail.
    held.I32(5000001).I32(date).F64(1e6).F64(2).F64(0.5).Fill(8);
    gains.I32(5000001).I32(date).F64(1.2).F64(0);
  }
  DataFileNormal<blk_QnExFile_FileHead, StockHeldDetail> heldFile;
  DataFileNormal<blk_QnExFile_FileHead, FundGainData> gainFile;
  ASSERT_TRUE(heldFile.Load(Write("held.dat", WithHead(held.bytes)), true));
  ASSERT_TRUE(gainFile.Load(Write("gain.dat", WithHead(gains.bytes)), true));
  EXPECT_EQ(heldFile.GetIndexByID(20231231), 1);
  // Both records carry 5000001 at offset 0, so finding it would mean that the map was built from
  // the wrong field.
  EXPECT_EQ(heldFile.GetIndexByID(5000001), -1);
  // A lookup by date accepts a day without a record and answers the latest record before it: 1
  // October falls between the two dates and gives index 0. GetIndexByID needs the exact key.
  EXPECT_EQ(heldFile.GetIndexByDate(20231001), 0);
  EXPECT_EQ(gainFile.GetIndexByID(20231231), 1);
  EXPECT_EQ(gainFile.GetIndexByID(5000001), -1);
  // A date after the last record gives the last one.
  EXPECT_EQ(gainFile.GetIndexByDate(20240101), 1);
}

TEST_F(RecordKeysTest, OnlyWholeRecordsLoad) {
  // Three records of 564 bytes make 1692. The same bytes also load as three CashFlow records,
  // because the two types are equally long: the length is checked, and nothing in the bytes tells
  // one type from the other.
  const std::string balances = RecordsWithKeys(564, 0, {20221231, 20230630, 20231231});
  // Ten records under one date, used for the count in the table and for the duplicate key after
  // it.
  const std::string holders = RecordsWithKeys(105, 0, std::vector<int32_t>(10, 20231231));
  const struct {
    const char* name;
    int32_t count;
    int32_t expected;
  } rows[] = {
      {"Balance: three records", CountOf<Balance>(balances), 3},
      {"Balance: three records and a byte", CountOf<Balance>(balances + '\0'), -1},
      {"CashFlow: the Balance bytes", CountOf<CashFlow>(balances), 3},
      {"Holder: ten records", CountOf<Holder>(holders), 10},
      {"TradeableHolder: one and a Holder",
       CountOf<TradeableHolder>(RecordsWithKeys(113, 0, {1}) + RecordsWithKeys(105, 0, {1})), -1},
      {"FundCombineInvestmentIndustryDistribute: 213 bytes",
       CountOf<FundCombineInvestmentIndustryDistribute>(std::string(213, '\x01')), -1},
      {"FundNewInfo: one record and a byte", CountOf<FundNewInfo>(RecordsWithKeys(188, 0, {5000001}) + 'x'), -1},
  };
  // A single byte left over refuses the whole file; the complete records before it are not kept. A
  // 113-byte TradeableHolder followed by 105 bytes makes 218, short of the 226 that two records
  // need, and 213 bytes are one more than a single industry record.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.count, row.expected);
  }
  // Holder keeps the last record of a key, so ten records of one date give index 9.
  EXPECT_EQ(IndexOf<Holder>(105, 0, std::vector<int32_t>(10, 20231231), 20231231), 9) << "the tenth of one date";
}

TEST_F(RecordKeysTest, HoldingsOfTwoReportDatesAndSumsOfOneKey) {
  // The later date stands at indexes 2 to 4 and the last one wins, which gives 4.
  EXPECT_EQ(IndexOf<FundHoldStockDetail>(52, 0, {20230630, 20230630, 20231231, 20231231, 20231231}, 20231231), 4);
  // The earlier date stands at 0 and 1 and gives 1: the last record of that key, not of the file.
  EXPECT_EQ(IndexOf<FundHoldStockDetail>(52, 0, {20230630, 20230630, 20231231, 20231231, 20231231}, 20230630), 1);
  // These records are keyed by a security instead of a date, and the first of two is kept.
  EXPECT_EQ(IndexOf<StockHeldSum>(32, 0, {600001, 600001}, 600001), 0);
  EXPECT_EQ(IndexOf<NonRecurringGainsAndLosses>(92, 0, std::vector<int32_t>(4, 20231231), 20231231), 3);
  // Income keeps the first record of a date, the opposite of the type in the line before, so one
  // policy for both would fail one of the two.
  EXPECT_EQ(IndexOf<Income>(380, 0, {20231231, 20231231}, 20231231), 0);
}

}  // namespace
