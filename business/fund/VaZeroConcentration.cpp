// Money-fund maturity terms and the concentration of funds' largest stock
// holdings, per report.
#include <algorithm>

#include "business/fund/PageFigures.h"
#include "business/fund/RowCopies.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/RowSelection.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Derives per-report tables for funds from queried indicators: maturity terms of money funds,
// cumulated shares of the largest holdings, and a side-by-side list of those holdings. The first
// two narrow the reports by entity and date, collect the report keys and use them to pick and join
// the detail rows; the third matches year and period code directly. Funds that share an entity
// share its data, so a figure found for an entity is shown for each of its listed funds.
// GetSecurityNow sets m_pSecurity, which the code reads right after, so no other lookup may come
// between.
constexpr int kTopHoldings = 10;


// Takes dates as yyyymmdd and looks at the last four digits: 20130630 leaves 630 and passes,
// 20130629 does not.
bool IsQuarterEnd(int date) {
  const int monthDay = date % 10000;
  return monthDay == 331 || monthDay == 630 || monthDay == 930 || monthDay == 1231;
}

}  // namespace

bool VaZero::StatCurrencyFundSurplusTerm(Core::Table_Indicator& result, std::vector<int>& funds,
                                         std::vector<int> reportDates) {
  StatProgress progress(u"货币基金期限配置...", StatProgress::Cancel::None, true, kStatTimer);
  // The first fund of an entity gets the queried rows, the others get copies of them at the end.
  std::set<int> mainFunds, entities, shareClasses;
  for (const int id : funds) {
    if (!GetSecurityNow(id)) continue;
    (entities.insert(m_pSecurity->GetSecurity1Id()).second ? mainFunds : shareClasses).insert(id);
  }
  if (!QueryAllRecords(m_tableA, {30901332, 30901140}, 3)) return false;
  std::vector<int> unused;
  // Only the success of this call matters; the vector it is given is not read afterwards.
  if (!TransObjectToSecIns(funds, unused, 1)) return false;
  Core::Table_Indicator selection;
  selection.CopyColumnInfoFrom(m_tableA);
  const std::vector<uint32_t> columns = AllColumnsOf(m_tableA);
  Core::SelectRowsInSet(0, m_tableA, selection, columns.data(), uint32_t(columns.size()), entities);
  // Turns the separate year and code columns into one date, which moves the key from 3 to 2, and
  // writes the outcome back to m_tableA.
  SelectReportDates(selection, reportDates, m_tableA);
  std::vector<int> keys;  // 0 entity, 1 date, 2 key, 3 net assets
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) keys.push_back(CellOf<int>(m_tableA, 2, row));

  Core::Table_Indicator terms;
  if (!QueryAllRecords(terms, {30901353, 30901229, 30901222, 30901223, 30901224, 30901225, 30901226}, 3))
    return false;
  result.Clear();
  result.CopyColumnInfoFrom(terms);
  const std::vector<uint32_t> termColumns = AllColumnsOf(terms);
  // Terms are picked by report key alone. The keys come from reports already limited to the wanted
  // entities and dates, so neither needs testing again.
  Core::SelectRowsInVector(3, terms, result, termColumns.data(), uint32_t(termColumns.size()), keys);
  // Joins year and code into one date here too, leaving entity, date, key and the six terms for
  // the insertions below.
  TransReportDateToNormal(result, 1);
  progress.SetFraction(0.6);

  // 0 id, 1 name, 2 code, 3 entity, 4 date, 5 key, 6 period text, 7 net assets, 8 to 13 the terms.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(6, Core::dtype_val_string, false);
  result.InsertCol(7, Core::dtype_double, false);
  // Maps each key to its rows in the result, so the net assets are joined without scanning the
  // table once per report. Rows without a match keep an empty cell.
  const std::multimap<int, uint32_t> rowsOfKey = RowsByValue(result, 5);
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row)
    for (auto [at, end] = rowsOfKey.equal_range(CellOf<int>(m_tableA, 2, row)); at != end; ++at)
      result.SetCell(7, at->second, CellOf<double>(m_tableA, 3, row, Core::NOVALUE_DOUBLE));
  FillFundColumns(result, {mainFunds.begin(), mainFunds.end()}, 3, [&](uint32_t row) {
    // The year and quarter ("2013年二季报"), or the date's eight digits.
    const int date = CellOf<int>(result, 4, row);
    // For example, 20130415 is no quarter end and is shown as its digits.
    result.SetCell(6, row, IsQuarterEnd(date) ? ReportDateTitle(date) : FormatString(u"%d", date));
  });
  // Copies are inserted as one block per entity, which needs its rows side by side.
  Core::MultiSortRule byEntity;
  byEntity.AddRule(3, true);
  result.SortInMultiCol(byEntity);
  result.Arrange();

  // Each further share class shows its fund's rows just before them.
  for (const int id : shareClasses) {
    if (!GetSecurityNow(id)) continue;
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, result, 3, m_pSecurity->GetSecurity1Id());
    if (rows.empty()) continue;
    const uint32_t first = rows.front();
    const uint32_t count = uint32_t(rows.size());
    result.InsertRow(first, count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t row = first + i;
      // The originals moved down by the block size. With two rows at 5 and 6, the copies fill 5
      // and 6 from 7 and 8.
      const uint32_t source = row + count;
      result.SetCell(0, row, id);
      result.SetCell(1, row, m_pSecurity->GetName());
      result.SetCell(2, row, m_pSecurity->GetCode(false));
      // Starts after entity, date and key, which stay unset in the copies. A third share class
      // therefore finds only the original rows by entity, not the copies made for the second.
      for (uint32_t col = 6; col < result.GetColCount(); ++col) {
        Core::VariantData value;
        result.GetCell(col, source, value);
        result.SetCell(col, row, value);
      }
    }
  }
  // The key goes first, then entity and date. Deleting from the right keeps the lower column
  // numbers valid.
  result.DeleteCol(5, 1);
  result.DeleteCol(3, 2);
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundZCGjzd(int, Core::Table_Indicator& result, std::vector<int>& funds,
                            std::vector<int> reportDates) {
  StatProgress progress(u"重仓股集中度统计...", StatProgress::Cancel::None, true, kStatTimer);
  // Closes the progress at the given fraction and returns false, so an exit is one statement.
  const auto fail = [&progress](double fraction) {
    progress.SetFraction(fraction);
    return false;
  };
  if (!QueryAllRecords(m_tableA, {30901332, 30901131}, 3)) return false;
  Core::Table_Indicator dated;
  SelectReports(m_tableA, FundEntities(funds), reportDates, dated);
  if (dated.GetRowCount() == 0) return fail(1.0);
  m_tableA.Clone(dated);  // 0 entity, 1 date, 2 key, 3 base value
  // A set, since it serves only as a membership test for the holdings query.
  std::set<int> keys;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) keys.insert(CellOf<int>(m_tableA, 2, row));

  Core::Table_Indicator holdings;
  for (int i = 0; i < 3; ++i) holdings.AddParameterColumn(Core::dtype_int4, false);
  // The fourth parameter is a byte and separates the holdings of one report. It is needed for the
  // query only and is deleted after it.
  holdings.AddParameterColumn(Core::dtype_byte, false);
  for (const int32_t id : {30901329, 30901310, 30901239, 30901240}) {
    Data::IndicatorData* record = GetIndicatorDataNow(id);
    if (!record) return false;
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(record, m_parameterColumns, 4, holdings)) return fail(1.0);
  }
  m_pLogicalBusiness->GetData(holdings, true, nullptr);
  holdings.DeleteCol(3, 1);  // 0 entity, 1 year, 2 code, 3 key, 4 rank, 5 market value, 6 ratio
  Core::Table_Indicator rows;
  rows.CopyColumnInfoFrom(holdings);
  const std::vector<uint32_t> columns = AllColumnsOf(holdings);
  // Keeps the holdings whose report key is among the selected reports, whatever their rank.
  Core::SelectRowsInSet(3, holdings, rows, columns.data(), uint32_t(columns.size()), keys);
  if (rows.GetRowCount() == 0) return fail(0.3);
  progress.SetFraction(0.3);
  // The conversion fills the title and removes year and code, so the key moves from 4 to 2 and the
  // other columns with it.
  rows.InsertCol(3, Core::dtype_val_string, false);  // the title after (year, code)
  TransReportDateToNormal3(rows, 1);  // 0 entity, 1 title, 2 key, 3 rank, 4 market value, 5 ratio

  // One row per fund and report: the pairs of the top 2, 3, 5 and 10 holdings.
  result.Clear();
  result.AddCol(Core::dtype_int4, false);
  for (int i = 0; i < 3; ++i) result.AddCol(Core::dtype_val_string, false);
  for (int i = 0; i < 8; ++i) result.AddCol(Core::dtype_double, false);
  const std::multimap<int, uint32_t> rowsOfKey = RowsByValue(rows, 2);
  const std::multimap<int, uint32_t> reportsOf = RowsByValue(m_tableA, 0);
  // Works through the funds themselves, not the entities. Share classes of one entity each get
  // their own computed rows, so no copying step is needed.
  for (const int id : funds) {
    if (!GetSecurityNow(id)) continue;
    std::vector<uint32_t> reports;  // the fund's reports in date order
    for (auto [at, end] = reportsOf.equal_range(m_pSecurity->GetSecurity1Id()); at != end; ++at)
      reports.push_back(at->second);
    // Sorts row numbers, which restores the row order of m_tableA.
    std::sort(reports.begin(), reports.end());
    for (const uint32_t report : reports) {
      const auto [first, end] = rowsOfKey.equal_range(CellOf<int>(m_tableA, 2, report));
      // A report without holdings gives no row.
      if (first == end) continue;
      const double base = CellOf<double>(m_tableA, 3, report, Core::NOVALUE_DOUBLE);
      const uint32_t out = result.GetRowCount();
      result.AddRow(1);
      result.SetCell(0, out, id);
      result.SetCell(1, out, m_pSecurity->GetName());
      result.SetCell(2, out, m_pSecurity->GetCode(false));
      // Rows with the same key belong to one report, so the title of the first serves for all.
      result.SetCell(3, out, CellOf<CString>(rows, 1, first->second));
      uint32_t col = 4;
      // The groups are cumulative and fill columns 4 to 11 in pairs. Ratios of 0.05, 0.04 and 0.03
      // for ranks 1 to 3 give 9 for the top 2 and 12 for the top 3.
      for (const int top : {2, 3, 5, kTopHoldings}) {
        double ratios = 0, values = 0;
        for (auto at = first; at != end; ++at) {
          // A missing rank reads as -1 and falls out with the other ranks below 1.
          const int rank = CellOf<int>(rows, 3, at->second, -1);
          if (rank < 1 || rank > top) continue;
          const double ratio = CellOf<double>(rows, 5, at->second, Core::NOVALUE_DOUBLE);
          const double value = CellOf<double>(rows, 4, at->second, Core::NOVALUE_DOUBLE);
          // Missing figures are left out of the sums. If all are missing the sum stays 0 and does
          // not become a gap.
          if (!Core::IsNoValue(ratio)) ratios += ratio * 100;
          if (!Core::IsNoValue(value)) values += value;
        }
        result.SetCell(col++, out, ratios);
        // The first column of a pair sums the reported ratios; this one sets the summed market
        // values against the base value of the report.
        result.SetCell(col++, out, SharePercent(values, base));
      }
    }
  }
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundZCGjdbj(int, Core::Table_Indicator& result, std::vector<int>& funds,
                             std::vector<int> reportDates) {
  StatProgress progress(u"重仓股季度比较...", StatProgress::Cancel::None, true, 15);
  progress.SetFraction(0.1);
  if (funds.empty()) return false;
  Core::Table_Indicator holdings;
  for (int i = 0; i < 3; ++i) holdings.AddParameterColumn(Core::dtype_int4, false);
  holdings.AddParameterColumn(Core::dtype_byte, false);
  for (const int32_t id : {30901238, 30901239, 30901240, 30901310, 30901311, 30901312})
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), m_parameterColumns, 4, holdings))
      return false;
  if (!m_pLogicalBusiness->GetData(holdings, true, nullptr)) return false;
  // 0 entity, 1 year, 2 code, 3 position, 4 stock, 5 market value, 6 ratio, 7 rank, 8 shares, 9 30901312
  const auto emptyResult = [](Core::Table_Indicator& table) {
    table.Clear();
    table.AddCol(Core::dtype_int4, false);
    for (int i = 0; i < 3; ++i) table.AddCol(Core::dtype_val_string, false);
    for (int rank = 0; rank < kTopHoldings; ++rank) {
      table.AddCol(Core::dtype_val_string, false);
      table.AddCol(Core::dtype_val_string, false);
      for (int i = 0; i < 3; ++i) table.AddCol(Core::dtype_double, false);
    }
  };
  Core::Table_Indicator all;
  emptyResult(all);
  // Period codes as the holdings store them: 20130930 is looked up as year 2013 with code
  // 40040004.
  static constexpr int kCodes[][2] = {{331, 40040001}, {630, 40040002}, {930, 40040004}, {1231, 40040006}};
  int code = 0;
  for (const int date : reportDates) {
    for (const auto& [monthDay, periodCode] : kCodes)
      if (date % 10000 == monthDay) code = periodCode;
    const CString title = FormatString(u"%d-%s", date / 10000,
                                       Data::TypeMapManage::GetInstance()->GetDatByID(11, code).GetString());
    // Collected once per period, so a fund finds its rows by entity without another pass over the
    // holdings.
    std::map<int, std::vector<uint32_t>> rowsOf;  // entity to its rows of the period
    for (uint32_t row = 0; row < holdings.GetRowCount(); ++row)
      if (CellOf<int>(holdings, 1, row) == date / 10000 && CellOf<int>(holdings, 2, row) == code)
        rowsOf[CellOf<int>(holdings, 0, row)].push_back(row);
    for (size_t i = 0; i < funds.size(); ++i) {
      progress.SetFraction(double(i) / double(funds.size()));
      if (!GetSecurityNow(funds[i])) continue;
      const auto found = rowsOf.find(m_pSecurity->GetSecurity1Id());
      if (found == rowsOf.end()) continue;
      std::vector<uint32_t> rows = found->second;
      // The stable sort keeps the stored order among equal ranks, so the search below takes the
      // row stored first.
      std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
        return CellOf<int>(holdings, 7, a) < CellOf<int>(holdings, 7, b);
      });
      const uint32_t out = all.GetRowCount();
      all.AddRow(1);
      all.SetCell(0, out, funds[i]);
      all.SetCell(1, out, m_pSecurity->GetName());
      all.SetCell(2, out, m_pSecurity->GetCode(false));
      all.SetCell(3, out, title);
      uint32_t col = 4;
      for (int rank = 1; rank <= kTopHoldings && size_t(rank - 1) < rows.size(); ++rank) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](uint32_t r) { return CellOf<int>(holdings, 7, r) == rank; });
        // The column advances only after a holding was written, so a missing rank leaves no gap
        // and the next one found moves up.
        if (row == rows.end()) continue;
        // This lookup replaces the fund in m_pSecurity with the stock, so the fund's name and code
        // must be written before this loop. An unknown stock leaves both texts empty but still
        // gets its figures.
        if (GetSecurityNow(CellOf<int>(holdings, 4, *row))) {
          all.SetCell(col, out, m_pSecurity->GetCode(false));
          all.SetCell(col + 1, out, m_pSecurity->GetName());
        }
        const double ratio = CellOf<double>(holdings, 6, *row, Core::NOVALUE_DOUBLE);
        const double shares = CellOf<double>(holdings, 8, *row, Core::NOVALUE_DOUBLE);
        all.SetCell(col + 2, out, CellOf<double>(holdings, 5, *row, Core::NOVALUE_DOUBLE));
        // Shown as a percentage, 0.085 becoming 8.5. Zero and negative ratios are shown as
        // missing, as are such share counts below.
        all.SetCell(col + 3, out, ratio > 0 ? ratio * 100 : Core::NOVALUE_DOUBLE);
        all.SetCell(col + 4, out, shares > 0 ? shares : Core::NOVALUE_DOUBLE);
        col += 5;
      }
    }
  }
  // Without rows the result still gets its full set of columns, and the method returns true.
  if (all.GetRowCount() > 0)
    result.Clone(all);
  else
    emptyResult(result);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
