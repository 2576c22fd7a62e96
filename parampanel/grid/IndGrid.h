#pragma once
// IndGrid: the own-drawn grid in which the screening and export windows show
// a calculation result, one row per sample and one column per indicator
// column of a bound IndSampleTable. The row number, code and short name stay
// fixed at the left; the indicator columns scroll under a header whose titles
// may span several lines. The user sorts by double-clicking a header, resizes
// and fits columns at their edges, and drags a header to move its column.
// The grid keeps no data: texts, order and sorting come from the table, and
// each column's width and sort place from its TExtData_GridCol record.
//
// Column positions 0 .. count - 1 are the indicator columns; for sorting,
// position count stands for the code and count + 1 for the short name. Every
// operation does nothing without a table or, where it touches the window,
// without a window; indexes out of range are ignored.
#include <memory>
#include <vector>

#include "parampanel/grid/TExtData_GridCol.h"
#include "platform/mfc/CWnd.h"
#include "widgets/controls/DragImageWnd.h"
#include "widgets/controls/DropMarkWnd.h"

class IndSample;
class IndSampleTable;

// Sent to the grid: wParam 1 when lParam (x low, y high, signed) is in
// screen coordinates, else client ones. Answers the column before which a
// drop there would land (-1 none) and shows the drop mark at it.
inline constexpr UINT WM_GRID_DROP_HITTEST = 1147;
// Sent to the grid: hides the drop mark.
inline constexpr UINT WM_GRID_DROP_END = 1148;
// Posted to the parent after MoveCol: wParam 0, lParam the grid's handle.
inline constexpr UINT WM_GRID_COLUMN_MOVED = 1149;
// Posted to the parent: wParam the current column (-1 none), lParam the
// column count.
inline constexpr UINT WM_GRID_CURRENT_COLUMN = 1332;

class IndGrid : public CWnd {
  DECLARE_DYNAMIC(IndGrid)

