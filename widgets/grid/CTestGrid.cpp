// The simple grid window: creation, layout, painting, commands and export.
#include "widgets/grid/CTestGrid.h"

#include "driver/tables/Table_Display.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFileDialog.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"
#include "widgets/grid/GridXml.h"

IMPLEMENT_DYNAMIC(CTestGrid, CWnd)

namespace {

enum ColumnKind { kFixedColumn, kLockedColumn, kScrollingColumn };

}  // namespace

CTestGrid::CTestGrid() : m_arrow(LoadCursor(nullptr, IDC_ARROW)), m_sizer(LoadCursor(nullptr, IDC_SIZEWE)) {
  // Negative cells mean that nothing has been dragged yet; SetSel returns at once on them.
  m_drag.SetRect(-1, -1, -1, -1);
}

CTestGrid::~CTestGrid() {
  // Both windows go while the members are still alive, since messages sent during destruction
  // still reach this class's WindowProc.
  if (m_toolbar.m_hWnd) m_toolbar.DestroyWindow();
  DestroyWindow();
}

BOOL CTestGrid::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), u"", style, rect, parent, id);
}

bool CTestGrid::HasColumns() const { return GetTable() && GetTable()->GetColCount() > 0; }

// Swaps the table and drops the selection made on the former one within a single layout lock.
void CTestGrid::SetDataBuffer(Qn::Core::Table_Display* table) {
  LockLayout();
  AttachQNDataBuffer(table);
  ClearSelect();
  UnlockLayout();
  // Nothing was resized: the message runs OnSize, which places the bars and sets the grid
  // rectangle again for the new table.
  if (m_hWnd) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

// Takes layout coordinates, in which the title rows come first. With one title row, layout row 1
// shows serial number 1 and asks the base class for data row 0; the column is passed on unshifted.
// Without columns the cell shows its own coordinates.
CString CTestGrid::GetDisplayStr(int row, int col) {
  CString text;
  if (!HasColumns()) {
    text.Format(u"%d, %d", row, col);
  } else if (row < GetFixedRowCount()) {
    if (col < GetFixedColCount()) text = u"序号";
    else if (IsValidCol(col)) text = GetColInfo(GetColIndex(col)).title;
  } else if (col < GetFixedColCount()) {
    text.Format(u"%d", row - GetFixedRowCount() + 1);
  } else {
    text = IGridLayout::GetDisplayStr(row - GetFixedRowCount(), col);
  }
  return text;
}

int CTestGrid::GetTextAlign(int col) const { return IsValidCol(col) ? GetColInfo(GetColIndex(col)).alignment : 0; }

// The flag is kept even before the window exists; OnPaint then stops after the background.
// Unlocking shows the bars again and repaints.
void CTestGrid::LockData(bool lock) {
  m_dataLocked = lock;
  if (!m_hWnd) return;
  m_hBar.ShowWindow(lock ? SW_HIDE : SW_SHOW);
  m_vBar.ShowWindow(lock ? SW_HIDE : SW_SHOW);
  Invalidate(FALSE);
}

// Brings the scroll bars in line with the layout and repaints. Does nothing until the window and
// both bars exist.
void CTestGrid::PostLayoutChanged() {
  if (!m_hWnd || !m_vBar.m_hWnd || !m_hBar.m_hWnd) return;
  m_vBar.EnableWindow(IsVScrolling());
  // While a thumb is being dragged its bar is left alone, otherwise the thumb would jump under the
  // mouse; SB_ENDSCROLL in OnHScroll writes the final state.
  if (IsVScrolling() && !m_thumbTracking) {
    SCROLLINFO info = GetVScrollInfo();
    m_vBar.SetScrollInfo(&info);
  }
  m_hBar.EnableWindow(IsHScrolling());
  if (IsHScrolling() && !m_thumbTracking) {
    SCROLLINFO info = GetHScrollInfo();
    m_hBar.SetScrollInfo(&info);
  }
  RepaintGrid();
}

void CTestGrid::RepaintGrid() {
  if (m_hWnd) InvalidateRect(&GetGridRect(), FALSE);
}

// Both code pages are ignored and the text comes back as it is; SaveXml makes the UTF-8 bytes
// itself with ToUtf8.
CString CTestGrid::Convert(const CString& text, UINT, UINT) const { return text; }

CString CTestGrid::GetXMLString() {
  CString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><GridData>";
  for (int row = 0; row < GetRowCount(); ++row) {
    xml += u"<Row>";
    // Starts at 1 to leave out column 0. Columns are taken in display order, so a moved column is
    // exported where it is shown, and row 0 yields the titles as the first Row.
    for (int col = 1; col < GetVisibleColCount(); ++col) {
      const CString name = XmlElementName(GetColInfo(GetColIndex(col)).title);
      xml += u"<" + name + u">" + XmlText(GetDisplayStr(row, col)) + u"</" + name + u">";
    }
    xml += u"</Row>";
  }
  xml += u"</GridData>";
  return xml;
}

void CTestGrid::SaveXml() {
  // Built before the dialog opens, so the file holds the grid as it was when the command came.
  const CString xml = Convert(GetXMLString(), 936, 65001);
  if (xml.IsEmpty()) return;
  CFileDialog dialog(FALSE, u"xml", u"mygrid", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  const std::string bytes = ToUtf8(xml.Str());
  ReplacementFile file(ToLinuxPath(dialog.GetPathName().GetString()));
  // Opening, writing and committing must all succeed; the first failure skips the rest and brings
  // up the message. A cancelled dialog has already returned silently.
  if (!file.IsOpen() || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
    ::MessageBox(m_hWnd, u"保存文件失败", nullptr, MB_OK | MB_ICONERROR);
}

LRESULT CTestGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The macros keep the sign: with the mouse captured, a point left of or above the window is
  // negative. The value has a meaning for the mouse messages alone.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_toolbar.CreateToolbar(this);
      m_toolbar.SetTarget(this);
      m_hBar.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED | SBS_HORZ, CRect(), this, kHScrollId);
      m_vBar.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED | SBS_VERT, CRect(), this, kVScrollId);
      // Unlocked last, because PostLayoutChanged ignores a change reported before both bars have
      // been created.
      UnlockLayout();
      return result;
    }
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_VSCROLL:
      // Only messages naming the grid's own bar count, so OnMouseWheel has to pass that handle
      // when it sends one.
      if (reinterpret_cast<HWND>(lParam) == m_vBar.m_hWnd) OnVScroll(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == m_hBar.m_hWnd) OnHScroll(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), point);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), point);
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(point);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(point);
      return 0;
    case WM_SETCURSOR:
      // The window test leaves out the scroll bars, whose cursor messages also pass through their
      // parent. m_sizingCol is kept up to date by OnMouseMove while no button is dragging.
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_hWnd) {
        SetCursor(m_sizingCol >= 0 ? m_sizer : m_arrow);
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<UINT>(wParam));
      return 0;
    case WM_COMMAND:
      // The toolbar's buttons post 1725 to 1730. Ids in the range without a case of their own just
      // give the grid the focus.
      if (LOWORD(wParam) >= 1724 && LOWORD(wParam) <= 2023) {
        OnGridCommandRange(LOWORD(wParam));
        return 0;
      }
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The strips for both bars are reserved even when they are disabled. With a client area of 400 x
// 300 and bars 17 thick, the grid gets 383 x 283.
void CTestGrid::OnSize() {
  CRect client;
  GetClientRect(&client);
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  if (m_hBar.m_hWnd)
    m_hBar.SetWindowPos(nullptr, 0, client.bottom - cy, client.right - cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_vBar.m_hWnd)
    m_vBar.SetWindowPos(nullptr, client.right - cx, 0, cx, client.bottom - cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SetGridRect(CRect(0, 0, client.right - cx, client.bottom - cy));
}

void CTestGrid::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, m_background);
  // The background is already in place, so a locked or empty grid shows as a plain area.
  if (m_dataLocked || !HasColumns()) return;
  DrawCells(&dc);
  RECT focus;
  if (GetCellRect(GetFocusRow(), GetFocusCol(), focus)) {
    const DcStateSaver saver(&dc);
    dc.SelectObject(m_focusPen);
    dc.SelectStockObject(NULL_BRUSH);
    // The null brush keeps the cell's text visible. The far sides get 3 rather than 2 because
    // Rectangle leaves out its right and bottom edge.
    dc.Rectangle(focus.left - 2, focus.top - 2, focus.right + 3, focus.bottom + 3);
  }
  // The square between the ends of the two bars belongs to neither of them, so the grid fills it.
  const CRect corner(GetGridRect().right, GetGridRect().bottom, client.right, client.bottom);
  dc.FillSolidRect(&corner, GetSysColor(COLOR_BTNFACE));
}

