/*
 * Passes the tree's messages to CTreeCtrl and, while m_coolScroll is set, keeps the custom bars in
 * step through m_bars. WM_CREATE installs the bars, scrolls, resizes, expansions and mouse
 * messages sync them, and WM_DESTROY takes them off.
 */
#include "widgets/trees/CSBTreeCtrl.h"

#include "platform/gui/Paint.h"

IMPLEMENT_DYNAMIC(CSBTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CSBTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &CSBTreeCtrl::OnTvnItemexpanded)
END_MESSAGE_MAP()

CSBTreeCtrl::CSBTreeCtrl() = default;
CSBTreeCtrl::~CSBTreeCtrl() = default;

void CSBTreeCtrl::SetScrollBarSize(int cx, int cy) {
  // Before the window exists this only stores the sizes; WM_CREATE hands them to the bars later.
  m_bars.SetSizes(m_hWnd, cx, cy);
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int CSBTreeCtrl::GetScrollInfoEx(int bar, tagSCROLLINFOEX* info, unsigned mask) {
  return CustomBarMirror::GetScrollInfoEx(m_hWnd, bar, info, mask);
}

void CSBTreeCtrl::OnTvnItemexpanded(NMHDR*, LRESULT* result) {
  if (m_coolScroll) m_bars.Sync(m_hWnd, SB_BOTH);
  *result = 0;
}

LRESULT CSBTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CTreeCtrl::WindowProc(message, wParam, lParam) == -1) return -1;
      if (!m_coolScroll) return 0;
      // Installing comes first, because the style and size calls are refused for a window without
      // custom bars.
      InstallCustomScrollBars(m_hWnd);
      SetCustomScrollBarStyle(m_hWnd, CSBS_HOTTRACKED);
      m_bars.ApplySizes(m_hWnd);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SIZE: {
      // The base goes first so that Sync reads the scroll state after the scroll or resize, not
      // before it.
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      if (m_coolScroll) m_bars.Sync(m_hWnd, message == WM_HSCROLL ? SB_HORZ : message == WM_VSCROLL ? SB_VERT : SB_BOTH);
      return result;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // After a drag-scroll or a click that moved the tree.
      if (m_coolScroll) m_bars.Sync(m_hWnd, SB_BOTH);
      break;
    case WM_DESTROY:
      if (m_coolScroll) RemoveCustomScrollBars(m_hWnd);
      break;
    default:
      break;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}
