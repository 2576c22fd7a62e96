#pragma once
// Adapters that show a table the caller owns: one column info per table
// column, grid rows in the table's arrangement order. The ADO and display
// adapters take their titles from the table's field names or display
// titles; the filter adapter keeps a copy of the full table and shows only
// the rows whose values the user chose.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/table/Table.h"
#include "driver/tables/Table_Display.h"
#include "widgets/grid/GridAdapter.h"

class GridAdapterTable : public GridAdapter {
 public:
  GridAdapterTable() = default;
  ~GridAdapterTable() override = default;

  // The caller keeps the table alive while the adapter shows it.
  virtual void AssignTable(Qn::Core::Table* table);
  Qn::Core::Table* GetTable() const { return m_table; }

  void InitAdapter() override;
  int GetRowCount() const override;
  CString GetCellText(int row, int col) override;
  int RowIndexGridToActual(int row) const override;
  int RowIndexActualToGrid(int row) const override;
  // Reorders the table's arrangement only.
  void Sort(int col, bool ascending) override;
  void CopySelected(const std::vector<CRect>& rects) override;
  void CopyAll() override;
  void ExportToExcel() override;
  // The format follows the column's element type, written into the shared
  // drawer on every call.
  TextDrawer* GetTextDrawer(int row, int col) override;

 protected:
  // The cells (right and bottom exclusive) as tab-separated lines ended by
  // CR LF: header bands, then the rows; row titles at the left when there
  // are any. pieces null means the whole grid, titles without line breaks.
  CString SelectionText(const CRect& box, const std::vector<CRect>* pieces);
  // A column info per table column titled by title(i), width 60.
  template <class TitleOf>
  void InitColumns(TitleOf title) {
    _ClearCurrentInfo();
    for (uint32_t i = 0; i < m_table->GetColCount(); ++i) m_colInfos.emplace_back(title(i), 60, true, true);
    _InitVisibleColInfo();
  }
  CString CellString(int row, int col) const;

  Qn::Core::Table* m_table = nullptr;
};

class GridAdapterTable_ADO : public GridAdapterTable {
 public:
  void SetSQLString(const CString& sql) { m_sql = sql; }
  const CString& GetSQLString() const { return m_sql; }
  void InitAdapter() override;

 private:
  CString m_sql;
};

class GridAdapterTable_Display : public GridAdapterTable {
 public:
  void InitAdapter() override;
};

class GridAdapterTable_Filter : public GridAdapterTable_Display {
 public:
  GridAdapterTable_Filter();
  ~GridAdapterTable_Filter() override;

  // Clears the filters and copies a display table into the snapshot; a
  // table of another class leaves the snapshot empty.
  void AssignTable(Qn::Core::Table* table) override;
  // Appends each distinct text of the column with the first snapshot row
  // that shows it, in text order; chosen gets the column's chosen rows.
  void GetFilterList(int col, std::vector<std::pair<CString, int>>& values, std::vector<int>& chosen) const;
  // An empty list removes the column's filter. Does not filter.
  void SetFilterList(int col, const std::vector<int>& rows);
  bool ClearFilter();
  // Rebuilds the shown table from the snapshot; false, leaving it as it
  // was, without a table, with an empty snapshot or when the column counts
  // differ.
  bool DoFilter();

 private:
  std::unique_ptr<Qn::Core::Table_Display> m_snapshot;
  std::map<int, std::vector<int>> m_filters;
};
