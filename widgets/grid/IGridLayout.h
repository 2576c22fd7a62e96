/*
 * Holds the state from which a grid is placed on screen and answers questions about it without
 * drawing. AttachQNDataBuffer fills the column infos and their visible order, from which widths
 * and column edges follow; SetGridRect and RecalcRect then derive the areas and scroll data and
 * report through PostLayoutChanged. Hit tests, cell rectangles and visibility read those results,
 * so they are only as fresh as the last recalculation. A new layout starts locked, and
 * UnlockLayout brings everything up to date.
 */
#pragma once
// The simple grid's geometry: rows and columns with their fixed and locked
// parts, widths and order, the five screen areas, scrolling, hit tests,
// the focus cell and the selection (a region in cell units: x column, y row).
// Row 0 is the title row and column 0 the serial-number column of the
// attached table.
#include <vector>

#include "platform/gui/ScrollBars.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"
#include "widgets/grid/CQNGridColInfo.h"

namespace Qn::Core {
class Table_Display;
}

// Columns have three numberings here: the display position that most methods take as col, the
// index into m_colInfos found through m_visibleCols, and the table's own column, which is that
// index less the fixed columns. Mixing them goes unnoticed until columns are hidden or moved.
class IGridLayout {
 public:
  IGridLayout();
  virtual ~IGridLayout() = default;
  IGridLayout(const IGridLayout&) = delete;
  IGridLayout& operator=(const IGridLayout&) = delete;

  // The table's text of a data cell (row counts table rows).
  virtual CString GetDisplayStr(int row, int col);
  // Runs at the end of every RecalcRect, locked or not, and after SetTopRow or SetTopCol changes
  // something while unlocked. An override that calls RecalcRect would recurse.
  virtual void PostLayoutChanged() {}
  virtual CString GetCellText(int row, int col);

  void InitGridLayout();
  void AttachQNDataBuffer(Qn::Core::Table_Display* table);
  void InitVisibleCol();
  // Holds back the recalculation after attaching, selecting, moving the focus or scrolling.
  // SetGridRect and the height and width setters still recalculate at once.
  void LockLayout() { m_locked = true; }
  void UnlockLayout();
  bool IsLocked() const { return m_locked; }
  void SetGridRect(const RECT& rect);
  const CRect& GetGridRect() const { return m_gridRect; }
  void RecalcRect();
  void RecalcVScrollInfo();
  void RecalcHScrollInfo();
  void RecalcColPos(int from);
  // Bits: 1 fixed, 2 locked, 4 scrolling.
  void RecalcColWidth(int parts);
  void RecalcVisibleColWidth() {}

