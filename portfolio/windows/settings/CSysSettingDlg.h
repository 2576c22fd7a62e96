#pragma once
// The account settings sheet: a tab control with one page per settings table
// of the current account (charge rates, interest rates, interest pay days).
// Each page stores its own table; "确定" and "取消" store nothing, and the
// pages go with the sheet (the charge-rate page asks about unsaved edits).
#include <array>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CTabCtrl.h"
#include "portfolio/windows/settings/CChargeRateDlg.h"
#include "portfolio/windows/settings/CIPayDlg.h"
#include "portfolio/windows/settings/CIRateDlg.h"

namespace Qn::AM::UI::DLG {

class CSysSettingDlg : public CDialog {
 public:
  static constexpr UINT IDD = 22097;
  static constexpr UINT kTabId = 22070;
  static constexpr int kPageCount = 3;

  CSysSettingDlg();

  BOOL OnInitDialog() override;
  // Lays the page over the tab control's body and shows it, hiding the page
  // shown before; nothing for an index outside 0-2 or a page without window.
  void ShowPage(int index);
  int GetCurrentPage() const { return m_currentPage; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSelChanging(NMHDR* header, LRESULT* result);
  void OnSelChange(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  bool CreatePages();

  int m_currentPage = -1;
  std::array<CDialog*, kPageCount> m_pages{};
  CTabCtrl m_tab;
  CChargeRateDlg m_chargeRatePage;
  CIRateDlg m_interestRatePage;
  CIPayDlg m_payDayPage;
};

}  // namespace Qn::AM::UI::DLG
