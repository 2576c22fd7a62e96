#pragma once
// FundWarnSettingsDlg: the fund-portfolio warning settings ("基金组合预警设置"),
// a modal dialog over the configuration of CFundWarn_Cfg. The upper list
// holds the portfolios (名称, 下限%, 上限%, 状态); the fields beside it edit
// the chosen one as they are typed. The lower list holds the chosen
// portfolio's funds (代码, 名称, 起始日期, 份额); a fund is added by its code,
// typed with the keyboard search of the fund dictionary. At the bottom the
// pop-up seconds and the pause of every check.
//
// The configuration is read when the dialog starts. OK checks every
// portfolio (a name; bounds that are numbers, the lower under the upper when
// both are set) and the seconds (a positive whole number), writes the
// members and saves; a bad value or a failed save is told in a message box
// and the dialog stays. DoModal answers IDOK (1) after a save, IDCANCEL (2)
// when the user leaves, having saved nothing.
//
//   FundWarnSettingsDlg dialog(mainWnd);
//   if (dialog.DoModal() == IDOK) ...  // the configuration was saved
#include <memory>
#include <vector>

#include "business/alerts/FundWarnPortfolios.h"
#include "core/ui/KBWizardWnd.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CStatic.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace Qn::Business {
class CFundWarn_Cfg;
}

class FundWarnSettingsDlg : public DialogWithoutResource {
  DECLARE_DYNAMIC(FundWarnSettingsDlg)

 public:
  static constexpr UINT kPortfolioListId = 1001;
  static constexpr UINT kNameEditId = 1002;
  static constexpr UINT kLowerEditId = 1003;
  static constexpr UINT kUpperEditId = 1004;
  static constexpr UINT kStopCheckId = 1005;
  static constexpr UINT kAddPortfolioId = 1006;
  static constexpr UINT kRemovePortfolioId = 1007;
  static constexpr UINT kHoldingListId = 1008;
  static constexpr UINT kFundCodeEditId = 1009;
  static constexpr UINT kStartDateId = 1010;
  static constexpr UINT kUnitsEditId = 1011;
  static constexpr UINT kAddHoldingId = 1012;
  static constexpr UINT kRemoveHoldingId = 1013;
  static constexpr UINT kSecondsEditId = 1014;
  static constexpr UINT kPauseCheckId = 1015;
  // The keyboard search's choice arrives as this message, the security id in wParam.
  static constexpr UINT kSearchChosenMsg = Qn::Core::KBWizardWnd::kDefaultNotifyMsg;

  // Works on the process-wide configuration.
  explicit FundWarnSettingsDlg(CWnd* parent);
  // `cfg` must outlive the dialog.
  FundWarnSettingsDlg(CWnd* parent, Qn::Business::CFundWarn_Cfg& cfg);
  ~FundWarnSettingsDlg() override;

  Qn::Core::KBWizardWnd& Wizard() { return m_wizard; }

 protected:
  void _CreateControls() override;
  void _BeforeOnOK(bool& cancel) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateLabel(const char16_t* text, const CRect& place);
  void FillPortfolios();
  void ShowPortfolioRow(size_t index);
  // The fields and the fund list of the chosen portfolio (none: -1).
  void ChoosePortfolio(int index);
  void FillHoldings();
  void OnFieldChange(UINT id);
  void OnAddPortfolio();
  void OnRemovePortfolio();
  void OnAddHolding();
  void OnRemoveHolding();
  void OnFundCodeChange();
  void OnSearchChosen(int id);
  // The first bad value, told to the user with its portfolio chosen; true when all are good.
  bool CheckValues();
  void Warn(const CString& text);
  Qn::Business::FundWarnPortfolio* Chosen();

  Qn::Business::CFundWarn_Cfg& m_cfg;
  std::vector<Qn::Business::FundWarnPortfolio> m_portfolios;
  int m_chosen = -1;
  std::vector<std::unique_ptr<CStatic>> m_labels;
  CListCtrl m_portfolioList;
  CListCtrl m_holdingList;
  CEdit m_name, m_lower, m_upper, m_fundCode, m_units, m_seconds;
  CButton m_stop, m_pause;
  CButton m_addPortfolio, m_removePortfolio, m_addHolding, m_removeHolding, m_ok, m_cancel;
  CDateTimeCtrl m_startDate;
  Qn::Core::KBWizardWnd m_wizard;
  bool m_filling = false;  // the program sets the fields: no edit of the model, no search
};
