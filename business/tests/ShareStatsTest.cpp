// Restricted shares, share changes and holder counts of the demo's companies
// (services/DemoRestrictedShares.h, services/DemoShareChanges.h). The share,
// price and value texts and the changes in percent come from
// business/tests/golden_shares.py (exact fractions).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/Trade.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoFundRecords.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;
// A second stock of the first stock's company (a B share, a security of its own).
constexpr int kSameCompany = 1000997;

class ShareStatsTest : public StockStatTest {
 protected:
  // The record is appended, so the demo's own securities stay in the file. It must be written
  // before the layer starts, and it carries the first stock's company id, which makes two
  // securities share one company's records.
  void BeforeStart() override {
    const Qn::Services::DemoSecurity& first = universe.securities.front();
    // Type and bourse of the added record are copied from this entry, which therefore has to be
    // the stock whose company is shared.
    ASSERT_EQ(first.id, kFirst);
    std::ofstream(System(Qn::Services::kBaseInfoFile), std::ios::binary | std::ios::app)
        << Qn::Services::EncodeBaseInfoRecord({kSameCompany, 5000997, Qn::Services::DemoCompanyOf(kFirst), "演示B股",
                                               0, 0, first.securityTypeId, first.bourseId, "900901.SH"});
  }
};

// The last argument is a bit mask of change kinds, and the flag before it set to true takes the
// records without regard to the two dates. A mask that matches no kind still succeeds.
TEST_F(ShareStatsTest, ShareChangesOfTheChosenKinds) {
  Table_Indicator out;
  std::set<int> ids{kFirst};
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 2));
  ASSERT_EQ(out.GetColCount(), 14u);
  ASSERT_EQ(out.GetRowCount(), 1u) << "bit 1 keeps kind 4";
  EXPECT_EQ(Cell<int>(out, 0, 0), kFirst);
  EXPECT_EQ(Text(out, 4, 0), "-") << "code table 8 lacks kind 4";
  EXPECT_EQ(Cell<int>(out, 6, 0), 20240510);
  EXPECT_DOUBLE_EQ(Cell<double>(out, 7, 0), 2800.0);
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 1));
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Text(out, 4, 0), "增发");
  // The mask 15 sets the four low bits, so here the dates alone narrow the rows.
  ASSERT_TRUE(stock.StatShareChange(ids, 20240310, 20240410, out, false, 15));
  EXPECT_EQ(out.GetRowCount(), 2u) << "both bounds count";
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 16));
  EXPECT_EQ(out.GetColCount(), 14u) << "no kind, the label columns still";
  EXPECT_EQ(out.GetRowCount(), 0u);
  // Unlike 16, a mask of 0 also leaves out the four label columns: 14 - 4 = 10.
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 0));
  EXPECT_EQ(out.GetColCount(), 10u) << "table A's columns only";
  std::set<int> none;
  EXPECT_FALSE(stock.StatShareChange(none, 0, 0, out, true, 15));
}

// Column 5 is the change of the holder count in percent, column 8 that of the average holding.
// With unchanged shares the average moves inversely: from 10000 to 12000 holders the count gains
// 20 percent and the average loses 10000 / 12000 - 1 = -16.67 percent.
TEST_F(ShareStatsTest, HolderCountsAtTwoDates) {
  Table_Indicator out;
  std::set<int> ids{1000001, 1000002, 1000003, 1000004, 1000005};
  ASSERT_TRUE(stock.StatHolderNumber(ids, 20231231, 20240630, out, true, false, 0));
  ASSERT_EQ(out.GetColCount(), 9u);
  ASSERT_EQ(out.GetRowCount(), 4u) << "the fifth company has no count at the end";
  // Compared below like an ordinary number, which works only because the marker is not a NaN.
  const double none = Qn::Core::NOVALUE_DOUBLE;
  const struct {
    double start, end, change, averageChange;
  } rows[] = {
      {10000, 12000, 20.0, -16.666666666666668},
      {20000, 22000, 10.0, -9.090909090909092},
      {none, 32000, none, none},  // no record at the start
      {0, 42000, none, none},     // no change from 0
  };
  for (uint32_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell<int>(out, 0, row), 1000001 + static_cast<int>(row));
    EXPECT_DOUBLE_EQ(Cell<double>(out, 3, row), rows[row].start);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 4, row), rows[row].end);
    EXPECT_NEAR(Cell<double>(out, 5, row), rows[row].change, 1e-9);
    EXPECT_NEAR(Cell<double>(out, 8, row), rows[row].averageChange, 1e-9);
  }
  // 25000 falls between the end counts 22000 and 32000, so the limit parts the four rows two and
  // two. The 0 used before sets no limit.
  ASSERT_TRUE(stock.StatHolderNumber(ids, 20231231, 20240630, out, true, false, 25000));
  EXPECT_EQ(out.GetRowCount(), 2u);
  std::set<int> empty;
  EXPECT_FALSE(stock.StatHolderNumber(empty, 20231231, 20240630, out, true, false, 0));
  EXPECT_FALSE(stock.StatHolderNumber(ids, 19900101, 20240630, out, true, true, 0))
      << "every stock listed after the start";
  std::set<int> company{kFirst, kSameCompany};
  // Both ids lead to one company, so its counts appear once for each stock. 1000997 sorts before
  // 1000001 in the set as well as in the table.
  ASSERT_TRUE(stock.StatHolderNumber(company, 20231231, 20240630, out, true, false, 0));
  ASSERT_EQ(out.GetRowCount(), 2u) << "the further stock's copy comes first";
  EXPECT_EQ(Cell<int>(out, 0, 0), kSameCompany);
  EXPECT_EQ(Cell<int>(out, 0, 1), kFirst);
  // From column 3 on the two rows hold the company's figures and must agree; only the columns
  // before them belong to the stock.
  for (uint32_t col = 3; col < 9; ++col)
    EXPECT_DOUBLE_EQ(Cell<double>(out, col, 0), Cell<double>(out, col, 1)) << col;
}

