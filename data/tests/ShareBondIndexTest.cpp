// Lookups of share capital, distributions, bond periods and index
// constituents over records laid out as the data services write them.
#include <string>

#include "data/datafile/DataFileNormal.h"
#include "data/records/BondCashFlow.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/CorporateActionRecords.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using namespace Qn::Data;

// One 36-byte record: the date, the two share figures and 16 bytes of filler. The order and sizes
// must match QnShareData, or every later record is read from the wrong place.
std::string Shares(int32_t date, double total, double tradable) {
  return RecordBytes().I32(date).F64(total).F64(tradable).Fill(16).bytes;
}

// A record holds from its date until the next one's: 20210101 falls between the two and gets 6e8.
// A date before the first record, 0 included, gets the first record rather than null.
TEST(QnShareDataTest, TheFiguresInForceOnADate) {
  const std::string block = Shares(20200101, 1e9, 6e8) + Shares(20220701, 1.2e9, 9e8);
  DataFileNormal<blk_QnExFile_FileHead, QnShareData> shares;
  shares.pathOnly = true;
  ASSERT_TRUE(shares.Parse(2, block.data(), false));
  const struct {
    const char* name;
    int32_t date;
    double tradable;
  } rows[] = {
      {"before both", 20190101, 6e8},     {"the first date", 20200101, 6e8}, {"between", 20210101, 6e8},
      {"the second date", 20220701, 9e8}, {"after both", 20250101, 9e8},     {"date 0", 0, 6e8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QnShareData* inForce = shares.GetDataByDate(row.date);
    ASSERT_NE(inForce, nullptr);
    // The braces copy the field first, because the macro takes its arguments by reference and this
    // double lies at byte 12 of the record, off its natural alignment.
    EXPECT_EQ(double{inForce->tradableShares}, row.tradable);
  }
}

TEST(StockBonusDataTest, ExactAndNearestDistributions) {
  RecordBytes block;
  // The record date is made by plain subtraction, 20230612 - 3 = 20230609, which gives a real date
  // only while the day of the month is above 3.
  for (const int32_t exRights : {20220610, 20230612})
    block.I32(1)
        .I32(exRights)
        .Fill(16)
        .I32(exRights - 3)
        .F64(1e8)
        .Fill(16)
        .F64(2e8)
        .Fill(16)
        .F64(0.3)
        .F64(0.25)
        .I32(20221231);
  DataFileNormal<blk_QnExFile_FileHead, StockBonusData> bonuses;
  bonuses.pathOnly = true;
  ASSERT_TRUE(bonuses.Parse(2, block.bytes.data(), false));
  // The template's flag asks for the nearest record; the accessors' `exact` is its opposite.
  EXPECT_EQ(bonuses.GetDataByDate(20230101, false), nullptr) << "no distribution on that day";
  ASSERT_NE(bonuses.GetDataByDate(20230101, true), nullptr);
  // 20230101 lies between the two distributions, and the lookup goes back to 20220610, not forward
  // to 20230612.
  EXPECT_EQ(int32_t{bonuses.GetDataByDate(20230101, true)->exRightsDate}, 20220610) << "the nearest earlier";
  const StockBonusData* second = bonuses.GetDataByDate(20230612, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(int32_t{second->recordDate}, 20230609);
  // The record holds 0.3 just before 0.25, so this also shows that the right one of the two
  // neighbours is read.
  EXPECT_EQ(double{second->cashPerShare}, 0.25);
  EXPECT_EQ(int32_t{second->period}, 20221231);
}

// A bond's interest period: rate, period first and last day, validity, in-force byte.
std::string Period(double rate, int32_t first, int32_t last, int32_t validFrom, int32_t validTo, uint8_t inForce) {
  // Each record takes 69 bytes, filler included. A last day or a validTo of 0 means open-ended.
  return RecordBytes()
      .F64(rate)
      .Fill(24)
      .I32(first)
      .I32(last)
      .Fill(12)
      .I32(validFrom)
      .I32(validTo)
      .Byte(inForce)
      .Fill(8)
      .bytes;
}

// A period is chosen if its byte is set, its first and last day enclose the date and its validity
// does too; among several, the first in the file wins.
TEST_F(DataFileTest, TheInterestPeriodInForceOnADate) {
  // For 20220601, record 1 has ended, 2 is not in force and 3 is open, giving 3.4. For 20240101,
  // record 3 is no longer valid and 5 not yet. Record 4 is never chosen: if a missing first day
  // meant "since ever", 20191231 would give 3.5.
  const std::string periods = Period(3.1, 20200101, 20201231, 20190101, 0, 1) +  // 0
                              Period(3.2, 20200601, 20211231, 20190101, 0, 1) +  // 1: overlaps 0
                              Period(3.3, 20220101, 20221231, 20190101, 0, 0) +  // 2: not in force
                              Period(3.4, 20220101, 0, 20190101, 20231231, 1) +  // 3: open, valid until 2023
                              Period(3.5, 0, 0, 20190101, 0, 1) +                // 4: no first day
                              Period(3.6, 20240101, 20241231, 20240301, 0, 1);   // 5: valid from March
  DataFileNormal<blk_QnExFile_FileHead, BondCashFlowData> file;
  ASSERT_TRUE(file.Load(Write("bond.dat", WithHead(periods)), true));
  const struct {
    const char* name;
    int32_t date;
    double rate;  // 0: none
  } rows[] = {
      {"before every period", 20191231, 0},       {"two periods cover it: the first in file order", 20200701, 3.1},
      {"after the first ended", 20210101, 3.2},   {"an open period, the one not in force passed over", 20220601, 3.4},
      {"an open period years on", 20231231, 3.4}, {"past the open period's validity", 20240101, 0},
      {"a period not yet valid", 20240201, 0},    {"valid", 20240301, 3.6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const BondCashFlowData* period = BondCashFlowOnDate(file, row.date);
    // No match is shown as 0, which works because no record above has a rate of 0.
    EXPECT_EQ(period ? double{period->couponRate} : 0.0, row.rate);
  }
  DataFileNormal<blk_QnExFile_FileHead, BondCashFlowData> none;
  EXPECT_EQ(BondCashFlowOnDate(none, 20200701), nullptr);
}

TEST_F(DataFileTest, AnIndexConstituentBySecurityId) {
  RecordBytes constituents;
  for (const int32_t securityId : {1000001, 1000004, 1000009}) constituents.Fill(8).I32(securityId).Fill(17);
  DataFileNormal<blk_QnExFile_FileHead, IndexConstituentData> file;
  // Under this policy an index outside the records gives null, as the checks of 3 and -1 at the
  // end expect.
  file.invalidIndexPolicy = Invalid_Index_None;
  ASSERT_TRUE(file.Load(Write("constituents.dat", WithHead(constituents.bytes)), true));
  const struct {
    int32_t sample;
    int32_t found;  // 0: none
  } rows[] = {{1000004, 1000004}, {1000009, 1000009}, {0, 1000001}, {1000005, 0}, {1000010, 0}, {-1, 0}};
  // Id 0 is a special case that gives the first record. Other ids must match exactly: 1000005 lies
  // between two constituents and finds nothing.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sample);
    const IndexConstituentData* constituent = file.GetDataByID(row.sample);
    EXPECT_EQ(constituent ? int32_t{constituent->securityId} : 0, row.found);
  }
  EXPECT_EQ(file.GetDataByIndex(3), nullptr);
  EXPECT_EQ(file.GetDataByIndex(-1), nullptr);
}

TEST_F(DataFileTest, IndexShareTotalsFromTheLastRecord) {
  // Here the filler stands between the date and the two totals, unlike in the share records above.
  const std::string shares = RecordBytes().I32(20230101).Fill(16).F64(5e10).F64(4e10).bytes +
                             RecordBytes().I32(20240101).Fill(16).F64(6e10).F64(4.5e10).bytes;
  DataFileNormal<blk_QnExFile_FileHead, IndexShareData> file;
  ASSERT_TRUE(file.Load(Write("indexshares.dat", WithHead(shares)), true));
  const IndexShareData* last = file.GetDataByIndex(file.count - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(double{last->totalShares}, 6e10);
  EXPECT_EQ(double{last->tradableShares}, 4.5e10);
  EXPECT_EQ(file.GetDataByDate(20230601, false), nullptr) << "exact";
  ASSERT_NE(file.GetDataByDate(20230601, true), nullptr);
  EXPECT_EQ(int32_t{file.GetDataByDate(20230601, true)->date}, 20230101) << "nearest";
  DataFileNormal<blk_QnExFile_FileHead, IndexShareData> none;
  // With no records the index is 0 - 1 = -1, which gives null here with the policy left at its
  // default.
  EXPECT_EQ(none.GetDataByIndex(none.count - 1), nullptr) << "no totals from this source";
}

}  // namespace
