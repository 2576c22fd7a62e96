// The shareholder statistics on the demo's share records (table 21, with
// the holder figures) and top-ten holder tables 26 and 27, as documented in
// services/DemoStockFigures.h and services/DemoShareHolders.h. The figures
// are the documented formulas: shares (k + 1) x 1e6 x rank + 0.5 rounded
// half up, parts 0.0125 x rank (tradable 0.025 x rank) in percent.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "services/DemoFundRecords.h"
#include "services/DemoShareHolders.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;        // place 0
using StatWorld::kSecond;       // place 1
constexpr int kLast = 1000006;  // its company has no holder records

using ShareHolderStatsTest = StockStatTest;

// The company set narrows the records, and an empty set narrows nothing. A reversed range is
// refused with false, while a range without records succeeds with an empty table, so a caller can
// tell a bad request from a period with no data.
TEST_F(ShareHolderStatsTest, ShareRecordsByDateAndCompany) {
  Table_Indicator out;
  std::set<int> none;
  EXPECT_FALSE(stock.StatVariantShare(true, 20240101, 20231231, none, out)) << "a reversed range";
  // Both bounds count: the records of 20190101 and 20230703.
  ASSERT_TRUE(stock.StatVariantShare(true, 20190101, 20230703, none, out));
  EXPECT_EQ(out.GetColCount(), 4u);
  // Two record dates for each of five companies: 2 x 5 = 10.
  EXPECT_EQ(out.GetRowCount(), 10u) << "five companies, the late one's record is of 2025";
  std::set<int> companies{Qn::Services::DemoCompanyOf(kSecond)};
  // Starting one day after 20190101 drops the company's first record and leaves that of 20230703.
  // The set holds company ids, so the stock's id goes through DemoCompanyOf first.
  ASSERT_TRUE(stock.StatVariantShare(false, 20190102, 20991231, companies, out));
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int>(out, 1, 0), 20230703);
  EXPECT_DOUBLE_EQ(Cell<double>(out, 2, 0), 240e6);
  ASSERT_TRUE(stock.StatVariantShare(false, 20000101, 20001231, companies, out)) << "no row is not a failure";
  EXPECT_EQ(out.GetRowCount(), 0u);
  EXPECT_EQ(out.GetColCount(), 4u);
}

TEST_F(ShareHolderStatsTest, HolderRecordsReloadWhenTableAHoldsAnotherLoadersRecords) {
  Table_Indicator shares;
  std::set<int> none;
  // Leaves share records loaded in table A. The holder calls below pass false as their first
  // argument and must still notice that the loaded records are not theirs.
  ASSERT_TRUE(stock.StatVariantShare(true, 20000101, 20991231, none, shares));
  Table_Indicator holders;
  // Without a reload the share records would be filtered as holder records.
  ASSERT_TRUE(stock.StatTenShareHolders(false, 20190101, 20190101, none, holders, false, false));
  ASSERT_EQ(holders.GetColCount(), 11u);
  EXPECT_EQ(holders.GetIID(2), 30100019u);
  EXPECT_EQ(holders.GetRowCount(), 5u);
  Table_Indicator tradable;
  std::set<int> first{Qn::Services::DemoCompanyOf(kFirst)};
  // By the holder date, 30 days after the record's: 20230703 + 30.
  ASSERT_TRUE(stock.StatTenShareHolders(false, 20230733, 20230733, first, tradable, true, true));
  ASSERT_EQ(tradable.GetColCount(), 12u);
  EXPECT_EQ(tradable.GetIID(2), 30100025u);
  ASSERT_EQ(tradable.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int>(tradable, 1, 0), 20230703);
  EXPECT_DOUBLE_EQ(Cell<double>(tradable, 3, 0), 18000.0) << "30100018 of place 0";
  EXPECT_FALSE(stock.StatTenShareHolders(false, 2, 1, none, tradable, true, true));
}

