#pragma once
// The user management dialog: every portfolio user with its account count
// and login times, from which users are added, deleted (each after its own
// password) and modified. The opener reads the two change marks afterwards:
// m_listsChanged (users or accounts changed: the strip refills its lists)
// and m_currentChanged (another user is logged in: the strip opens its
// account).
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListCtrl.h"
#include "portfolio/ledger/db/CSysUserTab.h"

namespace Qn::AM::UI::DLG {

class CUsManageDlg : public CDialog {
 public:
  enum : UINT { IDD = 22049, kDeleteId = 22052, kListId = 22061, kAddId = 22062, kModifyId = 22063 };
  // The list's columns.
  enum Column : int { kNameColumn, kAccountsColumn, kLoginColumn, kLastAccountColumn, kLastLoginColumn,
                      kLastLogoutColumn, kRemarkColumn, kColumnCount };

  explicit CUsManageDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  bool m_listsChanged = false;
  bool m_currentChanged = false;

 protected:
  // Runs the add-user dialog until its user can be created (a listed name,
  // letter case aside, opens it again) or it is cancelled.
  void OnAddUser();
  // Deletes the selected users, never the default user. The logged-in user
  // goes last: the next user is chosen and logs in first, and the dialog
  // closes.
  void OnDeleteUser();
  void OnModifyUser();

 private:
  // Refills the rows when the user query answers at least one row.
  void FillUsers();
  // Asks for the user's password, captioned by the format with the name,
  // until it is right; false when cancelled or the user is gone.
  bool CheckPassword(const GL::CSysUserTabRow& user, const WCHAR* captionFormat);
  // After the password and a yes to the question, deletes the user: true
  // when the user went.
  bool DeleteWithPassword(const CString& userName);

  CListCtrl m_list;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
