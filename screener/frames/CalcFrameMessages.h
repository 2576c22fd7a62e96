#pragma once
// The messages and ids that the calculation frames, their left pane, their
// status bar and their work windows pass between them. The indicator and
// sample messages they relay come from the pickers (WM_INDICATOR_*,
// WM_SAMPLE_CHECKED, WM_SAMPLES_IMPORTED) and the progress strip
// (WM_CALC_CANCEL); they are defined beside those.
#include "platform/gui/WinDef.h"
#include "platform/gui/WindowStyles.h"

namespace Qn::Screener {

// Posted by a work window to its frame with lParam its DropTargetInfo*: the
// frame sends it on to the left pane, which hands it to the indicator tree.
inline constexpr UINT WM_SET_DROP_TARGET = 1067;
// Posted by the frame to its work window when the chosen samples changed
// (the left pane's WM_SAMPLE_CHECKED); wParam and lParam 0.
inline constexpr UINT WM_SAMPLES_CHANGED = 2057;
// Sent by a host to a frame: the frame tells the application's main window
// (WM_MAIN_ACTIVITY_HINT with wParam 1).
inline constexpr UINT WM_FORWARD_ACTIVITY_HINT = 1340;

// The commands of the module, as the host's menu gives them.
inline constexpr unsigned CMD_SCREENER_EXPORT = 10353;
inline constexpr unsigned CMD_SCREENER_FILTER = 10354;
// Sent by the status bar to its work window as WM_COMMAND (lParam 0) when
// the title-parameter box or the ST box is clicked.
inline constexpr UINT CMD_TOGGLE_TITLE_PARAMS = 5385;
inline constexpr UINT CMD_TOGGLE_INCLUDE_ST = 5386;

// The style of every pane, bar and work window of the module.
inline constexpr DWORD kCalcChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

}  // namespace Qn::Screener
