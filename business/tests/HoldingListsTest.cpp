// The fund holdings lists over the demo funds' reports and report lists
// (services/DemoFundReports.h, services/DemoFundHoldingLists.h). Golden
// figures come from business/tests/holding_lists_golden.py, which restates
// the generators' rules and recomputes with exact fractions; stocks are named
// there by their place k among the demo's stocks (1000001 + k), -1 here for
// the stock without a security.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/ServedPieceFiles.h"

namespace {

using Qn::Business::VaZero;
using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::Table_Indicator;

using StatWorld::kMoneyFund;

constexpr int kFund1 = 2000001, kFund2 = 2000002, kFund3 = 2000003, kFund6 = 2000006;
// CodeOf and NameOf turn this place into empty text, so the stock without a security can stand in
// the golden rows like any other. Other places are added to 1000001 to get the security id.
constexpr int kNoPlace = -1;

// A row of a stock list (twelve columns) as the golden script gives it.
struct StockRow {
  // A fundId of 0 marks a summary row, whose name and code are then the labels passed to
  // ExpectStockRows. stock is a place and not a security id: place 2 is security 1000003. A figure
  // without a value is given as NOVALUE_DOUBLE.
  int fundId, date, rank, stock;
  double value, net, percent, tradable;
  double shares = -1;  // a tenth of the value unless given
};

// Fixture for the stock, bond and broker lists. Tests call a list method on fund, then compare the
// table either through ExpectStockRows or cell by cell through Text, Number and Int.
class HoldingListsTest : public StatWorldTest {
 protected:
  // Ids, texts and figures of every row of a twelve-column stock list;
  // summary rows carry the two labels.
  void ExpectStockRows(const Table_Indicator& table, const std::vector<StockRow>& rows, const char16_t* name,
                       const char16_t* code, const std::vector<std::pair<int, CString>>& periods) {
    // When one of these two checks fails it ends this helper, not the calling test. They must come
    // first: with unequal counts the loop could read rows or columns the table does not have.
    ASSERT_EQ(table.GetColCount(), 12u);
    ASSERT_EQ(table.GetRowCount(), rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i) {
      const StockRow& r = rows[i];
      SCOPED_TRACE(testing::Message() << "row " << i << " fund " << r.fundId << " date " << r.date);
      EXPECT_EQ(Int(table, 0, i), r.fundId);
      // The id decides what is expected: fund rows are compared with the security's own name and
      // code, summary rows with the labels, so one golden table may mix both kinds.
      EXPECT_EQ(Text(table, 1, i), r.fundId ? fund.GetSecurityNow(r.fundId)->GetName() : CString(name));
      EXPECT_EQ(Text(table, 2, i), r.fundId ? fund.GetSecurityNow(r.fundId)->GetCode(false) : CString(code));
      // A date missing from periods is passed over without a check, so the list must name the
      // dates that the rows use.
      for (const auto& [date, text] : periods)
        if (date == r.date) {
          EXPECT_EQ(Text(table, 3, i), text);
        }
      ExpectFigure(r.net, Number(table, 4, i), "net assets");
      EXPECT_EQ(Int(table, 5, i), r.rank);
      EXPECT_EQ(Text(table, 6, i), CodeOf(r.stock));
      EXPECT_EQ(Text(table, 7, i), NameOf(r.stock));
      ExpectFigure(r.value, Number(table, 8, i), "market value");
      // A negative share count means not given and is replaced by a tenth of the value: 4,100,000
      // expects 410,000 shares. A row needs a number of its own when value and shares were not
      // summed over the same funds.
      ExpectFigure(r.shares < 0 ? r.value / 10 : r.shares, Number(table, 9, i), "shares");
      ExpectFigure(r.percent, Number(table, 10, i), "percent of net assets");
      ExpectFigure(r.tradable, Number(table, 11, i), "percent of tradable shares");
    }
  }

