/*
 * Lists the user's accounts and carries out switching, creating and deleting on the selected rows.
 * The list is filled once in OnInitDialog; afterwards OnCreate and OnDelete change single rows to
 * match what the ledger accepted, so the list is not read again. The current user and account are
 * copied from the login session for each action, since the session owns them. m_listsChanged and
 * m_currentChanged are set as changes succeed and outlive the window for the opener to read.
 */
#include "portfolio/windows/CUaManageDlg.h"

#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/windows/AccountList.h"
#include "portfolio/windows/CAccountSelDlg.h"
#include "portfolio/windows/CAddAcDlg.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/DialogControls.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/PortfolioTexts.h"

namespace Qn::AM::UI::DLG {

namespace uamanage {

DialogTemplateBuilder UaManageDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kButton = kChild | WS_TABSTOP;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 220, 170, u"账户管理", 9, u"宋体");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 7, 140, 156, CUaManageDlg::kListId,
               u"SysListView32", u"");
  b.AddControl(kButton, 156, 7, 56, 14, CUaManageDlg::kSwitchId, kButtonClassAtom, u"切换账户");
  b.AddControl(kButton, 156, 27, 56, 14, CUaManageDlg::kCreateId, kButtonClassAtom, u"创建账户");
  b.AddControl(kButton, 156, 47, 56, 14, CUaManageDlg::kDeleteId, kButtonClassAtom, u"删除账户");
  b.AddControl(kButton, 156, 67, 56, 14, CUaManageDlg::kImportId, kButtonClassAtom, u"导入账户");
  b.AddControl(kButton, 156, 87, 56, 14, CUaManageDlg::kExportId, kButtonClassAtom, u"账户导出");
  b.AddControl(kButton, 156, 149, 56, 14, IDCANCEL, kButtonClassAtom, u"关闭");
  return b;
}

// Defined for its initialiser, which registers the template under IDD, the id the constructor
// passes to CDialog.
const bool kUaManageDlgRegistered = RegisterPortfolioDialog(CUaManageDlg::IDD, UaManageDlgTemplate());

// The ledger's text of a user service's negative code.
CString RefusalText(int result) {
  // Codes arrive negated: -3 picks entry 3 of ResultTexts. Zero, positive results and codes past
  // the table give an empty text instead of an index out of range.
  const int code = -result;
  return code > 0 && code < kResultCount ? CString(ResultTexts[static_cast<size_t>(code)]) : CString();
}

}  // namespace uamanage

// The close button needs no entry, as CDialog itself ends the dialog on IDCANCEL.
BEGIN_MESSAGE_MAP(CUaManageDlg, CDialog)
  ON_BN_CLICKED(CUaManageDlg::kSwitchId, &CUaManageDlg::OnSwitch)
  ON_BN_CLICKED(CUaManageDlg::kCreateId, &CUaManageDlg::OnCreate)
  ON_BN_CLICKED(CUaManageDlg::kDeleteId, &CUaManageDlg::OnDelete)
  ON_BN_CLICKED(CUaManageDlg::kImportId, &CUaManageDlg::OnImport)
  ON_BN_CLICKED(CUaManageDlg::kExportId, &CUaManageDlg::OnExport)
  ON_NOTIFY(NM_DBLCLK, CUaManageDlg::kListId, &CUaManageDlg::OnListDoubleClick)
END_MESSAGE_MAP()

BOOL CUaManageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_list must be attached to the control before any row is added. TRUE lets Windows set the
  // first focus.
  if (!FindDialogControl(m_hWnd, kListId) || !m_list.SubclassDlgItem(kListId, this)) return TRUE;
  SetUpAccountList(m_list);
  CUserInfo user;
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user)) return TRUE;
  FillAccountList(m_list, user.userName);
  // Selecting the current account's row shows the user which one is open.
  CListCtrlWrapper(&m_list).SelectItem(FindAccountRow(m_list, user.accountName));
  return TRUE;
}

// Acts on the first selected row, not on the row named in the notification, so with nothing
// selected the user is asked to choose.
void CUaManageDlg::OnListDoubleClick(NMHDR* /*header*/, LRESULT* /*result*/) { OnSwitch(); }

