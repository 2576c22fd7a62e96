// The fund list pages about companies, institutions, allocations, holdings
// and ratings, on the started data layer over the stand-in's demo universe.
// Golden figures come from business/tests/fund_list_golden.py.
#include <map>
#include <string>
#include <vector>

#include "business/tests/FundPageCells.h"
#include "driver/tables/Table_Display.h"
#include "services/DemoFundListFiles.h"
#include "services/FundRecordEncoders.h"

namespace {

using namespace FundPageCells;
using Qn::Core::IsNoValue;
using Qn::Core::Table_Display;

// This company has a facts record but no totals, and the pages treat it differently: facts,
// allocation and growth give it a row, while the industry pages drop it.
constexpr int32_t kCompanyWithoutTotals = Qn::Services::kDemoCompanyWithoutTotals;
constexpr int32_t kCompanyWithoutRecords = 6000103;

using FundCompanyPagesTest = FundPagesTest;

// The map iterates in ascending id order whatever the order written here, so the row order the
// tests see comes from the keys and not from this list. The names are passed in with the ids, and
// the pages copy them into their name column.
std::map<int, CString> Companies() {
  return {{kCompanyWithoutRecords, u"无记录"}, {kCompanyWithoutTotals, u"无合计"}, {kCompany, u"演示基金"}};
}

TEST_F(FundCompanyPagesTest, CompanyFactsInIdOrder) {
  Table_Display table;
  // Three companies go in and two rows come out, because the company without records is dropped
  // instead of getting an empty row.
  ASSERT_TRUE(fund.GetFundCompanyInformation(Companies(), table, adapter));
  ASSERT_EQ(table.GetColCount(), 11u);
  EXPECT_EQ(table.GetTitle(3), u"资产净值（万元）");
  EXPECT_EQ(table.GetOutputItemRatio(4), 100000000.0);
  ASSERT_EQ(table.GetRowCount(), 2u) << "a company without a record has no row";
  EXPECT_EQ(I(table, 0, 0), kCompany);
  EXPECT_EQ(S(table, 1, 0), u"演示基金");
  EXPECT_EQ(I(table, 2, 0), 19980318);
  EXPECT_EQ(I(table, 6, 0), 42);
  EXPECT_EQ(S(table, 7, 0), u"www.demo-fund.com.cn");
  EXPECT_EQ(S(table, 9, 1), u"") << "empty texts stay empty";

  Table_Display empty;
  // An empty company map is a success: the 11 columns are laid out and no row is added. The fund
  // allocation page answers an empty list differently, with false and no columns.
  ASSERT_TRUE(fund.GetFundCompanyInformation({}, empty, adapter));
  EXPECT_EQ(empty.GetColCount(), 11u);
  EXPECT_EQ(empty.GetRowCount(), 0u);
}

TEST_F(FundCompanyPagesTest, SalesAndFixedInvestmentInstitutions) {
  Table_Display sales;
  ASSERT_TRUE(fund.GetFundSaleInstitutionInformation(sales, adapter, 0));
  ASSERT_EQ(sales.GetColCount(), 10u);
  EXPECT_EQ(sales.GetTitle(4), u"代销基金数");
  ASSERT_EQ(sales.GetRowCount(), 3u) << "key 0 lists every record";
  // With key 0 even a record without a name is listed. The fixed investment page, checked below,
  // leaves such records out.
  EXPECT_EQ(S(sales, 1, 1), u"");
  EXPECT_DOUBLE_EQ(D(sales, 3, 0), 987654321.0);  // shown as 9.88 through the ratio
  EXPECT_EQ(sales.GetOutputItemRatio(3), 100000000.0);
  // In these columns an absent text is shown as two dashes, whereas the name in column 1 stays
  // empty.
  for (uint32_t col : {5u, 6u, 7u, 9u})
    EXPECT_EQ(S(sales, col, 2), u"--") << col;

  Table_Display byKey;
  // A key other than 0 filters the list, and here key 2 matches a single institution.
  ASSERT_TRUE(fund.GetFundSaleInstitutionInformation(byKey, adapter, 2));
  ASSERT_EQ(byKey.GetRowCount(), 1u);
  EXPECT_EQ(I(byKey, 0, 0), 6000003);

  Table_Display fixed;
  ASSERT_TRUE(fund.GetFundFormatInvest(fixed, adapter, 0));
  EXPECT_EQ(fixed.GetTitle(4), u"定投基金数");
  ASSERT_EQ(fixed.GetRowCount(), 1u) << "no empty names, no negative keys";
  EXPECT_EQ(I(fixed, 0, 0), 6000002);
}

TEST_F(FundCompanyPagesTest, FundAllocationSharesAndChanges) {
  // The list mixes two funds with an id nobody knows and a stock id. Neither of the last two may
  // fail the call or leave an empty row.
  std::vector<int> funds = {2000001, 2000008, kUnknown, 1000001};
  Table_Display table;
  // The current period comes first here and the earlier one second. The industry pages take the
  // two the other way round.
  ASSERT_TRUE(fund.GetFundAssetAllocation(funds, kCurrent, kEarlier, table, adapter));
  ASSERT_EQ(table.GetColCount(), 30u);
  EXPECT_EQ(table.GetTitle(11), u"环比占总值比例增减%");
  EXPECT_EQ(table.GetTitle(29), u"基金公司");
  ASSERT_EQ(table.GetRowCount(), 2u) << "unknown ids and non-funds are skipped";

  // fund_list_golden.py, allocation: fund 2000001, groups 1 and 4.
  const uint32_t row = RowOf(table, 2000001);
  // Columns 5 to 7 are net value, total value and the change of the total. Each asset group then
  // takes four columns: value, percent of net, percent of total, and the change of the latter.
  // Group 1 starts at column 8 and group 4 at column 20.
  EXPECT_DOUBLE_EQ(D(table, 5, row), 1150000000.0);
  EXPECT_DOUBLE_EQ(D(table, 6, row), 1265000000.0);
  EXPECT_DOUBLE_EQ(D(table, 7, row), 55000000.0);
  EXPECT_DOUBLE_EQ(D(table, 8, row), 690000000.0);
  // The group is measured against both bases: 690 of 1150 million net is 60 %, and 690 of 1265
  // million total is 54.545 %.
  EXPECT_DOUBLE_EQ(D(table, 9, row), 60.0);
  EXPECT_DOUBLE_EQ(D(table, 10, row), 54.54545454545455);
  EXPECT_EQ(D(table, 11, row), 0.0) << "an unchanged share is exactly 0";
  EXPECT_DOUBLE_EQ(D(table, 20, row), 69000000.0);
  // Group 4 follows the same rule, as 69 of 1150 million net is 6 %.
  EXPECT_DOUBLE_EQ(D(table, 21, row), 6.0);

  std::vector<int> none;
  Table_Display untouched;
  // No funds and a period without a file both end in false before any column is added, so the same
  // table can serve both calls.
  EXPECT_FALSE(fund.GetFundAssetAllocation(none, kCurrent, kEarlier, untouched, adapter));
  EXPECT_FALSE(fund.GetFundAssetAllocation(funds, kCurrent, kNoFile, untouched, adapter));
  EXPECT_EQ(untouched.GetColCount(), 0u) << "a failed load comes before the table is touched";
}

TEST_F(FundCompanyPagesTest, CompanyAllocationFromItsTotals) {
  Table_Display table;
  // Rows are found by id below, so this test does not depend on row order. The company without
  // records is dropped, while the one without totals keeps its row.
  ASSERT_TRUE(fund.GetFundCompanyAssetAllocation(Companies(), kCurrent, kEarlier, table, adapter));
  ASSERT_EQ(table.GetColCount(), 20u);
  ASSERT_EQ(table.GetRowCount(), 2u);
  // fund_list_golden.py, company allocation: net, total, change, group 2 value, share, change.
  const uint32_t row = RowOf(table, kCompany);
  EXPECT_DOUBLE_EQ(D(table, 2, row), 51000000000.0);
  EXPECT_DOUBLE_EQ(D(table, 3, row), 56100000000.0);
  EXPECT_DOUBLE_EQ(D(table, 4, row), 1100000000.0);
  // A group takes three columns here: value, percent of the total and change of that percent.
  // Group 2 has 10.2 of 56.1 billion, which is 18.18 %. Unlike the fund page there is no share of
  // net.
  EXPECT_DOUBLE_EQ(D(table, 8, row), 10200000000.0);
  EXPECT_DOUBLE_EQ(D(table, 9, row), 18.181818181818183);
  EXPECT_EQ(D(table, 10, row), 0.0);
  // Without a kind-4 record the row stands with no value in every value cell.
  const uint32_t bare = RowOf(table, kCompanyWithoutTotals);
  EXPECT_EQ(S(table, 1, bare), u"无合计");
  for (uint32_t col = 2; col < 20; ++col)
    EXPECT_TRUE(NoValue(table, col, bare)) << col;

  Table_Display empty;
  ASSERT_TRUE(fund.GetFundCompanyAssetAllocation({}, kCurrent, kEarlier, empty, adapter));
  EXPECT_EQ(empty.GetColCount(), 20u);
  EXPECT_EQ(empty.GetRowCount(), 0u);
}

TEST_F(FundCompanyPagesTest, CompanyIndustriesNeedBothPeriodsTotals) {
  Table_Display table;
  // The earlier period is passed first. A company needs totals in both periods because each share
  // and its change divide by them.
  ASSERT_TRUE(fund.GetFundCompanyIndustryDistribute_30384(Companies(), kEarlier, kCurrent, table, adapter));
  ASSERT_EQ(table.GetColCount(), 78u);
  ASSERT_EQ(table.GetRowCount(), 1u) << "only the company with totals in both periods";
  // fund_list_golden.py, company industries: industry 0.
  EXPECT_DOUBLE_EQ(D(table, 2, 0), 3000000.0);
  // Value, change, share and change of share make four columns per industry. The share is
  // 3,000,000 of the net 51,000,000,000, or 0.00588 %. The value before was 2,000,000 at 0.004 %,
  // which leaves a change of 0.00188.
  EXPECT_DOUBLE_EQ(D(table, 3, 0), 1000000.0);
  EXPECT_DOUBLE_EQ(D(table, 4, 0), 0.0058823529411764705);
  EXPECT_NEAR(D(table, 5, 0), 0.0018823529411764706, 1e-12);

  Table_Display twentyThree;
  ASSERT_TRUE(fund.GetFundCompanyIndustryDistribute(Companies(), kEarlier, kCurrent, twentyThree, adapter));
  // Both layouts have two leading columns and four per industry: 2 + 4 * 19 = 78 for the page
  // above and 2 + 4 * 23 = 94 for this one.
  EXPECT_EQ(twentyThree.GetColCount(), 94u);
  EXPECT_EQ(twentyThree.GetRowCount(), 1u);
}

TEST_F(FundCompanyPagesTest, HeldStocksLookTheirRecordsUpById) {
  Table_Display table;
  // The second date must lie before the first: equal dates and reversed dates are both refused.
  // The same table is then filled by the valid call.
  EXPECT_FALSE(fund.GetHeldStockAll(kCurrent, kCurrent, table, adapter));
  EXPECT_FALSE(fund.GetHeldStockAll(kEarlier, kCurrent, table, adapter));
  ASSERT_TRUE(fund.GetHeldStockAll(kCurrent, kEarlier, table, adapter));
  ASSERT_EQ(table.GetColCount(), 11u);
  EXPECT_EQ(table.GetTitle(9), u"持仓变动");
  ASSERT_GT(table.GetRowCount(), 0u);
  const uint32_t row = RowOf(table, 1000001);
  // Column 6 names the direction of the change whose amount is in column 7, so an unchanged
  // holding needs both the word and an exact 0.
  EXPECT_EQ(S(table, 6, row), u"不变");
  EXPECT_EQ(D(table, 7, row), 0.0);
  EXPECT_EQ(S(table, 10, 0), u"持仓明细");
}

// The page used to take a stock's record at the position of its id among the
// file's sorted ids: an extra record of the first stock then moved the first
// stock's second record onto the third stock. Records are looked up by id.
TEST_F(FundCompanyPagesTest, HeldStocksWithAnExtraRecordKeepTheirOwnFigures) {
  namespace Demo = Qn::Services;
  // The current file holds the first stock twice and lacks the second stock, so record positions
  // and id positions no longer agree.
  Serve(30122, kCurrent,
        Demo::EncodeStockHeldSum(1000001, 3, 5e6, 2.0) + Demo::EncodeStockHeldSum(1000001, 9, 9e6, 9.0) +
            Demo::EncodeStockHeldSum(1000003, 4, 7e6, 3.0));
  Serve(30122, kEarlier,
        Demo::EncodeStockHeldSum(1000001, 2, 3e6, 1.5) + Demo::EncodeStockHeldSum(1000002, 2, 4e6, 1.0) +
            Demo::EncodeStockHeldSum(1000003, 2, 6e6, 2.5));
  Table_Display table;
  ASSERT_TRUE(fund.GetHeldStockAll(kCurrent, kEarlier, table, adapter));
  // The rows are the union of both periods' ids, one per stock: the doubled first stock does not
  // get a second row, and the stock held only before still appears.
  ASSERT_EQ(table.GetRowCount(), 3u);
  const uint32_t third = RowOf(table, 1000003);
  EXPECT_EQ(I(table, 3, third), 4);
  EXPECT_DOUBLE_EQ(D(table, 4, third), 7e6);
  // The change is the current amount less the previous one of the same id: 7e6 - 6e6 = 1e6.
  EXPECT_DOUBLE_EQ(D(table, 7, third), 1e6);
  const uint32_t first = RowOf(table, 1000001);
  EXPECT_EQ(S(table, 6, first), u"增仓");
  // Of two records with one id the first counts: 2.0 - 1.5 = 0.5. The second record would have
  // given 9.0 - 1.5 = 7.5.
  EXPECT_DOUBLE_EQ(D(table, 8, first), 0.5);
  // Held only in the previous period.
  const uint32_t sold = RowOf(table, 1000002);
  // A stock absent from the current period counts as zero, not as no value, so its change is 0 -
  // 4e6 and its direction is a decrease.
  EXPECT_EQ(I(table, 3, sold), 0);
  EXPECT_EQ(D(table, 4, sold), 0.0);
  EXPECT_EQ(S(table, 6, sold), u"减仓");
  EXPECT_DOUBLE_EQ(D(table, 7, sold), -4e6);
}

TEST_F(FundCompanyPagesTest, AShortFileLeavesTheColumnsWithoutRows) {
  Serve(30383, kCurrent, std::string(171, '\x01'));
  std::vector<int> funds = {2000001};
  Table_Display table;
  // The columns are already laid out when the file turns out unusable. Callers must therefore go
  // by the returned false, since a table with 83 columns does not mean success here.
  EXPECT_FALSE(fund.GetIndustryDistribute_30383(funds, kEarlier, kCurrent, table, adapter));
  EXPECT_EQ(table.GetColCount(), 83u);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

TEST_F(FundCompanyPagesTest, RatingsAndRisk) {
  const std::vector<int32_t> open = Qn::Services::DemoPeriodFunds(universe, 1);
  // Five funds are asked for, chosen so that both pages below also meet funds they have no record
  // of.
  std::vector<int> funds = {open[0], open[1], open[2], open[3], open[5]};
  Table_Display ranks;
  ASSERT_TRUE(fund.GetFundRank(funds, ranks, adapter));
  ASSERT_EQ(ranks.GetColCount(), 13u);
  ASSERT_EQ(ranks.GetRowCount(), 4u) << "a fund without a record has no row";
  // Column 3 is the current rating, column 5 the previous one and column 4 the direction between
  // them.
  EXPECT_EQ(S(ranks, 3, 0), u"АА");
  EXPECT_EQ(S(ranks, 4, 0), u"下降");
  EXPECT_EQ(S(ranks, 5, 0), u"АААА");
  EXPECT_EQ(S(ranks, 4, 1), u"不变");
  EXPECT_EQ(S(ranks, 3, 2), u"--") << "rating 0";
  EXPECT_EQ(S(ranks, 5, 2), u"--") << "rating 6";
  // A rating without a text still takes part in the comparison: 0 against 6 reads as a fall
  // although both cells show dashes.
  EXPECT_EQ(S(ranks, 4, 2), u"下降") << "the numbers are still compared";
  EXPECT_EQ(S(ranks, 4, 3), u"上升");
  std::vector<int> none;
  Table_Display empty;
  ASSERT_TRUE(fund.GetFundRank(none, empty, adapter));
  EXPECT_EQ(empty.GetRowCount(), 0u);

  Table_Display risks;
  ASSERT_TRUE(fund.GetFundRisk(funds, risks, adapter));
  ASSERT_EQ(risks.GetColCount(), 12u);
  // The same five funds give three rows here and four above, as each page drops funds by its own
  // records.
  ASSERT_EQ(risks.GetRowCount(), 3u);
  EXPECT_EQ(S(risks, 4, 0), u"上升");
  EXPECT_FLOAT_EQ(F(risks, 8, 0), 85.0f);
  EXPECT_EQ(S(risks, 4, 1), u"--");
  EXPECT_EQ(S(risks, 5, 1), u"--");
  EXPECT_TRUE(IsNoValue(F(risks, 8, 1))) << "a position of 20000";
  EXPECT_EQ(S(risks, 4, 2), u"不变");
}

TEST_F(FundCompanyPagesTest, ManagerTenuresAndCompanyGrowth) {
  Table_Display tenures;
  ASSERT_TRUE(fund.GetFundManagerHistoryAchievement(1, tenures, adapter));
  // The expected rows are the demo's tenures of manager 1 in their given order, so row k of the
  // page belongs to entry k.
  std::vector<Qn::Services::ManagerTenure> first;
  for (const Qn::Services::ManagerTenure& tenure : Qn::Services::DemoManagerTenures(universe))
    if (tenure.managerId == 1)
      first.push_back(tenure);
  ASSERT_GE(first.size(), 2u);
  ASSERT_EQ(tenures.GetColCount(), 10u);
  ASSERT_EQ(tenures.GetRowCount(), first.size());
  EXPECT_EQ(S(tenures, 2, 0), u"张伟");
  EXPECT_FLOAT_EQ(F(tenures, 5, 0), first[0].fundReturn);
  EXPECT_FLOAT_EQ(F(tenures, 9, 0), first[0].indexChange);
  // The subtraction is unsigned. The row count was asserted equal to a size of at least 2, so it
  // cannot wrap, and the last row differs from row 0.
  const uint32_t last = tenures.GetRowCount() - 1;
  EXPECT_EQ(I(tenures, 0, last), 2999999);
  EXPECT_EQ(S(tenures, 1, last), u"") << "a fund without a security keeps only its id";
  Table_Display nobody;
  // An unknown manager is a success without rows, not a failure.
  ASSERT_TRUE(fund.GetFundManagerHistoryAchievement(99, nobody, adapter));
  EXPECT_EQ(nobody.GetRowCount(), 0u);

  Table_Display growth;
  ASSERT_TRUE(fund.GetFundCompanyNavHis(Companies(), growth, adapter));
  ASSERT_EQ(growth.GetColCount(), 13u);
  EXPECT_EQ(growth.GetTitle(2), u"最近一个月\n净值增长率% ");
  ASSERT_EQ(growth.GetRowCount(), 2u);
  const uint32_t row = RowOf(growth, kCompany);
  EXPECT_FLOAT_EQ(F(growth, 4, row), 3.25f);
  EXPECT_FLOAT_EQ(F(growth, 6, row), 4.5f) << "the year to date comes third";
  // The whole number to the right of the rate belongs to it, so moving a period means moving both
  // columns.
  EXPECT_EQ(I(growth, 7, row), 4);
  EXPECT_EQ(I(growth, 12, RowOf(growth, kCompanyWithoutTotals)), 0);
}

}  // namespace
