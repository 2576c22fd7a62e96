// Dividends, bonus shares and rights issues from the securities' own records
// (services/DemoCorporateActions.h). The ratio and amount texts come from
// business/tests/golden_dividends.py (exact fractions), not from our output.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/TextConvert.h"
#include "services/DemoCorporateActions.h"

namespace {

using Qn::Business::QnStock;
using Qn::Core::Table_Indicator;

using StatWorld::kFirst;
using StatWorld::kSecond;
using StatWorld::kThird;

// Compares the dividend query's table, flattened to one text line per row, with lines assembled
// from the demo records. Rows joins the id and seven display cells with spaces, and Dates formats
// a record's two dates the same way, so the two sides can be compared as whole strings. Dates come
// from the records themselves, while the ratios and amounts are literal texts.
class DividendStatsTest : public StatWorldTest {
 protected:
  // Each row as "id kind year date date ratio amount amount".
  std::vector<std::string> Rows(const Table_Indicator& table) {
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      std::string text = std::to_string(Cell<int>(table, 0, row));
      // These cells are read as display text, not as numbers, so the format "1:0.500" and the "-"
      // and "--" placeholders are checked too.
      for (const uint32_t col : {3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
        CString cell;
        table.GetCellString(col, row, cell);
        text += " " + ToUtf8(cell.GetString());
      }
      rows.push_back(text);
    }
    return rows;
  }
  // The record date comes before the ex-rights date, with one space between, to match columns 5
  // and 6 as Rows joins them.
  std::string Dates(const Qn::Services::StockBonus& b) {
    return std::to_string(b.recordDate) + " " + std::to_string(b.exRightsDate);
  }
  std::string Dates(const Qn::Services::RightsIssue& r) {
    return std::to_string(r.recordDate) + " " + std::to_string(r.exRightsDate);
  }

  QnStock stock;
};

TEST_F(DividendStatsTest, RowsOfEachKindInTheirOrder) {
  using Qn::Services::DemoRightsIssues;
  using Qn::Services::DemoStockBonuses;
  const auto first = DemoStockBonuses(universe, kFirst);
  const auto second = DemoStockBonuses(universe, kSecond);
  const auto third = DemoStockBonuses(universe, kThird);
  const auto rights = DemoRightsIssues(universe, kFirst);
  // The period is a yyyymmdd integer, so dividing by 10000 leaves the year: 20231231 gives 2023.
  const std::string year = std::to_string(first[0].period / 10000);
  // cash1 and bonus1 are built from kFirst's record but are expected for kSecond and kThird too,
  // so the first records of all three must agree. The amounts fit the ratio: 0.5 x 100,000,000 =
  // 50,000,000.
  const std::string cash1 = "分红 " + year + " " + Dates(first[0]) + " 1:0.500 100000000.00 50000000.00";
  const std::string bonus1 = "送股 " + year + " " + Dates(first[0]) + " 1:0.200 - -";
  const std::string rights1 = "配股 - " + Dates(rights[0]) + " 1:0.300 - -";
  const std::string rights2 = std::string(Qn::Services::kFullRightsKind) + " - " + Dates(rights[1]) + " 1:0.250 - -";
  // This record shows placeholders for the year and the first amount, yet its second amount is
  // still printed.
  const std::string cash2 = "分红 -- " + Dates(second[1]) + " 1:0.370 - 45679011.93";
  const std::string bonus3 = "送股 2023 " + Dates(third[1]) + " 1:0.300 - -";
  const auto id = [](int id, const std::string& row) { return std::to_string(id) + " " + row; };

  std::set<int> ids{kFirst, kSecond, kThird, 1999999};
  // kinds is a bit mask: 1 asks for cash, 2 for rights issues of both names, 4 for bonus shares; 5
  // = 4 + 1 gives bonus and cash. Rows go by id, then record by record with the bonus before the
  // cash of the same record, then the rights issues. 8 is none of these bits and gives an empty
  // table, as 0 does.
  const struct {
    unsigned kinds;
    std::vector<std::string> rows;
  } cases[] = {
      {1, {id(kFirst, cash1), id(kSecond, cash1), id(kSecond, cash2), id(kThird, cash1)}},
      {4, {id(kFirst, bonus1), id(kSecond, bonus1), id(kThird, bonus1), id(kThird, bonus3)}},
      {2, {id(kFirst, rights1), id(kFirst, rights2)}},
      {5,
       {id(kFirst, bonus1), id(kFirst, cash1), id(kSecond, bonus1), id(kSecond, cash1), id(kSecond, cash2),
        id(kThird, bonus1), id(kThird, cash1), id(kThird, bonus3)}},
      {3, {id(kFirst, cash1), id(kFirst, rights1), id(kFirst, rights2), id(kSecond, cash1), id(kSecond, cash2),
           id(kThird, cash1)}},
      {6, {id(kFirst, bonus1), id(kFirst, rights1), id(kFirst, rights2), id(kSecond, bonus1), id(kThird, bonus1),
           id(kThird, bonus3)}},
      {7,
       {id(kFirst, bonus1), id(kFirst, cash1), id(kFirst, rights1), id(kFirst, rights2), id(kSecond, bonus1),
        id(kSecond, cash1), id(kSecond, cash2), id(kThird, bonus1), id(kThird, cash1), id(kThird, bonus3)}},
      {8, {}},
      {0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    Table_Indicator out;
    // The unknown id adds no row and does not fail the call; the dates 0, 0 set no limit when the
    // flag is true.
    ASSERT_TRUE(stock.StatDivident(ids, 0, 0, out, true, c.kinds));
    EXPECT_EQ(out.GetColCount(), 12u);
    EXPECT_EQ(Rows(out), c.rows);
  }
}

TEST_F(DividendStatsTest, BothEndsOfTheRangeCountAndTheTableStartsEmpty) {
  const auto bonus = Qn::Services::DemoStockBonuses(universe, kFirst)[0];
  const auto rights = Qn::Services::DemoRightsIssues(universe, kFirst);
  std::set<int> ids{kFirst};
  Table_Indicator out;
  // One column and five rows are put in first; the 12 columns and 3 rows expected below show that
  // the query clears them and does not append.
  out.AddCol(Qn::Core::dtype_int4, false);
  out.AddRow(5);
  ASSERT_TRUE(stock.StatDivident(ids, bonus.exRightsDate, rights[1].exRightsDate, out, false, 7));
  EXPECT_EQ(out.GetColCount(), 12u);
  EXPECT_EQ(out.GetRowCount(), 3u) << "the bonus, the cash and the last rights issue, on the bounds";
  // The bounds are compared as plain integers, so one more and one less are enough to shut out the
  // rows lying on them.
  ASSERT_TRUE(stock.StatDivident(ids, bonus.exRightsDate + 1, rights[1].exRightsDate - 1, out, false, 7));
  EXPECT_EQ(out.GetRowCount(), 0u);
  // Province and industry of the stock.
  ASSERT_TRUE(stock.StatDivident(ids, 0, 0, out, true, 1));
  ASSERT_EQ(out.GetRowCount(), 1u);
  CString province;
  out.GetCellString(10, 0, province);
  EXPECT_EQ(province, stock.GetSecurityNow(kFirst)->GetRegisterProvance());
}

}  // namespace
