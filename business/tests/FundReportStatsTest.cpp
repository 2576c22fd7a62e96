// The fund report statistics over the demo's share-change, entity and
// dividend tables (services/DemoFundEvents.h). Golden figures come from
// business/tests/golden_fund_reports.py.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TableCells.h"
#include "data/tests/ServedPieceFiles.h"
#include "core/table/NoValue.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace TableCells;
using Qn::Core::IsNoValue;

using StatWorld::kFund;               // kind 2, style 1; its third change is an event outside the five
using StatWorld::kBondFund;           // kind 3, style 2
constexpr int kNoHeldFund = 2000003;  // no held units
constexpr int kFiveFund = 2000005;    // pays dividends
using StatWorld::kClosedFund;         // kind 0, which code table 23 lacks

// Every test works on its own fixture object, so the output table and the VaZero start afresh;
// within a test, the successive calls share the one `out`.
class FundReportStatsTest : public StatWorldTest {
 protected:
  // The base runs first because VaZero needs the started data layer. That is also why vaZero is a
  // pointer: a plain member would be constructed before SetUp is called.
  void SetUp() override {
    StatWorldTest::SetUp();
    vaZero = std::make_unique<Qn::Business::VaZero>();
  }
  // Counts trade dates from 0. An index past the calendar's end throws and fails the test instead
  // of reading beyond the vector.
  int Day(size_t k) const { return universe.tradeDates.at(k); }

  ServedPieceFiles pieces{universe, Served()};
  std::unique_ptr<Qn::Business::VaZero> vaZero;  // made on the started data layer, which holds its index securities
  Qn::Core::Table_Indicator out;
};

// Every record of the sample in its order: kind and style names, shares in
// 100 million, none before the first record.
TEST_F(FundReportStatsTest, ShareChangesOfEveryEvent) {
  std::vector<int> funds = {kBondFund, kFund};
  // Two zero dates with the flag true ask for the whole history. 31 is 1+2+4+8+16, all five event
  // bits, and the closing 3 admits both open-end and closed-end funds.
  ASSERT_TRUE(vaZero->StatFundShare(out, funds, 0, 0, true, 31, 3));
  ASSERT_EQ(out.GetColCount(), 12u);
  ASSERT_EQ(out.GetRowCount(), 6u);
  // With 100 million as the unit, 3e-9 stands for a share figure of 0.3. The 0 in the first record
  // of each fund is a filler that is never compared.
  const struct {
    int id, date;
    const char* event;
    double previous, share;
  } rows[] = {{kBondFund, Day(0), "基金设立", 0, 3e-9},      {kBondFund, Day(600), "份额变动", 3e-9, 3.5e-9},
              {kBondFund, Day(900), "基金扩募", 3.5e-9, 3.5e-9}, {kFund, Day(0), "基金设立", 0, 2e-9},
              {kFund, Day(600), "份额变动", 2e-9, 2.5e-9},      {kFund, Day(700), "份额折算", 2.5e-9, 2.5e-9}};
  for (uint32_t row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(IntAt(out, 0, row), rows[row].id);
    EXPECT_FALSE(TextAt(out, 1, row).empty());
    EXPECT_EQ(IntAt(out, 6, row), rows[row].date);
    EXPECT_EQ(TextAt(out, 7, row), rows[row].event);
    // Each fund has three records, so rows 0 and 3 are the first ones. They must carry the
    // no-value mark; a plain 0 there would be wrong.
    if (row % 3 == 0)
      EXPECT_TRUE(IsNoValue(Cell(out, 8, row)));
    else
      EXPECT_NEAR(Cell(out, 8, row), rows[row].previous, 1e-20);
    // The tolerance has to lie far below the figures: with 1e-9, a share of 3e-9 would pass for
    // 3.5e-9.
    EXPECT_NEAR(Cell(out, 9, row), rows[row].share, 1e-20);
  }
  EXPECT_EQ(TextAt(out, 3, 0), "债券型");
  EXPECT_EQ(TextAt(out, 4, 0), "中风险");
  EXPECT_EQ(IntAt(out, 5, 1), 3);
  EXPECT_EQ(TextAt(out, 10, 0), "公告");
  EXPECT_EQ(TextAt(out, 11, 0), "演示");
}

