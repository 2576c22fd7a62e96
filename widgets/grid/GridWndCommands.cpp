// The grid's own commands (the ids its menu items send), the messages of its
// menus, comments and find window, bookmarks, copying and reloading.
#include "platform/gui/Input.h"
#include "platform/gui/controls/ControlMessages.h"
#include "widgets/controls/InputWnd.h"
#include "widgets/grid/CellCommentEdit.h"
#include "widgets/grid/GridFindWnd.h"
#include "widgets/grid/GridWnd.h"

namespace {

// The lock count that keeps what shows left of (or above) index locked: on a
// locked index only those before it; -1 changes nothing.
int LockCountAt(int top, int locked, int index) {
  // With top 5, 2 locked and index 8, columns 0, 1, 5, 6 and 7 show to the left, so the count is 8
  // - 5 + 2 = 5. The item at index itself stays unlocked.
  if (top < index) return index - top + locked;
  // Index 0 with 2 locked gives 0, which unlocks everything. A menu cell of -1 also lands here and
  // comes back as -1, so the callers leave the lock alone.
  if (index < locked) return index;
  return -1;
}

}  // namespace

bool GridWnd::_CreateMenuWindows() {
  constexpr DWORD kCommentStyle = WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  // None of the three has WS_VISIBLE, so they start hidden with an empty rectangle. The chain
  // stops at the first failure, and windows created before it stay.
  return m_smartMenu->Create(nullptr, nullptr, WS_CHILD, CRect(), this, kSmartMenuId) &&
         m_commentEdit->Create(kCommentStyle, CRect(), this, kCommentEditId) &&
         m_dropdown->Create(nullptr, nullptr, WS_CHILD, CRect(), this, kDropdownId);
}

bool GridWnd::_OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // The whole wParam is compared, so a control notification with a non-zero code in its high
      // word falls outside the range and goes to _OnUserCommand. A grid command answers false even
      // though it has run, so the caller goes on with the message.
      if (wParam >= ID_GRID_FIRST_COMMAND && wParam <= ID_GRID_EDIT_CELL) {
        _OnGridCommand(static_cast<unsigned>(wParam));
        return false;
      }
      if (!_OnUserCommand(static_cast<unsigned>(wParam))) return false;
      result = 1;
      return true;
    case WM_LBUTTONDOWN: _HidePopMenu(); return false;
    case WM_RBUTTONUP:
      // The base class handles the release before the menu code runs, and its answer is kept as
      // the result because _OnRButtonUp returns none.
      result = CWnd::WindowProc(message, wParam, lParam);
      _OnRButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return true;
    case WM_GRID_COMMENT_CLOSED:
      _HideComment();
      ForceRedraw();
      result = 0;
      return true;
    case WM_GRID_COMMENT_CHANGED:
      // lParam is the address of a CString that is read during this call, so the sender has to
      // keep the string alive until the message is answered.
      if (m_adapter && lParam)
        m_adapter->SetComment(m_commentCell.row, m_commentCell.col, *reinterpret_cast<const CString*>(lParam));
      result = 0;
      return true;
    case WM_GRID_FIND_TEXT:
      if (m_adapter && lParam) BeginFind(*reinterpret_cast<const CString*>(lParam));
      result = 0;
      return true;
    case WM_GRID_RELOAD:
      Reset();
      // Fitting measures the text on screen, so it has to follow Reset, which decides what the
      // view shows.
      SetAllColFitWidth(8);
      result = 0;
      return true;
    case WM_KEYDOWN: _OnMenuKey(static_cast<UINT>(wParam)); return false;
    case WM_MOUSEHOVER: _OnMouseHover(); [[fallthrough]];
    case WM_MOUSELEAVE: result = 1; return true;
    default: return false;
  }
}

void GridWnd::_OnGridCommand(unsigned id) {
  // _ToggleSerialColumn uses m_adapter without testing it and relies on this check; a call from
  // elsewhere needs its own.
  if (!m_adapter) return;
  const int col = m_menuCell.col;
  switch (id) {
    case ID_GRID_FIT_COL: SetColToFitWidth(col, 8); break;
    case ID_GRID_FIT_ALL_COLS: SetAllColFitWidth(8); break;
    case ID_GRID_DEFAULT_COL_WIDTH:
      // The range test matters for -1, which SetColWidth would take as the first fixed column of
      // the row-title area.
      if (col >= 0 && col < GetColCount()) SetColWidth(col, m_adapter->GetColDefaultWidth(col));
      break;
    case ID_GRID_SET_COL_WIDTH: _AskColWidth(col); break;
    case ID_GRID_SORT_ASC: Sort(col, true); break;
    case ID_GRID_SORT_DESC: Sort(col, false); break;
    case ID_GRID_LOCK_COLS: _LockColsAt(col); break;
    case ID_GRID_MOVE_COL_FIRST: MoveCol(col, 0); break;
    case ID_GRID_MOVE_COL_LEFT: MoveCol(col, col - 1); break;
    case ID_GRID_MOVE_COL_RIGHT: MoveCol(col, col + 1); break;
    case ID_GRID_MOVE_COL_LAST: MoveCol(col, GetColCount() - 1); break;
    case ID_GRID_RENAME_COL: _AskColTitle(col); break;
    case ID_GRID_TOGGLE_BOOKMARK: _ToggleBookmark(m_menuCell); break;
    case ID_GRID_NEXT_BOOKMARK: _NextBookmark(m_menuCell); break;
    case ID_GRID_PREV_BOOKMARK: _PreviousBookmark(m_menuCell); break;
    case ID_GRID_CLEAR_BOOKMARKS: _ClearBookmarks(); break;
    case ID_GRID_TOGGLE_COMMENT: _ToggleComment(m_menuCell); break;
    case ID_GRID_EDIT_COMMENT: _EditComment(m_menuCell); break;
    case ID_GRID_SHOW_COMMENT: _ToggleCommentVisible(m_menuCell); break;
    case ID_GRID_LOCK_ROWS: _LockRowsAt(m_menuCell.row); break;
    case ID_GRID_TOGGLE_NO_COL: _ToggleSerialColumn(); break;
    case ID_GRID_SET_ROW_HEIGHT: _AskRowHeight(); break;
    case ID_GRID_COPY_ALL: CopyAll(); break;
    case ID_GRID_COPY_SELECTION: CopySelected(); break;
    case ID_GRID_EXPORT_EXCEL: ExportToExcel(true); break;
    case ID_GRID_FIND: Find(); break;
    case ID_GRID_FIND_NEXT: FindNext(); break;
    case ID_GRID_EDIT_CELL: _EditCell(m_menuCell); break;
    default: break;
  }
}

