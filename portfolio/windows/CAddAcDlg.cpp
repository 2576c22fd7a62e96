/*
 * Asks for one account name and lets the dialog end with IDOK only once the name passes the shared
 * name check. The template is registered at static initialization, and the name box is subclassed
 * on opening. OK and reset both work through that box and check its window handle first, as
 * subclassing may have failed.
 */
#include "portfolio/windows/CAddAcDlg.h"

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/PortfolioTexts.h"

namespace Qn::AM::UI::DLG {

namespace addac {

DialogTemplateBuilder AddAcDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 180, 96, u"创建账户", 9, u"宋体");
  b.AddControl(kChild | BS_GROUPBOX, 7, 5, 166, 62, kPortfolioStaticId, kButtonClassAtom, u"请输入账户名");
  b.AddControl(kChild, 14, 22, 30, 10, kPortfolioStaticId, kStaticClassAtom, u"账户名");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 48, 20, 116, 13, CAddAcDlg::kNameId, kEditClassAtom,
               u"");
  b.AddControl(kChild, 14, 40, 150, 20, kPortfolioStaticId, kStaticClassAtom,
               u"注: 只能由3-16个英文字母，数字和下划      线组成。");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 15, 74, 46, 14, IDOK, kButtonClassAtom, u"确认");
  b.AddControl(kChild | WS_TABSTOP, 67, 74, 46, 14, CAddAcDlg::kResetId, kButtonClassAtom, u"重置");
  b.AddControl(kChild | WS_TABSTOP, 119, 74, 46, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

const bool kAddAcDlgRegistered = RegisterPortfolioDialog(CAddAcDlg::IDD, AddAcDlgTemplate());

}  // namespace addac

BEGIN_MESSAGE_MAP(CAddAcDlg, CDialog)
  ON_BN_CLICKED(CAddAcDlg::kResetId, &CAddAcDlg::OnReset)
END_MESSAGE_MAP()

BOOL CAddAcDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_name.SubclassDlgItem(kNameId, this)) return TRUE;
  m_name.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
  // control itself.
  return FALSE;
}

void CAddAcDlg::OnOK() {
  if (!m_name.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取控件指针失败(添加帐户名).");
    return;
  }
  m_accountName = m_name.GetWindowTextString();
  // Trimmed before the check, so "  abc_1 " is judged and returned as "abc_1".
  m_accountName.Trim();
  if (IsValidNameOrPassword(m_accountName)) {
    EndDialog(IDOK);
    return;
  }
  AfxMessageBox(kBadAccountNameText);
  // Emptied so that a cancel after a refusal leaves no invalid name behind for the caller.
  m_accountName.Empty();
  m_name.SetWindowText(u"");
  m_name.SetFocus();
}

void CAddAcDlg::OnReset() {
  m_accountName.Empty();
  if (m_name.GetSafeHwnd()) m_name.SetWindowText(u"");
}

}  // namespace Qn::AM::UI::DLG
