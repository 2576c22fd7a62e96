/*
 * Runs a pop-up in which typing narrows a list and a key or double-click picks a line. Show
 * creates the window when there is none, places it and fills the edit; a change of the edit strips
 * a known prefix and hands the rest to the derived class's SearchDict, which fills the list.
 * OnSelectOk and OnSelectCancel both end the showing. m_doing is true from Show until then and has
 * to be cleared before hiding; m_ignoreIndex remembers which prefix the last search stripped, -1
 * for none.
 */
#include "core/ui/SearchPopupWnd.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Core {

IMPLEMENT_DYNAMIC(SearchPopupWnd, CWnd)

BEGIN_MESSAGE_MAP(SearchPopupWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_NCACTIVATE()
  ON_CONTROL(EN_CHANGE, SearchPopupWnd::kEditId, &SearchPopupWnd::OnEditChange)
  ON_CONTROL(LBN_DBLCLK, SearchPopupWnd::kListId, &SearchPopupWnd::OnSelectOk)
END_MESSAGE_MAP()

namespace {

constexpr int kEditHeight = 21;
constexpr int kListTop = 23;

RECT SystemWorkArea() {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

SearchPopupWnd::SearchPopupWnd(const Look& look) : m_look(look), m_windowSize(look.size) {
  m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
}

void SearchPopupWnd::AddIgnoreString(const CString& prefix) {
  // An empty prefix would match any text and end the loop over the prefixes there.
  if (!prefix.IsEmpty()) m_ignoreStrings.push_back(prefix);
}

void SearchPopupWnd::RemoveIgnoreString(const CString& prefix) {
  const auto it = std::find(m_ignoreStrings.begin(), m_ignoreStrings.end(), prefix);
  if (it != m_ignoreStrings.end()) m_ignoreStrings.erase(it);
  // Erasing shifts the later prefixes, so a remembered index could name the wrong one.
  m_ignoreIndex = -1;
}

void SearchPopupWnd::ClearIgnoreString() {
  m_ignoreStrings.clear();
  m_ignoreIndex = -1;
}

CString SearchPopupWnd::GetCurrentIgnoreString() const {
  if (m_ignoreIndex < 0 || static_cast<size_t>(m_ignoreIndex) >= m_ignoreStrings.size()) return CString();
  return m_ignoreStrings[static_cast<size_t>(m_ignoreIndex)];
}

bool SearchPopupWnd::CreatePopup() {
  LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  CWnd* main = AfxGetMainWnd();
  HWND owner = main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
  return CreateEx(WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, cls, u"", WS_POPUP | m_look.frameStyle, 0, 0,
                  m_windowSize.cx, m_windowSize.cy, owner, nullptr) != FALSE;
}

// Covers the align window's corner, else sits in the main window's or the
// work area's bottom-right corner; kept inside the monitor's work area.
CRect SearchPopupWnd::Placement() const {
  // Starts at (0, 0), so r.right and r.bottom are the width and height in the offsets below: a
  // 200-pixel pop-up at a main window ending at 1000 starts at 800.
  CRect r(0, 0, m_windowSize.cx, m_windowSize.cy);
  HWND reference = nullptr;
  CWnd* main = AfxGetMainWnd();
  CRect anchor;
  if (m_alignWnd && ::IsWindow(m_alignWnd->m_hWnd)) {
    reference = m_alignWnd->m_hWnd;
    ::GetWindowRect(reference, &anchor);
    r.OffsetRect(anchor.left, anchor.top);
  } else if (main && ::IsWindow(main->m_hWnd)) {
    reference = main->m_hWnd;
    ::GetWindowRect(reference, &anchor);
    r.OffsetRect(anchor.right - r.right, anchor.bottom - r.bottom);
  } else {
    const RECT work = SystemWorkArea();
    r.OffsetRect(work.right - r.right, work.bottom - r.bottom);
    return r;
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const RECT work = GetMonitorInfo(MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST), &info) ? info.rcWork
                                                                                                     : SystemWorkArea();
  // With a work area ending at 1920, a pop-up from 1800 to 2000 moves by -80 and starts at 1720.
  if (r.right > work.right) r.OffsetRect(work.right - r.right, 0);
  else if (r.left < work.left) r.OffsetRect(work.left - r.left, 0);
  if (r.bottom > work.bottom) r.OffsetRect(0, work.bottom - r.bottom);
  else if (r.top < work.top) r.OffsetRect(0, work.top - r.top);
  return r;
}

void SearchPopupWnd::Show(const CString& text) {
  if (m_doing) return;
  if (!::IsWindow(m_hWnd) && !CreatePopup()) return;
  m_doing = true;
  const CRect r = Placement();
  MoveWindow(&r, TRUE);
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
  m_ignoreIndex = -1;
  m_list.ResetContent();
  if (text.IsEmpty()) {
    // Set before ShowEmptyText, since a prompt put into the edit raises EN_CHANGE at once and must
    // not be searched.
    m_skipNextChange = true;
    ShowEmptyText();
  } else {
    // Clears a flag left by an earlier Show without a text, which would swallow this search.
    m_skipNextChange = false;
    m_edit.SetWindowText(text);  // searches at once
    m_edit.SetSel(text.GetLength(), text.GetLength());
    m_edit.SendMessage(EM_SCROLLCARET);
  }
  m_edit.SetFocus();
}

int SearchPopupWnd::OnCreate(LPCREATESTRUCT) {
  const CRect none(0, 0, 0, 0);
  m_edit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_UPPERCASE, none, this, kEditId);
  m_list.CreateEx(WS_EX_CLIENTEDGE, u"ListBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | m_look.listStyle,
                  none, this, kListId);
  m_edit.SetFont(&m_font);
  m_list.SetFont(&m_font);
  if (m_look.itemHeight > 0) m_list.SetItemHeight(0, static_cast<UINT>(m_look.itemHeight));
  return 0;
}

void SearchPopupWnd::OnSize(UINT, int cx, int cy) {
  if (!::IsWindow(m_edit.m_hWnd) || !::IsWindow(m_list.m_hWnd)) return;
  m_edit.MoveWindow(0, 0, cx, kEditHeight);
  // A client height below 23 would otherwise give the list a negative one.
  m_list.MoveWindow(0, kListTop, cx, std::max(cy - kListTop, 0));
}

// Only a showing pop-up is cancelled: a choice or a cancel hides it, which
// takes the activation away once more.
BOOL SearchPopupWnd::OnNcActivate(BOOL active) {
  if (!active && m_doing) OnSelectCancel();
  return CWnd::OnNcActivate(active);
}

void SearchPopupWnd::OnEditChange() {
  // Stops a change of the edit made during a search from starting another inside it.
  if (m_searching) return;
  m_searching = true;
  if (m_skipNextChange) {
    m_skipNextChange = false;
  } else if (HasDict()) {
    CString text = m_edit.GetWindowTextString();
    m_ignoreIndex = -1;
    for (size_t i = 0; i < m_ignoreStrings.size(); ++i) {
      // The first match in the order of adding wins, not the longest: with "A" before "AB", "ABC"
      // is searched as "BC".
      if (text.Left(m_ignoreStrings[i].GetLength()) != m_ignoreStrings[i]) continue;
      m_ignoreIndex = static_cast<int32_t>(i);
      text = text.Mid(m_ignoreStrings[i].GetLength());
      break;
    }
    SearchDict(text);
  }
  m_searching = false;
}

void SearchPopupWnd::OnSelectOk() {
  // The line and the prefix are read first; m_doing is cleared before hiding because the lost
  // activation would otherwise reach OnSelectCancel through OnNcActivate.
  const int line = m_list.GetCurSel();
  const LPARAM prefixed = m_ignoreIndex != -1 ? 1 : 0;
  m_doing = false;
  ShowWindow(SW_HIDE);
  // Without a selected line the pop-up just hides. The posted lParam is 1 when a prefix was
  // stripped, as the index itself is cleared right after.
  if (line != LB_ERR && m_notifyWnd && ::IsWindow(m_notifyWnd->m_hWnd))
    m_notifyWnd->PostMessage(m_notifyMsg, static_cast<WPARAM>(m_list.GetItemData(line)), prefixed);
  m_ignoreIndex = -1;
}

void SearchPopupWnd::OnSelectCancel() {
  m_doing = false;
  ShowWindow(SW_HIDE);
  m_ignoreIndex = -1;
}

BOOL SearchPopupWnd::PreTranslateMessage(MSG* msg) {
  const bool ours = msg->hwnd == m_hWnd || msg->hwnd == m_edit.m_hWnd || msg->hwnd == m_list.m_hWnd;
  if (msg->message != WM_KEYDOWN || !ours) return CWnd::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  switch (key) {
    case VK_ESCAPE: OnSelectCancel(); return TRUE;
    case VK_RETURN: OnSelectOk(); return TRUE;
    case VK_UP:
    case VK_PRIOR: m_list.SetFocus(); return FALSE;
    case VK_DOWN:
    case VK_NEXT:
      // The key was addressed to the window that had the focus, so it is sent to the list by hand
      // and TRUE ends its normal route; the first Down thus moves the selection already.
      m_list.SetFocus();
      m_list.SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
      return TRUE;
  }
  if (GetKeyState(VK_CONTROL) < 0) {
    // These work for the list too: Ctrl+C copies from the edit even when the list has the focus.
    switch (key) {
      case 'A':
        m_edit.SetSel(0, -1);
        m_edit.SendMessage(EM_SCROLLCARET);
        return TRUE;
      case 'C': m_edit.Copy(); return TRUE;
      case 'V': m_edit.Paste(); return TRUE;
      case 'X': m_edit.Cut(); return TRUE;
      case 'Z': m_edit.Undo(); return TRUE;
    }
    return FALSE;
  }
  // Other keys bring the focus back to the edit, so typing can go on after moving in the list.
  if (::GetFocus() != m_edit.m_hWnd) m_edit.SetFocus();
  return FALSE;
}

}  // namespace Qn::Core
