#pragma once
// Which cash-interest records the cash interest view shows: settings 3 (all
// dates or only the most recent months), 4 (those months, 1 to 36) and 5
// (one record every this many days, 1 to 30) of the current account.
#include "portfolio/windows/CConfigSettingDlg.h"

namespace Qn::AM::UI::DLG {

class CInterestShowDlg : public CConfigSettingDlg {
 public:
  static constexpr UINT IDD = 22138;
  static constexpr UINT kAllDatesRadioId = 1115;  // "显示全部日期数据"
  static constexpr UINT kRecentRadioId = 1116;    // "只显示最近"
  static constexpr UINT kMonthsEditId = 1117;
  static constexpr UINT kMonthsSpinId = 1118;
  static constexpr UINT kDaysEditId = 1069;
  static constexpr UINT kDaysSpinId = 1112;

  explicit CInterestShowDlg(CWnd* parent = nullptr);
};

}  // namespace Qn::AM::UI::DLG
