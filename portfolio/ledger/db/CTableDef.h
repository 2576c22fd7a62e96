#pragma once
// Ledger tables are described in code as lists of column definitions and
// created at run time from them: CColDef is one column, CTableDef a table
// name with its columns, and BuildCreateSql turns it into the Access-dialect
// CREATE TABLE statement that the database translator understands.
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::AM::GL {

// Column type codes; any other code has no SQL text.
enum ColType : int {
  kColAutoIncrement = 1,
  kColByte = 2,
  kColSmallInt = 3,
  kColInteger = 4,
  kColReal = 5,   // single precision
  kColFloat = 6,  // double precision
  kColDateTime = 7,
  kColVarChar = 8,  // size 0..255
  kColMemo = 9,
};

struct CColDef {
  static constexpr int kNameSize = 64;

  WCHAR name[kNameSize] = {};  // at most 63 characters, NUL-terminated
  int type = 0;
  int size = 0;  // only a VARCHAR's size reaches the SQL text
  int allowNull = 1;
  int primaryKey = 0;

  // Resets the definition, then fills it: type 1 is a non-null key of size 4,
  // types 2-4 take their byte sizes, a VARCHAR's size is clamped to 0..255 and
  // every other size argument is ignored. A longer name keeps its first 63
  // characters. 0 (definition left reset) when the name is null.
  int Set(const WCHAR* columnName, int columnType, int columnSize);

  // " name type" with " not null " for a column that refuses NULL; empty for
  // a type code outside 1-9.
  void GetSqlText(CString& out) const;
};

struct CTableDef {
  CArray<CColDef, const CColDef&> columns;
  CString tableName;

  // Ignored when the name is null.
  void SetTableName(const WCHAR* name);

  // "Create Table name ( col1, col2,...,primary key (k1,k2))", or empty text
  // when the definition has no columns, no table name, a column without SQL
  // text, or no key column; also empty when the table name or a column name is
  // not a plain SQL name (letters, digits, '_'), since names are pasted in.
  void BuildCreateSql(CString& out) const;
};

}  // namespace Qn::AM::GL
