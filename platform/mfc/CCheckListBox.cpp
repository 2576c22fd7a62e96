#include "platform/mfc/CCheckListBox.h"

#include <cstddef>

#include "platform/gui/gdi/FrameControl.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  style &= ~(LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL);
  return CListBox::Create(style | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, id);
}

int CCheckListBox::GetCheck(int index) const {
  return index >= 0 && index < static_cast<int>(m_checks.size()) ? m_checks[static_cast<size_t>(index)] : 0;
}

void CCheckListBox::SetCheck(int index, int check) {
  if (index < 0 || index >= static_cast<int>(m_checks.size())) return;
  m_checks[static_cast<size_t>(index)] = check ? 1 : 0;
  const CRect square = CheckRect(index);
  InvalidateRect(&square, FALSE);
}

CRect CCheckListBox::CheckRect(int index) const {
  CRect item;
  if (GetItemRect(index, &item) == LB_ERR) return {};
  return {item.left, item.top, item.left + item.Height(), item.bottom};
}

int CCheckListBox::CheckFromPoint(CPoint pt, BOOL& inCheck) const {
  inCheck = FALSE;
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(pt, outside));
  if (outside || index >= GetCount()) return -1;
  inCheck = CheckRect(index).PtInRect(pt);
  return index;
}

void CCheckListBox::ToggleCheck(int index) {
  SetCheck(index, !GetCheck(index));
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  const int index = static_cast<int>(dis->itemID);
  if (index < 0 || index >= GetCount()) return;
  const CRect item(dis->rcItem);
  CRect square(item.left, item.top, item.left + item.Height(), item.bottom);
  CRect text(square.right, item.top, item.right, item.bottom);
  const bool selected = dis->itemState & ODS_SELECTED;
  ::FillRect(dis->hDC, &item, ::GetSysColorBrush(COLOR_WINDOW));
  CRect box = square;
  box.DeflateRect(2, 2);
  ::DrawFrameControl(dis->hDC, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0u));
  if (selected) ::FillRect(dis->hDC, &text, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  CString label;
  GetText(index, label);
  ::SetBkMode(dis->hDC, TRANSPARENT);
  ::SetTextColor(dis->hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  CRect words = text;
  words.left += 2;
  ::DrawText(dis->hDC, label, label.GetLength(), &words, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (dis->itemState & ODS_FOCUS) ::DrawFocusRect(dis->hDC, &text);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      BOOL inCheck = FALSE;
      const int index = CheckFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), inCheck);
      if (inCheck) ToggleCheck(index);
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && GetCurSel() >= 0) ToggleCheck(GetCurSel());
      break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const LRESULT index = CListBox::WindowProc(message, wParam, lParam);
      if (index >= 0 && index <= static_cast<LRESULT>(m_checks.size()))
        m_checks.insert(m_checks.begin() + index, 0);
      return index;
    }
    case LB_DELETESTRING: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      if (result != LB_ERR) m_checks.erase(m_checks.begin() + static_cast<std::ptrdiff_t>(wParam));
      return result;
    }
    case LB_RESETCONTENT: m_checks.clear(); break;
    default: break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
