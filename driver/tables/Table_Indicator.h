#pragma once
// The table through which statistics, screening and data modules ask the
// data engine for indicator values: parameter columns hold the keys of the
// questions (one row per question, or one value for all rows), indicator
// columns name the wanted indicators and receive their values.
//
// Build the parameter columns first, then the indicator columns, fill the
// parameter cells and hand the table to DataEngine::Process. Every column
// description is a ColumnInfo_Indicator (the base table's column factories
// make them too). The indicator map (id -> column) is kept only by
// AddIndicatorColumn and the CopyColumnInfoFrom family; sorting, deleting,
// attaching and clearing leave it as it was.
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "core/table/Table.h"
#include "driver/tables/ColumnInfo_Indicator.h"

namespace Qn::Core {

class Table_Indicator : public Table {
 public:
  static constexpr uint32_t NO_ENTRY = 0xFFFFFFFFu;

  Table_Indicator() = default;
  // Copies are deep as the base table's, with both maps.
  Table_Indicator(const Table_Indicator&) = default;
  Table_Indicator& operator=(const Table_Indicator&) = default;
  ~Table_Indicator() override = default;

  using Table::GetColumn;
  // Null when the description is not an indicator description.
  ColumnInfo_Indicator* GetColumn(uint32_t index) override;

  // Building the columns (per-row unless single-cell, with the current capacity).
  void AddParameterColumn(tagDataType type, bool singleCell);
  // File and table ids come from the data engine (0xFFFFFFFF when it has
  // none); the first column added for an id keeps the map entry.
  void AddIndicatorColumn(uint32_t iid, tagDataType type, const uint32_t* params, uint32_t count);
  // Only the flag changes, not the column object.
  void SetColumnParameter(uint32_t col, bool singleCell);
  // Ids other than the indicator id and the indicator map stay.
  void SetColumnIndicator(uint32_t col, uint32_t iid, const uint32_t* params, uint32_t count);

  // Column settings; a column past the last throws std::out_of_range.
  uint32_t GetIID(uint32_t col) const { return Indicator(col).m_iid; }
  uint32_t GetFileID(uint32_t col) const { return Indicator(col).m_fileId; }
  uint32_t GetTableID(uint32_t col) const { return Indicator(col).m_tableId; }
  uint32_t GetParameterCount() const;
  uint32_t GetIndicatorCount() const { return GetColCount() - GetParameterCount(); }
  // First column of the indicator id by a scan; -1 when none (0 finds the
  // first parameter column).
  int32_t GetColIndex(uint32_t iid) const;
  // From the indicator map; NO_ENTRY when the id has none.
  uint32_t FindIndicatorIndex(uint32_t iid) const;

  // Builds the value map (value -> stored row, the first row of a value
  // wins) from a per-row int or unsigned column, once: after a success it
  // answers true whatever column is asked. False for any other column.
  bool MakeReference(uint32_t col);
  // NO_ENTRY when the value has no entry.
  uint32_t FindValueIndex(uint32_t value) const;

  // Typed cells. A single-cell column reads and writes its one value
  // whatever the row; a per-row one goes through the arrangement. A column
  // or row out of range, or a column of another element type, does nothing
  // (the output stays). No change notification is raised. GetCell of a type
  // no column holds (char, MorLib dates and times) reads nothing.
  template <class T>
  void SetCell(uint32_t col, uint32_t row, const T& value);
  template <class T>
  void GetCell(uint32_t col, uint32_t row, T& value) const;
  void SetCell(uint32_t col, uint32_t row, const VariantData& value);
  void GetCell(uint32_t col, uint32_t row, VariantData& value) const;

  // The text of a cell; no-values print "--" (unsigned 32 and 64-bit cells
  // print signed). Codes 12 and 13, and a cell that cannot be read, leave
  // the text as it was.
  void GetCellString(uint32_t col, uint32_t row, CString& text) const override;

  // Sharing: shared columns borrow the source's column objects. Attach
  // shares every column; AttachColumn the columns first to last - 1. Without
  // joining this table is cleared and takes the source's arrangement, rows
  // and capacity; joining needs equal row counts, arranges the source and
  // appends.
  void Attach(Table_Indicator& source, bool join);
  void AttachColumn(Table_Indicator& source, uint32_t first, uint32_t last, bool join);
  // Removes, from `start` on, the borrowed indicator columns that follow one
  // another; their data stays with its owner.
  void DetachAllIndicators(uint32_t start);

