#pragma once
// A typed, read-and-write view of a data source through a selection and an
// arrangement of its rows and columns. View cell (r, c) stands for raw cell
// (m_rows[m_rowArrangement[r]], m_columns[m_colArrangement[c]]); a derived
// view fills the four lists. Every cell operation answers a missing source, a
// cell outside the view or a list entry that leads nowhere with its neutral
// value (false, 0, 0.0, empty text) and calls nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

// One column of a view: its data type (a CalcDataType code), 0 until a
// derived column sets it.
class TableColInfo : public CObject {
  DECLARE_DYNCREATE(TableColInfo)

 public:
  TableColInfo() = default;
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(TableColInfo); }

  int GetDataType() const { return m_dataType; }

 protected:
  int16_t m_dataType = 0;
};

// The raw data behind a view, addressed by raw row and raw column. The base
// holds nothing and answers every call with its neutral value (false, 0, 0.0,
// empty text, or nothing); a derived source overrides what it keeps. The view
// reads only the column types and the cells; the shape operations are for the
// source's own owner.
class TableDataSource : public CObject {
  DECLARE_DYNCREATE(TableDataSource)

 public:
  TableDataSource() = default;
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(TableDataSource); }

  virtual int GetRowCount() const { return 0; }
  virtual int GetColCount() const { return 0; }
  virtual int GetColDataType(int col) const { return 0; }
  // The shape: each answers false when the source does not change.
  virtual bool SetColDataType(int col, int dataType) { return false; }
  virtual bool AppendCol(int dataType) { return false; }
  virtual bool InsertCol(int col, int dataType) { return false; }
  virtual bool RemoveCol(int col) { return false; }
  virtual bool AppendRow() { return false; }
  virtual bool InsertRow(int row) { return false; }
  virtual bool RemoveRow(int row) { return false; }
  virtual bool SetRowCount(int count) { return false; }
  // Empties a cell to its column's no-value mark.
  virtual bool ClearCell(int row, int col) { return false; }
  // Below 0, 0 or above 0 as cell (row1, col) sorts before, with or after
  // cell (row2, col); 0 when the source cannot tell.
  virtual int CompareCells(int row1, int row2, int col) const { return 0; }
  // Drops every row and column.
  virtual void RemoveAll() {}
  virtual bool GetCell(int row, int col, CString& out) const { return false; }
  virtual bool GetCell(int row, int col, double& out) const { return false; }
  virtual bool GetCell(int row, int col, int& out) const { return false; }
  virtual int GetCellAsInteger(int row, int col) const { return 0; }
  virtual double GetCellAsDouble(int row, int col) const { return 0.0; }
  virtual CString GetCellAsString(int row, int col) const { return CString(); }
  virtual bool SetCell(int row, int col, const CString& value) { return false; }
  virtual bool SetCell(int row, int col, double value) { return false; }
  virtual bool SetCell(int row, int col, int value) { return false; }

 protected:
  // The descriptions of the raw columns, one per column, for a derived source
  // to keep; empty in the base.
  std::vector<std::unique_ptr<TableColInfo>> m_colInfos;
};

class TableEx : public CObject {
  DECLARE_DYNCREATE(TableEx)

 public:
  // A view of a new, empty source, with no rows and no columns.
  TableEx();
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(TableEx); }

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColCount() const { return static_cast<int>(m_columns.size()); }

  // The source's type of the raw column behind a view column; 0 outside the view.
  virtual int GetColDataType(int col) const;
  // The overloads with an order list read view row r from raw row
  // m_rows[(*order)[r]] for this one call; a null list is the plain overload.
  virtual bool GetCell(int row, int col, CString& out, const std::vector<int>* order) const;
  virtual bool GetCell(int row, int col, double& out, const std::vector<int>* order) const;
  virtual bool GetCell(int row, int col, int& out, const std::vector<int>* order) const;
  virtual bool GetCell(int row, int col, CString& out) const;
  virtual bool GetCell(int row, int col, double& out) const;
  virtual bool GetCell(int row, int col, int& out) const;
  virtual int GetCellAsInteger(int row, int col, const std::vector<int>* order) const;
  virtual int GetCellAsInteger(int row, int col) const;
  virtual double GetCellAsDouble(int row, int col, const std::vector<int>* order) const;
  virtual double GetCellAsDouble(int row, int col) const;
  virtual CString GetCellAsString(int row, int col, const std::vector<int>* order);
  virtual CString GetCellAsString(int row, int col);
  virtual bool SetCell(int row, int col, const CString& value, const std::vector<int>* order);
  virtual bool SetCell(int row, int col, double value, const std::vector<int>* order);
  virtual bool SetCell(int row, int col, int value, const std::vector<int>* order);
  virtual bool SetCell(int row, int col, const CString& value);
  virtual bool SetCell(int row, int col, double value);
  virtual bool SetCell(int row, int col, int value);

 protected:
  // The raw row of a view row, -1 when it has none; the first view row that
  // stands for a raw row, -1 when none does. The column pair likewise.
  virtual int _Row_Arrangement_To_Raw(int row) const;
  virtual int _Row_Raw_To_Arrangement(int raw) const;
  virtual int _Col_Arrangement_To_Raw(int col) const;
  virtual int _Col_Raw_To_Arrangement(int raw) const;

  std::unique_ptr<TableDataSource> m_source;
  std::vector<int> m_columns;         // raw column of each column slot
  std::vector<int> m_rows;            // raw row of each row slot
  std::vector<int> m_rowArrangement;  // the row slot of each view row
  std::vector<int> m_colArrangement;  // the column slot of each view column

 private:
  // Finds the raw cell of a view cell, rows through `order` when given;
  // false when there is no source or the cell leads nowhere.
  bool RawCell(int row, int col, const std::vector<int>* order, int& rawRow, int& rawCol) const;
};
