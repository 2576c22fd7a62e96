#pragma once
// The report list of the account management and merge dialogs: one column
// "帐户列表" with one account name a row.
#include "platform/base/CString.h"
#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

// Full-row selection and grid lines, no rows, the one column.
void SetUpAccountList(CListCtrl& list);
// Replaces the rows with the accounts the user may log in to (level 3 and
// above) in the ledger's order, and sizes the column to them.
void FillAccountList(CListCtrl& list, const CString& userName);
// The first row whose name equals the name exactly, or -1.
int FindAccountRow(const CListCtrl& list, const CString& name);

}  // namespace Qn::AM::UI::DLG