  CString Text(const Table_Indicator& table, uint32_t col, uint32_t row) { return Cell<CString>(table, col, row); }
  double Number(const Table_Indicator& table, uint32_t col, uint32_t row) {
    return Cell<double>(table, col, row, NOVALUE_DOUBLE);
  }
  int Int(const Table_Indicator& table, uint32_t col, uint32_t row) { return Cell<int>(table, col, row); }
  // A stock's code and name as the lists show them; empty for the unknown one.
  CString CodeOf(int place) { return place == kNoPlace ? CString() : fund.GetSecurityNow(1000001 + place)->GetCode(false); }
  // The pointer from GetSecurityNow is used at once, so a place other than kNoPlace must belong to
  // a stock of the demo data; kNoPlace is sorted out before the lookup.
  CString NameOf(int place) { return place == kNoPlace ? CString() : fund.GetSecurityNow(1000001 + place)->GetName(); }
  // The tolerance grows with the figure: about 0.3 for net assets of 302,000,000, but about 1e-9
  // for a percentage near 0.04. The added 1 keeps it above zero when 0 is expected. The no-value
  // mark must match exactly, since it stands for a state and not for an amount.
  static void ExpectFigure(double expected, double actual, const char* what) {
    if (expected == NOVALUE_DOUBLE)
      EXPECT_EQ(actual, NOVALUE_DOUBLE) << what << " has no value";
    else
      EXPECT_NEAR(actual, expected, 1e-9 * (1 + std::abs(expected))) << what;
  }

  // Members are built in this order and destroyed in reverse, so pieces exists before fund is made
  // and outlives it. Swapping the two lines would end that.
  ServedPieceFiles pieces{universe, Served()};
  VaZero fund;
};

// ExpectStockRows looks these up by date. They cover the two quarterly dates; the test on year-end
// and mid-year dates brings a list of its own.
const std::vector<std::pair<int, CString>> kQuarterTexts = {{20240331, u"2024年一季报"}, {20240930, u"2024年三季报"}};

// The summed rows of funds 1 and 2 on 20240331, over both funds' net assets.
const std::vector<StockRow> kFirstQuarterTotals = {
    {0, 20240331, 1, 2, 7300000, 302000000, 2.4172185430463577, 0.04055555555555555},
    {0, 20240331, 2, 3, 5300000, 302000000, 1.7549668874172186, 0.022083333333333333},
    {0, 20240331, 3, 1, 4100000, 302000000, 1.3576158940397351, 0.034166666666666665},
    {0, 20240331, 4, 4, 2200000, 302000000, 0.7284768211920529, 0.007333333333333333},
    {0, 20240331, 5, 5, 1200000, 302000000, 0.3973509933774834, 0.0033333333333333335},
    {0, 20240331, 6, kNoPlace, 1100000, 302000000, 0.36423841059602646, NOVALUE_DOUBLE},
};

// The expected order is fund, then rank, then date, so the two dates alternate within a fund,
// although the sample names fund 2 first. Percentages are value times 100 over the fund's net
// assets of that date: 4,100,000 of 101,000,000 gives 4.0594.
TEST_F(HoldingListsTest, TopTenFundRowsComeByFundAndRankInPercent) {
  // The unknown stock's row keeps the data's 0.0004 of tradable shares, in percent like the others.
  const std::vector<StockRow> rows = {
      {kFund1, 20240331, 1, 1, 4100000, 101000000, 4.0594059405940595, 0.034166666666666665},
      {kFund1, 20240930, 1, 3, 4300000, 103000000, 4.174757281553398, 0.017916666666666668},
      {kFund1, 20240331, 2, 2, 3100000, 101000000, 3.0693069306930694, 0.017222222222222222},
      {kFund1, 20240930, 2, 4, 3300000, 103000000, 3.203883495145631, 0.011},
      {kFund1, 20240331, 3, 3, 2100000, 101000000, 2.0792079207920793, 0.00875},
      {kFund1, 20240930, 3, 5, 2300000, 103000000, 2.233009708737864, 0.006388888888888889},
      {kFund1, 20240331, 4, kNoPlace, 1100000, 101000000, 1.0891089108910892, 0.04},
      {kFund1, 20240930, 4, 0, 1300000, 103000000, 1.2621359223300972, 0.021666666666666667},
      {kFund2, 20240331, 1, 2, 4200000, 201000000, 2.08955223880597, 0.023333333333333334},
      {kFund2, 20240930, 1, 4, 4400000, 203000000, 2.167487684729064, 0.014666666666666666},
      {kFund2, 20240331, 2, 3, 3200000, 201000000, 1.592039800995025, 0.013333333333333334},
      {kFund2, 20240930, 2, 5, 3400000, 203000000, 1.6748768472906403, 0.009444444444444445},
      {kFund2, 20240331, 3, 4, 2200000, 201000000, 1.0945273631840795, 0.007333333333333333},
      {kFund2, 20240930, 3, 0, 2400000, 203000000, 1.1822660098522169, 0.04},
      {kFund2, 20240331, 4, 5, 1200000, 201000000, 0.5970149253731343, 0.0033333333333333335},
      {kFund2, 20240930, 4, 1, 1400000, 203000000, 0.6896551724137931, 0.011666666666666667},
  };
  // Kind 0 sets no bit at all and still has to give the fund rows, the same ones as kind 1.
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Table_Indicator result;
    ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund2, kFund1}, {20240331, 20240930}, kind));
    // No expected row has a fund id of 0, so the two labels are not compared and may be empty.
    ExpectStockRows(result, rows, u"", u"", kQuarterTexts);
  }
}

