#pragma once
// The in-place editor of a report list's cells: an edit laid over one cell
// while it is being edited. It filters the characters typed, keeps Enter from
// the dialog's default button, hides when scrolled, and on losing the focus
// writes its text into the cell and tells its notify window when that text
// differs from the one the cell had (WM_AM_CELL_EDITED). The owner sets the
// public members before the first edit.
#include "platform/base/CString.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

// Sent to the notify window: wParam the row, lParam the column.
inline constexpr UINT WM_AM_CELL_EDITED = 0x500;

class CEditListCtrl : public CEdit {
 public:
  // Opens the editor over the cell's label rectangle with the cell's text,
  // all of it selected and focused. The window is made on first use, as a
  // child of the list with the list's font; nothing happens without a list,
  // and a negative row or column only ends the edit in progress.
  void BeginEdit(int row, int column);
  // Whether the character may reach the edit (see the flags).
  bool Accepts(WCHAR ch) const;
  BOOL PreTranslateMessage(MSG* msg) override;

  int m_row = -1;
  int m_column = -1;
  CWnd* m_notify = nullptr;  // not owned
  CListCtrl* m_list = nullptr;  // not owned; the parent of the window
  int m_controlId = 0;
  int m_anyChar = 1;     // every character
  int m_digitsOnly = 0;  // the digits 0-9 only
  int m_decimal = 0;     // digits, and one "." into a non-empty text
  CString m_startText;

 protected:
  void OnKillFocus(CWnd* next);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  LRESULT OnScroll(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
