/*
 * Hosts a list and a separate scroll bar in one window and keeps the two in step by hand.
 * PreTranslateMessage sees keys and wheel turns before they are dispatched and moves the bar,
 * while the list handles the key itself. As their parent, WindowProc receives the list's commands
 * and the bar's scroll messages and hands them to OnListCommand and OnSideBarScroll. SetActive
 * gives the bar its range and page, and SetBarPos clamps to that range, so layout has to come
 * before positions mean anything.
 */
#include "widgets/controls/XComboList.h"

#include <algorithm>

#include "platform/gui/Input.h"

IMPLEMENT_DYNAMIC(CXComboList, CWnd)

CXComboList::CXComboList(CWnd* parent) : m_parent(parent) {}

CXComboList::~CXComboList() {
  // Inside the destructor body virtual calls still reach this class's WindowProc, which has to see
  // WM_DESTROY.
  if (m_hWnd) DestroyWindow();
}

CScrollBar* CXComboList::GetScrollBarCtrl(int) const { return const_cast<CXScrollBar*>(&m_sideBar); }

int CXComboList::OnCreate() {
  // Both children start with empty rectangles and get their size from SetActive.
  // LBS_OWNERDRAWFIXED gives every row one height, so GetItemHeight(0) can stand for all;
  // LBS_WANTKEYBOARDINPUT brings the WM_VKEYTOITEM that reports Enter.
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                         LBS_WANTKEYBOARDINPUT,
                     CRect(), this, kListId) ||
      !m_sideBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kSideBarId))
    return -1;
  if (CWnd* parent = GetParent()) {
    const auto font = static_cast<WPARAM>(parent->SendMessage(WM_GETFONT));
    m_list.SendMessage(WM_SETFONT, font, FALSE);
    m_sideBar.SendMessage(WM_SETFONT, font, FALSE);
  }
  return 0;
}

int CXComboList::PageRows() const {
  CRect client;
  GetClientRect(&client);
  const int height = m_list.GetItemHeight(0);
  // A partly visible row is not counted: 100 pixels with 16-pixel rows give 6. The lower bound of
  // 1 also covers a failed, negative height.
  return height > 0 ? std::max(1, client.Height() / height) : 1;
}

int CXComboList::BarMaximum() {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  m_sideBar.GetScrollInfo(&info);
  return info.nMax;
}

