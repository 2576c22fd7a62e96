// The fund holdings lists over the demo funds' reports and report lists
// (services/DemoFundReports.h, services/DemoFundHoldingLists.h). Golden
// figures come from business/tests/holding_lists_golden.py, which restates
// the generators' rules and recomputes with exact fractions; stocks are named
// there by their place k among the demo's stocks (1000001 + k), -1 here for
// the stock without a security.
#include <gtest/gtest.h>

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

constexpr int kFund1 = 2000001, kFund2 = 2000002, kFund3 = 2000003, kMoneyFund = 2000004, kFund6 = 2000006;
constexpr int kUnknown = -1;
constexpr int kKinds[] = {0, 1, 3, 16, 17, 31};

class HoldingListsTest : public StatWorldTest {
 protected:
  CString Text(const Table_Indicator& table, uint32_t col, uint32_t row) { return Cell<CString>(table, col, row); }
  double Number(const Table_Indicator& table, uint32_t col, uint32_t row) {
    return Cell<double>(table, col, row, NOVALUE_DOUBLE);
  }
  int Int(const Table_Indicator& table, uint32_t col, uint32_t row) { return Cell<int>(table, col, row); }
  // A stock's code and name as the lists show them; empty for the unknown one.
  CString CodeOf(int place) { return place == kUnknown ? CString() : fund.GetSecurityNow(1000001 + place)->GetCode(false); }
  CString NameOf(int place) { return place == kUnknown ? CString() : fund.GetSecurityNow(1000001 + place)->GetName(); }
  static void ExpectFigure(double expected, double actual, const char* what) {
    if (expected == NOVALUE_DOUBLE)
      EXPECT_EQ(actual, NOVALUE_DOUBLE) << what << " has no value";
    else
      EXPECT_NEAR(actual, expected, 1e-9 * (1 + std::abs(expected))) << what;
  }

  ServedPieceFiles pieces{universe, Served()};
  VaZero fund;
};

// A row of a stock list (twelve columns) as the golden script gives it.
struct StockRow {
  int fundId, date, rank, stock;
  double value, net, percent, tradable;
};

// Ids, texts and figures of every row of a twelve-column stock list.
#define EXPECT_STOCK_ROWS(table, rows, name, code, periods)                                                   \
  do {                                                                                                       \
    ASSERT_EQ((table).GetColCount(), 12u);                                                                   \
    ASSERT_EQ((table).GetRowCount(), (rows).size());                                                         \
    for (uint32_t i = 0; i < (rows).size(); ++i) {                                                           \
      const StockRow& r = (rows)[i];                                                                         \
      SCOPED_TRACE(testing::Message() << "row " << i << " fund " << r.fundId << " date " << r.date);       \
      EXPECT_EQ(Int(table, 0, i), r.fundId);                                                                 \
      if (r.fundId == 0) {                                                                                   \
        EXPECT_EQ(Text(table, 1, i), CString(name));                                                         \
        EXPECT_EQ(Text(table, 2, i), CString(code));                                                         \
      } else {                                                                                               \
        EXPECT_EQ(Text(table, 2, i), fund.GetSecurityNow(r.fundId)->GetCode(false));                         \
      }                                                                                                      \
      for (const auto& [date, text] : periods)                                                               \
        if (date == r.date) EXPECT_EQ(Text(table, 3, i), text);                                              \
      ExpectFigure(r.net, Number(table, 4, i), "net assets");                                                \
      EXPECT_EQ(Int(table, 5, i), r.rank);                                                                   \
      EXPECT_EQ(Text(table, 6, i), CodeOf(r.stock));                                                         \
      EXPECT_EQ(Text(table, 7, i), NameOf(r.stock));                                                         \
      ExpectFigure(r.value, Number(table, 8, i), "market value");                                            \
      ExpectFigure(r.value / 10, Number(table, 9, i), "shares");                                             \
      ExpectFigure(r.percent, Number(table, 10, i), "percent of net assets");                                \
      ExpectFigure(r.tradable, Number(table, 11, i), "percent of tradable shares");                          \
    }                                                                                                        \
  } while (false)

const std::vector<std::pair<int, CString>> kQuarterTexts = {{20240331, u"2024年一季报"}, {20240930, u"2024年三季报"}};