TEST_F(ShareHolderStatsTest, TopTenHoldersLabelledWithTheStock) {
  Table_Indicator out;
  std::set<int> ids{kFirst, kSecond};
  // The range is matched against the date in column 5, not the report date in column 3: 20231231
  // lies before the range, yet its rows are found because 20240320 falls on the upper bound.
  ASSERT_EQ(stock.GetTopTenShareHolder(out, ids, 20240101, 20240320, CString(), false, 0), 1);
  ASSERT_EQ(out.GetColCount(), 11u);
  ASSERT_EQ(out.GetRowCount(), 6u) << "three holders of each company, the 2023 report";
  const auto names = Qn::Services::DemoHolderNames();
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    const int id = Cell<int>(out, 0, row);
    // Place of the company in the share formula: 0 for kFirst, 1 for kSecond.
    const int k = id - kFirst;
    const int rank = Cell<int>(out, 4, row);
    ASSERT_TRUE(id == kFirst || id == kSecond);
    EXPECT_FALSE(Text(out, 1, row).empty());
    EXPECT_EQ(Cell<int>(out, 3, row), 20231231);
    EXPECT_EQ(Cell<int>(out, 5, row), 20240320);
    EXPECT_EQ(Text(out, 6, row), names[rank - 1]);
    EXPECT_EQ(out.GetColType(8), Qn::Core::dtype_int4);
    // For the second stock's holder of rank 2 this is (1 + 1) x 1000000 x 2 = 4000000, and the
    // added 0.5 rounds up to 4000001.
    EXPECT_EQ(Cell<int>(out, 8, row), (k + 1) * 1000000 * rank + 1) << "x.5 rounds up";
    EXPECT_DOUBLE_EQ(Cell<double>(out, 10, row), 1.25 * rank);
  }
  EXPECT_EQ(out.GetIID(5), 30600018u);

  // Reuses the filled table, so 10 columns instead of 11 also shows that the earlier layout was
  // replaced. From column 7 on the positions differ from the first statistic: shares move from 8
  // to 7, and the part of the tradable shares comes before the part of the total.
  ASSERT_EQ(stock.GetTopTenShareHolder_Tradable(out, ids, 20240825, 20240825, CString(), false, 0), 1);
  ASSERT_EQ(out.GetColCount(), 10u);
  ASSERT_EQ(out.GetRowCount(), 6u);
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    const int k = Cell<int>(out, 0, row) - kFirst;
    const int rank = Cell<int>(out, 4, row);
    EXPECT_EQ(Cell<int>(out, 3, row), 20240630);
    EXPECT_EQ(Cell<int>(out, 7, row), (k + 1) * 1000000 * rank + 1);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 8, row), 2.5 * rank);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 9, row), 1.25 * rank);
  }
}

// With exact 1 the text must equal the name once its ends are trimmed, inner blanks included. With
// exact 0 it is split at blanks, and a holder stays when its name contains each word, in whatever
// order.
TEST_F(ShareHolderStatsTest, TheHolderTextNarrowsByWholeNameOrByEveryWord) {
  const struct {
    const char* holder;
    int exact;
    std::set<int> ranks;  // empty: no row, 0
  } cases[] = {
      {"香港中央结算  有限公司", 1, {2}},
      {"  香港中央结算  有限公司 ", 1, {2}},  // trimmed
      {"香港中央结算 有限公司", 1, {}},
      {"中央  有限", 0, {1, 2}},  // two blanks part words like one
      {"有限 演示", 0, {3}},
      {"演示 深圳", 0, {}},
      {"   ", 1, {1, 2, 3}},  // blanks only: no narrowing
  };
  std::set<int> ids{kFirst};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    Table_Indicator out;
    const CString holder = FromUtf8(c.holder);
    const int found = stock.GetTopTenShareHolder(out, ids, 20240101, 20241231, holder, false, c.exact);
    // Writes over the table of the call before, so the checks below read the tradable result. Rank
    // is in column 4 of both layouts.
    const int tradableFound = stock.GetTopTenShareHolder_Tradable(out, ids, 20240101, 20241231, holder, false, c.exact);
    EXPECT_EQ(tradableFound, found);
    if (c.ranks.empty()) {
      EXPECT_EQ(found, 0);
      EXPECT_EQ(out.GetColCount(), 0u) << "emptied, columns included";
      continue;
    }
    ASSERT_EQ(found, 1);
    // A set, because a holder appears once in each of the two reports; the row count below covers
    // the repeats.
    std::set<int> ranks;
    for (uint32_t row = 0; row < out.GetRowCount(); ++row)
      ranks.insert(Cell<int>(out, 4, row));
    EXPECT_EQ(ranks, c.ranks);
    EXPECT_EQ(out.GetRowCount(), 2 * c.ranks.size()) << "both reports";
  }
}

TEST_F(ShareHolderStatsTest, IdsWithoutHoldersOrSecurities) {
  Table_Indicator out;
  std::set<int> none;
  EXPECT_EQ(stock.GetTopTenShareHolder(out, none, 20000101, 20991231, CString(), true, 0), 0);
  std::set<int> first{kFirst};
  EXPECT_EQ(stock.GetTopTenShareHolder(out, first, 20991231, 20000101, CString(), false, 0), 0) << "reversed";
  std::set<int> last{kLast};
  // Without a narrowing text, a company without holders leaves the columns standing. The stock
  // label column is missing, though: 10 columns here against 11 when rows are found.
  EXPECT_EQ(stock.GetTopTenShareHolder(out, last, 20000101, 20991231, CString(), true, 0), 0);
  EXPECT_EQ(out.GetColCount(), 10u) << "table A's columns, no rows";
  EXPECT_EQ(out.GetRowCount(), 0u);

  // An id without a security is left out; the others keep their rows.
  std::set<int> withUnknown{kSecond, 1999999};
  // Two reports of three holders give the 6 rows, and the unknown id does not turn the result into
  // 0.
  ASSERT_EQ(stock.GetTopTenShareHolder(out, withUnknown, 20000101, 20991231, CString(), true, 0), 1);
  EXPECT_EQ(out.GetRowCount(), 6u);
  for (uint32_t row = 0; row < out.GetRowCount(); ++row)
    EXPECT_EQ(Cell<int>(out, 0, row), kSecond);

}

}  // namespace