// The input boxes belong to no window.
void GridWnd::_AskColWidth(int col) {
  if (col < 0 || col >= GetColCount()) return;
  int width = GetColWidth(col);
  // The box starts from the current width. A negative entry is passed on too, and SetColWidth then
  // hides the column.
  if (InputWnd::InputInteger(width, u"输入宽度", nullptr)) SetColWidth(col, width);
}

void GridWnd::_AskColTitle(int col) {
  // Without an adapter GetColCount is 0, so this test also protects the m_adapter calls below.
  if (col < 0 || col >= GetColCount()) return;
  CString title = m_adapter->GetColTitle(col);
  if (!InputWnd::InputString(title, u"修改标题", nullptr)) return;
  m_adapter->SetColTitle(col, title);
  ForceRedraw();
}

void GridWnd::_AskRowHeight() {
  int height = m_rowHeight;
  // SetDefaultRowHeight does the range check: an entry of 12 is refused and the rows keep their
  // height.
  if (InputWnd::InputInteger(height, u"输入行高", nullptr)) SetDefaultRowHeight(height);
}

// F2 and F3 of the keyboard tables: Ctrl+F2 toggles the focus cell's
// bookmark, F2 goes to the next one, F3 finds the next match.
void GridWnd::_OnMenuKey(UINT key) {
  // The 0x8000 bit means the key is down; the low bit of GetKeyState is only the toggle state.
  const bool shift = ::GetKeyState(VK_SHIFT) & 0x8000;
  const bool ctrl = ::GetKeyState(VK_CONTROL) & 0x8000;
  if (shift) return;
  if (key == VK_F2 && ctrl)
    _ToggleBookmark(m_focus);
  else if (key == VK_F2 && !ctrl)
    _NextBookmark(m_focus);
  else if (key == VK_F3 && !ctrl)
    FindNext();
}

void GridWnd::_LockColsAt(int col) {
  if (const int n = LockCountAt(m_topCol, GetLockedColCount(), col); n >= 0) SetLockedColCount(n);
}

void GridWnd::_LockRowsAt(int row) {
  if (const int n = LockCountAt(m_topRow, GetLockedRowCount(), row); n >= 0) SetLockedRowCount(n);
}

void GridWnd::_ToggleSerialColumn() {
  m_adapter->m_serialShown = !m_adapter->m_serialShown;
  // The flag changes first because the layout is computed from the adapter's state; the call-out
  // is placed last, against the new rectangles.
  _RecalcRect();
  ForceRedraw();
  _ReplaceComment();
  if (!::IsWindow(m_menuBar->m_hWnd) || !m_menuBar->IsWindowVisible()) return;
  // The serial-column item is found by position, so it must stay the first child of the menu-bar
  // root. Its text names what the next click will do.
  if (MenuNode* first = m_menuBarRoot->GetChild(0))
    first->GetItem().SetMenuText(HasNoCol() ? u"隐藏序号列" : u"显示序号列");
  // Changing an item's text does not resize the window, so WM_SIZE is sent by hand; its lParam of
  // 0 carries no real size.
  m_menuBar->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void GridWnd::_ToggleBookmark(const RowCol& cell) {
  // A negative answer from the adapter means there is nothing to repaint.
  if (m_adapter && m_adapter->ToggleBookmark(cell.row, cell.col) >= 0) ForceRedraw();
}

void GridWnd::_NextBookmark(const RowCol& cell) {
  if (!m_adapter) return;
  RowCol target;
  m_adapter->NextBookmark(cell, target);
  // The target becomes the focus cell, so repeated F2 presses walk on from there. The menu command
  // starts from m_menuCell, which is not moved here.
  SetFocusCell(target.row, target.col, true, true);
}

void GridWnd::_PreviousBookmark(const RowCol& cell) {
  if (!m_adapter) return;
  RowCol target;
  m_adapter->PreviousBookmark(cell, target);
  SetFocusCell(target.row, target.col, true, true);
}

void GridWnd::_ClearBookmarks() {
  if (!m_adapter || m_adapter->GetBookmarkCount() == 0) return;
  m_adapter->ClearBookmarks();
  ForceRedraw();
}

void GridWnd::CopyAll() {
  if (m_adapter) m_adapter->CopyAll();
}

void GridWnd::CopySelected() {
  if (!m_adapter) return;
  std::vector<CRect> rects;
  // Element 0 is the bounding box and the pieces follow it; the list is handed over whole, so the
  // adapter has to tell them apart.
  if (GetSelectedRectArray(rects) > 0) m_adapter->CopySelected(rects);
}

// The flag is ignored, so true and false export alike.
void GridWnd::ExportToExcel(bool) {
  if (m_adapter) m_adapter->ExportToExcel();
}
