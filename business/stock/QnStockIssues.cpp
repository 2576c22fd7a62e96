// Share issues and rights issues of the stocks' entities.
#include <vector>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

constexpr int kIssueMethods = 9;
constexpr int32_t kRightsKind = 14;
// The first and third bits pick kinds 1 and 15 from table A; the second adds rights issues, which
// come from a separate query. The full value 7 also switches the kind filter off, so records of
// other kinds pass too.
enum IssueBits : unsigned { kKindOne = 1, kRightsIssues = 2, kKindFifteen = 4, kEveryKind = 7 };

// Working columns: the issue records' after the inserted label and text
// columns; the derived values sit beside the figures they come from.
enum Col : uint32_t {
  // The positions hold once all columns are in. Table A brings ten: two parameters and eight
  // indicators. Seven are inserted and two appended, which makes 19.
  kId, kName, kCode, kParam0, kEntity, kKindText, kMethodText, kKind, kMethod, kFirstDate, kSecondDate, kPrice,
  kAmountText, kAmount, kRaised, kNet, kCosts, kProvince, kIndustry,
};

// Zero is a real amount and shows "0"; only a negative one becomes "-".
CString WholeAmount(double amount) { return amount < 0 ? CString(u"-") : FormatString(u"%.0f", amount); }

CString TextOr(const CString& text, const char16_t* missing) { return text.IsEmpty() ? CString(missing) : text; }

}  // namespace

// Issues are found by entity, not by security: the ids become entities, the matching records of
// table A and the rights issues are gathered in one working table, and the rows are labelled with
// the ids at the end. The early false returns leave the caller's table untouched; a true result
// may have no rows.
bool QnStock::StatIssueFinancing(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, int byIssueDate,
                                 bool all, unsigned kinds) {
  StatProgress progress(u"发行融资统计...", StatProgress::Cancel::None, true, kStatTimer);
  std::set<int> entities;
  if (!TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), entities, 1) || entities.empty())
    return false;
  // The order of these indicators fixes columns 2 to 9 of table A, on which the date and kind
  // filters and the Col positions rely.
  if (!LoadAllRecords({30300145, 30300144, 30300146, 30300147, 30300136, 30300135, 30300138, 30300137}))
    return false;
  // In table A: 2 kind, 3 method, 4 issue date, 5 listing date.
  Core::Table_Indicator dated = all ? m_tableA : StockTables::InRange(m_tableA, byIssueDate != 0 ? 4 : 5, from, to);
  std::set<int32_t> issueKinds;
  if (kinds < kEveryKind) {
    if (kinds & kKindOne)
      issueKinds.insert(1);
    if (kinds & kKindFifteen)
      issueKinds.insert(15);
  }
  // With only the rights bit set the set of kinds is empty, so every record of table A is dropped
  // and just the rights issues remain.
  if (kinds != kEveryKind)
    StockTables::KeepRows(dated, [&](uint32_t row) { return issueKinds.count(StockTables::IntAt(dated, 2, row)) > 0; });
  Core::Table_Indicator result = StockTables::InSet(dated, 1, {entities.begin(), entities.end()});
  // The insertions run from left to right, because each position counts the columns put in before
  // it. The entity moves from 1 to 4 here.
  for (const Col col : {kId, kName, kCode})
    result.InsertCol(col, col == kId ? Core::dtype_int4 : Core::dtype_val_string, false);
  result.InsertCol(kKindText, Core::dtype_val_string, false);
  result.InsertCol(kMethodText, Core::dtype_val_string, false);
  result.InsertCol(kAmountText, Core::dtype_val_string, false);
  // Goes in between the raised sum and the costs, which moves the costs from 15 to 16.
  result.InsertCol(kNet, Core::dtype_double, false);
  result.AddCol(Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
  Data::TypeMapManage* texts = Data::TypeMapManage::GetInstance();
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    result.SetCell(kKindText, row,
                   TextOr(texts->GetDatByID(kIssueKinds, StockTables::IntAt(result, kKind, row)), u"-"));
    result.SetCell(kMethodText, row,
                   TextOr(texts->GetDatByID(kIssueMethods, StockTables::IntAt(result, kMethod, row)), u"-"));
    result.SetCell(kAmountText, row, WholeAmount(StockTables::DoubleAt(result, kAmount, row)));
    const double raised = StockTables::DoubleAt(result, kRaised, row);
    const double costs = StockTables::DoubleAt(result, kCosts, row);
    // Costs are taken off only when they are not negative and there is a raised sum: 1000 less 30
    // gives 970, but with costs of -1 the net stays 1000.
    const bool net = costs >= 0 && !Core::IsNoValue(raised);
    result.SetCell(kNet, row, net ? raised - costs : raised);
  }
  if (kinds & kRightsIssues) {
    // Rights issues, dated by their listing day or by their registration day.
    Core::Table_Indicator rights;
    ColligationTradePromptPG(ids, from, to, rights, all, byIssueDate == 0, byIssueDate != 0);
    const CString kind = texts->GetDatByID(kIssueKinds, kRightsKind);
    // These rows go in without an id, name or code; the entity set here lets the labelling loop
    // below find them.
    for (uint32_t source = 0; source < rights.GetRowCount(); ++source) {
      const uint32_t row = result.GetRowCount();
      result.AddRow(1);
      CString method;
      rights.GetCellString(7, source, method);
      const double shares = StockTables::DoubleAt(rights, 5, source);
      const double price = StockTables::DoubleAt(rights, 6, source);
      result.SetCell(kEntity, row, StockTables::IntAt(rights, 1, source));
      result.SetCell(kKindText, row, kind);
      result.SetCell(kMethodText, row, method);
      result.SetCell(kFirstDate, row, StockTables::IntAt(rights, 2, source));
      result.SetCell(kSecondDate, row, StockTables::IntAt(rights, 10, source));
      StockTables::SetNumber(result, kPrice, row, price);
      result.SetCell(kAmountText, row, WholeAmount(shares));
      const bool product = shares >= 0 && !Core::IsNoValue(price);
      // The sum is shares times price, so 200 at 3.5 gives 700. A negative share count is passed
      // on as it is, and a missing price leaves no value.
      StockTables::SetNumber(result, kRaised, row,
                             shares < 0 ? shares : product ? shares * price : Core::NOVALUE_DOUBLE);
      // The net is read from the query's own column, not worked out from the costs as for the
      // issues above.
      result.SetCell(kNet, row, StockTables::DoubleAt(rights, 4, source));
      StockTables::SetNumber(result, kCosts, row, StockTables::DoubleAt(rights, 8, source));
    }
  }
  progress.SetFraction(0.6);
  // Runs after the rights issues are appended so that both sorts of row get labels. If two ids
  // share an entity, the higher one is written last and stays.
  for (const int id : ids) {
    if (!GetSecurityNow(id))
      continue;
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, result, kEntity, m_pSecurity->GetSecurity1Id());
    for (const uint32_t row : rows) {
      StockTables::Label(result, row, kId, id, *m_pSecurity);
      result.SetCell(kProvince, row, m_pSecurity->GetRegisterProvance());
      result.SetCell(kIndustry, row, m_pSecurity->GetCSRCIndustryCode(2));
    }
  }
  // Deleted from right to left, so that the remaining Col positions stay valid until used. The raw
  // amount, the two codes, the first parameter and the entity go, which leaves 14 columns.
  result.DeleteCol(kAmount, 1);
  result.DeleteCol(kKind, 2);
  result.DeleteCol(kParam0, 2);
  out.Clone(result);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
