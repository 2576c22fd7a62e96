// The frame the report-period holding statistics share: the report queries,
// the fund entities of a sample, the selection by entity and report date, the
// fund columns, the summary pass with its labels and the report titles.
#include <map>

#include "business/fund/RowCopies.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/FiscalNo.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

constexpr int kSecondQuarterCode = 40040002;


}  // namespace

// The parameter columns come first and the indicators follow in list order, so two parameters and
// four indicators put the figures in columns 2 to 5. True means that the indicators were accepted,
// not that rows arrived, so callers test the row count themselves.
bool VaZero::QueryAllRecords(Core::Table_Indicator& table, const std::vector<int32_t>& indicators, int params) {
  table.Clear();
  for (int i = 0; i < params; ++i) table.AddParameterColumn(Core::dtype_int4, false);
  for (const int32_t id : indicators) {
    Data::IndicatorData* record = GetIndicatorDataNow(id);
    if (!record || !m_pLogicalBusiness->SetIndicatorIntoTable(record, m_parameterColumns, params, table)) return false;
  }
  m_pLogicalBusiness->GetData(table, true, nullptr);
  return true;
}

// Several sample ids can share one entity; it is listed once, at the place of its first
// appearance. Ids without a security are skipped.
std::vector<int> VaZero::FundEntities(const std::vector<int>& funds) {
  std::vector<int> entities;
  std::set<int> seen;
  for (const int id : funds) {
    if (!GetSecurityNow(id)) continue;
    const int entity = m_pSecurity->GetSecurity1Id();
    if (seen.insert(entity).second) entities.push_back(entity);
  }
  return entities;
}

// Two passes make the result independent of row order: the first collects each entity and year
// with an interim report, the second deletes the second-quarter rows of those pairs. A
// second-quarter row without an interim counterpart stays.
void VaZero::KeepInterimOverSecondQuarter(Core::Table_Indicator& table, int entityCol, int yearCol, int codeCol) {
  std::set<std::pair<int, int>> interims;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    if (CellOf<int>(table, codeCol, row) == kInterimCode)
      interims.insert({CellOf<int>(table, entityCol, row), CellOf<int>(table, yearCol, row)});
  // Runs from the last row up, so a deletion never shifts a row that is still to be checked.
  for (uint32_t row = table.GetRowCount(); row-- > 0;)
    if (CellOf<int>(table, codeCol, row) == kSecondQuarterCode &&
        interims.count({CellOf<int>(table, entityCol, row), CellOf<int>(table, yearCol, row)}))
      table.DeleteRow(row, 1);
  table.Arrange();
}

void VaZero::SelectReports(Core::Table_Indicator& reports, const std::vector<int>& entities,
                           const std::vector<int>& reportDates, Core::Table_Indicator& result) {
  Core::Table_Indicator selection;
  selection.CopyColumnInfoFrom(reports);
  const std::vector<uint32_t> columns = AllColumnsOf(reports);
  Core::SelectRowsInVector(0, reports, selection, columns.data(), uint32_t(columns.size()), entities);
  SelectReportDates(selection, reportDates, result);
}

void VaZero::SelectReportDates(Core::Table_Indicator& selection, const std::vector<int>& reportDates,
                               Core::Table_Indicator& result) {
  // This must precede the date conversion, since it compares the year in column 1 and the report
  // code in column 2, and the conversion turns column 1 into the report date that the final
  // selection matches.
  KeepInterimOverSecondQuarter(selection, 0, 1, 2);
  TransReportDateToNormal(selection, 1);
  result.Clear();
  result.CopyColumnInfoFrom(selection);
  // Taken after the conversion, because the selection's columns are no longer those it came in
  // with.
  const std::vector<uint32_t> selected = AllColumnsOf(selection);
  Core::SelectRowsInVector(1, selection, result, selected.data(), uint32_t(selected.size()), reportDates);
}

// Rows with the same value keep their ascending order within the map. The map holds plain row
// numbers, so it must be rebuilt after rows are inserted, deleted or sorted.
std::multimap<int, uint32_t> VaZero::RowsByValue(const Core::Table& table, int col) {
  std::multimap<int, uint32_t> rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) rows.emplace(CellOf<int>(table, col, row), row);
  return rows;
}