void CTestGrid::DrawCells(CDC* dc) {
  const CRect& grid = GetGridRect();
  const int fixed = GetFixedColCount(), locked = GetLockedColCount();
  // Fixed and locked columns stay at their layout position, while the loop after this one shifts
  // the others by the scrolled distance.
  for (int col = 0; col < fixed + locked && col < GetVisibleColCount(); ++col)
    DrawColumn(dc, col, grid.left + GetColPos(col), col < fixed ? kFixedColumn : kLockedColumn);
  for (int col = std::max(GetTopCol(), 0); col < GetVisibleColCount(); ++col) {
    // With the scroll area at 100, the top column at 220 and this one at 300, the column is drawn
    // at 100 + 300 - 220 = 180.
    const int left = GetScrollColArea().left + GetColPos(col) - GetColPos(GetTopCol());
    if (left >= grid.right) break;
    DrawColumn(dc, col, left, kScrollingColumn);
  }
  const DcStateSaver saver(dc);
  // The right end of the last column as shown.
  const int lastRight = std::min<int>(
      GetScrollColArea().left + GetColPos(GetVisibleColCount()) - GetColPos(std::max(GetTopCol(), 0)), grid.right);
  if (GetLockedRowCount() > 0) {
    const int y = GetFixedRowArea().bottom;
    _DrawLine(dc, grid.left, y, lastRight, y, m_lockedPen);
  }
  if (locked > 0) {
    const int x = GetFixedColArea().right;
    // Ends the line under the last row when the rows do not fill the grid: area top 60, 10 rows,
    // top row 4 and height 20 give 60 + 6 * 20 = 180.
    const int rowsBottom = GetScrollRowArea().top + (GetRowCount() - GetTopRow()) * GetRowHeight();
    _DrawLine(dc, x, grid.top, x, std::min<int>(rowsBottom, grid.bottom), m_lockedPen);
  }
}

