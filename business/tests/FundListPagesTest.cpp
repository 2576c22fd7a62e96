// The fund list pages over report-period files and institution files, on the
// started data layer over the stand-in's demo universe (periods 20231231 and
// 20240630). Golden figures come from business/tests/fund_list_golden.py,
// which restates the generator's rules with exact fractions.
#include <climits>
#include <vector>

#include "business/tests/FundPageCells.h"
#include "core/table/Table_ADO.h"
#include "driver/tables/Table_Display.h"
#include "profile/ArchiveFileMethod.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/DemoFundListFiles.h"

namespace {

using namespace FundPageCells;
using Qn::Business::VaZero;
using Qn::Core::FORMAT_STYLE_DATE;
using Qn::Core::Table_Display;
using Qn::Core::Table_Indicator;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;
using Qn::Core::tagDataType;

using FundListPagesTest = FundPagesTest;

// Each industry takes four columns from 5 on: the value, its change, the share and the change of
// the share. Industry n starts at 5 + 4 * n, so industry 2 starts at 13 and industry 18 at 77. The
// 19 industries end at column 80, which leaves 81 and 82 for the founding date and the company.
TEST_F(FundListPagesTest, IndustryPageComparesTwoPeriodsAndGuardsItsShares) {
  std::vector<int> funds = {2000001, 2000002, 2000003, 2000008, kUnknown, 2000001};
  Table_Display table;
  ASSERT_TRUE(fund.GetIndustryDistribute_30383(funds, kEarlier, kCurrent, table, adapter));
  ASSERT_EQ(table.GetColCount(), 83u);
  EXPECT_EQ(table.GetTitle(81), u"成立日期");
  EXPECT_EQ(table.GetTitle(82), u"基金公司");
  EXPECT_EQ(table.GetTitle(5), u"市值(万元)");
  EXPECT_EQ(table.GetOutputItemRatio(5), 10000.0);
  EXPECT_EQ(table.GetFormatStyle(81), FORMAT_STYLE_DATE);
  // Six ids less the unknown one give five rows, and the repeated id at the end of the list lands
  // in the last row. RowOf stops at the first match, so the figures below are read from the first
  // of that fund's two rows.
  ASSERT_EQ(table.GetRowCount(), 5u) << "the unknown id has no row, the repeated one two";
  EXPECT_EQ(I(table, 0, 4), 2000001);

  // fund_list_golden.py, industry page: fund 2000001, industries 0 and 18.
  const uint32_t first = RowOf(table, 2000001);
  EXPECT_DOUBLE_EQ(D(table, 5, first), 3000000.0);
  EXPECT_DOUBLE_EQ(D(table, 6, first), 1000000.0);
  EXPECT_DOUBLE_EQ(D(table, 7, first), 0.2608695652173913);
  // A difference of two shares loses digits to cancellation.
  EXPECT_NEAR(D(table, 8, first), 0.07905138339920949, 1e-12);
  EXPECT_DOUBLE_EQ(D(table, 5 + 72, first), 6000000.0);
  EXPECT_NEAR(D(table, 8 + 72, first), 0.06719367588932806, 1e-12);
  EXPECT_EQ(I(table, 81, first), universe.tradeDates.front());

  // An earlier value without a value: no change of the value or its share.
  const uint32_t marked = RowOf(table, 2000002);
  // Industry 2 has its value in column 13, so 14 and 16 are its two changes. Industry 0 still has
  // a change in column 6: a missing earlier value empties the changes of its own industry, not of
  // the whole row.
  EXPECT_TRUE(NoValue(table, 5 + 8 + 1, marked));
  EXPECT_TRUE(NoValue(table, 5 + 8 + 3, marked));
  EXPECT_FALSE(NoValue(table, 5 + 1, marked));
  // Earlier net assets of 0: every share change has no value, value changes stay.
  const uint32_t zeroNet = RowOf(table, 2000003);
  // A share change needs the earlier share, which would divide by the net assets of 0. The value
  // change is a plain difference and needs no net assets.
  EXPECT_TRUE(NoValue(table, 8, zeroNet));
  EXPECT_FALSE(NoValue(table, 6, zeroNet));
  // New in the current period: values and shares, no changes.
  const uint32_t added = RowOf(table, 2000008);
  // Columns 9 to 12 are industry 1. Without an earlier record there is nothing to subtract, so 10
  // and 12 stay without value instead of repeating the current figures.
  EXPECT_DOUBLE_EQ(D(table, 9, added), 6000000.0);
  EXPECT_DOUBLE_EQ(D(table, 11, added), 0.32432432432432434);
  EXPECT_TRUE(NoValue(table, 10, added));
  EXPECT_TRUE(NoValue(table, 12, added));

  Table_Display twentyThree;
  // The same layout with 23 industries: 5 + 23 * 4 + 2 = 99 columns. Unknown and repeated ids are
  // treated alike on both pages.
  ASSERT_TRUE(fund.GetIndustryDistribute(funds, kEarlier, kCurrent, twentyThree, adapter));
  EXPECT_EQ(twentyThree.GetColCount(), 99u);
  EXPECT_EQ(twentyThree.GetRowCount(), 5u);
}

TEST_F(FundListPagesTest, IndustryPageFailures) {
  std::vector<int> none;
  Table_Display table;
  // This column tells an untouched table from a rebuilt one: the count stays 1 for the empty list
  // and becomes 83, not 84, once the page sets up its own columns.
  table.AddCol(dtype_int4, false);
  EXPECT_FALSE(fund.GetIndustryDistribute_30383(none, kEarlier, kCurrent, table, adapter));
  EXPECT_EQ(table.GetColCount(), 1u) << "an empty list leaves the table as it was";

  std::vector<int> funds = {2000001};
  // The columns are set up even though the earlier period has no file, so a caller has to go by
  // the result or the row count, not by the presence of columns.
  EXPECT_FALSE(fund.GetIndustryDistribute_30383(funds, kNoFile, kCurrent, table, adapter));
  EXPECT_EQ(table.GetColCount(), 83u);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

TEST_F(FundListPagesTest, HolderStructureAgainstTheEarlierPeriod) {
  std::vector<int> funds = {2000001, 2000002, 2000008, kUnknown};
  // The newer period comes first, and changes count from the second entry to the first: 162000000
  // now against 150000000 before gives the 12000000 below.
  std::vector<int> periods = {kCurrent, kEarlier};
  Table_Indicator table;
  ASSERT_TRUE(fund.HoldPersonStruct(funds, table, periods));
  ASSERT_EQ(table.GetColCount(), 16u);
  ASSERT_EQ(table.GetRowCount(), 3u) << "the unknown id has no record";
  EXPECT_EQ(table.GetColType(14), dtype_int4);
  EXPECT_EQ(table.GetColType(15), dtype_val_string);

  // fund_list_golden.py, holders: T, change of T, count change, first %, second %.
  const uint32_t row = RowOf(table, 2000001);
  EXPECT_DOUBLE_EQ(D(table, 5, row), 162000000.0);
  EXPECT_DOUBLE_EQ(D(table, 6, row), 12000000.0);
  EXPECT_EQ(I(table, 8, row), 50);
  // Both percentages are taken of the total in column 5, so they add up to 100: 110000000 of
  // 162000000 is 67.90 and the other 52000000 is 32.10.
  EXPECT_DOUBLE_EQ(D(table, 11, row), 67.90123456790124);
  EXPECT_DOUBLE_EQ(D(table, 13, row), 32.098765432098766);
  EXPECT_FALSE(S(table, 1, row).IsEmpty());
  EXPECT_EQ(I(table, 14, row), universe.tradeDates.front());

  // The count change is an int4 cell and cannot hold the no-value of a double, so INT_MIN stands
  // for it. Code that sums or compares this column must test for it first.
  EXPECT_EQ(I(table, 8, RowOf(table, 2000002)), INT_MIN) << "an earlier count without a value";
  const uint32_t added = RowOf(table, 2000008);
  EXPECT_EQ(D(table, 6, added), D(table, 5, added)) << "a new fund's change is its total";
  EXPECT_EQ(I(table, 8, added), I(table, 7, added));

  // With a single period the change is 0, neither without value nor equal to the total as for a
  // new fund.
  std::vector<int> one = {kCurrent};
  Table_Indicator same;
  ASSERT_TRUE(fund.HoldPersonStruct(funds, same, one));
  EXPECT_EQ(D(same, 6, RowOf(same, 2000001)), 0.0);

  std::vector<int> empty;
  Table_Indicator untouched;
  // Either list being empty ends the call before a column is added.
  EXPECT_FALSE(fund.HoldPersonStruct(empty, untouched, periods));
  EXPECT_FALSE(fund.HoldPersonStruct(funds, untouched, empty));
  EXPECT_EQ(untouched.GetColCount(), 0u);
}

TEST_F(FundListPagesTest, CrossHoldingWalksTheCompanysRun) {
  int company = kCompany, current = kCurrent, earlier = kEarlier;
  Table_Display table;
  ASSERT_TRUE(fund.FundCompanyCrossHolding(company, table, current, earlier));
  ASSERT_EQ(table.GetColCount(), 7u);
  ASSERT_EQ(table.GetRowCount(), 4u) << "the run starts the file and ends the walk there";
  // fund_list_golden.py, cross holding: the walk runs from the run's last record back.
  EXPECT_EQ(I(table, 0, 0), 1000004);
  // A holding that the earlier period lacks counts as bought in full, so its change in column 4
  // equals the amount in column 3.
  EXPECT_DOUBLE_EQ(D(table, 3, 0), 4200000.0);
  EXPECT_DOUBLE_EQ(D(table, 4, 0), 4200000.0);
  EXPECT_DOUBLE_EQ(D(table, 6, 0), 42000000.0) << "a new holding shows its value";
  const uint32_t kept = RowOf(table, 1000001);
  EXPECT_DOUBLE_EQ(D(table, 4, kept), 200000.0);
  // A holding present in both periods has its change in column 4 but no value in column 6; only
  // the change of 200000 tells that it grew.
  EXPECT_TRUE(NoValue(table, 6, kept));
  // The page gives up its file before it returns, so records reached through this pointer must not
  // be used after the call.
  EXPECT_EQ(fund.GetCrossHoldingFile(), nullptr);

  int absent = 6000999;
  EXPECT_FALSE(fund.FundCompanyCrossHolding(absent, table, current, earlier));
}

TEST_F(FundListPagesTest, FundsOfACompanyHoldingAStock) {
  int stock = 1000001, earlier = kEarlier, current = kCurrent;
  int32_t company = kCompany;
  Table_Display table;
  // The periods go in as earlier, then current, the reverse of FundCompanyCrossHolding. All of
  // them are ints, so a swapped pair would compile.
  ASSERT_TRUE(fund.HoldPersonStruct_List(table, stock, earlier, current, company));
  EXPECT_EQ(table.GetColCount(), 7u);
  ASSERT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(I(table, 0, 0), 2000001);
  EXPECT_DOUBLE_EQ(D(table, 3, 0), 1e6);
  EXPECT_DOUBLE_EQ(D(table, 4, 0), 0.0) << "held alike in both periods";
  EXPECT_DOUBLE_EQ(D(table, 6, 0), 0.0);

  // A stock nobody holds is a valid empty answer: true, with the columns set and the two rows of
  // the first call gone. An absent company in the cross-holding page answers false instead.
  int unknown = kUnknown;
  ASSERT_TRUE(fund.HoldPersonStruct_List(table, unknown, earlier, current, company));
  EXPECT_EQ(table.GetColCount(), 7u);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

TEST_F(FundListPagesTest, ManagerCustodianAndPoolPages) {
  std::vector<int> funds = {2000001, 2000005, kUnknown};
  Table_Display managers;
  ASSERT_TRUE(fund.FundManager(funds, managers));
  ASSERT_EQ(managers.GetColCount(), 7u);
  ASSERT_EQ(managers.GetRowCount(), 2u);
  EXPECT_EQ(S(managers, 5, 1), u"QDII");
  EXPECT_EQ(S(managers, 5, 0), u"--") << "code table 60 lacks the demo's id";
  EXPECT_EQ(S(managers, 6, 0), u"欧阳明远司马长风诸葛") << "the manager in office at the calendar's end";
  EXPECT_EQ(S(managers, 6, 1), u"王芳");

  Table_Display banks;
  ASSERT_TRUE(fund.TrusteeBank(banks));
  ASSERT_EQ(banks.GetColCount(), 10u);
  ASSERT_EQ(banks.GetRowCount(), 2u);
  EXPECT_EQ(I(banks, 0, 0), 6000101);
  EXPECT_EQ(S(banks, 1, 0), u"中国演示银行");
  EXPECT_DOUBLE_EQ(D(banks, 2, 0), 2.5);
  EXPECT_EQ(I(banks, 4, 0), 9);
  // The page ended each text at its field's last byte, so a text filling its
  // field lost its last character. The demo's first bank fills three fields
  // and overruns the fourth by one byte, which ends inside a character.
  const struct {
    const char* name;
    // The table's columns do not follow the order of the texts: the first text goes to column 9
    // and the next three to 5, 6 and 7.
    uint32_t col, row;
    const char16_t* text;
  } texts[] = {
      {"first text, 16 bytes", 9, 0, u"资产托管业务部门"},
      {"second text, 50 bytes", 5, 0, u"资产托管部地址位于北京市西城区复兴门内大街一号大楼"},
      {"third text, 30 bytes", 6, 0, u"托管部总经理王某某某某某某某某"},
      {"fourth text, never half a character", 7, 0, u"A座联系电话零一零八八八八八八"},
      {"an empty text", 6, 1, u"--"},
  };
  for (const auto& row : texts)
    EXPECT_EQ(S(banks, row.col, row.row), row.text) << row.name;

  // The ids are taken in record order, and the checks below rely on it: entry 1 is the removed
  // fund, entry 2 the one whose text is empty.
  std::vector<int> pooled;
  for (const auto& record : Qn::Services::DemoPoolFunds(universe))
    pooled.push_back(record.securityId);
  Table_Display pool;
  ASSERT_TRUE(fund.FundPooL(pool, pooled));
  ASSERT_EQ(pool.GetColCount(), 9u);
  EXPECT_EQ(pool.GetRowCount(), pooled.size() - 2) << "the removed fund and the unknown id have no row";
  // The row count alone would not show which ids were dropped, so each row is checked against the
  // removed fund.
  for (uint32_t row = 0; row < pool.GetRowCount(); ++row)
    EXPECT_NE(I(pool, 0, row), pooled[1]);
  EXPECT_EQ(S(pool, 6, RowOf(pool, pooled[2])), u"--");
  EXPECT_DOUBLE_EQ(D(pool, 5, RowOf(pool, pooled[0])), 1000.0);
  EXPECT_EQ(S(pool, 8, RowOf(pool, pooled[0])).GetLength(), 150);

  Table_Display bankPool;
  // The eight columns are set up before the bank is looked at, so they are there although the call
  // fails.
  EXPECT_FALSE(fund.FundPooLEx_SalesInstitution(bankPool, funds)) << "no bank: file id 0";
  ASSERT_EQ(bankPool.GetColCount(), 8u);
  EXPECT_EQ(bankPool.GetTitle(5), u"资产净值(万元)");
}

// The bank comes from the login hand-over: a user of the demo's pool bank
// sees its pool in file order, a fund the data layer lacks with its id alone.
TEST_F(FundListPagesTest, BankPoolOfTheLoggedOnUsersBank) {
  // The column types have to match the hand-over's layout: 12 columns, of which the test fills
  // only the user name in 0 and the bank id in 10. The bank id column must be an int4.
  Qn::Core::Table_ADO login(nullptr);
  for (const tagDataType type :
       {dtype_val_string, dtype_val_string, dtype_int4, dtype_int4, dtype_int4, dtype_val_string, dtype_int4,
        dtype_val_string, dtype_val_string, dtype_val_string, dtype_int4, dtype_val_string})
    login.AddCol(type, CString());
  login.AddRow(1);
  login.SetCell(0, 0, CString(u"bank_user"));
  login.SetCell(10, 0, Qn::Services::kDemoPoolBank);
  // Init takes no arguments and gets the bank from the saved file, so the save has to come first.
  Qn::Core::ArchiveFileMethod method;
  method.SetPath(Qn::Core::SystemPath::GetInstance()->GetExePath() + u"Login.bin");
  ASSERT_TRUE(method.Save(&login));
  ASSERT_TRUE(Qn::Core::UserInfo::GetInstance()->Init());
  ASSERT_EQ(Qn::Core::UserInfo::GetInstance()->GetBankId(), Qn::Services::kDemoPoolBank);

  const auto pooled = Qn::Services::DemoBankPoolFunds(universe);
  // The list stays empty and the page still has rows: they come from the bank's pool file, not
  // from this argument.
  std::vector<int> unused;
  Table_Display table;
  ASSERT_TRUE(fund.FundPooLEx_SalesInstitution(table, unused));
  ASSERT_EQ(table.GetColCount(), 8u);
  ASSERT_EQ(table.GetRowCount(), pooled.size());
  for (uint32_t row = 0; row < pooled.size(); ++row)
    EXPECT_EQ(I(table, 0, row), pooled[row].securityId) << row;
  EXPECT_FALSE(S(table, 1, 0).IsEmpty());
  EXPECT_FALSE(S(table, 4, 0).IsEmpty());
  // The cell itself is already in 万元, so 20000.0 stands for 200000000.
  EXPECT_DOUBLE_EQ(D(table, 5, 0), 20000.0) << "net assets in 万元";
  EXPECT_EQ(S(table, 6, 0), u"中风险");
  EXPECT_EQ(S(table, 7, 0), u"长期业绩优良");
  EXPECT_DOUBLE_EQ(D(table, 5, 1), 40000.0);
  EXPECT_EQ(S(table, 6, 1), u"--") << "an empty text shows dashes";
  EXPECT_EQ(S(table, 7, 1), u"--");
  // The two kinds of missing text differ: a known fund with an empty text shows dashes, while a
  // fund without a security keeps plain empty cells.
  const uint32_t last = table.GetRowCount() - 1;
  EXPECT_EQ(S(table, 1, last), u"") << "a fund the data layer lacks has its id alone";
  EXPECT_EQ(S(table, 6, last), u"");
}

TEST_F(FundListPagesTest, ReportDateMonthDays) {
  struct Case {
    // A month and day as one number, 419 being April 19. The values 100 and 1232 lie just outside
    // the year and give 0 in all four columns.
    int md;
    // The past columns switch on the period's last day, the other two some weeks later. On 419 the
    // past quarter is 331 while the quarterly column still has 1231; it moves to 331 on 420.
    int pastQuarterly, pastHalf, quarterly, half;
  };
  // Every boundary of the four ranges.
  const Case cases[] = {
      {100, 0, 0, 0, 0},         {101, 1231, 1231, 930, 630},  {119, 1231, 1231, 930, 630},
      {120, 1231, 1231, 1231, 630}, {319, 1231, 1231, 1231, 630}, {320, 1231, 1231, 1231, 1231},
      {330, 1231, 1231, 1231, 1231}, {331, 331, 1231, 1231, 1231}, {419, 331, 1231, 1231, 1231},
      {420, 331, 1231, 331, 1231},   {629, 331, 1231, 331, 1231},  {630, 630, 630, 331, 1231},
      {719, 630, 630, 331, 1231},    {720, 630, 630, 630, 1231},   {801, 630, 630, 630, 1231},
      {819, 630, 630, 630, 1231},    {820, 630, 630, 630, 630},    {929, 630, 630, 630, 630},
      {930, 930, 630, 630, 630},     {1019, 930, 630, 630, 630},   {1020, 930, 630, 930, 630},
      {1230, 930, 630, 930, 630},    {1231, 0, 630, 930, 630},     {1232, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.md);
    const int date = 20090000 + c.md;
    EXPECT_EQ(VaZero::GetFundReportDateMD(date, true, true), c.pastQuarterly);
    EXPECT_EQ(VaZero::GetFundReportDateMD(date, true, false), c.pastHalf);
    EXPECT_EQ(VaZero::GetFundReportDateMD(date, false, true), c.quarterly);
    EXPECT_EQ(VaZero::GetFundReportDateMD(date, false, false), c.half);
  }
}

TEST_F(FundListPagesTest, ReportDatesStayBeforeTheDate) {
  // A period that ended before the date's year began carries the year before.
  EXPECT_EQ(fund.GetFundReportDate(20090215, true, 0), 20081231);
  // The past half-year for 0815 is 630, already behind the date, so the year stays. The plain
  // half-year column would still give 1231 here.
  EXPECT_EQ(fund.GetFundReportDate(20090815, false, 0), 20090630);
  EXPECT_EQ(fund.GetFundReportDate(20091231, true, 0), 20090000) << "month-day 0";
  EXPECT_EQ(fund.GetFundReportDate(20091231, false, 0), 20090630);
}

}  // namespace