void CXComboList::SetBarPos(int position) {
  // The inner max keeps the upper bound from dropping below 0, since std::clamp needs ordered
  // bounds.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, std::clamp(position, 0, std::max(BarMaximum(), 0)), 0};
  m_sideBar.SetScrollInfo(&info, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CXComboList::SetActive(int width) {
  if (!m_list.m_hWnd || !m_activationAllowed) return;
  CRect client;
  GetClientRect(&client);
  const int count = m_list.GetCount();
  // An exact fit needs no bar: 5 rows of 16 pixels in a height of 80 set the width to 0, and the
  // list takes the whole client area.
  if (client.Height() >= m_list.GetItemHeight(0) * count) width = 0;
  m_list.SetWindowPos(nullptr, client.left, client.top, client.Width() - width, client.Height(), SWP_NOZORDER);
  m_list.BringWindowToTop();
  m_sideBar.MoveWindow(client.right - width, client.top, width, client.Height());
  const int selection = m_list.GetCurSel();
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,           count < 0 ? 1 : count,
                  static_cast<UINT>(PageRows()), std::max(selection, 0), 0};
  // The selected item shows one row below the top.
  m_list.SetTopIndex(selection > 0 ? selection - 1 : 0);
  m_sideBar.SetScrollInfo(&info, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CXComboList::OnSideBarScroll(WPARAM wParam, LPARAM lParam) {
  // The list scrolls itself from the forwarded message; the bar's thumb has to be moved
  // separately, because a scroll-bar control does not move its own.
  m_list.SendMessage(WM_VSCROLL, wParam, lParam);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  m_sideBar.GetScrollInfo(&info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = HIWORD(wParam); break;
    // Codes such as SB_ENDSCROLL carry no movement, so the bar stays where it is.
    default: return;
  }
  SetBarPos(position);
}

// Works from the selection as it was before the list handles the key. With selection 10 and a page
// of 5, Page Up gives 6, Page Down 14, Up 9 and Down 7. Results may fall outside the range,
// because SetBarPos clamps them.
bool CXComboList::KeyPosition(UINT key, int* position) {
  const int selection = std::max(m_list.GetCurSel(), 0);
  const int page = PageRows();
  switch (key) {
    case VK_PRIOR: *position = selection + 1 - page; return true;
    case VK_NEXT: *position = selection + page - 1; return true;
    case VK_END: *position = BarMaximum(); return true;
    case VK_HOME: *position = 0; return true;
    case VK_UP: *position = selection - 1; return true;
    case VK_DOWN: *position = selection + 2 - page; return true;
  }
  if (key < 'A' || key > 'Z') return false;
  // The next item after the selection (from the first without one) whose text begins with the letter.
  const int count = m_list.GetCount();
  const int from = m_list.GetCurSel();
  // Wraps round and tests the selected item last: 5 items with selection 3 are tried as 4, 0, 1,
  // 2, 3. With no selection from is -1, so the search starts at 0. An empty list skips the loop
  // and with it the division by zero.
  for (int n = 1; n <= count; ++n) {
    const int index = (from + n) % count;
    CString text;
    m_list.GetText(index, text);
    if (!text.IsEmpty() && (text[0] == static_cast<WCHAR>(key) || text[0] == static_cast<WCHAR>(key - 'A' + 'a'))) {
      *position = index;
      return true;
    }
  }
  return false;
}

BOOL CXComboList::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd != m_hWnd && msg->hwnd != m_list.m_hWnd) return CWnd::PreTranslateMessage(msg);
  if (msg->message == WM_KEYDOWN) {
    int position = 0;
    // The key is not consumed: it goes on to the base class below so that the focused window still
    // gets it.
    if (KeyPosition(static_cast<UINT>(msg->wParam), &position)) SetBarPos(position);
  } else if (msg->message == WM_MOUSEWHEEL) {
    const short delta = GET_WHEEL_DELTA_WPARAM(msg->wParam);
    if (delta != 0) {
      // One row for each message, whatever the size of the delta; turning the wheel towards the
      // user (negative) moves down.
      const int step = delta < 0 ? 1 : -1;
      m_list.SetTopIndex(std::max(m_list.GetTopIndex() + step, 0));
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
      m_sideBar.GetScrollInfo(&info);
      SetBarPos(info.nPos + step);
      // Consumed, or the list would scroll a second time for the same turn.
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}

// Serves keys that arrive at this window rather than at the list, so the selection is moved here.
// From selection 3 with a page of 5, Down selects 4 and puts the bar at 4 + 2 - 5 = 1.
void CXComboList::OnKeyDown(UINT key) {
  const int selection = m_list.GetCurSel();
  const int page = PageRows();
  if (key == VK_UP) {
    m_list.SetCurSel(std::max(selection - 1, 0));
    SetBarPos(m_list.GetCurSel() - 1);
  } else if (key == VK_DOWN) {
    if (selection + 1 < m_list.GetCount()) m_list.SetCurSel(selection + 1);
    SetBarPos(m_list.GetCurSel() + 2 - page);
  } else {
    m_list.SetCurSel(selection);
  }
  // SetCurSel sends no LBN_SELCHANGE, so it is raised here and takes the same path to the parent
  // as a change made in the list.
  SendMessage(WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_list.m_hWnd));
}

void CXComboList::NotifyParent(WORD code, bool post) {
  CWnd* parent = GetParent();
  if (!parent) return;
  const WPARAM wParam = MAKEWPARAM(kListId, code);
  const auto lParam = reinterpret_cast<LPARAM>(m_hWnd);
  // A posted notice is handled after the current message has returned; a sent one is handled
  // before this call returns.
  if (post) parent->PostMessage(WM_COMMAND, wParam, lParam);
  else parent->SendMessage(WM_COMMAND, wParam, lParam);
}

void CXComboList::OnListCommand(WORD code) {
  if (m_list.GetCurSel() < 0) return;
  if (code == LBN_SELCHANGE) NotifyParent(kSelChanged, false);
  else if (code == LBN_DBLCLK) NotifyParent(kChosen, true);
}

LRESULT CXComboList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreate();
    case WM_ERASEBKGND: return 0;
    case WM_VKEYTOITEM:
      if (reinterpret_cast<HWND>(lParam) == m_list.m_hWnd && LOWORD(wParam) == VK_RETURN)
        PostMessage(WM_COMMAND, MAKEWPARAM(kListId, LBN_DBLCLK), reinterpret_cast<LPARAM>(m_list.m_hWnd));
      break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_COMMAND:
      // The null test matters before the list exists: a menu command has lParam 0 and would
      // otherwise match the empty handle.
      if (reinterpret_cast<HWND>(lParam) != m_list.m_hWnd || !m_list.m_hWnd) break;
      OnListCommand(HIWORD(wParam));
      return 0;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) != m_sideBar.m_hWnd || !m_sideBar.m_hWnd) break;
      OnSideBarScroll(wParam, lParam);
      return 0;
    case OwnerDrawListBoxEx::kItemMovedMessage:
      if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
      return 1;
    case WM_DESTROY: m_list.DestroyWindow(); break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
