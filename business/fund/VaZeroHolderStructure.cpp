// The holder structure statistic of the half-year and annual reports.
#include "business/fund/PageFigures.h"
#include "business/fund/RowCopies.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/RowSelection.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Working layout: 0 id, 1 name, 2 code, 3 date, 4 period text, 5 total,
// 6 holders (30301118), 7 30301119, 8 and 9 the two parts, 10 and 11 their shares.
constexpr int kDateCol = 3;
constexpr int kTextCol = 4;
constexpr int kTotalCol = 5;

// The date is a yyyymmdd number: 20230630 divided by 10000 gives 2023 and leaves 630, so the text
// is 2023年中报. A remainder other than 630 is worded as an annual report, so the dates passed in
// need to be half-year or year-end dates.
CString YearReportText(int date) {
  return FormatString(u"%d", date / 10000) + u"年" + (date % 10000 == 630 ? u"中报" : u"年报");
}

// The total of the two parts (parts below 0 add nothing) and their shares of it.
void SetTotalAndShares(Core::Table& table, uint32_t row) {
  const double first = CellOf<double>(table, 8, row, Core::NOVALUE_DOUBLE);
  const double second = CellOf<double>(table, 9, row, Core::NOVALUE_DOUBLE);
  // Parts of 30 and 90 give a total of 120. If the second part is negative the total is 30, and
  // both shares are then taken of 30.
  const double total = (first >= 0 ? first : 0) + (second >= 0 ? second : 0);
  table.SetCell(kTotalCol, row, total);
  table.SetCell(10, row, SharePercent(first, total));
  table.SetCell(11, row, SharePercent(second, total));
}

// Uses the total already stored in the row instead of adding the parts again, because a summary
// row gets its total from the summary pass, as it does columns 8 and 9. The shares are not among
// the summed columns, so they are derived afterwards.
void SetShares(Core::Table& table, uint32_t row) {
  const double total = CellOf<double>(table, kTotalCol, row, Core::NOVALUE_DOUBLE);
  table.SetCell(10, row, SharePercent(CellOf<double>(table, 8, row, Core::NOVALUE_DOUBLE), total));
  table.SetCell(11, row, SharePercent(CellOf<double>(table, 9, row, Core::NOVALUE_DOUBLE), total));
}


}  // namespace

// A mode up to 1 returns fund rows alone; a higher one goes to AppendHoldingSummary as the summary
// kind. That call may change mode, but it is a copy here and the caller's value stays as it was.
bool VaZero::StatFundHoldingStructure(Core::Table_Indicator& result, std::vector<int> funds,
                                      std::vector<int> reportDates, int mode) {
  StatProgress progress(u"持有人结构统计...", StatProgress::Cancel::None, true, 1000);
  if (!QueryAllRecords(m_tableA, {30301118, 30301119, 30301120, 30301121}, 2)) return false;
  const auto fail = [&progress] {
    progress.SetFraction(1.0);
    return false;
  };
  if (m_tableA.GetRowCount() == 0) return fail();
  Core::Table_Indicator scratch;
  scratch.CopyColumnInfoFrom(m_tableA);
  const std::vector<uint32_t> columns = AllColumnsOf(m_tableA);
  Core::SelectRowsInVector(0, m_tableA, scratch, columns.data(), uint32_t(columns.size()), funds);
  if (scratch.GetRowCount() == 0) return fail();
  result.Clear();
  result.CopyColumnInfoFrom(scratch);
  // The date is still column 1 at this point, right behind the id, because the name and code
  // columns are inserted only below.
  Core::SelectRowsInVector(1, scratch, result, columns.data(), uint32_t(columns.size()), reportDates);
  if (result.GetRowCount() == 0) return fail();

  if (mode == 1) progress.SetFraction(0.6);
  // Each index counts the columns inserted before it. In this order the date moves from 1 to 3 and
  // the four figures from 2-5 to 6-9, and the two columns added at the end become 10 and 11.
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(kTextCol, Core::dtype_val_string, false);
  result.InsertCol(kTotalCol, Core::dtype_double, false);
  result.AddCol(Core::dtype_double, false);
  result.AddCol(Core::dtype_double, false);

  // The row numbers stay valid through the loop below because it only writes cells and neither
  // moves nor removes rows.
  const std::multimap<int, uint32_t> rowsOf = RowsByValue(result, 0);
  for (const int id : funds) {
    if (!GetSecurityNow(id)) continue;
    const CString name = m_pSecurity->GetName();
    const CString code = m_pSecurity->GetCode(false);
    for (auto [at, end] = rowsOf.equal_range(id); at != end; ++at) {
      result.SetCell(1, at->second, name);
      result.SetCell(2, at->second, code);
      if (mode == 1) result.SetCell(kTextCol, at->second, YearReportText(CellOf<int>(result, kDateCol, at->second)));
      SetTotalAndShares(result, at->second);
    }
  }
  if (mode <= 1) {
    if (mode == 1) result.DeleteCol(kDateCol, 1);
    progress.SetFraction(1.0);
    return true;
  }

  // The fund entity in column 12, then style, company and custodian.
  const int entityCol = int(result.GetColCount());
  result.AddCol(Core::dtype_int4, false);
  std::set<int> entities;
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    if (!GetSecurityNow(CellOf<int>(result, 0, row))) continue;
    const int entity = m_pSecurity->GetSecurity1Id();
    result.SetCell(uint32_t(entityCol), row, entity);
    entities.insert(entity);
  }
  progress.SetFraction(0.6);
  uint32_t fundRows = 0;
  bool keep = false;
  if (!AppendHoldingSummary(result, mode, entities, entityCol, {6}, {kTotalCol, 7, 8, 9}, reportDates, kDateCol,
                            fundRows, keep, u"未知类型"))
    return fail();
  // The summary rows stand behind the fund rows, so deleting the first fundRows rows leaves just
  // the summary.
  if (!keep) result.DeleteRow(0, fundRows);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    result.SetCell(kTextCol, row, YearReportText(CellOf<int>(result, kDateCol, row)));
    SetShares(result, row);
  }
  // The higher columns go first: deleting the date column before them would shift the entity and
  // its three classification columns, 12 to 15, one to the left.
  result.DeleteCol(uint32_t(entityCol), 4);
  result.DeleteCol(kDateCol, 1);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
