/*
 * Stores the holdings of account snapshots, one row per security and moment, and reads them back
 * as row structs. Both selects pass each result row through ReadInvestItemRow. The column names
 * are spelled out in the definition, the insert and the reader, so a new column has to go into all
 * three.
 */
#include "portfolio/ledger/db/CAssetHisDetailTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {

// Values are fetched by column name, so the callers' select * works whatever order the columns
// come in.
LC::CInvestItemRow ReadInvestItemRow(const CQnAMRecordSet& result, int row) {
  auto number = [&](const char16_t* name) { return ParseDouble(result.GetValue(name, row).View()); };
  LC::CInvestItemRow out;
  out.F_DATE = result.GetValue(u"F_DATE", row);
  out.F_SECURITIES_ID = ParseDecimalLong(result.GetValue(u"F_SECURITIES_ID", row).View());
  out.F_NUMBER = number(u"F_NUMBER");
  out.F_SALEABLE_NUMBER = number(u"F_SALEABLE_NUMBER");
  out.F_AVERAGE_BUY_PRICE = number(u"F_AVERAGE_BUY_PRICE");
  out.F_COST_PRICE = number(u"F_COST_PRICE");
  out.F_HIS_PROFIT = number(u"F_HIS_PROFIT");
  out.F_DATE_AVBUYPRICE = number(u"F_DATE_AVBUYPRICE");
  out.F_DATE_AVSELLPRICE = number(u"F_DATE_AVSELLPRICE");
  out.F_DATE_CLOSEPRICE = number(u"F_DATE_CLOSEPRICE");
  out.F_DATE_AVPRICE = number(u"F_DATE_AVPRICE");
  return out;
}

void CAssetHisDetailTab::GetColDefs(CTableDef& def) const {
  static const WCHAR* const kAmounts[] = {u"F_NUMBER",           u"F_SALEABLE_NUMBER", u"F_AVERAGE_BUY_PRICE",
                                          u"F_COST_PRICE",       u"F_HIS_PROFIT",      u"F_DATE_AVBUYPRICE",
                                          u"F_DATE_AVSELLPRICE", u"F_DATE_CLOSEPRICE", u"F_DATE_AVPRICE"};
  def.SetTableName(GetTableName());
  // Two key columns plus nine amounts make 11; the array is sized before the lines below index
  // into it.
  def.columns.SetSize(11);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_SECURITIES_ID", kColInteger, 4);
  def.columns[1].primaryKey = 1;
  // kAmounts[0] lands in column 2 and kAmounts[8] in column 10, the last.
  for (int i = 0; i < 9; ++i) def.columns[2 + i].Set(kAmounts[i], kColFloat, 0);
}

bool CAssetHisDetailTab::Insert(const LC::CInvestItemRow& row) {
  if (row.F_DATE.IsEmpty() || row.F_SECURITIES_ID <= 0) return false;
  // The ? markers are matched by position, so the values must keep the order of the column list.
  return ExecuteOnTable(
      u"Insert Into %s \t\t\t\t\t (F_DATE, F_SECURITIES_ID, F_NUMBER, F_SALEABLE_NUMBER,"
      u"F_AVERAGE_BUY_PRICE,F_COST_PRICE, F_HIS_PROFIT,F_DATE_AVBUYPRICE, F_DATE_AVSELLPRICE,"
      u" F_DATE_CLOSEPRICE, F_DATE_AVPRICE)\t\t\t\t\t Values (?,?,?, ?,?, ?, ?, ?, ?,?,?)",
      {row.F_DATE, row.F_SECURITIES_ID, row.F_NUMBER, row.F_SALEABLE_NUMBER, row.F_AVERAGE_BUY_PRICE, row.F_COST_PRICE,
       row.F_HIS_PROFIT, row.F_DATE_AVBUYPRICE, row.F_DATE_AVSELLPRICE, row.F_DATE_CLOSEPRICE, row.F_DATE_AVPRICE});
}

bool CAssetHisDetailTab::SelectAt(const CString& dateTime, std::vector<LC::CInvestItemRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_Date=? order by F_Date", {dateTime}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadInvestItemRow(result, row));
  return true;
}

// Strictly later: the snapshot at the stamp itself is left out. Rows already in the vector stay,
// and the order of securities within one snapshot is not fixed.
bool CAssetHisDetailTab::SelectAfter(const CString& dateTime, std::vector<LC::CInvestItemRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_Date>? order by F_Date", {dateTime}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadInvestItemRow(result, row));
  return true;
}

// The outline row of the same moment lives in another table and needs its own delete.
bool CAssetHisDetailTab::DeleteAt(const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=?", {dateTime});
}

}  // namespace Qn::AM::GL