void CTestGrid::DrawColumn(CDC* dc, int col, int left, int kind) {
  const CRect& grid = GetGridRect();
  const int right = left + GetColWidth(col);
  // The alignments 0, 1 and 2 are the values of DT_LEFT, DT_CENTER and DT_RIGHT, so they go to the
  // drawing code unchanged.
  const UINT align = kind == kFixedColumn ? DT_CENTER : static_cast<UINT>(GetTextAlign(col));
  const int tableCol = GetColIndex(col) - GetFixedColCount();
  // The fixed column is excluded because its table column can come out as -1, the value
  // m_sortedCol has while nothing is sorted.
  const int sort = kind != kFixedColumn && tableCol == m_sortedCol ? (m_ascending ? 1 : -1) : 0;
  const auto drawRow = [&](int row, int top, int height) {
    const CRect cell(left, top, right, top + height);
    const CString text = GetDisplayStr(row, col);
    // In a locked column the focus cell is drawn as unselected even if it is selected; in a
    // scrolling column it keeps its selected look.
    const bool selected = IsSelectedCell(row, col);
    if (kind == kFixedColumn) _DrawFixedCell(dc, cell, text, 0, selected, DT_CENTER);
    else if (row < GetFixedRowCount()) _DrawFixedCell(dc, cell, text, sort, selected, DT_CENTER);
    else _DrawFloatingCell(dc, cell, text, selected && !(kind == kLockedColumn && IsFocusCell(row, col)), align);
  };
  int top = grid.top;
  // top runs on through the title rows and the locked rows; the scrolling rows below compute their
  // position from the top row instead.
  for (int row = 0; row < GetFixedRowCount(); ++row, top += GetFixedRowHeight()) drawRow(row, top, GetFixedRowHeight());
  for (int row = GetFixedRowCount(); row < GetFixedRowCount() + GetLockedRowCount(); ++row, top += GetRowHeight())
    drawRow(row, top, GetRowHeight());
  for (int row = std::max(GetTopRow(), 0); row < GetRowCount(); ++row) {
    const int rowTop = GetScrollRowArea().top + (row - GetTopRow()) * GetRowHeight();
    if (rowTop >= grid.bottom) break;
    drawRow(row, rowTop, GetRowHeight());
  }
}

void CTestGrid::OnGridCommandRange(UINT id) {
  // Both numbers count data columns from 0. With one fixed column and 5 visible ones, visible is
  // 4, and toolbar column 3 gives from = 2. Without a toolbar column (-1) from is negative and the
  // moves are refused.
  const int visible = GetVisibleColCount() - GetFixedColCount();
  const int from = m_toolbarCol - GetFixedColCount();
  switch (id) {
    case kSortAscending:
    case kSortDescending:
      if (m_sortable && HasColumns() && m_toolbarCol >= GetFixedColCount() && IsValidCol(m_toolbarCol)) {
        // Kept as a table column, not a display position, so the sort mark follows the column when
        // it is moved. SetSortCol takes the display position.
        m_sortedCol = GetColIndex(m_toolbarCol) - GetFixedColCount();
        m_ascending = id == kSortAscending;
        GetTable()->Sort(static_cast<uint32_t>(m_sortedCol), m_ascending);
        SetSortCol(m_toolbarCol);
        RepaintGrid();
      }
      break;
    case kMoveLeft:
    case kMoveRight:
    case kMoveFirst:
    case kMoveLast:
      if (HasColumns() && from >= 0 && from < visible) {
        const int to = id == kMoveLeft ? from - 1 : id == kMoveRight ? from + 1 : id == kMoveFirst ? 0 : visible - 1;
        // Moving left from 0 gives -1 and moving the last column to the end gives the same place:
        // both skip the move, yet the toolbar still closes.
        if (to >= 0 && to < visible && to != from) MoveColTo(from, to);
        RecalcRect();
        HideToolbar();
      }
      break;
    case kSaveXml:
      SaveXml();
      break;
  }
  // Runs after each command, since the click came from another window and the keyboard should work
  // on the grid again.
  if (m_hWnd) SetFocus();
}
