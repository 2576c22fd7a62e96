/*
 * Creates a scroll bar and exchanges its range, page and position with it through SCROLLINFO
 * messages.
 */
#pragma once
// CScrollBar: a scroll-bar control of the "ScrollBar" class.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CWnd.h"

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"ScrollBar", u"", style, rect, parent, id);
  }
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) {
    return static_cast<BOOL>(SendMessage(SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  }
  // The caller sets cbSize and fMask beforehand, as the mask chooses which fields are fetched.
  BOOL GetScrollInfo(LPSCROLLINFO info) {
    return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  }
};