// Two event types in a range after the first records: the previous share
// still comes from before the range.
TEST_F(FundReportStatsTest, ShareChangesFilteredByEventAndRange) {
  std::vector<int> funds = {kFund, kBondFund};
  // Day(1) cuts off both founding records of Day(0), and the mask 1 | 2 leaves out the records of
  // Day(700) and Day(900). One record per fund remains, that of Day(600).
  ASSERT_TRUE(vaZero->StatFundShare(out, funds, Day(1), Day(1000), false, 1 | 2, 3));
  ASSERT_EQ(out.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(out, 0, 0), kFund);
  EXPECT_EQ(TextAt(out, 7, 0), "份额变动");
  EXPECT_NEAR(Cell(out, 8, 0), 2e-9, 1e-20);
  EXPECT_EQ(IntAt(out, 0, 1), kBondFund);

  // An empty event mask, and below it an empty kind mask, is a valid question: the call succeeds
  // and the rows of the previous answer are gone.
  ASSERT_TRUE(vaZero->StatFundShare(out, funds, 0, 0, true, 0, 3));
  EXPECT_EQ(out.GetRowCount(), 0u);
  ASSERT_TRUE(vaZero->StatFundShare(out, funds, 0, 0, true, 31, 0));
  EXPECT_EQ(out.GetRowCount(), 0u);
}

// Kind code 0 is its own bit; code table 23 lacks it.
TEST_F(FundReportStatsTest, ShareChangesOfClosedEndFunds) {
  std::vector<int> funds = {kFund, kClosedFund};
  // A kind mask of 2 admits closed-end funds alone, so the three records of kFund drop out
  // although it is asked for first.
  ASSERT_TRUE(vaZero->StatFundShare(out, funds, 0, 0, true, 31, 2));
  ASSERT_EQ(out.GetRowCount(), 4u);
  EXPECT_EQ(IntAt(out, 0, 0), kClosedFund);
  // A kind without a name gets this fixed text, and the risk column beside it is still filled.
  EXPECT_EQ(TextAt(out, 3, 0), "未定义类型");
  EXPECT_EQ(TextAt(out, 4, 0), "低风险");
  EXPECT_EQ(TextAt(out, 7, 1), "基金上市");
  EXPECT_NEAR(Cell(out, 8, 1), 5e-9, 1e-20);
}

// Plans and amounts at the range's end; no amount without units.
TEST_F(FundReportStatsTest, Dividends) {
  std::vector<int> funds = {kFiveFund, kNoHeldFund, kBondFund};
  ASSERT_TRUE(vaZero->StatFundDividend(out, funds, 20200101, 20241231, false));
  ASSERT_EQ(out.GetColCount(), 9u);
  ASSERT_EQ(out.GetRowCount(), 6u) << "the plain fund pays none";
  // Counted back from the end, so the last payment follows the calendar's length: with 1000 trade
  // dates it would be index 992.
  const size_t late = universe.tradeDates.size() - 8;
  // A plan of 10:0.500 pays 0.05 a unit: 150000 units give 7500.00 and 250000 give 12500.00. The
  // same two bases hold for the fund's other plans, such as 0.03 * 150000 = 4500.00. The amounts
  // are texts because a dash takes the place of a missing one.
  const struct {
    int id, date;
    const char *plan, *a, *b;
  } rows[] = {{kFiveFund, Day(200), "10:0.500", "7500.00", "12500.00"},
              {kFiveFund, Day(400), "10:0.300", "4500.00", "7500.00"},
              {kFiveFund, Day(late), "10:0.400", "6000.00", "10000.00"},
              {kNoHeldFund, Day(200), "10:0.200", "-", "4600.00"},
              {kNoHeldFund, Day(400), "10:0.120", "-", "2760.00"},
              {kNoHeldFund, Day(late), "10:0.160", "-", "3680.00"}};
  for (uint32_t row = 0; row < std::size(rows); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(IntAt(out, 0, row), rows[row].id);
    EXPECT_FALSE(TextAt(out, 2, row).empty());
    EXPECT_EQ(IntAt(out, 5, row), rows[row].date);
    EXPECT_EQ(TextAt(out, 6, row), rows[row].plan);
    EXPECT_EQ(TextAt(out, 7, row), rows[row].a);
    EXPECT_EQ(TextAt(out, 8, row), rows[row].b);
  }
  // Columns 3 and 4 frame the date in column 5, here Day(200): two trade dates before it and three
  // after.
  EXPECT_EQ(IntAt(out, 3, 0), Day(198));
  EXPECT_EQ(IntAt(out, 4, 0), Day(203));

  // An empty fund list is a failure, unlike a question that merely finds no rows.
  funds.clear();
  EXPECT_FALSE(vaZero->StatFundDividend(out, funds, 20200101, 20241231, false));
}

}  // namespace