// The first stock closes at 10.50 and the second at 12.25; the third has no
// close price. The B share of the first one's company shows that company's
// rows again, priced at the first stock's close.
class LimitedShareTest : public ShareStatsTest {
 protected:
  // Prices are set after the base SetUp because the securities exist only once the layer has
  // started. The three values are exact in binary, so no float error enters the value texts. The B
  // share gets a price of its own, 9.75, so that a row priced with it would stand out.
  void SetUp() override {
    ShareStatsTest::SetUp();
    stock.GetSecurityNow(kFirst)->GetTradePointer()->SetClosePrice(10.5f);
    stock.GetSecurityNow(kFirst + 1)->GetTradePointer()->SetClosePrice(12.25f);
    stock.GetSecurityNow(kSameCompany)->GetTradePointer()->SetClosePrice(9.75f);
  }
  // Each row as "id 30700006 kind date shares price value 30700009 30700010 batch 30700007".
  static std::vector<std::string> Rows(const Table_Indicator& table) {
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      // std::to_string turns the uint8_t kind into a number, where a stream would print a
      // character. Columns 6 to 8 are read as displayed text, so their rounding is compared too,
      // and the double of column 9 prints with six decimals.
      std::string text = std::to_string(Cell<int>(table, 0, row)) + " " +
                         std::to_string(Cell<int>(table, 3, row)) + " " +
                         std::to_string(Cell<uint8_t>(table, 4, row)) + " " + std::to_string(Cell<int>(table, 5, row));
      for (const uint32_t col : {6u, 7u, 8u})
        text += " " + Text(table, col, row);
      text += " " + std::to_string(Cell<double>(table, 9, row));
      for (const uint32_t col : {10u, 11u, 12u})
        text += " " + std::to_string(Cell<int>(table, col, row));
      rows.push_back(text);
    }
    return rows;
  }
};

TEST_F(LimitedShareTest, UnlockingsOfTheCompaniesInTheRange) {
  Table_Indicator out;
  // 1999990 has no security.
  std::set<int> ids{kFirst, kFirst + 1, kFirst + 2, kSameCompany, 1999990};
  // The value is computed from the unrounded share count: 123.47 x 10.50 would display as 1296.44,
  // while the row shows 1296.40. A missing close price makes both price and value "--" but keeps
  // the row, and the id without a security adds nothing.
  ASSERT_TRUE(stock.StatLimitedShare(ids, 20240105, 20240705, out, false));
  ASSERT_EQ(out.GetColCount(), 13u);
  const std::vector<std::string> rows{
      "1000997 101 1 20240105 123.47 10.50 1296.40 1.250000 1000 1 20231202",
      "1000997 102 1 20240705 123.48 10.50 1296.51 2.250000 2000 2 20231203",
      "1000001 101 1 20240105 123.47 10.50 1296.40 1.250000 1000 1 20231202",
      "1000001 102 1 20240705 123.48 10.50 1296.51 2.250000 2000 2 20231203",
      "1000002 111 2 20240331 246.92 12.25 3024.81 1.500000 1001 1 20231302",
      "1000003 121 3 20240630 370.38 -- -- 1.750000 1002 1 20231402",
  };
  EXPECT_EQ(Rows(out), rows) << "both ends of the range count; 20241231 and 20250630 do not";
  EXPECT_EQ(Text(out, 1, 0), "演示B股") << "the copies carry the further stock's own name";
  EXPECT_EQ(Text(out, 1, 2), "演示股份1");

  std::set<int> second{kFirst + 1};
  // With the last flag true the zero bounds are ignored, so the unlocking of 20241231, outside the
  // range above, appears as well.
  ASSERT_TRUE(stock.StatLimitedShare(second, 0, 0, out, true));
  EXPECT_EQ(Rows(out), (std::vector<std::string>{
                           "1000002 111 2 20240331 246.92 12.25 3024.81 1.500000 1001 1 20231302",
                           "1000002 112 2 20241231 246.93 12.25 3024.93 2.500000 2001 2 20231303",
                       }));
  // The second company has no unlocking in 2025, which is still a success with the 13 columns laid
  // out.
  ASSERT_TRUE(stock.StatLimitedShare(second, 20250101, 20251231, out, false));
  EXPECT_EQ(out.GetColCount(), 13u);
  EXPECT_EQ(out.GetRowCount(), 0u);
}

class LimitedShareWithoutIndicatorTest : public LimitedShareTest {
 protected:
  // SetUp asks this while it writes the dictionary, so the indicator is already absent when the
  // layer starts.
  bool Keeps(int32_t id) const override { return id != 30700009; }
};

TEST_F(LimitedShareWithoutIndicatorTest, RefusesWithoutAnIndicator) {
  Table_Indicator out;
  std::set<int> ids{kFirst};
  // The same stock has unlockings in the tests above, so the refusal comes from the absent
  // indicator, not from a lack of rows.
  EXPECT_FALSE(stock.StatLimitedShare(ids, 0, 0, out, true));
}

}  // namespace
