// The grid's binding, widths and column changes, and its window procedure.
#include "parampanel/grid/IndGrid.h"

#include <algorithm>

#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/WindowUpdateLock.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"

// Connects the grid window to its table and keeps the two in step when columns, rows or widths
// change. The changing methods share one path: alter the table or a column record, call _Relayout
// so that areas and scroll bars match, repaint, and where the parent must know, post a message.
// Painting and hit tests read the areas and top positions that _Relayout settles, so it has to
// come before the repaint. WindowProc turns window messages into calls of the paint, scroll and
// mouse handlers, which work on the same table and scroll state.
IMPLEMENT_DYNAMIC(IndGrid, CWnd)

namespace {

constexpr COLORREF kGridDropMarkColor = RGB(0, 0, 255);

}  // namespace

IndGrid::IndGrid()
    : m_arrowCursor(LoadCursor(nullptr, IDC_ARROW)),
      m_resizeCursor(LoadCursor(nullptr, IDC_SIZEWE)),
      m_posWnd(std::make_unique<PosWnd>(kGridDropMarkColor)),
      m_dragWnd(std::make_unique<DragWnd>()) {}

IndGrid::~IndGrid() = default;

// The cast gives null when the data filed under kDataId is of another class, so a caller must test
// the result just as for a column without a record.
TExtData_GridCol* IndGrid::ColRecord(int col) const {
  if (!m_table) return nullptr;
  return dynamic_cast<TExtData_GridCol*>(m_table->GetColExtData(col, TExtData_GridCol::kDataId));
}

// With 4 rows and the order {2, 0, 1}, position 0 gives row 2, and position 3, past the order's
// end, gives row 3. With only 2 rows left, position 0 gives -1.
int IndGrid::RowAt(int position) const {
  if (!m_table || position < 0 || position >= m_table->GetRowCount()) return -1;
  const std::vector<int>& order = m_table->m_displayOrder;
  // Rows added since the last sort show in stored order; an entry may name a row removed since.
  const int row = position < static_cast<int>(order.size()) ? order[position] : position;
  return row >= 0 && row < m_table->GetRowCount() ? row : -1;
}

const IndSample* IndGrid::SampleOf(int row) const {
  return m_table && row >= 0 ? reinterpret_cast<const IndSample*>(m_table->GetRowData(row)) : nullptr;
}

void IndGrid::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!m_hWnd) return;
  if (HWND parent = ::GetParent(m_hWnd)) ::PostMessage(parent, message, wParam, lParam);
}

void IndGrid::AssignTable(IndSampleTable* table) {
  m_table = table;
  m_sortKeys.clear();
  m_currentCol = -1;
  if (m_table) {
    m_table->UnSort();
    for (int col = 0; col < m_table->GetColCount(); ++col)
      if (!m_table->GetColExtData(col, TExtData_GridCol::kDataId)) m_table->SetColExtData(col, new TExtData_GridCol);
    // Records that come from an earlier binding may still carry its sort.
    _ResetSortFlags();
  }
  if (m_hWnd) {
    {
      WindowUpdateGuard lock(m_hWnd);
      m_topRow = 0;
      m_topCol = 0;
      _Relayout();
    }
    Invalidate();
  }
  PostToParent(WM_GRID_CURRENT_COLUMN, static_cast<WPARAM>(-1), m_table ? m_table->GetColCount() : 0);
}

void IndGrid::Redraw() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void IndGrid::SetHeaderHeight(int height) {
  m_headerHeight = std::max(height, 0);
  _Relayout();
  Redraw();
}

// A column without a record still takes the default width, so layout, painting and hit tests,
// which all ask here, agree on where the columns lie.
int IndGrid::GetColWidth(int col) const {
  if (!m_table || col < 0 || col >= m_table->GetColCount()) return 0;
  const TExtData_GridCol* record = ColRecord(col);
  return record ? record->m_width : TExtData_GridCol::kDefaultWidth;
}

void IndGrid::SetColWidth(int col, int width) {
  if (!m_table || col < 0 || col >= m_table->GetColCount()) return;
  if (TExtData_GridCol* record = ColRecord(col)) record->m_width = std::max(width, kMinColWidth);
  _Relayout();
  Redraw();
}

int IndGrid::GetAllColWidth() const {
  if (!m_table) return 0;
  int sum = 0;
  for (int col = 0; col < m_table->GetColCount(); ++col) sum += GetColWidth(col);
  return sum;
}

void IndGrid::SetColToFitWidth(int col, int margin) {
  // Without a window nothing can be measured.
  if (m_hWnd) SetColWidth(col, GetColFitWidth(col, margin));
}

