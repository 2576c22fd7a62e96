#pragma once
// The "费率" page of the account settings sheet: the current account's four
// charge-rate rows (Shanghai and Shenzhen purchases and sales), eight figures
// each, edited in place in the list and stored by "保存". An account still
// holding the older table of one row per market is converted to four rows
// when the page first shows it. A figure left as shown keeps its stored
// value, so that showing four decimals never rounds what is stored.
#include <vector>

#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/windows/settings/CCRateListCtrl.h"
#include "portfolio/windows/settings/CEditListCtrl.h"
#include "portfolio/windows/settings/CSettingsPage.h"

namespace Qn::AM::UI::DLG {

class CChargeRateDlg : public CSettingsPage {
 public:
  static constexpr UINT IDD = 22095;
  static constexpr UINT kListId = 22075;
  static constexpr UINT kEditorId = 22124;
  static constexpr UINT kSaveId = 22078;
  static constexpr UINT kResetId = 22076;
  static constexpr UINT kDefaultsId = 22077;  // "恢复默认", the default button

  CChargeRateDlg();

  BOOL OnInitDialog() override;
  // Reads the account's rows into the list (nothing without a current
  // account), converting a two-row table.
  void LoadRates();
  // Stores the four lines in one transaction: "内部错误." when the list has
  // another shape, and "保存失败,请重试" when the ledger refuses one; the
  // page stays changed then. True when stored.
  bool SaveRates();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSave();
  void OnReset();
  void OnDefaults();
  void OnListDblClk(NMHDR* header, LRESULT* result);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  // Replaces the old two rows by four, in one transaction: the defaults
  // first, then the rows over them.
  static void ConvertTwoRowTable(LC::CAccountSettingManagerProxy& proxy,
                                 const std::vector<GL::CChargeRateTabRow>& rows);
  void ShowLine(int line, const CString& name, const GL::CChargeRateTabRow& row);

  CCRateListCtrl m_list;
  CEditListCtrl m_editor;
  // The row behind each line as it was last read or stored.
  std::vector<GL::CChargeRateTabRow> m_shownRows;
};

}  // namespace Qn::AM::UI::DLG
