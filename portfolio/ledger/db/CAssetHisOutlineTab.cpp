/*
 * Keeps an account's total figures per snapshot and finds them again by stamp. The stamp alone is
 * the primary key, so a moment holds at most one row, and replacing a snapshot means DeleteAt
 * before Insert. Reads go through ReadOutlineRow, except the date lookup, which takes only F_DATE.
 */
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

// The database column is spelled F_USEABLECASH while the field is usableCash; the text here must
// match the one in GetColDefs.
CAssetHisOutlineTabRow ReadOutlineRow(const CQnAMRecordSet& result, int row) {
  auto number = [&](const char16_t* name) { return ParseDouble(result.GetValue(name, row).View()); };
  CAssetHisOutlineTabRow out;
  out.date = result.GetValue(u"F_DATE", row);
  out.totalCash = number(u"F_TOTALCASH");
  out.usableCash = number(u"F_USEABLECASH");
  out.stockValue = number(u"F_STOCKVALUE");
  out.assetShares = number(u"F_ASSETSHARES");
  out.cashInterest = number(u"F_CASHINTEREST");
  return out;
}

}  // namespace

void CAssetHisOutlineTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(6);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TOTALCASH", kColFloat, 0);
  def.columns[2].Set(u"F_USEABLECASH", kColFloat, 0);
  def.columns[3].Set(u"F_STOCKVALUE", kColFloat, 0);
  def.columns[4].Set(u"F_ASSETSHARES", kColFloat, 0);
  def.columns[5].Set(u"F_CASHINTEREST", kColFloat, 0);
}

bool CAssetHisOutlineTab::Insert(const CAssetHisOutlineTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(
      u"Insert Into %s\t\t\t\t\t (F_DATE,F_TOTALCASH,F_USEABLECASH,F_STOCKVALUE,F_ASSETSHARES,"
      u"F_CASHINTEREST)\t\t\t\t\t Values (?,?,?,?,?,?)",
      {row.date, row.totalCash, row.usableCash, row.stockValue, row.assetShares, row.cashInterest});
}

bool CAssetHisOutlineTab::DeleteAt(const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=?", {dateTime});
}

// Since true does not prove a snapshot was found, pass a fresh row and check its date: it stays
// empty when nothing matched.
bool CAssetHisOutlineTab::SelectAt(const CString& dateTime, CAssetHisOutlineTabRow& row) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select top 1, * from %s where F_Date=? order by F_Date", {dateTime}, result)) return false;
  if (result.GetRowCount() > 0) row = ReadOutlineRow(result, 0);
  return true;
}

// Appends in time order without clearing the vector; a snapshot exactly at the stamp is not
// included.
bool CAssetHisOutlineTab::SelectAfter(const CString& dateTime, std::vector<CAssetHisOutlineTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_Date>? order by F_Date", {dateTime}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadOutlineRow(result, row));
  return true;
}

// Descending order puts the nearest earlier stamp first. With snapshots on days 1, 5 and 9, asking
// for day 7 gives day 5, and asking for day 5 gives day 5 itself.
CString CAssetHisOutlineTab::GetLastDateOnOrBefore(const CString& dateTime) const {
  CQnAMRecordSet result;
  QueryOnTable(u"select top 1, * from %s where F_Date <= ? order by F_Date desc", {dateTime}, result);
  return result.GetValue(u"F_DATE", 0);
}

}  // namespace Qn::AM::GL
