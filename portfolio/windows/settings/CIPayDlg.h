#pragma once
// The "付息方式" page of the account settings sheet: the days on which the
// current account's cash interest is paid, as month-days repeating every
// year ("每年", shown as month × 100 + day) and as fixed dates ("指定日期").
// An unticked kind is stored empty. "保存" replaces the stored days in one
// transaction. A yearly day must exist in its month; 29 February is allowed.
#include <memory>

#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/settings/CSettingsPage.h"

namespace Qn::AM::UI::DLG {

class CIPayDlg : public CSettingsPage {
 public:
  static constexpr UINT IDD = 22094;
  static constexpr UINT kYearlyCheckId = 1031;  // "每年"
  static constexpr UINT kMonthId = 22078;
  static constexpr UINT kDayId = 22079;
  static constexpr UINT kYearlyListId = 22092;
  static constexpr UINT kYearlyAddId = 22093;
  static constexpr UINT kYearlyDeleteId = 22094;
  static constexpr UINT kYearlyClearId = 22095;
  static constexpr UINT kFixedCheckId = 1032;  // "指定日期"
  static constexpr UINT kDateId = 22080;
  static constexpr UINT kFixedListId = 22081;
  static constexpr UINT kFixedAddId = 22077;
  static constexpr UINT kFixedDeleteId = 22082;
  static constexpr UINT kFixedClearId = 22083;
  static constexpr UINT kSaveId = 1092;
  static constexpr UINT kResetId = 1093;
  static constexpr UINT kDefaultsId = 1094;  // "使用默认", the default button

  CIPayDlg();

  BOOL OnInitDialog() override;
  // Without a current account nothing happens and the lists stay empty.
  void LoadPayDays();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // One kind of day: its check box, list, controls and buttons.
  struct Kind {
    UINT checkId;
    UINT listId;
    UINT addId;
    UINT deleteId;
    UINT clearId;
    UINT pickerIds[2];  // the controls that give the day to add; 0 for none
  };
  static const Kind kYearly;
  static const Kind kFixed;

  CListCtrlWrapper& ListOf(const Kind& kind);
  CListCtrl& ListCtrlOf(const Kind& kind);
  bool IsTicked(const Kind& kind) const;
  // The check box's state on the kind's controls.
  void EnableKind(const Kind& kind);
  void FillList(const Kind& kind, const std::vector<int>& days);
  // Appends the day unless the list holds it.
  void AddDay(const Kind& kind, int day);
  void DeleteSelected(const Kind& kind);
  void ClearList(const Kind& kind);
  std::vector<int> DaysOf(const Kind& kind);
  void OnAddYearly();
  void OnAddFixed();
  void OnSave();
  void OnReset();
  void OnDefaults();

  std::unique_ptr<LC::CAccountSettingManagerProxy> m_proxy;
  CListCtrl m_fixedCtrl;
  CListCtrl m_yearlyCtrl;
  CListCtrlWrapper m_fixedList;
  CListCtrlWrapper m_yearlyList;
};

}  // namespace Qn::AM::UI::DLG
