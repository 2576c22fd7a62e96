/*
 * Builds the SELECT texts for an account's holdings and daily outline. Each GetSQL gets its table
 * name from the account's details through DetailsTable, passes it through SafeName, and returns an
 * empty text when no name is left, which makes CBasicQuery::Query stop before the database.
 */
#include "portfolio/app/queries/AccountStateQueries.h"

#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::OpFn {

namespace stateq {

// The table name the details keep, empty without details.
CString DetailsTable(const LC::CAssetAccount* account, CString (LC::CAssetDetails::*name)() const) {
  // A null account and an account without details end the same way, so callers need only test the
  // name.
  const LC::CAssetDetails* details = account ? account->GetDetails() : nullptr;
  return details ? (details->*name)() : CString();
}

}  // namespace stateq

CString CHisNAVQuery::GetSQL() {
  const CString table = SafeName(stateq::DetailsTable(Bind(m_account), &LC::CAssetDetails::GetHisOutlineTableName));
  CString sql;
  // The times are hhmmss, so 235959 keeps rows stamped during the end date itself.
  if (!table.IsEmpty())
    sql.Format(
        u"select F_DATE, F_TOTALCASH, F_STOCKVALUE, F_ASSETSHARES from %s where F_DATE>=CDate('%s') and "
        u"F_DATE<=CDate('%s') order by F_DATE",
        table, CQnAMDateTime(m_startDate, 0).Format(), CQnAMDateTime(m_endDate, 235959).Format());
  return sql;
}

CString CHistoryValueQuery::GetSQL() {
  const CString table = SafeName(stateq::DetailsTable(Bind(m_account), &LC::CAssetDetails::GetHisOutlineTableName));
  CString sql;
  if (table.IsEmpty()) return sql;
  CQnAMDateTime from(GetServerNowText());
  // This is 365 days, not a calendar year: 2024-06-15 gives 2023-06-16, because February 29 lies
  // between.
  from.AddDays(-365);
  sql.Format(u"select F_DATE,F_TOTALCASH,F_STOCKVALUE from %s where F_DATE >=CDate('%s') order by F_DATE", table,
             from.Format());
  return sql;
}

CString CHoldInfoQuery::GetSQL() {
  // Reads the current account afresh instead of binding one, so a reused query follows an account
  // switch.
  const CString table = SafeName(stateq::DetailsTable(CurrentAccount(), &LC::CAssetDetails::GetInvestItemTableName));
  CString sql;
  if (!table.IsEmpty())
    sql.Format(
        u"Select F_SECURITIES_ID,F_NUMBER,F_AVERAGE_BUY_PRICE,F_COST_PRICE,F_HIS_PROFIT from %s where F_NUMBER>0",
        table);
  return sql;
}

}  // namespace Qn::AM::OpFn
