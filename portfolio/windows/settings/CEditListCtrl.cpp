/*
 * Lays an edit box over one cell of a list and writes the text back when the box loses the focus.
 * BeginEdit sets the cell, remembers its text and shows the box; OnKillFocus stores the result and
 * tells m_notify if it changed. The window is created on first use and afterwards only hidden and
 * moved.
 */
#include "portfolio/windows/settings/CEditListCtrl.h"

namespace Qn::AM::UI::DLG {

BEGIN_MESSAGE_MAP(CEditListCtrl, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_MESSAGE(WM_HSCROLL, &CEditListCtrl::OnScroll)
  ON_MESSAGE(WM_VSCROLL, &CEditListCtrl::OnScroll)
END_MESSAGE_MAP()

void CEditListCtrl::BeginEdit(int row, int column) {
  // Without a cell OnKillFocus writes nothing, so an early return below leaves the list untouched.
  m_row = -1;
  m_column = -1;
  if (!m_list) return;
  if (!m_hWnd) {
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_NOHIDESEL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_CENTER;
    if (!Create(kStyle, CRect(), m_list, static_cast<UINT>(m_controlId))) return;
    SetFont(m_list->GetFont());
  }
  if (row < 0 || column < 0) return;
  m_row = row;
  m_column = column;
  m_startText = m_list->GetItemText(row, column);
  SetWindowText(m_startText);
  CRect cell;
  m_list->GetSubItemRect(row, column, LVIR_LABEL, cell);
  MoveWindow(&cell);
  ShowWindow(SW_SHOW);
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
  SetFocus();
}

bool CEditListCtrl::Accepts(WCHAR ch) const {
  // 8 is the backspace, which must pass under each of the settings.
  if (m_anyChar || ch == 8) return true;
  const bool digit = ch >= u'0' && ch <= u'9';
  if (m_digitsOnly && !digit) return false;
  if (!m_decimal || digit) return true;
  // The whole text counts, selected or not: a "." typed over a selected
  // "0.0030" is refused as well.
  const CString text = GetWindowTextString();
  // The point needs a text before it: ".5" has to be typed as "0.5".
  return ch == u'.' && !text.IsEmpty() && text.Find(u'.') < 0;
}

BOOL CEditListCtrl::PreTranslateMessage(MSG* msg) {
  // Return is taken here, before the dialog can treat it as a press of its default button.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    ShowWindow(SW_HIDE);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

void CEditListCtrl::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  ShowWindow(SW_HIDE);
  if (m_row < 0 || m_column < 0 || !m_list) return;
  m_list->SetItemText(m_row, m_column, GetWindowTextString());
  // Reads the cell back and compares what the list really holds, so leaving a cell unaltered sends
  // no message.
  if (m_notify && m_list->GetItemText(m_row, m_column) != m_startText)
    m_notify->SendMessage(WM_AM_CELL_EDITED, static_cast<WPARAM>(m_row), static_cast<LPARAM>(m_column));
}

void CEditListCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (Accepts(static_cast<WCHAR>(ch))) CEdit::OnChar(ch, repeat, flags);
}

LRESULT CEditListCtrl::OnScroll(WPARAM, LPARAM) {
  ShowWindow(SW_HIDE);
  return 0;
}

}  // namespace Qn::AM::UI::DLG
