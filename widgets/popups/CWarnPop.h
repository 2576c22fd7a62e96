#pragma once
// The warning pop-up of the main window: the skinned pop-up with three click
// areas of fixed meaning, which its owner lays on the skin's title strip as
// hot rectangles. 1145 closes the pop-up at once; 1146 asks the notify
// window to show the warning history (kShowWarnHistory), 1147 to open the
// warning settings (kOpenFundWarnSettings), each before the WM_COMMAND that
// every click posts.
#include "widgets/popups/CQNPopWnd.h"

class CWarnPop : public CQNPopWnd {
 public:
  static constexpr UINT kCloseCommand = 1145;
  static constexpr UINT kHistoryCommand = 1146;
  static constexpr UINT kSettingsCommand = 1147;
  // The main window's messages (wParam the command id, lParam 0).
  static constexpr UINT kShowWarnHistory = 1138;
  static constexpr UINT kOpenFundWarnSettings = 1147;

  // Any message whose wParam is 1145 (in practice WM_COMMAND 1145 sent to
  // the pop-up) closes it before its normal processing.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
