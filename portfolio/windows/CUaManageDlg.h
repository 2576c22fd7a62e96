#pragma once
// The account management dialog: the logged-in user's accounts, from which
// the user switches to, creates, deletes, imports and exports accounts. The
// opener reads the two change marks afterwards: m_listsChanged (the set of
// accounts or the current one changed: the strip refills its lists) and
// m_currentChanged (another account is current: the strip opens it).
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

class CUaManageDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22101,
    kSwitchId = 22000,
    kCreateId = 22001,
    kDeleteId = 22003,
    kImportId = 22005,
    kListId = 22006,
    kExportId = 22007,
  };
  // The account archives the import and export dialogs offer.
  static constexpr const WCHAR* kArchiveFilter = u"青禾资产管理账户 (.zip)|*.zip||";

  explicit CUaManageDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  bool m_listsChanged = false;
  bool m_currentChanged = false;

 protected:
  // Logs the first selected account in and closes, unless it is current.
  void OnSwitch();
  void OnListDoubleClick(NMHDR* header, LRESULT* result);
  void OnCreate();
  // Deletes the selected accounts after a question; a row goes only when the
  // ledger deleted its account, a refusal is told with the ledger's text.
  // The current account goes last, once the next one is chosen.
  void OnDelete();
  // The chosen archive's name, without ".zip", becomes the new account's
  // name; it must pass the account name rule.
  void OnImport();
  void OnExport();

 private:
  // Deletes the account; a refusal is told with the ledger's text.
  bool DeleteAccountTelling(const CString& accountName, const CString& userName);

  CListCtrl m_list;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
