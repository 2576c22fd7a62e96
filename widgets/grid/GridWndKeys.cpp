// The grid window's keyboard: arrows, Home, End and the page keys move the
// focus cell; with Shift they stretch the selection from it, the moving end
// kept as offsets from the focus until Shift is released.
#include "platform/gui/Input.h"
#include "widgets/grid/GridWnd.h"

// The high bit tells whether the key is down; the low bit is the toggle state and must be masked
// out.
bool GridWnd::_KeyHeld(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

void GridWnd::OnKeyDown(UINT key) {
  const bool shift = _KeyHeld(VK_SHIFT);
  const bool ctrl = _KeyHeld(VK_CONTROL);
  const int lockedRows = GetLockedRowCount();
  const int lastRow = GetRowCount() - 1;
  const int lastCol = GetColCount() - 1;
  if (shift) {
    // The press of Shift itself gets here too, so the stretch starts with the moving end on the
    // focus.
    if (!m_extending) {
      m_extending = true;
      m_extRowOffset = m_extColOffset = 0;
    }
    int row = 0;
    int col = 0;
    RowCol shown;
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT:
        if (ctrl) {
          OffsetCell(row, col, m_extRowOffset, 0);
          col = key == VK_LEFT ? 0 : lastCol;
          // A jump to the edge keeps the focus column in view, not the far end.
          shown = RowCol(row, m_focus.col);
        } else {
          OffsetCell(row, col, m_extRowOffset, m_extColOffset + (key == VK_LEFT ? -1 : 1));
          shown = RowCol(row, col);
        }
        // Taken from the cell reached, so later steps go on from it: with the focus in column 4,
        // Ctrl+Shift+Left stores -4 and a following Shift+Right asks for -3, column 1.
        m_extColOffset = col - m_focus.col;
        break;
      case VK_UP:
      case VK_DOWN:
        if (ctrl) {
          OffsetCell(row, col, 0, m_extColOffset);
          row = key == VK_UP ? 0 : lastRow;
          shown = RowCol(m_focus.row, col);
        } else {
          OffsetCell(row, col, m_extRowOffset + (key == VK_UP ? -1 : 1), m_extColOffset);
          shown = RowCol(row, col);
        }
        m_extRowOffset = row - m_focus.row;
        break;
      default: return;
    }
    SelectCell(m_focus.row, m_focus.col, row, col, kSelectReplace, false);
    EnsureVisibleCell(shown.row, shown.col);
    return;
  }
  // Also covers a Shift released while another window had the keyboard, when OnKeyUp is not
  // called.
  if (!ctrl) m_extending = false;
  if (ctrl) {
    switch (key) {
      case VK_HOME:
        // Ctrl+Home goes to the first row that scrolls, Ctrl+Up to row 0 even if that is locked.
        SetTopRow(lockedRows);
        SetFocusCell(lockedRows, m_focus.col, true, true);
        break;
      case VK_END:
      case VK_DOWN: SetFocusCell(lastRow, m_focus.col, true, true); break;
      case VK_UP:
        SetTopRow(lockedRows);
        SetFocusCell(0, m_focus.col, true, true);
        break;
      case VK_LEFT:
        SetTopCol(GetLockedColCount());
        SetFocusCell(m_focus.row, 0, true, true);
        break;
      case VK_RIGHT: SetFocusCell(m_focus.row, lastCol, true, true); break;
      default: break;
    }
    return;
  }
  switch (key) {
    case VK_SPACE:
      // Here -1 stands for no column and reaches the adapter unchanged.
      if (_TestOp(GRID_OP_SORT)) _DbClkColToSort(-1);
      break;
    case VK_PRIOR:
      if (!(GetStyle() & WS_VSCROLL)) break;
      // At the top the page key wraps round to the last row.
      if (m_topRow == lockedRows)
        SetFocusCell(lastRow, m_focus.col, true, true);
      else
        SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
      break;
    case VK_NEXT:
      if (!(GetStyle() & WS_VSCROLL)) break;
      // The last page wraps to the first scrolling row: with 100 rows and 20 to a page, from
      // m_topRow 80 on.
      if (m_topRow >= GetRowCount() - m_pageRows) {
        SetTopRow(lockedRows);
        SetFocusCell(lockedRows, m_focus.col, true, true);
      } else {
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
      }
      break;
    case VK_HOME:
      SetTopCol(GetLockedColCount());
      SetFocusCell(m_focus.row, GetLockedColCount(), true, true);
      break;
    case VK_END: SetFocusCell(m_focus.row, lastCol, true, true); break;
    case VK_UP: OffsetFocusCell(-1, 0); break;
    case VK_DOWN: OffsetFocusCell(1, 0); break;
    case VK_LEFT: OffsetFocusCell(0, -1); break;
    case VK_RIGHT: OffsetFocusCell(0, 1); break;
    default: break;
  }
}

void GridWnd::OnKeyUp(UINT key) {
  switch (key) {
    case VK_SHIFT: m_extending = false; break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
      // Ends the scrolling that the key press began, as letting go of a scroll bar does.
      if (GetStyle() & WS_VSCROLL)
        SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
      else if (GetStyle() & WS_HSCROLL)
        SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
      break;
    default: break;
  }
}
