// The industry and bond distribution statistics: report values joined to the
// net assets of their report by the report key.
#include <numeric>

#include "business/fund/PageFigures.h"
#include "business/fund/RowCopies.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/RowSelection.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Builds the industry and bond distribution tables by joining queried values to the net assets of
// the same report through the report key. StatIndustryShares does the work for both industry
// variants, which differ in their indicator list, industry count and handling of empty data; the
// bond statistic follows the same plan on its own. Values and percentages alternate in the table,
// and summaries add up the values and then compute the percentages anew. IdRange includes both
// ends, so 30901215 to 30901219 gives five ids, and needs a last id not below the first.
std::vector<int32_t> IdRange(int32_t first, int32_t last) {
  std::vector<int32_t> ids(size_t(last - first + 1));
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

// Keeps the order of the parts. That order becomes the column order of the query, and the column
// arithmetic of the statistics rests on it.
std::vector<int32_t> Joined(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> ids;
  for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}


// Returns the keys in row order with repeats kept; the callers use them only to select rows.
std::vector<int32_t> KeysOf(const Core::Table& table, int col) {
  std::vector<int32_t> keys;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) keys.push_back(CellOf<int>(table, col, row));
  return keys;
}

// Sets the percentage after each of `count` values from `firstValue` on
// (value, percentage, value, ...) against the base in `baseCol`.
void SetPercentages(Core::Table& table, uint32_t row, int baseCol, int firstValue, int count) {
  // A missing base or value is passed on as the no-value marker, so SummaryRowPercent decides what
  // is shown.
  const double base = CellOf<double>(table, baseCol, row, Core::NOVALUE_DOUBLE);
  for (int k = 0; k < count; ++k) {
    // With the first value at 9, the third (k = 2) is at 13 and its percentage goes to 14.
    const int col = firstValue + 2 * k;
    table.SetCell(uint32_t(col + 1), row,
                  SummaryRowPercent(CellOf<double>(table, col, row, Core::NOVALUE_DOUBLE), base));
  }
}

}  // namespace

