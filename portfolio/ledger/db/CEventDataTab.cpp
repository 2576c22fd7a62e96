/*
 * Lays out the plain event table and runs the stamp-based deletes and the existence probe against
 * the bound table, relying on nothing but its F_DATE and F_TYPE columns.
 */
#include "portfolio/ledger/db/CEventDataTab.h"

#include <cstdint>

namespace Qn::AM::GL {

void CEventDataTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(3);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_REMARK", kColVarChar, 255);
}

bool CEventDataTab::DeleteByTypeAndDate(int type, const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_TYPE=? and F_DATE=?", {int32_t{type}, dateTime});
}

// The comparison is strict, so an event exactly at the stamp survives.
bool CEventDataTab::DeleteAfter(const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE>?", {dateTime});
}

// The short circuit keeps an unbound object from reading a result.
bool CEventDataTab::ExistsAt(const CString& dateTime) const {
  CQnAMRecordSet result;
  return QueryOnTable(u"select * from %s where F_Date=? order by F_Date", {dateTime}, result) &&
         result.GetRowCount() > 0;
}

}  // namespace Qn::AM::GL