// When two sample ids share an entity, the later one overwrites columns 0 to 2 and eachRow runs
// again for the same rows, so the callback must tolerate repeats. The returned set also holds
// entities that have no row.
std::set<int> VaZero::FillFundColumns(Core::Table_Indicator& result, const std::vector<int>& funds, int entityCol,
                                      const std::function<void(uint32_t row)>& eachRow) {
  std::set<int> entities;
  const std::multimap<int, uint32_t> rowsOf = RowsByValue(result, entityCol);
  for (const int id : funds) {
    if (!GetSecurityNow(id)) continue;
    const int entity = m_pSecurity->GetSecurity1Id();
    entities.insert(entity);
    const CString name = m_pSecurity->GetName();
    const CString code = m_pSecurity->GetCode(false);
    for (auto [row, end] = rowsOf.equal_range(entity); row != end; ++row) {
      result.SetCell(0, row->second, id);
      result.SetCell(1, row->second, name);
      result.SetCell(2, row->second, code);
      if (eachRow) eachRow(row->second);
    }
  }
  return entities;
}

// Appends the summary rows behind the fund rows and leaves the clean-up to the caller: the three
// classification columns stay in place, and fundRows and keep tell how many leading rows to delete
// and whether to do so. The query overwrites m_tableA, so result must be another table.
bool VaZero::AppendHoldingSummary(Core::Table_Indicator& result, int& summaryKind, const std::set<int>& entities,
                                  int entityCol, const std::vector<int>& intSums, const std::vector<int>& doubleSums,
                                  const std::vector<int>& reportDates, int dateCol, uint32_t& fundRows, bool& keep,
                                  const CString& unknownStyle) {
  fundRows = result.GetRowCount();
  const int styleCol = int(result.GetColCount());
  for (int i = 0; i < 3; ++i) result.AddCol(Core::dtype_int4, false);
  Core::Table_Indicator& keys = m_tableA;
  if (!QueryAllRecords(keys, {30001232, 30001020, 30001021}, 1) || keys.GetRowCount() == 0) return false;
  const std::multimap<int, uint32_t> rowsOf = RowsByValue(result, entityCol);
  for (uint32_t row = 0; row < keys.GetRowCount(); ++row) {
    // The query has one parameter, so column 0 is the entity and columns 1 to 3 are style, company
    // and custodian, copied in that order from styleCol on.
    const int entity = CellOf<int>(keys, 0, row);
    if (!entities.count(entity)) continue;
    for (auto [at, end] = rowsOf.equal_range(entity); at != end; ++at)
      for (int i = 0; i < 3; ++i) result.SetCell(uint32_t(styleCol + i), at->second, CellOf<int>(keys, 1 + i, row));
  }
  // keep records the caller's choice before the kind is changed. The kind is a reference, so the
  // increment is visible to the caller as well.
  keep = summaryKind & kKeepFundRows;
  if (!keep) summaryKind += 1;
  SummaryRows appended;
  // The grouping takes the company column first, then style, then custodian, which differs from
  // the order in which they lie in the table.
  AddUpRow(result, summaryKind, GroupColumnsOf(summaryKind, styleCol + 1, styleCol, styleCol + 2), intSums,
           doubleSums, reportDates, dateCol, appended);
  SummaryLabels(unknownStyle).Label(result, fundRows, appended, 1, 2);
  return true;
}

CString VaZero::ReportDateTitle(int date) {
  static constexpr const char16_t* kQuarters[] = {u"一季报", u"二季报", u"三季报", u"四季报"};
  static constexpr int kMonthDays[] = {331, 630, 930, 1231};
  CString title = FormatString(u"%d", date / 10000);
  // The two arrays run in parallel: 20230930 leaves 930, the third entry, and gives 2023年三季报. A
  // date that is no quarter end gets the year alone, such as 2023年.
  for (size_t i = 0; i < std::size(kMonthDays); ++i)
    if (date % 10000 == kMonthDays[i]) return title + u"年" + kQuarters[i];
  return title + u"年";
}

void VaZero::SetReportDateTitles(Core::Table& table, int dateCol, int titleCol, uint32_t firstRow) {
  for (uint32_t row = firstRow; row < table.GetRowCount(); ++row)
    table.SetCell(uint32_t(titleCol), row, ReportDateTitle(CellOf<int>(table, dateCol, row)));
}

}  // namespace Qn::Business
