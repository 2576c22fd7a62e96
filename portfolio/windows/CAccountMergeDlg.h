#pragma once
// The account merge dialog: the user selects two or more accounts and names
// the new account that their trade and cash records are merged into
// (MergeAccounts). It ends with IDOK once the merge succeeded, the new
// account current. A failed merge deletes the new account when this merge
// created it and logs the account current before in again.
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

class CAccountMergeDlg : public CDialog {
 public:
  enum : UINT { IDD = 22128, kListId = 1067, kNewNameId = 1068 };
  // The new account's name the dialog opens with.
  static constexpr const WCHAR* kDefaultNewName = u"MergedAccount";

  explicit CAccountMergeDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  CListCtrl m_list;
  bool m_hasList = false;
  CString m_userName;
};

}  // namespace Qn::AM::UI::DLG
