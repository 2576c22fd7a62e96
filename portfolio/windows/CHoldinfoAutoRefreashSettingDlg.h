#pragma once
// Whether and how often the holdings view refreshes itself: settings 1 (the
// mode) and 2 (the interval in seconds, 5 to 300) of the current account.
#include "portfolio/windows/CConfigSettingDlg.h"

namespace Qn::AM::UI::DLG {

class CHoldinfoAutoRefreashSettingDlg : public CConfigSettingDlg {
 public:
  static constexpr UINT IDD = 22139;
  static constexpr UINT kNoRefreshRadioId = 1119;  // "不自动刷新"
  static constexpr UINT kRefreshRadioId = 1120;    // "每"
  static constexpr UINT kSecondsEditId = 1121;
  static constexpr UINT kSecondsSpinId = 1122;

  explicit CHoldinfoAutoRefreashSettingDlg(CWnd* parent = nullptr);
};

}  // namespace Qn::AM::UI::DLG