// Kind 16 asks for totals without fund rows. A stock's values are summed per date and ranked by
// the sum: stock 2 on 20240331 has 3,100,000 + 4,200,000 = 7,300,000, which is 2.4172 percent of
// 302,000,000. Fund 2 stands twice in the sample, yet its values too are counted once.
TEST_F(HoldingListsTest, TopTenTotalsCountEachFundOnceAndGivePercentOfTradableShares) {
  // A fund named twice adds its net assets once; the unknown stock has no share of tradable shares.
  const double net3 = 306000000;
  // Copied because rows of the second date are appended; the shared constant has to stay as it is
  // for the company test.
  std::vector<StockRow> rows = kFirstQuarterTotals;
  // Ranks start again at 1 for the new date. net3 is 103,000,000 + 203,000,000. Two lists of four
  // stocks give five rows because the funds share three stocks on this date.
  rows.insert(rows.end(), {
      {0, 20240930, 1, 4, 7700000, net3, 2.5163398692810457, 0.025666666666666667},
      {0, 20240930, 2, 5, 5700000, net3, 1.8627450980392157, 0.015833333333333335},
      {0, 20240930, 3, 3, 4300000, net3, 1.4052287581699345, 0.017916666666666668},
      {0, 20240930, 4, 0, 3700000, net3, 1.2091503267973855, 0.06166666666666667},
      {0, 20240930, 5, 1, 1400000, net3, 0.45751633986928103, 0.011666666666666667},
  });
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund2, kFund1, kFund2}, {20240331, 20240930}, 16));
  ExpectStockRows(result, rows, u"样本汇总", u"全部汇总", kQuarterTexts);
}

// The company rows are expected in one block after both funds' rows, not after each fund. They
// carry id 0 and differ from the totals by their two labels alone, which is why the same golden
// rows serve here.
TEST_F(HoldingListsTest, TopTenCompanyRowsAloneFollowTheFundRows) {
  // Kind 3: the funds' rows, then their company's rows only. Funds 1 and 2
  // share one company, so its rows are the golden totals of the two funds.
  const double net1 = 101000000, net2 = 201000000;
  std::vector<StockRow> rows = {
      {kFund1, 20240331, 1, 1, 4100000, net1, 4.0594059405940595, 0.034166666666666665},
      {kFund1, 20240331, 2, 2, 3100000, net1, 3.0693069306930694, 0.017222222222222222},
      {kFund1, 20240331, 3, 3, 2100000, net1, 2.0792079207920793, 0.00875},
      {kFund1, 20240331, 4, kNoPlace, 1100000, net1, 1.0891089108910892, 0.04},
      {kFund2, 20240331, 1, 2, 4200000, net2, 2.08955223880597, 0.023333333333333334},
      {kFund2, 20240331, 2, 3, 3200000, net2, 1.592039800995025, 0.013333333333333334},
      {kFund2, 20240331, 3, 4, 2200000, net2, 1.0945273631840795, 0.007333333333333333},
      {kFund2, 20240331, 4, 5, 1200000, net2, 0.5970149253731343, 0.0033333333333333335},
  };
  rows.insert(rows.end(), kFirstQuarterTotals.begin(), kFirstQuarterTotals.end());
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund2, kFund1}, {20240331}, 3));
  ExpectStockRows(result, rows, u"演示基金管理有限公司", u"基金公司", kQuarterTexts);
}

