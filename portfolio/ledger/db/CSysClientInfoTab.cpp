/*
 * Defines the ten text columns of the client table, keyed by F_CLIENTNAME.
 */
#include "portfolio/ledger/db/CSysClientInfoTab.h"

#include <iterator>

namespace Qn::AM::GL {

void CSysClientInfoTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  const WCHAR* const names[] = {u"F_CLIENTNAME",  u"F_NAME",  u"F_SEX",     u"F_CARDID",   u"F_MOBILEPHONE",
                                u"F_PHONENUMBER", u"F_EMAIL", u"F_ADDRESS", u"F_POSTCODE", u"F_REMARK"};
  def.columns.SetSize(static_cast<int>(std::size(names)));
  for (size_t i = 0; i < std::size(names); ++i) def.columns[static_cast<int>(i)].Set(names[i], kColVarChar, 32);
  def.columns[0].primaryKey = 1;
  // The loop above gave this column 32 like the others; the second Set widens it to 255.
  def.columns[9].Set(u"F_REMARK", kColVarChar, 255);
}

}  // namespace Qn::AM::GL