void CUaManageDlg::OnSwitch() {
  CListCtrlWrapper list(&m_list);
  const int row = list.GetFirstSelected();
  if (row < 0) {
    AfxMessageBox(u"请先选择将要切换到的帐户.");
    return;
  }
  CString name;
  list.GetItemText(row, 0, name);
  CLoginSession* session = CLoginSession::GetInstance();
  CUserInfo user;
  session->CopyCurrentUser(user);
  if (name == user.accountName) {
    AfxMessageBox(u"当前帐户，无需切换！");
    return;
  }
  // The open account is unloaded before the login, which makes another one current.
  if (session->IsAccountLoaded() && !user.accountName.IsEmpty()) session->UnloadAccount();
  // Both marks depend on the login succeeding: the strip must not open an account that was not
  // logged in.
  if (session->LoginAccount(user.userName, name)) m_listsChanged = m_currentChanged = true;
  EndDialog(IDOK);
}

void CUaManageDlg::OnCreate() {
  CAddAcDlg add(this);
  if (add.DoModal() != IDOK) return;
  CListCtrlWrapper list(&m_list);
  list.ClearSelection();
  // A name already in the list is refused without calling CreateAccount, and its row is selected
  // to show the clash.
  if (const int row = list.FindItem(add.m_accountName); row >= 0) {
    AfxMessageBox(kAccountNameTakenText);
    list.ClearSelection();
    list.SelectItem(row);
    return;
  }
  CUserInfo user;
  CLoginSession::GetInstance()->CopyCurrentUser(user);
  const int result = CreateAccount(add.m_accountName, user.userName);
  if (result == 0) {
    const int row = list.AddRow(add.m_accountName);
    // The selection is cleared first so that only the new row is selected; OnDelete works on all
    // selected rows.
    list.ClearSelection();
    list.SelectItem(row);
    m_listsChanged = true;
  } else if (result == kAccountExists) {
    AfxMessageBox(kAccountNameTakenText);
    list.ClearSelection();
  }
}

bool CUaManageDlg::DeleteAccountTelling(const CString& accountName, const CString& userName) {
  const int result = DeleteAccount(accountName, userName);
  if (result != 0) AfxMessageBox(uamanage::RefusalText(result));
  return result == 0;
}

void CUaManageDlg::OnDelete() {
  CListCtrlWrapper list(&m_list);
  std::vector<int> rows;
  list.GetSelectedItems(rows);
  if (rows.empty()) return;
  // One account must remain, which also leaves something to choose when the current one is
  // deleted.
  if (static_cast<int>(rows.size()) == m_list.GetItemCount()) {
    AfxMessageBox(u"不能删除全部账户！");
    return;
  }
  if (AfxMessageBox(u"删除账户后所有信息将全部丢失,是否确定删除？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CLoginSession* session = CLoginSession::GetInstance();
  CUserInfo user;
  session->CopyCurrentUser(user);
  bool currentAmong = false;
  int removed = 0;
  for (const int selected : rows) {
    // Each deletion moves the rows below it up by one, so the index is corrected by the number
    // removed; this relies on ascending rows. With 1, 3 and 4 selected, rows 1, 2 and 2 are
    // deleted. A refused account keeps its row and does not count.
    const int row = selected - removed;
    CString name;
    list.GetItemText(row, 0, name);
    if (name == user.accountName) {
      // Put aside, because it is still open and needs a successor first.
      currentAmong = true;
      continue;
    }
    if (!DeleteAccountTelling(name, user.userName)) continue;
    m_list.DeleteItem(row);
    ++removed;
    m_listsChanged = true;
  }
  if (!currentAmong) return;
  CAccountSelDlg next(this);
  // Cancelling keeps the current account, while the others stay deleted and m_listsChanged already
  // tells the opener so.
  if (next.DoModal() != IDOK) return;
  // The order matters: the account is unloaded before its deletion, and the chosen one is logged
  // in after that.
  session->UnloadAccount();
  DeleteAccountTelling(user.accountName, user.userName);
  session->LoginAccount(user.userName, next.m_accountName);
  m_listsChanged = m_currentChanged = true;
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