// Kind 31 sets five bits and so asks for fund rows and the four kinds of summary. The order of the
// blocks is checked through the label in column 2, the figures through a single company row.
TEST_F(HoldingListsTest, TopTenSummaryRowsFollowTheFundRowsInKindOrder) {
  // Funds 1 and 2 share company 6000101, have styles 1 and 2 and custodians 6000101 and 6000102.
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund1, kFund2}, {20240331}, 31));
  std::vector<CString> kinds;
  // A label is noted when it differs from the one before it, so two styles give one entry, as both
  // rows carry the kind and not the group's name. A kind that came back after another would be
  // listed twice and fail the comparison.
  for (uint32_t row = 0; row < result.GetRowCount(); ++row)
    if (Int(result, 0, row) == 0 && (kinds.empty() || kinds.back() != Text(result, 2, row)))
      kinds.push_back(Text(result, 2, row));
  EXPECT_EQ(kinds, (std::vector<CString>{u"基金公司", u"基金风格", u"托管银行", u"全部汇总"}));
  // The company row of the largest holding: both funds' net assets, its summed value.
  const uint32_t company = 8;
  // Row 8 is the first one after the fund rows: two funds with four stocks each on a single date.
  // The index shifts if either list gets longer or shorter.
  EXPECT_EQ(Text(result, 1, company), CString(u"演示基金管理有限公司"));
  EXPECT_EQ(Int(result, 5, company), 1);
  ExpectFigure(302000000, Number(result, 4, company), "company net assets");
  ExpectFigure(7300000, Number(result, 8, company), "company value");
  ExpectFigure(2.4172185430463577, Number(result, 10, company), "company percent");
}

TEST_F(HoldingListsTest, FailuresLeaveTheResultAsItWas) {
  Table_Indicator result;
  // The lone column and row act as a marker: a call that touched the table before refusing would
  // change one of the counts.
  result.AddCol(Qn::Core::dtype_int4, false);
  result.AddRow(1);
  // Reads the counts anew at each call. It has to be asked before the last list call of this test,
  // which also returns false but does change the table.
  const auto untouched = [&] { return result.GetColCount() == 1 && result.GetRowCount() == 1; };
  EXPECT_FALSE(fund.StatStockHoldingTopTen(result, {}, {20240331}, 0));
  EXPECT_FALSE(fund.StatStockHoldingTopTen(result, {kFund1}, {20200331}, 16)) << "no report of the date";
  std::vector<int> equityFunds = {kFund1}, dates = {20240331};
  EXPECT_FALSE(fund.StatCurrencyFundHoldingBond(result, equityFunds, dates, 0)) << "no money-market fund";
  EXPECT_TRUE(untouched());
  // Reports but no rows of the list: the columns stay without rows.
  EXPECT_FALSE(fund.StatStockHolding(result, {kFund1}, {20240331}, 0)) << "no full portfolio in a quarter";
  EXPECT_EQ(result.GetRowCount(), 0u);
}

// Fund 6 adds nothing to the net assets of 20240630, but its holdings still count: stock 1 has
// 11,500,000 from funds 1 and 2 in StocksAcrossFundsAndDates and 16,200,000 here, taken as percent
// of 304,000,000.
TEST_F(HoldingListsTest, FullPortfolioTotalsSkipANetAssetsOfZero) {
  // Fund 6 reports net assets of 0 on 20240630: its own percentages have no
  // value and it adds nothing to the date's net assets. Fund 2 reports no
  // market value for its sixth stock of 20231231 (stock 0): the total adds
  // the values there are. Equal sums keep the order of the funds' rows.
  const double net0 = 900000000, net2 = 304000000;
  // Stock 0 on 20231231 states its shares because the fund without a market value still reports
  // shares: 1,260,000 are summed against a value of 11,500,000, whose tenth would be 1,150,000.
  const std::vector<StockRow> rows = {
      {0, 20231231, 1, 1, 15600000, net0, 1.7333333333333334, 0.13},
      {0, 20231231, 2, 2, 12600000, net0, 1.4, 0.07},
      {0, 20231231, 3, 0, 11500000, net0, 1.2777777777777777, 0.21, 1260000},
      {0, 20231231, 4, 3, 9600000, net0, 1.0666666666666667, 0.04},
      {0, 20231231, 5, 5, 8600000, net0, 0.9555555555555556, 0.02388888888888889},
      {0, 20231231, 6, 4, 6600000, net0, 0.7333333333333333, 0.022},
      {0, 20231231, 7, kNoPlace, 1000000, net0, 0.1111111111111111, NOVALUE_DOUBLE},
      {0, 20240630, 1, 1, 16200000, net2, 5.328947368421052, 0.135},
      {0, 20240630, 2, 0, 13200000, net2, 4.342105263157895, 0.22},
      {0, 20240630, 3, 2, 13200000, net2, 4.342105263157895, 0.07333333333333333},
      {0, 20240630, 4, 3, 10200000, net2, 3.3552631578947367, 0.0425},
      {0, 20240630, 5, 5, 9000000, net2, 2.960526315789474, 0.025},
      {0, 20240630, 6, 4, 7200000, net2, 2.3684210526315788, 0.024},
      {0, 20240630, 7, kNoPlace, 1200000, net2, 0.39473684210526316, NOVALUE_DOUBLE},
  };
  const std::vector<std::pair<int, CString>> texts = {{20231231, u"2023年年报"}, {20240630, u"2024年中报"}};
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHolding(result, {kFund6, kFund2, kFund1}, {20231231, 20240630}, 16));
  ExpectStockRows(result, rows, u"样本汇总", u"全部汇总", texts);

  // The same table is filled again. Six rows after fourteen show that a call replaces the earlier
  // rows and does not append to them.
  ASSERT_TRUE(fund.StatStockHolding(result, {kFund6}, {20240630}, 0));
  ASSERT_EQ(result.GetRowCount(), 6u);
  // A reported 0 is shown as 0; what has no value is the percentage that would divide by it.
  EXPECT_EQ(Number(result, 4, 0), 0.0);
  EXPECT_EQ(Number(result, 10, 0), NOVALUE_DOUBLE) << "no percent of net assets of 0";
}

