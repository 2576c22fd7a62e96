#pragma once
// What the pages of the account settings sheet share: each page stores its
// own table with its "保存" button, and "保存" and "重置" are enabled exactly
// while the page holds edits not yet stored. A page is a child dialog, so
// OK and Cancel reaching it (Escape in one of its controls) are the sheet's.
#include <memory>

#include "platform/mfc/CDialog.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"

namespace Qn::AM::UI::DLG {

class CSettingsPage : public CDialog {
 public:
  // "保存" is enabled.
  bool IsChanged() const;

 protected:
  CSettingsPage(UINT idTemplate, UINT saveId, UINT resetId);

  void SetChanged(bool changed);
  // A proxy for the login session's current account, or null without one.
  static std::unique_ptr<LC::CAccountSettingManagerProxy> MakeProxy();
  // "放弃修改并重新载入当前配置?" answered Yes.
  static bool ConfirmReload();
  // Shown when a page's writes could not all be stored (and were undone).
  static void ShowSaveFailed();

  void OnOK() override;
  void OnCancel() override;

 private:
  UINT m_saveId;
  UINT m_resetId;
};

}  // namespace Qn::AM::UI::DLG
