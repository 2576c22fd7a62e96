// In-place editing: the adapter dresses the grid's editor for the cell.
#include "widgets/controls/EditEx.h"
#include "widgets/grid/GridAdapter.h"

// Font, alignment and text are set before the editor is shown. Alignment follows the drawer's
// format, and a centred cell is edited left-aligned.
bool GridAdapter::EditCell(int row, int col, const CRect& rect, EditEx* edit) {
  if (!edit || !::IsWindow(edit->m_hWnd)) return false;
  TextDrawer* drawer = GetTextDrawer(row, col);
  edit->SetFont(drawer->GetFont(), TRUE);
  edit->m_margins.left = 2;
  edit->m_margins.right = 1;
  if (drawer->GetFormat() & DT_RIGHT)
    edit->ModifyStyle(ES_CENTER, ES_RIGHT);
  else
    edit->ModifyStyle(ES_CENTER | ES_RIGHT, 0);
  edit->_PostNCSize();
  edit->SetWindowText(GetCellText(row, col));
  edit->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
  edit->SetFocus();
  // Selects the whole text, so typing replaces it.
  edit->SetSel(0, -1);
  edit->SendMessage(EM_SCROLLCARET);
  m_editedCell = RowCol(row, col);
  return true;
}

// Only hides the editor and forgets the cell; the text is not written back here, so a caller that
// wants it must read it.
void GridAdapter::EndEdit(EditEx* edit) {
  if (!edit || !::IsWindow(edit->m_hWnd)) return;
  edit->ShowWindow(SW_HIDE);
  m_editedCell = RowCol(-1, -1);
}
