// The report-period value statistics that read every value in one report
// query: holding values and asset allocation.
#include "business/fund/PageFigures.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"

namespace Qn::Business {

namespace {

// Holds until the title column is inserted at this same position; from then on the base stands at
// kBaseCol + 1, and the code below adds one to its other positions as well.
constexpr int kBaseCol = 5;  // in the working layout: 0 id, 1 name, 2 code, 3 entity, 4 date

}  // namespace

// Queries the values into m_tableA, copies the wanted reports to result, puts a percentage after
// each value and, for a summaryKind above 1, appends summary rows whose percentages are worked out
// from the summed values. The first indicator is the base and the rest are values. crossPercent
// needs at least two values, because it reads valueCol(values - 2); with one value that would be
// column 4, the date.
bool VaZero::StatReportValues(Core::Table_Indicator& result, const std::vector<int>& funds,
                              const std::vector<int>& reportDates, int summaryKind,
                              const std::vector<int32_t>& indicators, bool crossPercent, bool recomputeFundRows) {
  StatProgress progress(u"持仓结构统计...", StatProgress::Cancel::None, true, kStatTimer);
  if (!QueryAllRecords(m_tableA, indicators, 3)) return false;
  SelectReports(m_tableA, FundEntities(funds), reportDates, result);
  progress.SetFraction(0.3);

  // Working layout: base at 5, value i at 6 + 2i with its percentage after it.
  const int values = int(indicators.size()) - 1;
  const auto valueCol = [](int i) { return kBaseCol + 1 + 2 * i; };
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  // Each insertion moves the later values to their place for the next round. With three values the
  // table starts with 9 columns: inserting at 7 and at 9 leaves the values at 6, 8 and 10, then 11
  // equals the column count and is appended. The cross column's round asks for 13 while there are
  // 12 columns, so it is appended as 12, which is crossCol.
  for (int i = 0; i < values + (crossPercent ? 1 : 0); ++i) {
    const uint32_t col = uint32_t(valueCol(i) + 1);
    if (col < result.GetColCount())
      result.InsertCol(col, Core::dtype_double, false);
    else
      result.AddCol(Core::dtype_double, false);
  }
  // The last value as a percentage of the one before it.
  const int crossCol = valueCol(values - 1) + 2;

  const std::set<int> entities = FillFundColumns(result, funds, 3, [&](uint32_t row) {
    const double base = CellOf<double>(result, kBaseCol, row);
    for (int i = 0; i < values; ++i)
      result.SetCell(uint32_t(valueCol(i) + 1), row, FundRowPercent(CellOf<double>(result, valueCol(i), row), base));
    if (crossPercent)
      result.SetCell(uint32_t(crossCol), row,
                     FundRowPercent(CellOf<double>(result, valueCol(values - 1), row),
                                 CellOf<double>(result, valueCol(values - 2), row)));
  });

  if (summaryKind <= 1) {
    // Without a summary the date title takes over from entity and date. The date in column 4 has
    // to be read for the titles before columns 3 and 4 are deleted.
    result.InsertCol(kBaseCol, Core::dtype_val_string, false);
    SetReportDateTitles(result, 4, kBaseCol, 0);
    result.DeleteCol(3, 2);
    progress.SetFraction(1.0);
    return true;
  }

  progress.SetFraction(0.6);
  // Base and values are summed, for three values columns 5, 6, 8 and 10. The percentages are left
  // out, since they do not add up; the loop at the end derives them from the sums.
  std::vector<int> sums = {kBaseCol};
  for (int i = 0; i < values; ++i) sums.push_back(valueCol(i));
  uint32_t fundRows = 0;
  bool keep = false;
  if (!AppendHoldingSummary(result, summaryKind, entities, 3, {}, sums, reportDates, 4, fundRows, keep)) {
    progress.SetFraction(1.0);
    return false;
  }

  // The title goes in at 5; every later column moves up by one.
  result.InsertCol(kBaseCol, Core::dtype_val_string, false);
  // The fund rows come first, so deleting them leaves the summary rows starting at 0, and fundRows
  // has to follow for the loop below to start there.
  if (!keep) {
    result.DeleteRow(0, fundRows);
    fundRows = 0;
  }
  SetReportDateTitles(result, 4, kBaseCol, 0);
  // With 40 kept fund rows and 3 summary rows this covers rows 40 to 42, or 0 to 42 when
  // recomputeFundRows is set; then SummaryRowPercent replaces the percentages that FundRowPercent
  // gave the fund rows.
  for (uint32_t row = recomputeFundRows ? 0 : fundRows; row < result.GetRowCount(); ++row) {
    const double base = CellOf<double>(result, kBaseCol + 1, row);
    for (int i = 0; i < values; ++i)
      result.SetCell(uint32_t(valueCol(i) + 2), row,
                     SummaryRowPercent(CellOf<double>(result, valueCol(i) + 1, row), base));
    if (crossPercent)
      result.SetCell(uint32_t(crossCol + 1), row,
                     SummaryRowPercent(CellOf<double>(result, valueCol(values - 1) + 1, row),
                                    CellOf<double>(result, valueCol(values - 2) + 1, row)));
  }
  // The trailing columns go first, while the column count still gives their position; the path
  // without a summary has no such columns to remove.
  result.DeleteCol(result.GetColCount() - 3, 3);
  result.DeleteCol(3, 2);
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundHoldingStatistics(Core::Table_Indicator& result, std::vector<int> funds,
                                       std::vector<int> reportDates, int summaryKind) {
  // The base is 30901140; the cross percentage relates 30901343, the last value, to 30901131
  // before it.
  return StatReportValues(result, funds, reportDates, summaryKind, {30901140, 30901132, 30901131, 30901343}, true,
                          false);
}

bool VaZero::StatAssetAllocation(Core::Table_Indicator& result, std::vector<int> funds,
                                 std::vector<int> reportDates, int summaryKind) {
  // Six values on the base 30901141, without a cross percentage; here the fund rows are recomputed
  // together with the summary rows.
  return StatReportValues(result, funds, reportDates, summaryKind,
                          {30901141, 30901131, 30901132, 30901133, 30901134, 30901135, 30901136}, false, true);
}

}  // namespace Qn::Business