  // Clears this table and adds an empty column like each column of the
  // source (or each listed one) that is not borrowed, ids and parameters
  // included; a plain table's columns become parameter columns.
  void CopyColumnInfoFrom(const Table_Indicator& source);
  void CopyColumnInfoFrom(const Table_Indicator& source, const uint32_t* cols, uint32_t count);
  void CopyColumnInfoFrom(const Table& source);
  void CopyColumnInfoFrom(const Table& source, const uint32_t* cols, uint32_t count);

  // Clears this table and takes an owned copy of the source's rows in its
  // layout order (the arrangement becomes the identity): an indicator
  // table's columns keep their ids and single-cell flags but not their
  // parameter lists; a plain table's become parameter columns. A source
  // without rows gives its column definitions only.
  void Clone(const Table_Indicator& source);
  void Clone(const Table& source);
  // Table::Clone through a Table reference makes the same copy.
  void CloneFrom(Table& source) override;

  // Appends the source's columns after this table's, both arranged first:
  // shared (single-cell columns always, per-row ones while both tables have
  // as many rows), or as owned copies with their settings, parameter lists
  // naming the appended copies of the source's parameter columns.
  void AppendTableByColumn(Table_Indicator& source, bool share);

  // Reorder the column descriptions by (file id, indicator id), or by (table
  // id, indicator id), ascending; parameter lists are remapped to the new
  // positions (NO_ENTRY for an entry naming no column). Column objects,
  // rows and the two maps stay.
  void SortByFileID();
  void SortByTableID();
  // Swaps the descriptions i and j and the entries i and j of positions.
  void Exchange(uint32_t i, uint32_t j, std::vector<uint32_t>& positions);

 protected:
  ColumnInfo* ColumnInfoFactory(ColumnInfo* source, StringFormat* format) override;
  ColumnInfo* ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell, StringFormat* format) override;
  // A description sharing the source's column object, with its settings.
  virtual ColumnInfo_Indicator* ColumnInfoFactory(ColumnInfo_Indicator* source);
  // A description owning a new column object; ids 0, no format.
  virtual ColumnInfo_Indicator* ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell);

 private:
  const ColumnInfo_Indicator& Indicator(uint32_t col) const;
  ColumnInfo_Indicator& Indicator(uint32_t col);
  // A new owned column like `like` (settings and parameters), listed in the
  // indicator map when it is an indicator column.
  ColumnInfo_Indicator& AddColumnLike(const ColumnInfo_Indicator& like, bool singleCell);
  void CopyColumnInfoFrom(const Table& source, const std::vector<uint32_t>& cols);
  void CloneRows(const Table& source);
  void SortBy(uint32_t ColumnInfo_Indicator::*key);

  std::map<uint32_t, uint32_t> m_valueMap;
  std::map<uint32_t, uint32_t> m_indicatorMap;
};

template <class T>
void Table_Indicator::SetCell(uint32_t col, uint32_t row, const T& value) {
  static_assert(kIsElementType<T>, "no column holds this type");
  if (col >= m_columns.size()) return;
  ColumnInfo* info = m_columns[col];
  if (!dynamic_cast<ColumnInfo_Indicator*>(info)) {
    Table::SetCell(col, row, value);
  } else if (info->m_bSingleCell) {
    if (auto* column = dynamic_cast<TypeColumn_SingleCell<T>*>(info->m_pColumn)) column->SetValue(value);
  } else if (row < m_rowCount) {
    if (auto* column = dynamic_cast<TypeColumn<T>*>(info->m_pColumn)) column->SetValue(GetArrangementAt(row), value);
  }
}

template <class T>
void Table_Indicator::GetCell(uint32_t col, uint32_t row, T& value) const {
  if constexpr (kIsElementType<T>) {
    if (col >= m_columns.size()) return;
    const ColumnInfo* info = m_columns[col];
    if (!dynamic_cast<const ColumnInfo_Indicator*>(info)) {
      Table::GetCell(col, row, value);
    } else if (info->m_bSingleCell) {
      if (auto* column = dynamic_cast<const TypeColumn_SingleCell<T>*>(info->m_pColumn)) value = column->GetValue();
    } else if (row < m_rowCount) {
      if (auto* column = dynamic_cast<const TypeColumn<T>*>(info->m_pColumn))
        value = column->GetValue(GetArrangementAt(row));
    }
  }
}

}  // namespace Qn::Core
