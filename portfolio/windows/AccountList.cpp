/*
 * Prepares, fills and searches a one-column account list; SetUpAccountList has to run first,
 * because FillAccountList replaces rows but adds no column.
 */
#include "portfolio/windows/AccountList.h"

#include <vector>

#include "portfolio/app/login/UserServices.h"
#include "portfolio/windows/CListCtrlWrapper.h"

namespace Qn::AM::UI::DLG {

void SetUpAccountList(CListCtrl& list) {
  CListCtrlWrapper wrapper(&list);
  list.DeleteAllItems();
  // Dropping the old columns keeps a repeated set-up at one column.
  wrapper.DeleteAllColumns();
  wrapper.AddColumn(u"帐户列表");
  wrapper.AutoSizeColumns();
}

void FillAccountList(CListCtrl& list, const CString& userName) {
  CListCtrlWrapper wrapper(&list);
  list.DeleteAllItems();
  std::vector<CString> accounts;
  ListAccountsOfUser(userName, kLoginAccess, accounts);
  for (const CString& account : accounts) wrapper.AddRow(account);
  // Sized last, so the new names count towards the width.
  wrapper.AutoSizeColumns();
}

int FindAccountRow(const CListCtrl& list, const CString& name) {
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (list.GetItemText(row, 0) == name) return row;
  return -1;
}

}  // namespace Qn::AM::UI::DLG
