// The funds' stock holdings as plain lists (top ten or full portfolio) and
// turned around per stock: each stock's holdings by report date across the
// listed funds.
#include <map>
#include <set>

#include "business/fund/PageFigures.h"
#include "business/fund/RowCopies.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "data/records/CorporateActionRecords.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// The holdings list's columns.
enum : uint32_t {
  kHoldingFundCol = 0,
  // These positions fit the finished list. While LoadStockHoldingList still has the entity in
  // column 3, the date and the columns after it sit one place further right.
  kHoldingDateCol = 3,
  kHoldingStockCol = 4,
  kHoldingValueCol = 5,
  kHoldingSharesCol = 6,
};

// Four titles per report date, in the order of the four columns that StatFundStockHolding inserts
// for it. The five texts below likewise match the five columns behind the dates.
const char16_t* const kDateTitles[] = {u"持有市值(元)", u"占流通股比例%", u"持股数(股)", u"持有该股基金数"};
const char16_t* const kStockTitles[] = {u"上市日期", u"总股本", u"流通股本", u"证监会行业", u"青禾行业"};

// The period name of a month-day: the top-ten list names the four quarters,
// the full list only the second and fourth.
CString StockListPeriod(int monthDay, bool topTen) {
  // An empty result tells the caller that the date has no period name: 331 is named for the
  // top-ten list but not for the full one.
  if (!topTen && monthDay != 630 && monthDay != 1231)
    return CString();
  return HoldingPeriodName(monthDay, PeriodNames::Quarters);
}

// Turns a sum that stayed at 0 because nothing was added into a no-value, so the cell does not
// claim a holding of zero.
double AboveZeroOrNone(double value) { return value > 0 ? value : Core::NOVALUE_DOUBLE; }

}  // namespace

// Finds the rows of the entities behind the funds, turns their report periods into dates, keeps
// the requested dates and puts the fund in front. False means that the indicators could not be
// bound or that no row was left.
bool VaZero::LoadStockHoldingList(Core::Table_Indicator& result, const std::vector<int>& funds,
                                  const std::vector<int>& dates, bool topTen) {
  const std::vector<int32_t> entities = HoldingEntities(topTen ? EntityList::FirstSeen : EntityList::Ascending, funds);
  std::vector<Core::tagDataType> parameters = {Core::dtype_int4, Core::dtype_int4, Core::dtype_int4, Core::dtype_byte};
  // The full list takes one more parameter column than the top ten. The deletion further down
  // computes its width from this vector, so both lists end up with the same layout.
  if (!topTen)
    parameters.push_back(Core::dtype_int4);
  Core::Table_Indicator scratch;
  if (!BindIndicators(scratch, parameters,
                      topTen ? std::vector<int32_t>{30901238, 30901239, 30901311, 30901312, 30901240}
                             : std::vector<int32_t>{30901128, 30901130, 30901129, 30901322, 30901321}))
    return false;
  m_pLogicalBusiness->GetData(scratch, true, nullptr);
  if (!topTen && scratch.GetRowCount() == 0)
    return false;
  // Entity, year, code, then the values.
  scratch.DeleteCol(3, static_cast<uint32_t>(parameters.size() - 3));
  Core::Table_Indicator ofFunds;
  if (topTen)
    CopyRowsOfKeys(scratch, ofFunds, 0, entities);
  else
    CopyRowsOfKeys(scratch, ofFunds, 0, std::set<int32_t>(entities.begin(), entities.end()));
  ReportRowsToDates(ofFunds);
  // Column 1 is compared with plain dates, so the report periods must have been converted by the
  // line above.
  CopyRowsOfKeys(ofFunds, result, 1, std::vector<int32_t>(dates.begin(), dates.end()));
  if (result.GetRowCount() == 0)
    return false;

  // Three columns for the fund's id, name and code go in front, which moves the entity from column
  // 0 to 3. It stays there until the funds are labelled and is then deleted.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  // Rows of an entity named twice carry the later fund and are scaled once.
  LabelSampleFunds(result, funds, [&result](uint32_t row, int32_t) {
    // Columns 8 and 9 hold fractions that become percent, 0.0523 turning into 5.23; in the
    // finished list they are columns 7 and 8. Cells without a value are left alone, since scaling
    // would turn the marker into an ordinary number.
    for (const uint32_t col : {8u, 9u}) {
      double ratio = Core::NOVALUE_DOUBLE;
      result.GetCell(col, row, ratio);
      if (!Core::IsNoValue(ratio))
        result.SetCell(col, row, ratio * 100);
    }
  });
  result.DeleteCol(3, 1);
  return true;
}

