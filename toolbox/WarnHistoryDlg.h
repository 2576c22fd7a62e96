#pragma once
// WarnHistoryDlg: the warning history ("预警历史"), a modeless dialog over the
// fund-portfolio alerts' result files. On the left the days that have a
// result file "yyyymmdd.xml" in the user's warning folder, newest first; on
// the right the records of the chosen day (组合名称, 说明, 预警线, 基金, 日期).
// The main window keeps one object and calls Show when the dialog is not
// visible; closing the dialog hides it.
//
//   if (!history.IsWindowVisible()) history.Show(mainWnd);
#include <array>
#include <vector>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CStatic.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace Qn::Business {
class CFundWarn_Cfg;
}

class WarnHistoryDlg : public DialogWithoutResource {
  DECLARE_DYNAMIC(WarnHistoryDlg)

 public:
  static constexpr UINT kDayListId = 1001;
  static constexpr UINT kRecordListId = 1002;

  // The result files are read through the process-wide configuration.
  WarnHistoryDlg();
  // `cfg` must outlive the dialog.
  explicit WarnHistoryDlg(Qn::Business::CFundWarn_Cfg& cfg);
  ~WarnHistoryDlg() override;

  // Makes the dialog at the first call, owned by `owner` (later calls keep
  // the first owner), reads the days again keeping the chosen one when it is
  // still there (else the newest), shows the dialog and brings it forward.
  void Show(CWnd* owner);

  // The days that have a result file, newest first, as yyyymmdd.
  static std::vector<int> ResultDays();

 protected:
  void _CreateControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillDays();
  // The records of the day chosen in the day list; none without a choice.
  void ShowChosenDay();

  Qn::Business::CFundWarn_Cfg& m_cfg;
  std::array<CStatic, 2> m_labels;
  CListBox m_days;
  CListCtrl m_records;
  CButton m_close;
};
