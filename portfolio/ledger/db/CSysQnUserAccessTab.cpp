/*
 * Defines a three-column table of access numbers, keyed by user and client.
 */
#include "portfolio/ledger/db/CSysQnUserAccessTab.h"

namespace Qn::AM::GL {

void CSysQnUserAccessTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(3);
  def.columns[0].Set(u"F_QNUSERNAME", kColVarChar, 32);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_CLIENT", kColVarChar, 32);
  // Second key part: one user can have a row per client.
  def.columns[1].primaryKey = 1;
  def.columns[2].Set(u"F_ACCESS", kColSmallInt, 2);
}

}  // namespace Qn::AM::GL
