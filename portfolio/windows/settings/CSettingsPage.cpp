/*
 * Gives the settings pages their shared edit tracking, account access and messages. There is no
 * field for the changed state: SetChanged writes it into the enabled state of the buttons and
 * IsChanged reads it back from the save button, so other code must not enable or disable that
 * button for its own ends.
 */
#include "portfolio/windows/settings/CSettingsPage.h"

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"

namespace Qn::AM::UI::DLG {

CSettingsPage::CSettingsPage(UINT idTemplate, UINT saveId, UINT resetId)
    : CDialog(idTemplate), m_saveId(saveId), m_resetId(resetId) {}

bool CSettingsPage::IsChanged() const {
  HWND save = ::GetDlgItem(m_hWnd, static_cast<int>(m_saveId));
  return save && ::IsWindowEnabled(save);
}

void CSettingsPage::SetChanged(bool changed) {
  for (const UINT id : {m_saveId, m_resetId})
    if (HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(button, changed);
}

std::unique_ptr<LC::CAccountSettingManagerProxy> CSettingsPage::MakeProxy() {
  CLoginSession* session = CLoginSession::GetInstance();
  // The session stays held until the proxy has been built, so the account pointer is both read and
  // used under the lock.
  const auto lock = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  return account ? std::make_unique<LC::CAccountSettingManagerProxy>(account) : nullptr;
}

bool CSettingsPage::ConfirmReload() {
  return AfxMessageBox(u"放弃修改并重新载入当前配置?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CSettingsPage::ShowSaveFailed() { AfxMessageBox(u"保存失败,请重试", MB_OK); }

void CSettingsPage::OnOK() {
  if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_COMMAND, IDOK);
}

void CSettingsPage::OnCancel() {
  if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_COMMAND, IDCANCEL);
}

}  // namespace Qn::AM::UI::DLG
