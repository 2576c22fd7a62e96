/*
 * Wraps the edit control's selection, replacement and margin messages.
 */
#include "platform/mfc/CEdit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"Edit", nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) {
  // 0 and -1 select all the text; a start of -1 removes the selection.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::GetSel(int& start, int& end) const {
  // Read through pointers, because the packed return value holds only 16 bits for each end.
  DWORD lo = 0;
  DWORD hi = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  start = static_cast<int>(lo);
  end = static_cast<int>(hi);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}

void CEdit::SetMargins(UINT left, UINT right) {
  // Both flags are sent, so both margins change together.
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
              MAKELPARAM(static_cast<WORD>(left), static_cast<WORD>(right)));
}
