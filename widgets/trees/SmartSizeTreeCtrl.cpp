// CSmartSizeTreeCtrl: the holder of an auto-size tree and its side bar.
#include <algorithm>

#include "platform/gui/Paint.h"
#include "widgets/trees/XAutoSizeTree.h"

IMPLEMENT_DYNAMIC(CSmartSizeTreeCtrl, CWnd)

CSmartSizeTreeCtrl::~CSmartSizeTreeCtrl() = default;

// The argument is not used: the size comes from the client area. Focus moves to the tree even when
// activation is not allowed, and the layout below is then skipped.
void CSmartSizeTreeCtrl::SetActive(int) {
  if (!m_tree.m_hWnd) return;
  m_tree.SetFocus();
  if (!m_activationAllowed) return;
  CRect client;
  GetClientRect(&client);
  ::SetWindowPos(m_tree.m_hWnd, HWND_TOP, 0, 0, client.Width(), client.Height(), SWP_SHOWWINDOW);
  m_bar.MoveWindow(client.right, 0, 0, client.Height());
  int row = 0;
  CRect text;
  // A height of at least 1 keeps the division below defined.
  const int itemHeight = std::max(1, m_tree.GetItemHeight());
  // The row is zero-based and counted from the top of the client area: with rows 18 high, a
  // selected item whose bottom is at 54 gives 54 / 18 - 1 = 2. Without a selection, or when the
  // item has no rectangle because its branch is closed, the row stays 0.
  if (HTREEITEM selected = m_tree.GetSelectedItem(); selected && m_tree.GetItemRect(selected, &text, TRUE))
    row = std::max<int>(0, text.bottom / itemHeight - 1);
  // SIF_POS alone leaves the bar's range and page as they were.
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, row, 0};
  m_bar.SetScrollInfo(&si);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The side bar's position follows its own scroll requests, held to its range.
void CSmartSizeTreeCtrl::FollowSideBar(WPARAM wParam) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  m_bar.GetScrollInfo(&si);
  int pos = si.nPos;
  const int page = static_cast<int>(si.nPage);
  switch (LOWORD(wParam)) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    case SB_THUMBTRACK:
    // The message carries the thumb position in 16 bits, read here as a signed number.
    case SB_THUMBPOSITION: pos = static_cast<int16_t>(HIWORD(wParam)); break;
    default: return;
  }
  si.fMask = SIF_POS;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  si.nPos = std::clamp(pos, 0, std::max(0, si.nMax));
  m_bar.SetScrollInfo(&si);
}

LRESULT CSmartSizeTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      // Both children start empty; SetActive gives them their places later.
      m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS | TVS_LINESATROOT |
                        TVS_HASBUTTONS,
                    CRect(0, 0, 0, 0), this, kTreeId);
      m_bar.Create(WS_CHILD | WS_VISIBLE | WS_GROUP | SBS_VERT, CRect(0, 0, 0, 0), this, kBarId);
      return 0;
    case WM_AUTOSIZE_TREE:
      // The parent is not owned and may have lost its window, hence the check before the request
      // is passed on unchanged.
      if (m_parent && ::IsWindow(m_parent->m_hWnd)) m_parent->SendMessage(message, wParam, lParam);
      return 1;
    case WM_VSCROLL:
      // Requests that do not come from the side bar go to the base class.
      if (reinterpret_cast<HWND>(lParam) != m_bar.m_hWnd) break;
      m_tree.SendMessage(WM_VSCROLL, wParam, lParam);
      FollowSideBar(wParam);
      RedrawWindow();
      break;
    case WM_DESTROY:
      if (m_tree.m_hWnd) m_tree.DestroyWindow();
      break;
    case WM_PAINT:
      // Nothing is drawn here, but the update region must be cleared or Windows would keep sending
      // WM_PAINT.
      ValidateRect(nullptr);
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