// Writes the records directly instead of calling SetColWidth, so layout and repaint run once and
// not for each column.
void IndGrid::SetAllColToFitWidth(int) {
  if (!m_table || !m_hWnd) return;
  for (int col = 0; col < m_table->GetColCount(); ++col)
    if (TExtData_GridCol* record = ColRecord(col))
      record->m_width = std::max(GetColFitWidth(col, kMinColWidth), kMinColWidth);
  _Relayout();
  Redraw();
}

void IndGrid::SetCurrentCol(int col) {
  if (col == m_currentCol) return;
  m_currentCol = col;
  Redraw();
  PostToParent(WM_GRID_CURRENT_COLUMN, static_cast<WPARAM>(col), m_table ? m_table->GetColCount() : 0);
}

void IndGrid::RemoveCol(int col) {
  if (!m_table || !m_hWnd || col < 0 || col >= m_table->GetColCount()) return;
  {
    WindowUpdateGuard lock(m_hWnd);
    // Taken before the removal: the code and short name were sorted at positions oldCount and
    // oldCount + 1, which FollowSortKey must still recognise.
    const int oldCount = m_table->GetColCount();
    m_table->RemoveCol(col, 1);
    FollowSortKey(oldCount);
    // With column 2 removed, top column 5 becomes 4 and still shows the same column. SetTopCol
    // clamps the -1 that arises at column 0.
    if (m_topCol >= col) SetTopCol(m_topCol - 1);
    // If the current column is itself removed, the one before it becomes current, or none (-1)
    // when it was column 0.
    if (m_currentCol >= col) --m_currentCol;
  }
  _Relayout();
  Redraw();
  PostToParent(WM_GRID_CURRENT_COLUMN, static_cast<WPARAM>(m_currentCol), m_table->GetColCount());
}

void IndGrid::RemoveRow(const std::vector<int>& rows) {
  if (!m_table || !m_hWnd) return;
  {
    WindowUpdateGuard lock(m_hWnd);
    // A row listed twice goes once: every index names a row as it was before the call.
    m_table->RemoveRows(rows);
    // The grid's sort keys order the remaining rows afresh.
    if (m_sortKeys.empty()) m_table->UnSort();
    else m_table->Sort(m_sortKeys);
  }
  _Relayout();
  Redraw();
}

void IndGrid::RemoveInvalidRow() {
  if (!m_table || !m_hWnd) return;
  // Indexes are gathered first and removed in one call, because a removal inside the loop would
  // shift the rows still to be tested.
  std::vector<int> invalid;
  CString reason;
  for (int row = 0; row < m_table->GetRowCount(); ++row) {
    bool all = true;
    for (int col = 0; all && col < m_table->GetColCount(); ++col) all = m_table->IsCellInvalid(row, col, reason);
    if (all) invalid.push_back(row);
  }
  RemoveRow(invalid);
  m_table->ClearCellInvalid();
}

void IndGrid::MoveCol(int to, int from, int count) {
  if (!m_table || !m_table->MoveCol(to, from, count)) return;
  FollowSortKey(m_table->GetColCount());
  _Relayout();
  // The table lands the run at `to` after clamping it into the columns.
  m_currentCol = std::clamp(to, 0, m_table->GetColCount() - 1);
  Redraw();
  PostToParent(WM_GRID_COLUMN_MOVED, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void IndGrid::OnCreateWindows() {
  if (!m_posWnd->m_hWnd)
    m_posWnd->Create(this, kPosWndId);
  m_dragWnd->CreateDragWnd();
}

LRESULT IndGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed, since with the mouse captured a point can lie left of or above the client area: a low
  // word of 0xFFFB is x -5.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The child mark needs this window's handle, so the base class handles creation first; -1
      // means that it failed.
      if (result != -1) OnCreateWindows();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      _Relayout();
      return result;
    }
    // Claims the erasing as done: Paint covers the whole client area, and an erase before it would
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_MOUSEWHEEL:
      // Without a vertical bar the message goes to the default handling, which offers it to the
      // parent window.
      if (!(GetStyle() & WS_VSCROLL)) break;
      // Only the sign counts: a turn of 120 goes one row up, -120 one row down.
      SetTopRow(m_topRow + (static_cast<int16_t>(HIWORD(wParam)) > 0 ? -1 : 1));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) break;
      ::SetCursor(m_cursorChoice == 1 ? m_resizeCursor : m_arrowCursor);
      return TRUE;
    case WM_LBUTTONDOWN: OnButtonDown(point); return 0;
    case WM_MOUSEMOVE: OnMove(point); return 0;
    case WM_LBUTTONUP: OnButtonUp(point); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(point); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != m_hWnd) OnCaptureLost();
      break;
    case WM_GRID_DROP_HITTEST: {
      CPoint at = point;
      if (wParam == 1) ScreenToClient(&at);
      return _TracingPos(at);
    }
    case WM_GRID_DROP_END:
      if (m_posWnd->m_hWnd) m_posWnd->ShowWindow(SW_HIDE);
      return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
