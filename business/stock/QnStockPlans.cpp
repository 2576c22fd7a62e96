// Proposed profit distributions and financing plans of the stocks' companies.
#include <vector>

#include "business/stat/FiscalNo.h"
#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "core/table/RowSelection.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Each statistic loads its indicators whole into the shared m_tableA, filters a copy down to the
// wanted companies and period or dates, and inserts empty columns for the texts. LabelCompanies
// then swaps the company in column 0 for the stock's labels, and the loaded columns that served
// only as input are deleted. Column numbers therefore shift from step to step, and each step
// relies on the inserts and deletes before it. The caller's table is written only by the closing
// Clone, so a run that returns false leaves it as it was.
constexpr int32_t kAnnualCode = 40040009;

// Starts from 0, so a cell that yields nothing reads as not voted, like every value but 1.
CString VoteText(const Core::Table& table, uint32_t col, uint32_t row) {
  uint8_t vote = 0;
  table.GetCell(col, row, vote);
  return vote == 1 ? CString(u"通过") : CString(u"未表决");
}

}  // namespace

// Columns 1 and 2 must already be inserted, because the label is written from column 0 onward. A
// negative provinceCol skips the province and industry; otherwise they go into that column and the
// next. False means some id had no security, but the other ids are labelled all the same.
bool QnStock::LabelCompanies(Core::Table_Indicator& table, const std::set<int>& ids, int provinceCol) {
  // Labels replace the company in column 0: every id's rows are found first,
  // so two ids of one company both label its rows, the later one last.
  bool everyId = true;
  std::vector<std::pair<int, std::vector<uint32_t>>> labels;
  for (const int id : ids) {
    if (!GetSecurityNow(id)) {
      everyId = false;
      continue;
    }
    labels.emplace_back(id, std::vector<uint32_t>{});
    Core::FindRowsOfValue(labels.back().second, table, 0, m_pSecurity->GetInstitutionId());
  }
  for (const auto& [id, rows] : labels) {
    // Makes this id's stock current again; the first loop left m_pSecurity on the last id it
    // looked up.
    GetSecurityNow(id);
    for (const uint32_t row : rows) {
      StockTables::Label(table, row, 0, id, *m_pSecurity);
      if (provinceCol < 0)
        continue;
      table.SetCell(static_cast<uint32_t>(provinceCol), row, m_pSecurity->GetRegisterProvance());
      table.SetCell(static_cast<uint32_t>(provinceCol) + 1, row, m_pSecurity->GetCSRCIndustryCode(2));
    }
  }
  return everyId;
}

bool QnStock::StatDistributionPlan(std::set<int>& ids, int year, int periodEnd, Core::Table_Indicator& out) {
  StatProgress progress(u"分配预案统计...", StatProgress::Cancel::None, true, kStatTimer);
  std::set<int> companies;
  if (!TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), companies, 2) || companies.empty())
    return false;
  if (!LoadAllRecords({30300067, 30300068, 30300069, 30300073, 30300074, 30300075, 30300076, 30300077, 30300080,
                       30300079}))
    return false;
  // 1231 selects the annual code and 630 the interim one; any other period end becomes 0 and keeps
  // only rows whose period cell is 0.
  const int32_t period = periodEnd == 1231 ? kAnnualCode : periodEnd == 630 ? kInterimCode : 0;
  Core::Table_Indicator result = StockTables::InSet(m_tableA, 0, {companies.begin(), companies.end()});
  // Has to run before the name columns go in: year and period are columns 2 and 3 only in the
  // loaded layout, and move to 4 and 5 afterwards.
  StockTables::KeepRows(result, [&](uint32_t row) {
    return StockTables::IntAt(result, 2, row) == year && StockTables::IntAt(result, 3, row) == period;
  });
  progress.SetFraction(0.6);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
  const uint32_t provinceCol = result.GetColCount() - 2;
  LabelCompanies(result, ids, static_cast<int>(provinceCol));
  // Drops the period, then loaded column 1. The higher column goes first so that index 3 still
  // points at the right one.
  result.DeleteCol(5, 1);
  result.DeleteCol(3, 1);
  out.Clone(result);
  progress.SetFraction(1.0);
  return true;
}

bool QnStock::StatFinancingPlan(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all) {
  StatProgress progress(u"融资预案统计...", StatProgress::Cancel::None, true, kStatTimer);
  std::vector<int> companies;
  if (!TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), companies, 2) || companies.empty())
    return false;
  std::vector<int32_t> indicators;
  for (int32_t id = 30600036; id <= 30600049; ++id)
    indicators.push_back(id);
  if (!LoadAllRecords(indicators, {Core::dtype_int4, Core::dtype_int4, Core::dtype_byte}))
    return false;
  // Column 1 is the date in the loaded layout; with `all` set, from and to are ignored.
  Core::Table_Indicator dated = all ? m_tableA : StockTables::InRange(m_tableA, 1, from, to);
  progress.SetFraction(0.6);
  Core::Table_Indicator result = StockTables::InVector(dated, 0, {companies.begin(), companies.end()});
  // Names, then the amount text before the amount, then the two vote texts.
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  constexpr uint32_t kAmountText = 8;
  result.InsertCol(kAmountText, Core::dtype_val_string, false);
  constexpr uint32_t kVoteTexts = 13;
  result.InsertCol(kVoteTexts, Core::dtype_val_string, false);
  result.InsertCol(kVoteTexts + 1, Core::dtype_val_string, false);
  // Unlike the distribution plan, a single id without a security fails the whole run here.
  if (!LabelCompanies(result, ids, -1))
    return false;
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    const double amount = StockTables::DoubleAt(result, kAmountText + 1, row);
    // Ten-thousands without decimals: 123456789 gives "12346". Zero and negative amounts give
    // "--".
    result.SetCell(kAmountText, row, amount > 0 ? FormatString(u"%.0f", amount / 10000) : CString(u"--"));
    result.SetCell(kVoteTexts, row, VoteText(result, kVoteTexts + 2, row));
    result.SetCell(kVoteTexts + 1, row, VoteText(result, kVoteTexts + 3, row));
  }
  // Deletes from right to left, so the remaining indexes stay valid: the two raw votes, the raw
  // amount, then loaded column 2.
  result.DeleteCol(kVoteTexts + 2, 2);
  result.DeleteCol(kAmountText + 1, 1);
  result.DeleteCol(4, 1);
  out.Clone(result);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