  int GetRowCount() const { return m_rowCount; }
  int GetFixedRowCount() const { return m_fixedRows; }
  int GetLockedRowCount() const { return m_lockedRows; }
  int GetFittingRows() const { return m_fittingRows; }
  int GetColCount() const { return m_colCount; }
  int GetFixedColCount() const { return m_fixedCols; }
  int GetLockedColCount() const { return m_lockedCols; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetFixedRowHeight() const { return m_fixedRowHeight; }
  int GetVisibleColCount() const { return static_cast<int>(m_visibleCols.size()); }
  // No range check: col must pass IsValidCol first.
  int GetColIndex(int col) const { return m_visibleCols[col]; }
  int GetColWidth(int col) const;
  // The index may equal the number of columns, which gives the right edge of the last one.
  int GetColPos(int index) const { return m_colPos[index]; }
  int GetTopRow() const { return m_topRow; }
  int GetTopCol() const { return m_topCol; }
  // Takes an info index and not a display position; convert with GetColIndex first.
  const CQNGridColInfo& GetColInfo(int index) const { return m_colInfos[index]; }
  int GetColInfoCount() const { return static_cast<int>(m_colInfos.size()); }
  bool IsVScrolling() const { return m_vScrolling; }
  bool IsHScrolling() const { return m_hScrolling; }
  const SCROLLINFO& GetVScrollInfo() const { return m_vInfo; }
  const SCROLLINFO& GetHScrollInfo() const { return m_hInfo; }
  double GetVScale() const { return m_vScale; }
  const CRect& GetFixedRowArea() const { return m_fixedRowArea; }
  const CRect& GetScrollRowArea() const { return m_scrollRowArea; }
  const CRect& GetFixedColArea() const { return m_fixedColArea; }
  const CRect& GetScrollColArea() const { return m_scrollColArea; }
  int GetSortCol() const { return m_sortCol; }
  void SetSortCol(int col) { m_sortCol = col; }
  Qn::Core::Table_Display* GetTable() const { return m_table; }
  int GetFocusRow() const { return m_focusRow; }
  int GetFocusCol() const { return m_focusCol; }

  bool IsValidRow(int row) const { return row >= 0 && row < m_rowCount; }
  // Tests against the visible columns and not m_colCount, which SetColCount can set to another
  // number.
  bool IsValidCol(int col) const { return col >= 0 && col < GetVisibleColCount(); }
  bool IsValidCell(int row, int col) const { return IsValidRow(row) && IsValidCol(col); }
  bool IsFocusCell(int row, int col) const { return row == m_focusRow && col == m_focusCol; }

  void SetRowHeight(int height);
  void SetFixedRowHeight(int height);
  void SetDefaultColWidth(int width);
  void SetColWidth(int col, int width);
  void SetRowCount(int count);
  void SetFixedRowCount(int count);
  void SetLockedRowCount(int count);
  void SetColCount(int count);
  void SetFixedColCount(int count);
  void SetLockedColCount(int count);

  void SetTopRow(int row);
  void SetTopCol(int col);
  void SetTopColPageLeft();
  void SetTopColPageRight();
  void SetTopColToPos(int x);
  void MoveColTo(int from, int to);

  int FindColByPos(int x) const;
  int _FindColByPos(int x, int lo, int hi) const;
  void GetCellFromPoint(POINT point, int& row, int& col, bool& onSizer) const;
  int GetSizeColIndex(POINT point) const;
  bool GetCellRect(int row, int col, RECT& rect) const;
  int IsVisibleRow(int row) const;
  bool IsVisibleCol(int col) const;
  // A cell of which only a part shows counts as visible, as IsVisibleRow returns 1 for a cut-off
  // row.
  bool IsVisibleCell(int row, int col) const { return IsVisibleRow(row) && IsVisibleCol(col); }

  void SetFocusCell(int row, int col, bool select, bool ensureVisible);
  void SetFocusCell(POINT point);
  void OffsetCell(int& row, int& col, int dRow, int dCol) const;
  void OffsetFocusCell(int dRow, int dCol);
  void EnsureVisibleCell(int row, int col);

  // mode 0 replaces, 2 adds, 3 toggles (combined when finished).
  void SelectCell(int row1, int col1, int row2, int col2, int mode, bool finish);
  void SelectCell(const RECT& cells, int mode, bool finish);
  void ClearSelect();
  bool IsSelectedCell(int row, int col) const;
  // The bounding box, then the region's rectangles; their number.
  int GetSelectedRectArray(std::vector<CRect>& rects) const;
  int GetSelectionEndRow() const { return m_selEndRow; }
  int GetSelectionEndCol() const { return m_selEndCol; }
  // Asks for a region and not for cells: toggling off the last selected cell leaves an empty
  // region, and this still returns true.
  bool HasSelection() const { return m_selection.GetSafeHandle() != nullptr; }

 private:
  int ScrollingWidthBefore(int col) const;
  int ColumnAt(int x, int first, int last) const;

  int m_rowCount = 0, m_fixedRows = 0, m_lockedRows = 0, m_fittingRows = 0;
  int m_colCount = 0, m_fixedCols = 0, m_lockedCols = 0;
  int m_rowHeight = 20, m_fixedRowHeight = 20, m_defaultColWidth = 60;
  // Left edges in pixels, counted from the grid's left side as if nothing were scrolled, plus the
  // final right edge: widths 60, 100 and 100 give 0, 60, 160, 260.
  std::vector<int> m_colPos;
  int m_topRow = -1, m_topCol = -1;
  CRect m_gridRect, m_fixedRowArea, m_scrollRowArea, m_fixedColArea, m_scrollColArea;
  bool m_vScrolling = false, m_hScrolling = false;
  SCROLLINFO m_vInfo{}, m_hInfo{};
  // Scroll bar units per row and per pixel; below 1 only for ranges too long for the bar.
  double m_vScale = 1.0, m_hScale = 1.0;
  // m_toggle gathers the cells of an unfinished toggle and is merged into m_selection at the end.
  CRgn m_selection, m_toggle;
  int m_selEndRow = -1, m_selEndCol = -1;
  int m_sortCol = -1;
  Qn::Core::Table_Display* m_table = nullptr;
  std::vector<CQNGridColInfo> m_colInfos;
  // Indexes into m_colInfos in display order; hidden columns have no entry.
  std::vector<int> m_visibleCols;
  bool m_locked = true;
  int m_fixedWidth = 0, m_lockedWidth = 0, m_scrollWidth = 0;
  int m_focusRow = -1, m_focusCol = -1;
};
