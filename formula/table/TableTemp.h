#pragma once
// The calculation table: one row per sample, one typed column per output
// value. Cells count as valid only while they carry a valid record; rows
// are sorted through a display order of row indices without moving data.
// Column indices at and beyond GetColCount() address hidden columns, which a
// derived table may serve. Every accessor answers indices out of range and
// wrong types with a neutral result and changes nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/format/NumberFormat.h"
#include "formula/table/TColInfo.h"
#include "platform/base/CString.h"

// What a real cell reads as while it is invalid.
inline constexpr double kInvalidReal = -3.4e37;
// Reals this close count as equal: in conditions and in runs of a sorted key.
inline constexpr double kRealTolerance = 0.00001;

class TableTemp {
 public:
  TableTemp() = default;
  TableTemp(const TableTemp&) = delete;
  TableTemp& operator=(const TableTemp&) = delete;
  virtual ~TableTemp() = default;

  virtual int GetRowCount() const { return m_rowCount; }
  virtual int GetColCount() const { return static_cast<int>(m_cols.size()); }
  virtual int GetColDataType(int col) const;
  // A header line of the titles, then one line per display position; every
  // field is colSep + quote + text + quote, nothing escaped.
  virtual void GetTableString(CString& out, const CString& colSep, const CString& rowSep,
                              const CString& quote) const;
  virtual bool RemoveCol(int pos, int count);
  virtual bool InsertRow(int pos, int count);
  virtual bool AppendRow(int count);
  virtual bool RemoveRow(int pos, int count);
  // Takes an integer, real, text or date column (its cells refilled with
  // new ones); pos is clamped and written back.
  virtual bool InsertCol(int& pos, TColInfo* col);
  virtual bool InsertCol(int& pos, int type, int count);
  virtual bool AppendCol(TColInfo* col);
  virtual bool AppendCol(int type, int count);
  virtual void ClearRow();
  virtual void ClearCol();
  virtual void ClearTable();
  virtual bool GetCell(int row, int col, CString& out) const;
  virtual bool GetCell(int row, int col, double& out) const;
  virtual bool GetCell(int row, int col, int& out) const;
  virtual int GetCellAsInteger(int row, int col) const;
  // kInvalidReal for an invalid cell.
  virtual double GetCellAsDouble(int row, int col) const;
  virtual CString GetCellAsString(int row, int col);
  virtual int GetHideColDataType(int col) const { return kTypeNone; }
  virtual int GetHideCellAsInteger(int row, int col) const { return 0; }
  virtual double GetHideCellAsDouble(int row, int col) const { return 0.0; }
  virtual CString GetHideCellAsString(int row, int col) { return CString(); }
  virtual bool SetCell(int row, int col, const CString& value);
  virtual bool SetCell(int row, int col, double value);
  virtual bool SetCell(int row, int col, int value);
  // The cell's printed text: its reason while invalid, else its value
  // through GetCellFormat.
  virtual CString GetCellString(int row, int col);
  // The column's own format, else the shared one of its type; borrowed.
  virtual NumberFormat* GetCellFormat(int row, int col) const;

  // Removes the listed rows in one pass over each column; indexes are those
  // before the call, a repeated one counts once and one out of range is
  // ignored. False when nothing was removed.
  bool RemoveRows(std::vector<int> rows);
  // Removes the listed columns; false for an empty list, a duplicate or an
  // index out of range.
  bool RemoveCol(std::vector<int>& cols);
  // New column i is old column order[i]; order must be a permutation.
  bool AdjustCol(std::vector<int>& order);
  // Moves count columns from `from` so that they end at `to` (moving right)
  // or start there (moving left).
  bool MoveCol(int to, int from, int count);
  void EmptyCol(int col);

  uintptr_t GetRowData(int row) const;
  void SetRowData(int row, uintptr_t value);
  TColInfo* GetColInfo(int col) const;
  CString GetColTitle(int col) const;
  void SetColTitle(int col, const CString& title);
  // The table owns the new format; the previous one goes back to the caller.
  NumberFormat* SetColFormat(int col, NumberFormat* format);
  TExtData* GetColExtData(int col, int id) const;
  TExtData* SetColExtData(int col, TExtData* record);
  TCellInfo* GetCellInfo(int row, int col) const;
  TCellInfo* SetCellInfo(int row, int col, TCellInfo* info);

  // True, with the reason, unless the cell carries a valid record.
  bool IsCellInvalid(int row, int col, CString& reason) const;
  bool IsRowInvalid(int row) const;
  bool IsColInvalid(int col) const;
  void SetCellInvalid(int row, int col, const CString& reason);
  void SetRowInvalid(int row, const CString& reason);
  void SetColInvalid(int col, const CString& reason);
  // These set the valid flag of existing records only: a cell without a
  // record stays invalid.
  void ClearCellInvalid(int row, int col);
  void ClearRowInvalid(int row);
  void ClearColInvalid(int col);
  void ClearCellInvalid();
  void SetTableInvalid(bool invalid) { m_tableInvalid = invalid; }
  bool IsTableInvalid() const { return m_tableInvalid; }
  void ClearInvalid();

  // Sort keys are column + 1 ascending, -(column + 1) descending; the first
  // key is the most significant.
  void UnSort();
  void Sort(int col, bool ascending);
  void Sort(int key);
  void Sort(const std::vector<int>& keys);

  // Pastes the table into a new spreadsheet; skipFormat leaves the cells unformatted.
  void ExportToExcel(bool skipFormat) const;

  // The row index at each display position, built by UnSort and Sort;
  // RemoveRow and RemoveRows drop the positions of the rows they remove and
  // renumber the others, so the remaining rows keep their order.
  std::vector<int> m_displayOrder;
  // The row printed at a display position: positions the display order does
  // not cover (rows added since the last sort) print in stored order.
  int DisplayRow(int position) const;

 protected:
  // Sorts positions lo .. hi of order by one column, then reverses the whole
  // of it into result when descending.
  void _QuickSort(std::vector<int>& order, std::vector<int>& result, int lo, int hi, int col, bool ascending);
  void _QuickSortInt(std::vector<int>& order, int lo, int hi, int col);
  void _QuickSortDate(std::vector<int>& order, int lo, int hi, int col);
  void _QuickSortDouble(std::vector<int>& order, int lo, int hi, int col);
  void _QuickSortString(std::vector<int>& order, int lo, int hi, int col);
  void _Iter_MultiSort(const std::vector<int>& keys, int level, int from, int to);
  // Room in the text for the rows of `fields` fields each, a dozen units a field.
  void ReserveTableText(CString& out, const CString& colSep, const CString& rowSep, const CString& quote,
                        int fields) const;

 private:
  // Drops the display positions of `removed` (ascending, each once, rows as
  // numbered before their removal) and renumbers the rows after them.
  void ForgetRowsInDisplayOrder(const std::vector<int>& removed);
  bool HasRow(int row) const { return row >= 0 && row < m_rowCount; }
  bool HasCol(int col) const { return col >= 0 && col < GetColCount(); }
  bool HasCell(int row, int col) const { return HasRow(row) && HasCol(col); }

  std::vector<std::unique_ptr<TColInfo>> m_cols;
  std::vector<uintptr_t> m_rowData;
  int m_rowCount = 0;
  bool m_tableInvalid = false;
};