// Rows are expected by ascending fund id though the sample runs backwards. Net bought is bought
// minus sold, so it is negative for a stock only sold. Percentages are over the fund's net assets:
// 3,000,000 of 100,000,000 is 3.0.
TEST_F(HoldingListsTest, BoughtAndSoldJoinPerReport) {
  // Each report: its purchases matched with the sales of the same stock, then
  // the stocks only sold, numbered on (fund 1 sells a stock without a
  // security, fund 2 sells one stock twice); fund 3 only sold in this report.
  struct Row {
    int fundId, sequence, stock;
    double bought, boughtPercent, sold, soldPercent, net;
  };
  // Fund 2 shows the matching: the first sale of stock 2, 1,300,000, joins the purchase of
  // 2,600,000, while the second, 300,000, finds that purchase taken and becomes row 5 with nothing
  // bought and a net of -300,000.
  const std::vector<Row> rows = {
      {kFund1, 1, 0, 3000000, 3.0, 0, 0, 3000000},
      {kFund1, 2, 1, 2500000, 2.5, 1200000, 1.2, 1300000},
      {kFund1, 3, 2, 2000000, 2.0, 0, 0, 2000000},
      {kFund1, 4, 4, 0, 0, 800000, 0.8, -800000},
      {kFund1, 5, kNoPlace, 0, 0, 500000, 0.5, -500000},
      {kFund2, 1, 1, 3100000, 1.55, 0, 0, 3100000},
      {kFund2, 2, 2, 2600000, 1.3, 1300000, 0.65, 1300000},
      {kFund2, 3, 3, 2100000, 1.05, 0, 0, 2100000},
      {kFund2, 4, 5, 0, 0, 900000, 0.45, -900000},
      {kFund2, 5, 2, 0, 0, 300000, 0.15, -300000},
      {kFund3, 1, 3, 0, 0, 1400000, 0.4666666666666667, -1400000},
      {kFund3, 2, 0, 0, 0, 1000000, 0.3333333333333333, -1000000},
  };
  Table_Indicator result;
  ASSERT_TRUE(fund.StatBuyInSellOutStock(result, {kFund3, kFund2, kFund1}, {20231231}, 0));
  ASSERT_EQ(result.GetColCount(), 14u);
  ASSERT_EQ(result.GetRowCount(), rows.size());
  for (uint32_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(Int(result, 0, i), r.fundId);
    EXPECT_EQ(Text(result, 3, i), CString(u"2023年年报"));
    EXPECT_EQ(Int(result, 5, i), r.sequence);
    EXPECT_EQ(Text(result, 6, i), CodeOf(r.stock));
    // This column counts the rows behind a line: 1 for a fund's own row, more for the sums in the
    // totals test.
    EXPECT_EQ(Int(result, 8, i), 1);
    ExpectFigure(r.bought, Number(result, 9, i), "bought");
    ExpectFigure(r.boughtPercent, Number(result, 10, i), "bought percent");
    ExpectFigure(r.sold, Number(result, 11, i), "sold");
    ExpectFigure(r.soldPercent, Number(result, 12, i), "sold percent");
    ExpectFigure(r.net, Number(result, 13, i), "net bought");
  }
}