 public:
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(IndGrid); }

  // The drop mark: a hidden child painted blue, shown 4 pixels wide.
  using PosWnd = DropMarkWnd;
  static constexpr UINT kPosWndId = 4097;
  using DragWnd = DragImageWnd;

  // Edge zones of a header cell that the hit tests report.
  static constexpr int kEdgeNone = 0;
  static constexpr int kEdgeLeft = 1;
  static constexpr int kEdgeRight = 4;
  static constexpr int kMinColWidth = 8;

  // Makes the helper objects, not their windows.
  IndGrid();
  // Leaves the bound table alone.
  ~IndGrid() override;

  // Binds a table (or none): un-sorts it, files a record on every column
  // that has none, scrolls home and posts WM_GRID_CURRENT_COLUMN.
  void AssignTable(IndSampleTable* table);
  // Invalidates the whole client area and paints it at once.
  void Redraw();
  void SetHeaderHeight(int height);
  int GetTopRow() const { return m_topRow; }
  int GetTopCol() const { return m_topCol; }
  int GetCurrentCol() const { return m_currentCol; }
  // Scroll within the rows and columns.
  void SetTopRow(int row);
  void SetTopCol(int col);
  // 0 without a table or out of range.
  int GetColWidth(int col) const;
  // At least 8.
  void SetColWidth(int col, int width);
  int GetAllColWidth() const;
  // The widest of the column's title lines and of its cells on the current
  // page, plus the margin on both sides (below 1 it is 8, above 100 it is
  // 100); 0 without a window.
  int GetColFitWidth(int col, int margin);
  void SetColToFitWidth(int col, int margin);
  // Every column to its fit width with the margin 8; the argument is not used.
  void SetAllColToFitWidth(int margin);
  // The user's double-click: flips the direction of the sorted column; any
  // other column keeps the direction (ascending when nothing is sorted).
  void Sort(int col);
  // col may be an indicator column, the code or the short name.
  void Sort(int col, bool ascending);
  void UnSort();
  // -1 for none; posts WM_GRID_CURRENT_COLUMN when it changes.
  void SetCurrentCol(int col);
  void RemoveCol(int col);
  // Removes table rows by the indexes they have before the call.
  void RemoveRow(const std::vector<int>& rows);
  // Removes the rows whose cells are all invalid, then clears the marks.
  void RemoveInvalidRow();
  // Through the table's column move; on success the column at `to` becomes
  // current and WM_GRID_COLUMN_MOVED goes to the parent.
  void MoveCol(int to, int from, int count);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void _Relayout();
  void _DrawGrid(CDC* dc, const CRect& rect);
  // One line, inset 4 pixels, cut with an ellipsis, over a cell with a
  // one-pixel line at its right and bottom.
  void _DrawCell(CDC* dc, const CRect& rect, const CString& text, UINT format, COLORREF background);
  // Lines split at "\n", the block centred vertically.
  void _DrawCellMultiLine(CDC* dc, const CRect& rect, const CString& text, UINT format, COLORREF background);
  void _DrawSortMark(CDC* dc, const CRect& rect, bool ascending);
  // Inverts a 2-pixel line at x from the header's top to the client's
  // bottom: drawing it again erases it.
  void _DrawSizeLine(int x);
  // False, with an empty rect, unless the column is in the table and not
  // left of the top column.
  bool _GetColHeaderRect(int col, CRect& rect) const;
  // 1 ascending, -1 descending, 0 unsorted.
  int _GetColSort(int position) const;
  // The first sort key, 0 for none.
  int _GetCurrentSort() const;
  void _ResetSortFlags();
  // The code (column count) or short name (count + 1) header cell under the
  // point, else -1; flags the edge zone.
  int _PointInFixedHeader(CPoint point, int& flags) const;
  // The indicator column whose header cell is under the point, else -1.
  int _PointInHeader(CPoint point, int& flags) const;
  // The drop column at the point, showing the drop mark there; see WM_GRID_DROP_HITTEST.
  int _TracingPos(CPoint point);

 private:
  enum MouseMode { kIdle = 0, kResizing = 1, kPressed = 2, kDragging = 3 };

  TExtData_GridCol* ColRecord(int col) const;
  // The row index shown at a display position; -1 when it names no row.
  int RowAt(int position) const;
  // Null for a row without a sample.
  const IndSample* SampleOf(int row) const;
  void ComputeAreas();
  void UpdateVertBar();
  void UpdateHorzBar();
  // After columns moved or went: the kept key follows its column's record,
  // or the code and name positions.
  void FollowSortKey(int oldColCount);
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const;
  // A header edge zone that resizes: the column to resize, else -1.
  int ResizedColumnAt(CPoint point) const;

  void Paint();
  void OnCreateWindows();
  void OnScroll(int bar, int code, int thumb);
  void OnButtonDown(CPoint point);
  void OnMove(CPoint point);
  void OnButtonUp(CPoint point);
  // Another window took the mouse during a press: the press ends changing nothing.
  void OnCaptureLost();
  void OnDoubleClick(CPoint point);
  void OpenSecurityAt(CPoint point);

  IndSampleTable* m_table = nullptr;  // not owned
  int m_rowHeight = 21;
  int m_headerHeight = 30;
  int m_fixedWidth = 180;
  int m_topRow = 0;
  int m_topCol = 0;
  int m_rowsPerPage = 10;
  CRect m_headerRect;
  CRect m_fixedRect;
  CRect m_dataRect;
  COLORREF m_cellColor = RGB(255, 255, 255);
  COLORREF m_currentCellColor = RGB(182, 202, 234);
  COLORREF m_headerColor = RGB(212, 208, 200);
  COLORREF m_currentHeaderColor = RGB(153, 153, 153);
  COLORREF m_lineColor = RGB(51, 51, 51);
  COLORREF m_textColor = RGB(0, 0, 0);
  bool m_scrollNotices = true;
  std::vector<int> m_sortKeys;
  bool m_captured = false;
  MouseMode m_mouseMode = kIdle;
  int m_resizedCol = -1;
  int m_resizeStartX = 0;
  int m_sizeLineX = 0;
  int m_cursorChoice = 0;  // 0 arrow, 1 resize
  HCURSOR m_arrowCursor;
  HCURSOR m_resizeCursor;
  int m_currentCol = -1;
  std::unique_ptr<PosWnd> m_posWnd;
  std::unique_ptr<DragWnd> m_dragWnd;
  int m_draggedCol = -1;
  int m_dropCol = -1;
  CPoint m_pressPoint;
  bool m_inLayout = false;  // a scroll bar shown or hidden by the layout resizes the client
};
