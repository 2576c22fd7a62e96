#pragma once
// A layout grid: rows and columns, each described by a LayoutInfo, with an
// optional child item per cell that divides the cell again. A cell is named
// "row,col", and "row,col-rest" names the cell "rest" of that cell's child.
// Rows advance the cell's left and right edges and columns its top and bottom.
// Indexes and names that address nothing are answered with false (and the
// error flag of GetChildItem); they change nothing.
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

// Kept at natural alignment: it is never written to a file, and a packed
// int cannot be bound to a reference.
struct LayoutInfo {
  int size = 0;
  int max = 0;  // below 1: no maximum
  int min = 0;
  int gap = 0;  // space between this cell and the next
  bool collapsed = false;
};

class LayoutItem {
 public:
  LayoutItem();
  // Children are copied whole: each item owns its own.
  LayoutItem(const LayoutItem& other);
  LayoutItem& operator=(const LayoutItem& other);
  virtual ~LayoutItem();

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColCount() const { return static_cast<int>(m_cols.size()); }
  // The grid has no insertion: both answer false.
  bool InsertRow(int index);
  bool InsertCol(int index);
  // The rectangle is not placed from outside: no effect.
  void SetLayoutRect(const CRect& rect);

  // partner (negative: the next record) absorbs the change of size; a size
  // of 0 or less collapses the record into its partner.
  bool SetRowHeight(int index, int size, int partner);
  bool SetColWidth(int index, int size, int partner);

  bool RowColToIndex(int row, int col, int& index) const;
  // No range check beyond there being rows and columns.
  bool IndexToRowCol(int index, int& row, int& col) const;

  bool GetCellRect(int row, int col, CRect& rect) const;
  // A cell with a child and no rest answers false; a cell without a child
  // answers its own rectangle whatever the rest says.
  bool GetCellRect(const CString& name, CRect& rect) const;
  // The child of the named cell (null when the cell has none and the name
  // ends there); error for a name that addresses nothing.
  LayoutItem* GetChildItem(const CString& name, bool& error) const;

  void ClearChildren();

 protected:
  using Records = std::vector<LayoutInfo>;
  static bool _SetAreaSize(Records& records, int index, int size, int partner);
  // raw: a collapsed record still gives its size.
  static bool _GetAreaSize(const Records& records, int index, int& size, bool raw);

  Records m_rows;
  Records m_cols;
  std::vector<LayoutItem*> m_children;  // one per cell, row-major; owned
  CRect m_rect;

 private:
  struct CellName;
  static bool ParseCellName(const CString& name, CellName& out);
  void CopyFrom(const LayoutItem& other);
};
