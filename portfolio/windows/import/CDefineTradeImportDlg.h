#pragma once
// The dialog in which the user edits an import definition: columns are
// added from the role, type and format lists, removed, cleared and moved in
// the column list; the separator and the automatic-fee box complete it. The
// caller copies its definition into `m_def` before DoModal and takes it back
// after IDOK; the dialog writes no file.
//
//   CDefineTradeImportDlg dialog(CDefineTradeImportDlg::kTradeMode, this);
//   dialog.m_def = current;
//   if (dialog.DoModal() == IDOK) current = dialog.m_def;
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListCtrl.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/import/ImportDef.h"

namespace Qn::AM::UI::DLG {

class CDefineTradeImportDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22127,
    kUpId = 1049,
    kDownId = 1050,
    kFormatListId = 1053,
    kTypeListId = 1054,
    kClearId = 1058,
    kDeleteId = 1059,
    kAddId = 1061,
    kRoleListId = 1062,
    kColumnListId = 1063,
    kSeparatorListId = 1064,
    kAutoFeeId = 1066,
  };
  // Mode 0 offers the trade roles (trade and combo definitions), mode 1 the cash roles.
  enum Mode { kTradeMode = 0, kCashMode = 1 };

  explicit CDefineTradeImportDlg(int mode, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  CImportDef m_def;

 protected:
  // Takes the columns, separator and flag; stays open when CheckImportDef refuses.
  void OnOK() override;

 private:
  void OnRoleChanged();
  void OnTypeChanged();
  void OnAdd();
  void OnDelete();
  void OnClear();
  void OnUp();
  void OnDown();
  void OnListClick(NMHDR* header, LRESULT* result);
  void OnListDblClk(NMHDR* header, LRESULT* result);

  int RoleCount() const;
  CString RoleNameOf(int role) const { return RoleName(role, m_mode == kCashMode); }
  int ChosenRole() const;
  void ChooseRole(int role);
  void AppendRow(int role, const CString& type, const CString& format);
  // Swaps the texts and data of two rows and selects `selected`.
  void SwapRows(int first, int second, int selected);
  void Renumber();
  // A text refusing the column; null when it may be added.
  const WCHAR* RefusalOf(int role) const;

  int m_mode;
  CListCtrl m_list;
  CListCtrlWrapper m_rows;
  CComboBox m_roles;
  CComboBox m_types;
  CComboBox m_formats;
  CComboBox m_separators;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
