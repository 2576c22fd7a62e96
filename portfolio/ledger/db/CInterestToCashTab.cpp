/*
 * Lays out the interest-settlement table and adds or removes its rows by their stamp; the other
 * probes and deletes come from the event base class.
 */
#include "portfolio/ledger/db/CInterestToCashTab.h"

namespace Qn::AM::GL {

void CInterestToCashTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(4);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_INTEREST", kColFloat, 0);
  def.columns[3].Set(u"F_REMARK", kColVarChar, 255);
}

bool CInterestToCashTab::Insert(const CInterestToCashTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(u"Insert Into %s (F_DATE, F_TYPE, F_INTEREST, F_REMARK) Values \t\t\t\t\t (?, ?, ?, ?)",
                        {row.date, row.type, row.interest, row.remark});
}

// Ignores the type, unlike DeleteByTypeAndDate. F_DATE alone is the key here, so at most one row
// goes.
bool CInterestToCashTab::DeleteAt(const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=?", {dateTime});
}

}  // namespace Qn::AM::GL
