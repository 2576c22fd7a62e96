#pragma once
// One ledger table outside the database: a table file in XML, its writer and
// its four readers, and the two database operations at either end (read a
// whole table into text cells, replace a table's rows with text rows).
//
// The file: <data><table dataMean="name"><thead><ColumnName><T0 fieldName=..
// dataType=.. dataSize=../>...</ColumnName></thead><tbody><tr><T0>text</T0>
// ...</tr>...</tbody></table></data>, written in GB2312 with every character
// outside GB2312 as a character reference, so older readers still read it and
// nothing is lost. Rows travel in a Qn::Core::Table of text columns
// (dtype_val_string), one per column definition, in definition order.
//
// Every operation answers 1 for success and 0 for failure (FindRowByKey: -1);
// a failed read may leave its output partly filled.
#include <vector>

#include "core/ado/Variant.h"
#include "core/table/Table.h"
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CTableDef.h"

namespace Qn::AM::DataManage {

// The cell text of a column that the definition names but the database table
// lacks; it is stored back as an empty value.
inline constexpr const char16_t* NullColumnText = u"NULL_COL";

// Files with more column elements than this store no column definitions.
inline constexpr int kMaxFileColumns = 255;

class CXmlTableFile {
 public:
  CXmlTableFile() = default;
  CXmlTableFile(const CString& filePath, const CString& name) : path(filePath), tableName(name) {}

  // Writes the rows under the definition's columns. 0 without columns, with a
  // column count other than the table's, with an empty path or table name, or
  // when the file could not be saved (no file is then left).
  int WriteTable(const Qn::Core::Table& rows, const Qn::AM::GL::CTableDef& columns) const;
  // The file's table name and column definitions (its defaults apply: a
  // VARCHAR's size is clamped to 0..255; only VARCHAR reads dataSize).
  int ReadColDefs(Qn::AM::GL::CTableDef& columns) const;
  // Every row as text cells, placed by position in the row.
  int ReadRows(Qn::Core::Table& rows) const;
  // The texts of one column, one per row; 0 when a row lacks the column.
  int ReadColumn(const CString& columnName, std::vector<CString>& values) const;
  // On entry `columns` holds column names; on return the values of those
  // columns in the first row whose key column equals `keyValue` exactly, all
  // empty when no row does (still 1). 0 when the file has no such key column.
  int LookupRow(const CString& keyColumn, const CString& keyValue, std::vector<CString>& columns) const;

  CString path;
  CString tableName;
};

// Reads every row of the table the definition names; a column the database
// table lacks reads "NULL_COL" in every row.
int ReadTableFromDB(Qn::Core::Table& rows, const Qn::AM::GL::CTableDef& columns);

// Replaces the rows of the table the definition names, in one transaction: a
// row the database refuses (or a number column holding no number) fails the
// whole write and leaves the table as it was. Rows skipped by BuildInsertSql
// (no value outside the AUTOINCREMENT columns) are not stored and do not fail
// the write; their count goes to `skippedRows` when given.
int WriteTableToDB(const Qn::Core::Table& rows, const Qn::AM::GL::CTableDef& columns, int* skippedRows = nullptr);

// "Delete  * from name".
CString BuildDeleteAllSql(const CString& tableName);

// The insert of one row: "Insert Into name (cols) Values (?,...)" with the
// AUTOINCREMENT columns left out and every value bound in `bound`. "NULL_COL"
// reads as empty, except that a date-time column holding it (one the source
// lacked) takes the server's current time; an empty date-time is NULL, as
// the dump read it. A row with no value outside the AUTOINCREMENT columns, a
// value count other than n, or no columns gives an empty statement. An empty
// number is bound as NULL; a number column whose text is no number sets
// `malformed` (when given), as the database would refuse the row.
CString BuildInsertSql(const Qn::AM::GL::CTableDef& columns, const std::vector<CString>& values,
                       std::vector<_variant_t>& bound, bool* malformed = nullptr);

// The cells of one row in column order, "NULL_COL" read as empty; 0 past the
// last row.
int GetRowTexts(const Qn::Core::Table& rows, uint32_t row, std::vector<CString>& values);

// The first row whose column-0 text equals the key; -1 when none does or the
// table has no columns.
int FindRowByKey(const CString& key, const Qn::Core::Table& rows);

}  // namespace Qn::AM::DataManage