bool VaZero::StatIndustryShares(Core::Table_Indicator& result, const std::vector<int>& funds,
                                const std::vector<int>& reportDates, int summaryKind, const CString& progressText,
                                const std::vector<int32_t>& industryQuery, int industries, bool refuseEmpty) {
  StatProgress progress(progressText, StatProgress::Cancel::None, true, kStatTimer);
  const auto fail = [&progress] {
    progress.SetFraction(1.0);
    return false;
  };
  if (!QueryAllRecords(m_tableA, {30901332, 30901140, 30901131}, 3)) return false;
  // With refuseEmpty a query or selection without rows ends in failure; otherwise the work goes on
  // with an empty table.
  if (refuseEmpty && m_tableA.GetRowCount() == 0) return fail();
  Core::Table_Indicator dated;
  // Limits the reports to the funds' entities and the wanted dates. Their keys alone then select
  // the industry rows.
  SelectReports(m_tableA, FundEntities(funds), reportDates, dated);
  m_tableA.Clone(dated);  // 0 entity, 1 date, 2 report key, 3 net assets, 4 value 30901131

  Core::Table_Indicator shares;
  if (!QueryAllRecords(shares, industryQuery, 3)) return false;
  result.Clear();
  result.CopyColumnInfoFrom(shares);
  const std::vector<uint32_t> columns = AllColumnsOf(shares);
  // The first id of the industry query is the report key, so it stands at 3 after entity, year and
  // code.
  Core::SelectRowsInVector(3, shares, result, columns.data(), uint32_t(columns.size()), KeysOf(m_tableA, 2));
  if (refuseEmpty && result.GetRowCount() == 0) return fail();
  progress.SetFraction(0.3);

  // 0 id, 1 name, 2 code, 3 entity, 4 year, 5 code, 6 key, 7 net assets,
  // 8 value 30901131, industry k at 9 + 2k with its percentage after it.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(7, Core::dtype_decimal, false);
  result.InsertCol(8, Core::dtype_decimal, false);
  // Each inserted column moves the later values one to the right, so the next gap is two further
  // on: 10, 12, 14.
  for (int k = 0; k < industries; ++k) result.InsertCol(uint32_t(10 + 2 * k), Core::dtype_decimal, false);
  const std::multimap<int, uint32_t> rowsOf = RowsByValue(result, 6);
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row)
    for (auto [at, end] = rowsOf.equal_range(CellOf<int>(m_tableA, 2, row)); at != end; ++at) {
      // Net assets must be in place before the percentages of the row are computed from them.
      result.SetCell(7, at->second, CellOf<double>(m_tableA, 3, row, Core::NOVALUE_DOUBLE));
      result.SetCell(8, at->second, CellOf<double>(m_tableA, 4, row, Core::NOVALUE_DOUBLE));
      SetPercentages(result, at->second, 7, 9, industries);
    }
  const std::set<int> entities = FillFundColumns(result, funds, 3, nullptr);
  // What remains after the last industry pair: the columns of the ids that close the query list.
  const int trailing = int(result.GetColCount()) - (9 + 2 * industries);

  if (summaryKind <= 1) {
    result.InsertCol(6, Core::dtype_val_string, false);
    // Puts the title in place of year and code. The key is then at 5 and the entity at 3, and both
    // are deleted, the right one first.
    TransReportDateToNormal3(result, 4);
    result.DeleteCol(5, 1);
    result.DeleteCol(3, 1);
    if (refuseEmpty) result.DeleteCol(result.GetColCount() - uint32_t(trailing), uint32_t(trailing));
    progress.SetFraction(1.0);
    return true;
  }

  TransReportDateToNormal(result, 4);  // 4 date, 5 key, 6 net assets, 7 value, industry k at 8 + 2k
  progress.SetFraction(0.6);
  // Percentages are not in the list because adding them up would be wrong. Holdings of 10 in 100
  // and 90 in 300 make 100 in 400, or 25 percent, not 10 plus 30.
  std::vector<int> sums = {7, 6};
  for (int k = 0; k < industries; ++k) sums.push_back(8 + 2 * k);
  uint32_t fundRows = 0;
  bool keep = false;
  // Adds the summary rows behind the fund rows, and reports how many fund rows there are and
  // whether they are to be kept.
  if (!AppendHoldingSummary(result, summaryKind, entities, 3, {}, sums, reportDates, 4, fundRows, keep))
    return fail();
  // The title column moves net assets to 7 and the first industry to 9, the positions used for the
  // percentages below.
  result.InsertCol(5, Core::dtype_val_string, false);
  // The fund rows stand first, so dropping them leaves just the summary.
  if (!keep) result.DeleteRow(0, fundRows);
  SetReportDateTitles(result, 4, 5, 0);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) SetPercentages(result, row, 7, 9, industries);
  result.DeleteCol(result.GetColCount() - 3, 3);
  // Takes out the key and then entity and date. The title moves to 3, right after the fund code.
  result.DeleteCol(6, 1);
  result.DeleteCol(3, 2);
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatIndustryDistribution(Core::Table_Indicator& result, std::vector<int> funds,
                                      std::vector<int> reportDates, int summaryKind) {
  // The key comes first, then the 23 industries; the last two ids become the trailing columns.
  return StatIndustryShares(result, funds, reportDates, summaryKind, u"行业分布统计...",
                            Joined({{30901348}, IdRange(30901191, 30901213), {30901349, 30901350}}), 23, false);
}

bool VaZero::StatIndustryDistributionQn(Core::Table_Indicator& result, std::vector<int> funds,
                                        std::vector<int> reportDates, int summaryKind) {
  // The ranges add up to the 38 industries passed below (15, 1, 4, 11 and 7). 30901284 is listed
  // before 30901280 on purpose of column order, so sorting the ids would move the columns.
  return StatIndustryShares(result, funds, reportDates, summaryKind, u"青禾行业分布统计...",
                            Joined({{30901340}, IdRange(30901265, 30901279), {30901284}, IdRange(30901280, 30901283),
                                    IdRange(30901285, 30901295), IdRange(30901297, 30901303), {30901344, 30901345}}),
                            38, true);
}

