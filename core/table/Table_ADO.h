#pragma once
// A table bound to a database table through the ADO wrapper: its columns
// carry field names, it fills itself from a SELECT, and it writes one row's
// INSERT, UPDATE and DELETE texts for the caller to complete and run. The
// database is borrowed and may be null; without one the table is a plain
// table whose columns have field names.
#include <map>
#include <string_view>
#include <vector>

#include "core/table/ColumnInfo_ADO.h"
#include "core/table/Table.h"

class CADODatabase;

namespace Qn::Core {

class Table_ADO : public Table {
 public:
  Table_ADO() = default;
  explicit Table_ADO(CADODatabase* database) : m_pDatabase(database) {}
  Table_ADO(const Table_ADO&) = default;
  Table_ADO& operator=(const Table_ADO&) = default;
  ~Table_ADO() override = default;

  // Appends a column with the field name; no notification.
  void AddCol(tagDataType type, const CString& fieldName);
  // For a column without a field name (one the base table added) the name
  // reads empty and cannot be set.
  void SetFiledName(uint32_t column, const CString& name);
  const CString& GetFieldName(uint32_t column) const;

  using Table::Sort;
  // Sorts by the first column with the field name; none: nothing happens.
  void Sort(const CString& fieldName, bool ascending);

  // Clears the table and adds a column of the same type and field name for
  // each source column (all, or those listed), up to the first borrowed one.
  void CopyColumnInfoFrom(Table_ADO& source);
  void CopyColumnInfoFrom(Table_ADO& source, uint32_t* columns, uint32_t count);

  // Maps each field name of the comma-separated list to the first column
  // that has it; false for an empty list.
  bool ParseKeyIndex(std::map<CString, uint32_t>& keys, CString& names);

  // The builders take a layout row and append to sql; each returns false,
  // appending nothing, for a row outside the table or a field name that is
  // not a plain name. Values are typed literals (text quoted with its quotes
  // doubled, NULL for an empty cell).
  // "where " and "key = value" (or "key IS NULL") for each key, joined by
  // " and "; false when a key does not name its column's field.
  bool BuildDelSQL(int row, CString& unused, CString& sql, std::map<CString, uint32_t>& keys);
  // " ([field],...) VALUES(value,...)" over the columns but F_ROW_VERSION and
  // F_TIMESTAMP. A text over 65536 characters goes in as '' and its column
  // is given in longTextColumn, for the caller to write by other means.
  bool BuildFillSQL(int row, CString& sql, int& longTextColumn, bool hashDates);
  // " field=value,...", the last comma a blank, over the same columns.
  bool BuildUpdateSQL(int row, CString& sql, int& longTextColumn, bool hashDates);

  // Writes `count` rows from layout row `first` into the database table
  // `tableName` through one prepared INSERT, each row's cells bound as its
  // parameters: the columns and stored values of BuildFillSQL, texts of any
  // length. The rows go in together or not at all (a transaction of their
  // own, nested in the caller's). The rows written; -1 without a database,
  // for a table or field name that is not plain, rows outside the table, or
  // when the database refuses a row.
  int InsertRows(const CString& tableName, uint32_t first, uint32_t count);

  // Clears the table and runs the statement; a SELECT fills the table with
  // its result. -1 without a database, for an empty statement or when it
  // fails; 0 for other statements and empty results; else the rows.
  int ExecSQL(const CString& statement);

 protected:
  void SetDataBase(CADODatabase* database) { m_pDatabase = database; }
  using Table::ColumnInfoFactory;
  virtual ColumnInfo* ColumnInfoFactory(tagDataType type, uint32_t capacity, const CString& fieldName);

 private:
  // Field names (and "select") compare without regard to the case of A to Z only.
  static bool SameName(std::u16string_view a, std::u16string_view b);
  // The column's description when it has a field name (a ColumnInfo_ADO).
  ColumnInfo_ADO* FieldColumn(uint32_t column) const;
  // The columns the INSERT and UPDATE texts name, or false when one of their
  // names cannot be written.
  bool WrittenColumns(int row, std::vector<uint32_t>& columns) const;

  CADODatabase* m_pDatabase = nullptr;
};

}  // namespace Qn::Core
