/*
 * Saves and reloads an account's positions, one row per security with a date and nine amounts. The
 * table mirrors a state and is not a log: it is cleared before new holdings are inserted, since a
 * security id already present would clash with the key.
 */
#include "portfolio/ledger/db/CInvestItemTab.h"

#include "portfolio/ledger/db/CAssetHisDetailTab.h"

namespace Qn::AM::GL {

void CInvestItemTab::GetColDefs(CTableDef& def) const {
  static const WCHAR* const kAmounts[] = {u"F_NUMBER",           u"F_SALEABLE_NUMBER", u"F_AVERAGE_BUY_PRICE",
                                          u"F_COST_PRICE",       u"F_HIS_PROFIT",      u"F_DATE_AVBUYPRICE",
                                          u"F_DATE_AVSELLPRICE", u"F_DATE_CLOSEPRICE", u"F_DATE_AVPRICE"};
  def.SetTableName(GetTableName());
  def.columns.SetSize(11);
  def.columns[0].Set(u"F_SECURITIES_ID", kColInteger, 4);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_DATE", kColDateTime, 0);
  // Amounts fill columns 2 to 10 after the id and the date, so the loop bound, the name list and
  // the size of 11 must change together.
  for (int i = 0; i < 9; ++i) def.columns[2 + i].Set(kAmounts[i], kColFloat, 0);
}

bool CInvestItemTab::Insert(const LC::CInvestItemRow& row) {
  // Rejects the row before any statement runs; the id must be positive because it is the key.
  if (row.F_DATE.IsEmpty() || row.F_SECURITIES_ID <= 0) return false;
  return ExecuteOnTable(
      u"Insert Into %s \t\t\t\t\t (F_SECURITIES_ID, F_DATE,F_NUMBER, F_SALEABLE_NUMBER,"
      u"F_AVERAGE_BUY_PRICE,F_COST_PRICE, F_HIS_PROFIT,F_DATE_AVBUYPRICE, F_DATE_AVSELLPRICE,"
      u" F_DATE_CLOSEPRICE, F_DATE_AVPRICE)\t\t\t\t\t Values (?, ?, ?, ?,?, ?, ?, ?, ?,?,?)",
      {row.F_SECURITIES_ID, row.F_DATE, row.F_NUMBER, row.F_SALEABLE_NUMBER, row.F_AVERAGE_BUY_PRICE, row.F_COST_PRICE,
       row.F_HIS_PROFIT, row.F_DATE_AVBUYPRICE, row.F_DATE_AVSELLPRICE, row.F_DATE_CLOSEPRICE, row.F_DATE_AVPRICE});
}

bool CInvestItemTab::Clear() { return ExecuteOnTable(u"Delete * From %s"); }

// Appends to what the caller passed in, without an ORDER BY, so callers must not rely on the
// sequence.
bool CInvestItemTab::SelectAll(std::vector<LC::CInvestItemRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s", {}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadInvestItemRow(result, row));
  return true;
}

}  // namespace Qn::AM::GL