TEST_F(HoldingListsTest, TopTenFundRowsComeByFundAndRankInPercent) {
  // The unknown stock's row keeps the data's 0.0004 of tradable shares, in percent like the others.
  const std::vector<StockRow> rows = {
      {kFund1, 20240331, 1, 1, 4100000, 101000000, 4.0594059405940595, 0.034166666666666665},
      {kFund1, 20240930, 1, 3, 4300000, 103000000, 4.174757281553398, 0.017916666666666668},
      {kFund1, 20240331, 2, 2, 3100000, 101000000, 3.0693069306930694, 0.017222222222222222},
      {kFund1, 20240930, 2, 4, 3300000, 103000000, 3.203883495145631, 0.011},
      {kFund1, 20240331, 3, 3, 2100000, 101000000, 2.0792079207920793, 0.00875},
      {kFund1, 20240930, 3, 5, 2300000, 103000000, 2.233009708737864, 0.006388888888888889},
      {kFund1, 20240331, 4, kUnknown, 1100000, 101000000, 1.0891089108910892, 0.04},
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
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Table_Indicator result;
    ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund2, kFund1}, {20240331, 20240930}, kind));
    EXPECT_STOCK_ROWS(result, rows, u"", u"", kQuarterTexts);
  }
}

TEST_F(HoldingListsTest, TopTenTotalsCountEachFundOnceAndGivePercentOfTradableShares) {
  // A fund named twice adds its net assets once; the unknown stock has no share of tradable shares.
  const double net1 = 302000000, net3 = 306000000;
  const std::vector<StockRow> rows = {
      {0, 20240331, 1, 2, 7300000, net1, 2.4172185430463577, 0.04055555555555555},
      {0, 20240331, 2, 3, 5300000, net1, 1.7549668874172186, 0.022083333333333333},
      {0, 20240331, 3, 1, 4100000, net1, 1.3576158940397351, 0.034166666666666665},
      {0, 20240331, 4, 4, 2200000, net1, 0.7284768211920529, 0.007333333333333333},
      {0, 20240331, 5, 5, 1200000, net1, 0.3973509933774834, 0.0033333333333333335},
      {0, 20240331, 6, kUnknown, 1100000, net1, 0.36423841059602646, NOVALUE_DOUBLE},
      {0, 20240930, 1, 4, 7700000, net3, 2.5163398692810457, 0.025666666666666667},
      {0, 20240930, 2, 5, 5700000, net3, 1.8627450980392157, 0.015833333333333335},
      {0, 20240930, 3, 3, 4300000, net3, 1.4052287581699345, 0.017916666666666668},
      {0, 20240930, 4, 0, 3700000, net3, 1.2091503267973855, 0.06166666666666667},
      {0, 20240930, 5, 1, 1400000, net3, 0.45751633986928103, 0.011666666666666667},
  };
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund2, kFund1, kFund2}, {20240331, 20240930}, 16));
  EXPECT_STOCK_ROWS(result, rows, u"样本汇总", u"全部汇总", kQuarterTexts);
}

TEST_F(HoldingListsTest, TopTenSummaryRowsFollowTheFundRowsInKindOrder) {
  // Funds 1 and 2 share company 6000101, have styles 1 and 2 and custodians 6000101 and 6000102.
  Table_Indicator result;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(result, {kFund1, kFund2}, {20240331}, 31));
  std::vector<CString> kinds;
  for (uint32_t row = 0; row < result.GetRowCount(); ++row)
    if (Int(result, 0, row) == 0 && (kinds.empty() || kinds.back() != Text(result, 2, row)))
      kinds.push_back(Text(result, 2, row));
  EXPECT_EQ(kinds, (std::vector<CString>{u"基金公司", u"基金风格", u"托管银行", u"全部汇总"}));
  // The company row of the largest holding: both funds' net assets, its summed value.
  const uint32_t company = 8;
  EXPECT_EQ(Text(result, 1, company), CString(u"演示基金管理有限公司"));
  EXPECT_EQ(Int(result, 5, company), 1);
  ExpectFigure(302000000, Number(result, 4, company), "company net assets");
  ExpectFigure(7300000, Number(result, 8, company), "company value");
  ExpectFigure(2.4172185430463577, Number(result, 10, company), "company percent");
}

TEST_F(HoldingListsTest, FailuresLeaveTheResultAsItWas) {
  Table_Indicator result;
  result.AddCol(Qn::Core::dtype_int4, false);
  result.AddRow(1);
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

}  // namespace