// Percentages are taken anew from the sums over 600,000,000, not averaged or added: stock 1 has
// 2,500,000 + 3,100,000 = 5,600,000 bought and so 0.9333, where the fund rows say 2.5 and 1.55.
TEST_F(HoldingListsTest, BoughtAndSoldTotalsCountTheFundsAndRecomputeTheirRatios) {
  // Stock 2 stands in three rows (fund 2 sold it twice); stocks only sold rank
  // last, in the order of their rows.
  struct Row {
    // funds is the number of joined rows summed, so a fund with two rows for a stock counts twice:
    // stock 2 has one row of fund 1 and two of fund 2, which makes 3.
    int stock, funds;
    double bought, boughtPercent, sold, soldPercent, net;
  };
  // Ranked by the amount bought, largest first. The last three tie at 0, so the order of the fund
  // rows decides: stock 5 stays behind stock 4 although more of it was sold.
  const std::vector<Row> rows = {
      {1, 2, 5600000, 0.9333333333333333, 1200000, 0.2, 4400000},
      {2, 3, 4600000, 0.7666666666666667, 1600000, 0.26666666666666666, 3000000},
      {0, 2, 3000000, 0.5, 1000000, 0.16666666666666666, 2000000},
      {3, 2, 2100000, 0.35, 1400000, 0.23333333333333334, 700000},
      {4, 1, 0, 0, 800000, 0.13333333333333333, -800000},
      {kNoPlace, 1, 0, 0, 500000, 0.08333333333333333, -500000},
      {5, 1, 0, 0, 900000, 0.15, -900000},
  };
  Table_Indicator result;
  ASSERT_TRUE(fund.StatBuyInSellOutStock(result, {kFund1, kFund2, kFund3}, {20231231}, 16));
  ASSERT_EQ(result.GetColCount(), 14u);
  ASSERT_EQ(result.GetRowCount(), rows.size());
  for (uint32_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(Text(result, 1, i), CString(u"样本汇总"));
    ExpectFigure(600000000, Number(result, 4, i), "net assets");
    EXPECT_EQ(Int(result, 5, i), static_cast<int>(i + 1));
    EXPECT_EQ(Text(result, 6, i), CodeOf(r.stock));
    EXPECT_EQ(Int(result, 8, i), r.funds);
    ExpectFigure(r.bought, Number(result, 9, i), "bought");
    ExpectFigure(r.boughtPercent, Number(result, 10, i), "bought percent");
    ExpectFigure(r.sold, Number(result, 11, i), "sold");
    ExpectFigure(r.soldPercent, Number(result, 12, i), "sold percent");
    ExpectFigure(r.net, Number(result, 13, i), "net bought");
  }
}

// The top-ten totals count a repeated fund once; the bond lists keep its rows and values twice.
// Net assets stay at 101,000,000 + 201,000,000, and the percentages divide the raised sums by
// that: 6,400,000 gives 2.1192.
TEST_F(HoldingListsTest, BondTotalsOfAFundNamedTwice) {
  // Its rows come twice and its values add twice, its net assets once.
  Table_Indicator result;
  ASSERT_TRUE(fund.StatBondHoldingTopFive(result, {kFund1, kFund2, kFund1}, {20240331}, 0));
  ASSERT_EQ(result.GetColCount(), 10u);
  EXPECT_EQ(result.GetRowCount(), 7u) << "2 + 3 + 2 rows in sample order";
  // Rows 0 and 1 belong to fund 1 and rows 2 to 4 to fund 2, so row 5 opens fund 1's second run
  // and row 4 is fund 2's last bond.
  EXPECT_EQ(Int(result, 0, 5), kFund1);
  EXPECT_EQ(Text(result, 6, 4), CString()) << "the bond without a security";

  ASSERT_TRUE(fund.StatBondHoldingTopFive(result, {kFund1, kFund2, kFund1}, {20240331}, 16));
  const struct {
    int bond;
    double value, percent;
  } rows[] = {{3000001, 6400000, 2.119205298013245}, {3000002, 4900000, 1.6225165562913908},
              {3000777, 1200000, 0.3973509933774834}};
  ASSERT_EQ(result.GetRowCount(), std::size(rows));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(result, 1, i), CString(u"样本汇总"));
    EXPECT_EQ(Text(result, 3, i), CString(u"2024年一季报"));
    ExpectFigure(302000000, Number(result, 4, i), "net assets");
    EXPECT_EQ(Int(result, 5, i), static_cast<int>(i + 1));
    // The id is tested first: 3000777 has no security, so its code is expected empty and the
    // lookup is not used.
    EXPECT_EQ(Text(result, 6, i), rows[i].bond == 3000777 ? CString() : fund.GetSecurityNow(rows[i].bond)->GetCode(false));
    ExpectFigure(rows[i].value, Number(result, 8, i), "value");
    ExpectFigure(rows[i].percent, Number(result, 9, i), "percent");
  }
}

