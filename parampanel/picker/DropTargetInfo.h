#pragma once
// Where the indicator picker may deliver indicators: the window that hears
// of them (WM_INDICATOR_CHOSEN, WM_INDICATOR_DROPPED, WM_INDICATOR_DROP_END)
// and the windows onto which they may be dropped, the first of which takes
// the adds by double-click and Enter. The owner builds and keeps it; the
// picker only points at it.
#include <vector>

#include "platform/gui/WinDef.h"

// Sent to the notify window: wParam the drop window, lParam the IndicatorInfo*.
inline constexpr UINT WM_INDICATOR_CHOSEN = 1125;
// One of several indicators, sent once per indicator in order; same parameters.
inline constexpr UINT WM_INDICATOR_DROPPED = 1126;
// The run of WM_INDICATOR_DROPPED is complete: wParam the drop window, lParam 0.
inline constexpr UINT WM_INDICATOR_DROP_END = 1127;

class DropTargetInfo {
 public:
  DropTargetInfo() = default;
  DropTargetInfo(const DropTargetInfo&) = default;
  DropTargetInfo& operator=(const DropTargetInfo&) = default;
  virtual ~DropTargetInfo() = default;

  HWND m_notifyWnd = nullptr;
  std::vector<HWND> m_dropWnds;
};
