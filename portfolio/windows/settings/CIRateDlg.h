#pragma once
// The "利率设置" page of the account settings sheet: the current account's
// cash interest rates by effective date, one line per date, newest first as
// loaded. "添加/修改" sets the rate of the picker's date; "保存" replaces the
// stored rates by the lines in one transaction, a rate whose text is still
// the one shown keeping its stored value.
#include <map>
#include <memory>

#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/settings/CSettingsPage.h"

namespace Qn::AM::UI::DLG {

class CIRateDlg : public CSettingsPage {
 public:
  static constexpr UINT IDD = 22096;
  static constexpr UINT kListId = 1095;
  static constexpr UINT kDateId = 22080;   // "生效日期"
  static constexpr UINT kRateId = 1069;    // "利率(%)"
  static constexpr UINT kSetId = 1070;     // "添加/修改"
  static constexpr UINT kSaveId = 1096;
  static constexpr UINT kResetId = 1097;
  static constexpr UINT kDefaultsId = 1098;  // "使用默认", the default button

  CIRateDlg();

  BOOL OnInitDialog() override;
  // Without a current account nothing happens and the list stays without
  // columns.
  void LoadRates();
  // The line's date in the picker and its rate text in the edit.
  void ShowRate(int line);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSet();
  void OnSave();
  void OnReset();
  void OnDefaults();
  void OnListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_listCtrl;
  CListCtrlWrapper m_list;
  std::unique_ptr<LC::CAccountSettingManagerProxy> m_proxy;
  std::map<int, double> m_stored;  // date -> percent, as last read or stored
};

}  // namespace Qn::AM::UI::DLG