// The convertible list has the ten columns of the other bond list, with the value in 8. The
// money-market list has eleven: a second value takes column 8 and moves value and percentage to 9
// and 10.
TEST_F(HoldingListsTest, BondListsOfConvertiblesAndMoneyMarketFunds) {
  Table_Indicator result;
  ASSERT_TRUE(fund.StatConvertibleBond(result, {kFund2, kFund1}, {20240331}, 0));
  ASSERT_EQ(result.GetColCount(), 10u);
  ASSERT_EQ(result.GetRowCount(), 1u) << "only funds of an even place hold the convertible";
  EXPECT_EQ(Int(result, 0, 0), kFund1);
  ExpectFigure(700000, Number(result, 8, 0), "value");

  std::vector<int> sample = {kFund1, kMoneyFund}, dates = {20240331, 20240930};
  ASSERT_TRUE(fund.StatCurrencyFundHoldingBond(result, sample, dates, 0));
  ASSERT_EQ(result.GetColCount(), 11u);
  // Fund 1 is in the sample too. Beside a money-market fund it is merely passed over, whereas a
  // sample of fund 1 alone makes the same call return false.
  ASSERT_EQ(result.GetRowCount(), 4u) << "the money-market fund's bonds alone";
  for (uint32_t row = 0; row < 4; ++row)
    EXPECT_EQ(Int(result, 0, row), kMoneyFund);
  // Place 3, report 1 (20240331), bond 3000001: second value 200,000, value 2,400,000 of 401,000,000.
  ExpectFigure(200000, Number(result, 8, 0), "second value");
  ExpectFigure(2400000, Number(result, 9, 0), "value");
  // The literal 2400000.0 makes this a floating-point division. With whole numbers 240,000,000 /
  // 401,000,000 would be 0 instead of about 0.5985.
  ExpectFigure(2400000.0 * 100 / 401000000, Number(result, 10, 0), "percent");
}

TEST_F(HoldingListsTest, BrokersRankWithinEachReport) {
  Table_Indicator result;
  ASSERT_TRUE(fund.StatTradeCommission(result, {kFund1}, {20231231, 20240630}, 0));
  ASSERT_EQ(result.GetColCount(), 10u);
  ASSERT_EQ(result.GetRowCount(), 8u);
  // Ranks are gathered by period text in row order, so the check holds whether or not a report's
  // rows lie together; what it asks is that both periods number their four brokers from 1.
  std::map<CString, std::vector<int>> ranks;
  for (uint32_t row = 0; row < 8; ++row)
    ranks[Text(result, 3, row)].push_back(Int(result, 4, row));
  EXPECT_EQ(ranks[u"2023年年报"], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ranks[u"2024年中报"], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Text(result, 5, 7), CString()) << "the broker without a name comes last";

  ASSERT_TRUE(fund.StatTradeCommission(result, {kFund1, kFund2}, {20231231, 20240630}, 16));
  // broker is an index into names below, with 0 for the broker without a name. Within a date the
  // rows fall by their first figure: 9,100,000, 8,100,000, 7,100,000 and then the nameless
  // broker's 2,000,000.
  const struct {
    int broker;
    double values[4];
  } rows[] = {
      {2, {9100000, 4550000, 3000, 30000}}, {1, {8100000, 4050000, 4000, 30000}},
      {3, {7100000, 3550000, 5000, 30000}}, {0, {2000000, 1000000, 4000, 10000}},
      {2, {9500000, 4750000, 3000, 30000}}, {1, {8500000, 4250000, 4000, 30000}},
      {3, {7500000, 3750000, 5000, 30000}}, {0, {2200000, 1100000, 4000, 10000}},
  };
  const CString names[] = {CString(), u"示范证券一号", u"示范证券二号", u"示范证券三号"};
  ASSERT_EQ(result.GetRowCount(), std::size(rows));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(result, 2, i), CString(u"全部汇总"));
    EXPECT_EQ(Text(result, 3, i), CString(i < 4 ? u"2023年年报" : u"2024年中报"));
    // Four brokers per date: row 5 is the second one of the later date, and 5 % 4 + 1 gives rank
    // 2.
    EXPECT_EQ(Int(result, 4, i), static_cast<int>(i % 4 + 1));
    EXPECT_EQ(Text(result, 5, i), names[rows[i].broker]);
    for (uint32_t v = 0; v < 4; ++v)
      ExpectFigure(rows[i].values[v], Number(result, 6 + v, i), "value");
  }
}