bool VaZero::StockHoldingTopTen(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> dates) {
  return LoadStockHoldingList(result, funds, dates, true);
}

bool VaZero::StockHoldingList(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> dates) {
  return LoadStockHoldingList(result, funds, dates, false);
}

// Fills three tables in turn: `holdings` is the list itself, `stocks` has one row per held stock
// with a block of four columns per date, and `detail` repeats the holdings of the first stock in
// `stocks`. `titles` is assigned anew, while `periodTitles` is appended to.
bool VaZero::StatFundStockHolding(Core::Table_Indicator& holdings, Core::Table_Indicator& stocks,
                                  Core::Table_Indicator& detail, std::vector<int>& funds, std::vector<int>& stockIds,
                                  std::vector<int> dates, bool topTen, std::vector<CString>& titles,
                                  std::vector<CString>& periodTitles) {
  StatProgress progress(u"股票持有情况统计...", StatProgress::Cancel::None);
  if (!LoadStockHoldingList(holdings, funds, dates, topTen)) {
    progress.SetFraction(1.0);
    return false;
  }
  progress.SetFraction(0.6);

  stocks.Clear();
  for (const Core::tagDataType type : {Core::dtype_int4, Core::dtype_val_string, Core::dtype_val_string,
                                       Core::dtype_int4, Core::dtype_double, Core::dtype_double,
                                       Core::dtype_val_string, Core::dtype_val_string})
    stocks.AddCol(type, false);
  titles = {u"股票名称", u"股票代码"};
  for (size_t k = 0; k < dates.size(); ++k) {
    const CString name = StockListPeriod(dates[k] % 10000, topTen);
    // A date without a period name still adds an empty entry, so the entries added here run
    // parallel to `dates`.
    periodTitles.push_back(name.IsEmpty() ? CString() : FormatString(u"%d年", dates[k] / 10000) + name);
    titles.insert(titles.end(), std::begin(kDateTitles), std::end(kDateTitles));
    // The block of date k starts at 3 + 4k, so the second date takes columns 7 to 10. Inserting
    // there pushes the five fact columns to the right, and with two dates they begin at column 11.
    const uint32_t first = static_cast<uint32_t>(3 + 4 * k);
    stocks.InsertCol(first, Core::dtype_double, false);
    stocks.InsertCol(first + 1, Core::dtype_double, false);
    stocks.InsertCol(first + 2, Core::dtype_double, false);
    stocks.InsertCol(first + 3, Core::dtype_int4, false);
  }
  titles.insert(titles.end(), std::begin(kStockTitles), std::end(kStockTitles));

  detail.Clear();
  // With the same columns as `holdings`, cells can be copied by index further down.
  detail.CopyColumnInfoFrom(holdings);
  // The holdings rows of each stock and date.
  std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> rowsOf;
  for (uint32_t row = 0; row < holdings.GetRowCount(); ++row) {
    int32_t stock = 0, date = 0;
    holdings.GetCell(kHoldingStockCol, row, stock);
    holdings.GetCell(kHoldingDateCol, row, date);
    rowsOf[{stock, date}].push_back(row);
  }
  std::set<int32_t> held;
  for (const auto& [key, rows] : rowsOf)
    held.insert(key.first);

  const uint32_t factsCol = static_cast<uint32_t>(3 + 4 * dates.size());
  int32_t firstStock = 0;
  for (const int stock : stockIds) {
    // GetSecurityNow is called for its effect as well as its result: the next line reads the
    // security from m_pSecurity. Stocks that none of the listed funds holds are skipped before
    // that lookup.
    if (!held.count(stock) || !GetSecurityNow(stock))
      continue;
    Data::Security& security = *m_pSecurity;
    const uint32_t row = stocks.GetRowCount();
    stocks.AddRow(1);
    stocks.SetCell(0, row, stock);
    stocks.SetCell(1, row, security.GetName());
    stocks.SetCell(2, row, security.GetCode(false));
    stocks.SetCell(factsCol, row, security.GetIPOListedDate());
    stocks.SetCell(factsCol + 1, row, AboveZeroOrNone(security.GetTotalShare()));
    stocks.SetCell(factsCol + 2, row, AboveZeroOrNone(security.GetTradableShare()));
    stocks.SetCell(factsCol + 3, row, security.GetCSRCIndustryName(false));
    stocks.SetCell(factsCol + 4, row, security.GetOrvaneIndustryName(false));
    bool any = false;
    for (size_t k = 0; k < dates.size(); ++k) {
      const uint32_t col = static_cast<uint32_t>(3 + 4 * k);
      const auto found = rowsOf.find({stock, dates[k]});
      if (found == rowsOf.end()) {
        for (uint32_t i = 0; i < 3; ++i)
          stocks.SetCell(col + i, row, Core::NOVALUE_DOUBLE);
        stocks.SetCell(col + 3, row, Core::NOVALUE_INT4);
        continue;
      }
      any = true;
      // Sums of the cells that have values.
      double value = 0, shares = 0;
      for (const uint32_t holding : found->second) {
        double v = Core::NOVALUE_DOUBLE, s = Core::NOVALUE_DOUBLE;
        holdings.GetCell(kHoldingValueCol, holding, v);
        holdings.GetCell(kHoldingSharesCol, holding, s);
        value += v >= 0 ? v : 0;
        shares += s >= 0 ? s : 0;
      }
      // The percentage uses the tradable shares as of the report date, whereas the fact columns
      // show the security's own share figures without a date. Without a capital record the divisor
      // is a no-value.
      const Data::QnShareData* capital = security.GetQnShareDataByDate(dates[k]);
      const double tradable = capital ? capital->tradableShares : Core::NOVALUE_DOUBLE;
      stocks.SetCell(col, row, AboveZeroOrNone(value));
      stocks.SetCell(col + 1, row, SharePercent(AboveZeroOrNone(shares), tradable));
      stocks.SetCell(col + 2, row, AboveZeroOrNone(shares));
      // The number of funds is the number of holdings rows, which assumes one row per fund for a
      // stock and date.
      stocks.SetCell(col + 3, row, static_cast<int32_t>(found->second.size()));
    }
    // The row was added before the dates were looked up, so it is taken back when none of them had
    // a holding. firstStock is set after this test and therefore names a stock that is really in
    // the table.
    if (!any) {
      stocks.DeleteRow(row, 1);
      continue;
    }
    if (firstStock == 0)
      firstStock = stock;
  }

  // The first stock's holdings by fund.
  const std::vector<uint32_t> columns = AllColumnsOf(holdings);
  for (uint32_t row = 0; row < holdings.GetRowCount(); ++row) {
    int32_t stock = 0;
    holdings.GetCell(kHoldingStockCol, row, stock);
    // A firstStock of 0 means that no stock was kept; `detail` then stays empty and the function
    // returns false, although `holdings` may have rows.
    if (firstStock == 0 || stock != firstStock)
      continue;
    const uint32_t target = detail.GetRowCount();
    detail.AddRow(1);
    for (const uint32_t col : columns) {
      Core::VariantData cell;
      holdings.GetCell(col, row, cell);
      detail.SetCell(col, target, cell);
    }
  }
  // The period text goes in behind the date and moves the stock id from 4 to 5. The stock id and
  // then the date are deleted afterwards, the right one first, which leaves the period in column
  // 3.
  detail.InsertCol(4, Core::dtype_val_string, false);
  CString text;
  for (uint32_t row = 0; row < detail.GetRowCount(); ++row) {
    int32_t date = 0;
    detail.GetCell(kHoldingDateCol, row, date);
    const CString name = StockListPeriod(date % 10000, topTen);
    if (!name.IsEmpty())
      text = FormatString(u"%d年", date / 10000) + name;
    detail.SetCell(4, row, text);
  }
  detail.DeleteCol(5, 1);
  detail.DeleteCol(kHoldingDateCol, 1);
  progress.SetFraction(1.0);
  return detail.GetRowCount() > 0;
}

// Takes a table with the fund id in column 0, such as the holdings list. An empty source gives
// false, but a fund without rows in a filled source still gives true.
bool VaZero::StatFundStockDetail(Core::Table_Indicator& result, Core::Table_Indicator& source, int id) {
  if (source.GetRowCount() == 0 || source.GetColCount() == 0)
    return false;
  CopyRowsOfKeys(source, result, kHoldingFundCol, std::vector<int32_t>{id});
  return true;
}

}  // namespace Qn::Business