bool VaZero::StatBondDistribution(Core::Table_Indicator& result, std::vector<int> funds,
                                  std::vector<int> reportDates, int summaryKind) {
  constexpr int kKinds = 6;
  StatProgress progress(u"债券组合结构统计...", StatProgress::Cancel::None, true, kStatTimer);
  // Each entity keeps the first listed fund of it.
  std::set<int> entities, firstFunds;
  for (const int id : funds)
    if (GetSecurityNow(id) && entities.insert(m_pSecurity->GetSecurity1Id()).second) firstFunds.insert(id);
  // The key leads, followed by six bond kinds: 30901221 first and then the five of the range.
  if (!QueryAllRecords(result, Joined({{30901351, 30901221}, IdRange(30901215, 30901219)}), 3)) return false;

  Core::Table_Indicator selection;
  selection.CopyColumnInfoFrom(result);
  const std::vector<uint32_t> columns = AllColumnsOf(result);
  Core::SelectRowsInSet(0, result, selection, columns.data(), uint32_t(columns.size()), entities);
  if (selection.GetRowCount() == 0) return false;
  // Writes back into the table the selection was taken from. Year and code become one date, so the
  // key moves from 3 to 2.
  SelectReportDates(selection, reportDates, result);
  if (result.GetRowCount() == 0) return false;  // 0 entity, 1 date, 2 key, 3 to 8 the bond kinds

  if (!QueryAllRecords(m_tableA, {30901332, 30901140}, 3)) return false;
  selection.Clear();
  selection.CopyColumnInfoFrom(m_tableA);
  const std::vector<uint32_t> reportColumns = AllColumnsOf(m_tableA);
  // Goes the opposite way from the industry statistic: the bond rows are chosen first and their
  // keys fetch the reports. These rows still have year and code apart, hence key 3 and net assets
  // 4.
  Core::SelectRowsInVector(3, m_tableA, selection, reportColumns.data(), uint32_t(reportColumns.size()),
                           KeysOf(result, 2));
  if (selection.GetRowCount() == 0) return false;
  progress.SetFraction(0.3);

  // 0 id, 1 name, 2 code, 3 entity, 4 date, 5 key, 6 net assets, kind k at 7 + 2k with its percentage after it.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(6, Core::dtype_decimal, false);
  // Stops one short of the kinds, since the last percentage belongs behind the final column and is
  // appended below.
  for (int k = 0; k < kKinds - 1; ++k) result.InsertCol(uint32_t(8 + 2 * k), Core::dtype_decimal, false);
  result.AddCol(Core::dtype_decimal, false);
  const std::multimap<int, uint32_t> rowsOf = RowsByValue(result, 5);
  for (uint32_t row = 0; row < selection.GetRowCount(); ++row)
    for (auto [at, end] = rowsOf.equal_range(CellOf<int>(selection, 3, row)); at != end; ++at) {
      result.SetCell(6, at->second, CellOf<double>(selection, 4, row, Core::NOVALUE_DOUBLE));
      // Runs after the net assets of the row were set, as they are the base at 6.
      SetPercentages(result, at->second, 6, 7, kKinds);
    }
  const std::set<int> sample = FillFundColumns(result, {firstFunds.begin(), firstFunds.end()}, 3, nullptr);

  if (summaryKind > 1) {
    progress.SetFraction(0.6);
    std::vector<int> sums = {6};
    for (int k = 0; k < kKinds; ++k) sums.push_back(7 + 2 * k);
    uint32_t fundRows = 0;
    bool keep = false;
    if (!AppendHoldingSummary(result, summaryKind, sample, 3, {}, sums, reportDates, 4, fundRows, keep)) {
      progress.SetFraction(1.0);
      return false;
    }
    if (!keep) result.DeleteRow(0, fundRows);
    // Computed before the title column is inserted, so the base is still at 6 and the first kind
    // at 7.
    for (uint32_t row = 0; row < result.GetRowCount(); ++row) SetPercentages(result, row, 6, 7, kKinds);
    // Belongs to the summary branch only. Without a summary the table ends with the last kind's
    // percentage, which must stay.
    result.DeleteCol(result.GetColCount() - 3, 3);
  }
  result.InsertCol(5, Core::dtype_val_string, false);
  SetReportDateTitles(result, 4, 5, 0);
  // With the title inserted the key is at 6. It goes first, so that entity and date are still at 3
  // and 4 for the next deletion.
  result.DeleteCol(6, 1);
  result.DeleteCol(3, 2);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