TEST_F(HoldingListsTest, StocksAcrossFundsAndDates) {
  Table_Indicator holdings, stocks, detail;
  std::vector<int> funds = {kFund1, kFund2}, ids = {1000003, 1000777, 1000001, 1000002};
  std::vector<CString> titles, periodTitles;
  ASSERT_TRUE(fund.StatFundStockHolding(holdings, stocks, detail, funds, ids, {20231231, 20240630}, false, titles,
                                        periodTitles));
  // 20231231 is titled as a fourth quarter here, while the portfolio and trading lists title the
  // same date as an annual report.
  EXPECT_EQ(periodTitles, (std::vector<CString>{u"2023年四季报", u"2024年二季报"}));
  // Fifteen titles stand against sixteen columns because the id column has none: titles[2] names
  // column 3, the first date's value, and titles[14] names the last column.
  ASSERT_EQ(titles.size(), 15u);
  EXPECT_EQ(titles[2], CString(u"持有市值(元)"));
  EXPECT_EQ(titles[14], CString(u"青禾行业"));
  // Rows in the order of the ids; the stock without a security has none.
  // Stock 0's value of 20231231 sums the one fund that reports a value.
  const struct {
    // In the arrays index 0 is 20231231 and index 1 is 20240630. The percentages divide the shares
    // by 900,000,000 for these three stocks alike: 910,000 gives 0.1011.
    int place;
    double value[2], shares[2], tradable[2];
  } rows[] = {
      {2, {9100000, 9500000}, {910000, 950000}, {0.10111111111111111, 0.10555555555555556}},
      {0, {6000000, 7500000}, {710000, 750000}, {0.07888888888888888, 0.08333333333333333}},
      {1, {11100000, 11500000}, {1110000, 1150000}, {0.12333333333333334, 0.12777777777777777}},
  };
  ASSERT_EQ(stocks.GetColCount(), 16u);
  ASSERT_EQ(stocks.GetRowCount(), std::size(rows));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Int(stocks, 0, i), 1000001 + rows[i].place);
    // A date takes four columns from 3 on: value, percentage, shares and a count, so the second
    // date starts at 7. The count is 2 even for stock 0 on 20231231, where one of the two funds
    // gives shares but no value.
    for (uint32_t k = 0; k < 2; ++k) {
      ExpectFigure(rows[i].value[k], Number(stocks, 3 + 4 * k, i), "value");
      ExpectFigure(rows[i].tradable[k], Number(stocks, 4 + 4 * k, i), "percent of tradable shares");
      ExpectFigure(rows[i].shares[k], Number(stocks, 5 + 4 * k, i), "shares");
      EXPECT_EQ(Int(stocks, 6 + 4 * k, i), 2);
    }
  }
  // The first stock's holdings by fund, both dates.
  ASSERT_EQ(detail.GetColCount(), 8u);
  ASSERT_EQ(detail.GetRowCount(), 4u);
  for (uint32_t row = 0; row < 4; ++row)
    EXPECT_FALSE(Text(detail, 3, row).IsEmpty());

  Table_Indicator ofFund;
  // Works on the holdings table filled above and picks the rows of one fund. A fund that is not in
  // it, such as 42, is no failure: the call returns true with the same columns and no rows.
  EXPECT_TRUE(fund.StatFundStockDetail(ofFund, holdings, kFund2));
  EXPECT_EQ(ofFund.GetRowCount(), 12u);
  EXPECT_TRUE(fund.StatFundStockDetail(ofFund, holdings, 42));
  EXPECT_EQ(ofFund.GetRowCount(), 0u);
  EXPECT_EQ(ofFund.GetColCount(), holdings.GetColCount());
}

// A dictionary without the top-ten rank and the fund company key.
class HoldingListsWithoutIndicatorsTest : public HoldingListsTest {
 protected:
  bool Keeps(int32_t id) const override { return id != 30901310 && id != 30001020; }
};

TEST_F(HoldingListsWithoutIndicatorsTest, AMissingIndicatorEndsTheList) {
  Table_Indicator result;
  EXPECT_FALSE(fund.StatStockHoldingTopTen(result, {kFund1}, {20240331}, 0));
  EXPECT_EQ(result.GetColCount(), 0u) << "the result is left as it was";
  // The full portfolio has its indicators; only its summary needs the company key.
  ASSERT_TRUE(fund.StatStockHolding(result, {kFund1}, {20240630}, 0));
  // Kind 3 adds the company bit to the call that has just succeeded, so the missing key alone
  // turns the answer to false.
  EXPECT_FALSE(fund.StatStockHolding(result, {kFund1}, {20240630}, 3));
}

}  // namespace