namespace {

// Closed-end issues by kind and by either date; the caller's old table is replaced.
TEST_F(FundReportStatsTest, ClosedEndIssues) {
  std::vector<int> funds = {kClosedFund, kFund};
  // Leftovers of another shape: had the call added to them, the counts below would exceed 12
  // columns and 3 rows.
  out.AddCol(Qn::Core::dtype_double, false);
  out.AddRow(4);
  ASSERT_TRUE(vaZero->StatFundIssueClose(out, funds, 0, 0, true, 3, true));
  ASSERT_EQ(out.GetColCount(), 12u);
  ASSERT_EQ(out.GetRowCount(), 3u);
  EXPECT_EQ(IntAt(out, 0, 0), kClosedFund);
  EXPECT_FALSE(TextAt(out, 1, 0).empty());
  EXPECT_EQ(TextAt(out, 3, 0), "网上定价");
  EXPECT_EQ(TextAt(out, 4, 0), "首次发行");
  EXPECT_EQ(IntAt(out, 5, 0), Day(0));
  EXPECT_EQ(IntAt(out, 6, 0), Day(5));
  // Each figure has an exact binary form, so plain equality holds. They fill columns 7 to 11, the
  // last five.
  const double figures[] = {1e9, 1.0, 5e8, 5e8, 2.5};
  for (uint32_t k = 0; k < 5; ++k)
    EXPECT_EQ(Cell(out, 7 + k, 0), figures[k]) << k;

  // Mask 1 drops the first issue and keeps the other two. An issue whose type has no name stays in
  // the table with an empty text.
  ASSERT_TRUE(vaZero->StatFundIssueClose(out, funds, 0, 0, true, 1, true));
  ASSERT_EQ(out.GetRowCount(), 2u);
  EXPECT_EQ(TextAt(out, 4, 0), "");
  EXPECT_EQ(TextAt(out, 4, 1), "清理规范");
  // The last flag chooses which of the two dates the range is held against. Day(50) to Day(400)
  // loses the issue of Day(0), and Day(0) to Day(6) below finds that one alone.
  ASSERT_TRUE(vaZero->StatFundIssueClose(out, funds, Day(50), Day(400), false, 3, true));
  EXPECT_EQ(out.GetRowCount(), 2u);
  ASSERT_TRUE(vaZero->StatFundIssueClose(out, funds, Day(0), Day(6), false, 3, false));
  EXPECT_EQ(out.GetRowCount(), 1u);
  // 4 lies outside the two type bits and is refused, where a valid mask without matches would
  // leave an empty table.
  EXPECT_FALSE(vaZero->StatFundIssueClose(out, funds, 0, 0, true, 4, true));
}

// Open-end first issues, with no value for a negative 30001038; both kinds merged.
TEST_F(FundReportStatsTest, OpenEndAndMixedIssues) {
  std::vector<int> funds = {kFund, kBondFund};
  ASSERT_TRUE(vaZero->StatFundIssueOpen(out, funds, 0, 0, true, true));
  ASSERT_EQ(out.GetColCount(), 12u);
  ASSERT_EQ(out.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(out, 0, 0), kFund);
  EXPECT_EQ(TextAt(out, 3, 0), "首次发行");
  EXPECT_EQ(TextAt(out, 4, 0), "公开发行");
  // The row has its later date in column 5, the reverse of the closed-end row tested above.
  EXPECT_EQ(IntAt(out, 5, 0), Day(2));
  EXPECT_EQ(IntAt(out, 6, 0), Day(0));
  EXPECT_EQ(Cell(out, 7, 0), 1.01e9);
  EXPECT_TRUE(IsNoValue(Cell(out, 7, 1)));
  EXPECT_EQ(TextAt(out, 8, 0), "-");
  EXPECT_EQ(Cell(out, 10, 1), 1.2e9);

  // kFund is named twice but counted once: three closed-end issues come first, then its single
  // issue, four rows in all.
  funds = {kFund, kClosedFund, kFund};
  ASSERT_TRUE(vaZero->StatFundIssue(out, funds, 0, 0, true, 3, true));
  ASSERT_EQ(out.GetRowCount(), 4u);
  EXPECT_EQ(IntAt(out, 0, 2), kClosedFund);
  EXPECT_EQ(IntAt(out, 0, 3), kFund);
  EXPECT_EQ(TextAt(out, 4, 3), "公开发行");
  // Figures that an open-end issue lacks are marked as no value in the merged table, not as 0.
  for (const uint32_t col : {8u, 9u, 11u})
    EXPECT_TRUE(IsNoValue(Cell(out, col, 3))) << col;
  funds = {kFund};
  // Mask 1 leaves out first issues, so an open-end fund alone has nothing to offer and the call
  // fails.
  EXPECT_FALSE(vaZero->StatFundIssue(out, funds, 0, 0, true, 1, true));
}

// Company facts in the sample's order; a kind byte of 2 has no text.
TEST_F(FundReportStatsTest, CompanySituation) {
  std::vector<int> companies = {6000103, 6000101};
  ASSERT_TRUE(vaZero->StatFundCompanySituation(out, companies, 0, 0, true));
  ASSERT_EQ(out.GetColCount(), 21u);
  ASSERT_EQ(out.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(out, 0, 0), 6000103);
  EXPECT_EQ(TextAt(out, 8, 0), "");
  EXPECT_EQ(TextAt(out, 8, 1), "内资基金公司");
  EXPECT_EQ(IntAt(out, 2, 1), Day(0));
  EXPECT_EQ(IntAt(out, 3, 1), 26);
  EXPECT_DOUBLE_EQ(Cell(out, 4, 1), 17.0);
  EXPECT_EQ(IntAt(out, 5, 1), 28);
  EXPECT_DOUBLE_EQ(Cell(out, 6, 1), 19.0);
  EXPECT_DOUBLE_EQ(Cell(out, 9, 1), 4.0);
  EXPECT_DOUBLE_EQ(Cell(out, 9, 0), 12.0);

  companies = {6000101, 6000102, 6000103};
  // The kind text identifies the one row as 6000102, since the other two companies showed an empty
  // text and 内资基金公司 above.
  ASSERT_TRUE(vaZero->StatFundCompanySituation(out, companies, Day(50), Day(150), false));
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(TextAt(out, 8, 0), "合资基金公司");
  // A list with nothing but an unknown company fails.
  companies = {6999999};
  EXPECT_FALSE(vaZero->StatFundCompanySituation(out, companies, 0, 0, true));
}

// Rows are grouped by company in the order asked: two holders of 6000102, then three of 6000101
// from row 2 on. A holder without a name keeps its row.
TEST_F(FundReportStatsTest, CompanyHolders) {
  std::vector<int> companies = {6000102, 6000101};
  ASSERT_TRUE(vaZero->StatFundHolder(out, companies, 0, 0, true));
  ASSERT_EQ(out.GetColCount(), 6u);
  ASSERT_EQ(out.GetRowCount(), 5u);
  EXPECT_EQ(IntAt(out, 0, 0), 6000102);
  EXPECT_EQ(TextAt(out, 1, 0), "");  // code table 51 lacks it
  EXPECT_EQ(IntAt(out, 0, 2), 6000101);
  EXPECT_EQ(TextAt(out, 1, 2), "演示基金管理有限公司");
  EXPECT_EQ(IntAt(out, 2, 2), Day(100));
  // Known companies without a holder record in the range still give success, with an empty table.
  ASSERT_TRUE(vaZero->StatFundHolder(out, companies, Day(0), Day(1), false));
  EXPECT_EQ(out.GetRowCount(), 0u);
}

// Managers in entity order, genders "1" and "0" named, any other code kept.
TEST_F(FundReportStatsTest, Managers) {
  std::vector<int> funds = {kBondFund, kFund, kClosedFund};
  ASSERT_TRUE(vaZero->StatFundManager(out, funds, 0, 0, true));
  ASSERT_EQ(out.GetColCount(), 12u);
  ASSERT_EQ(out.GetRowCount(), 11u) << "seven managers of the first fund, two of each other";
  // The sampled rows include the first of each fund, 0, 7 and 9, where the key in column 3 starts
  // again at 1.
  const struct {
    uint32_t row;
    int id, key;
    const char *name, *gender;
  } rows[] = {{0, kFund, 1, "张伟", "男"},     {1, kFund, 2, "王芳", "9"},     {2, kFund, 3, "李娜", "女"},
              {7, kBondFund, 1, "张伟", "男"}, {8, kBondFund, 2, "王芳", "9"}, {9, kClosedFund, 1, "张伟", "男"},
              {10, kClosedFund, 2, "王芳", "9"}};
  for (const auto& expected : rows) {
    SCOPED_TRACE(expected.row);
    EXPECT_EQ(IntAt(out, 0, expected.row), expected.id);
    EXPECT_EQ(IntAt(out, 3, expected.row), expected.key);
    EXPECT_EQ(TextAt(out, 4, expected.row), expected.name);
    EXPECT_EQ(TextAt(out, 7, expected.row), expected.gender);
  }
  ASSERT_TRUE(vaZero->StatFundManager(out, funds, Day(150), Day(170), false));
  EXPECT_EQ(out.GetRowCount(), 1u) << "the first fund's second manager, from trade date 160";
}


}  // namespace
