/*
 * Lays out the rights table and inserts its rows; probing and pruning by stamp are inherited from
 * the event base class.
 */
#include "portfolio/ledger/db/CRightTab.h"

namespace Qn::AM::GL {

void CRightTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(9);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_ID", kColInteger, 4);
  // With the security id in the key, rights on two securities can share one stamp, while a second
  // row for the same security and stamp is refused.
  def.columns[2].primaryKey = 1;
  def.columns[3].Set(u"F_REGISTER_DATE", kColInteger, 4);
  def.columns[4].Set(u"F_OLD_SHARES", kColFloat, 0);
  def.columns[5].Set(u"F_COUND_SHARES", kColFloat, 0);
  def.columns[6].Set(u"F_REAL_SHARES", kColFloat, 0);
  def.columns[7].Set(u"F_PRICE", kColFloat, 0);  // double, as every other amount
  def.columns[8].Set(u"F_REMARK", kColVarChar, 255);
}

bool CRightTab::Insert(const CRightTabRow& row) {
  if (row.date.IsEmpty()) return false;
  // Values follow the column list, not the struct, which declares registerDate before type.
  return ExecuteOnTable(
      u"Insert Into %s (F_DATE, F_TYPE, F_ID, F_REGISTER_DATE,F_OLD_SHARES, F_COUND_SHARES,"
      u"F_REAL_SHARES,F_PRICE,F_REMARK) Values \t\t\t\t\t (?, ?,?,?,?,?, ?,?,?)",
      {row.date, row.type, row.securityId, row.registerDate, row.oldShares, row.condShares, row.realShares, row.price,
       row.remark});
}

}  // namespace Qn::AM::GL
