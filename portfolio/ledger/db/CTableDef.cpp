/*
 * Builds the text of a CREATE TABLE statement from column definitions. Set fills one column,
 * GetSqlText renders it as a fragment, and BuildCreateSql joins the fragments and adds the key
 * clause. Refusal travels as empty text: a type code without SQL text gives an empty fragment,
 * which in turn empties the whole statement, so a caller tests the text before running it.
 */
#include "portfolio/ledger/db/CTableDef.h"

#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::GL {

int CColDef::Set(const WCHAR* columnName, int columnType, int columnSize) {
  // The reset comes before the null test, so a reused definition keeps nothing of its earlier
  // column. It clears primaryKey too: a key column has to be marked after Set, not before.
  name[0] = 0;
  type = 0;
  size = 0;
  allowNull = 1;
  primaryKey = 0;
  if (!columnName) return 0;

  type = columnType;
  switch (columnType) {
    case kColAutoIncrement:
      allowNull = 0;
      primaryKey = 1;
      size = 4;
      break;
    case kColByte: size = 1; break;
    case kColSmallInt: size = 2; break;
    case kColInteger: size = 4; break;
    default: break;
  }

  int length = 0;
  while (length < kNameSize - 1 && columnName[length]) {
    name[length] = columnName[length];
    ++length;
  }
  name[length] = 0;

  // A size of 300 becomes 255 and -1 becomes 0.
  if (columnType == kColVarChar) size = columnSize < 0 ? 0 : columnSize > 255 ? 255 : columnSize;
  return 1;
}

void CColDef::GetSqlText(CString& out) const {
  out.Empty();
  CString typeText;
  switch (type) {
    case kColAutoIncrement: typeText = u"AUTOINCREMENT"; break;
    case kColByte: typeText = u"BYTE"; break;
    case kColSmallInt: typeText = u"SMALLINT"; break;
    case kColInteger: typeText = u"INTEGER"; break;
    case kColReal: typeText = u"REAL"; break;
    case kColFloat: typeText = u"FLOAT"; break;
    case kColDateTime: typeText = u"DATETIME"; break;
    case kColVarChar: typeText.Format(u" VARCHAR (%d) ", size); break;
    case kColMemo: typeText = u"MEMO"; break;
    default: return;
  }
  CString text;
  text.Format(u" %s %s", static_cast<const WCHAR*>(name), static_cast<const WCHAR*>(typeText));
  if (!allowNull) text += u" not null ";
  out = text;
}

void CTableDef::SetTableName(const WCHAR* name) {
  if (name) tableName = name;
}

void CTableDef::BuildCreateSql(CString& out) const {
  out.Empty();
  if (columns.GetSize() == 0 || tableName.IsEmpty() || !IsSafeSqlName(tableName)) return;

  CString statement;
  statement.Format(u"Create Table %s (", static_cast<const WCHAR*>(tableName));
  CString keys = u"primary key (";
  bool anyKey = false;
  for (int i = 0; i < columns.GetSize(); ++i) {
    const CColDef& column = columns[i];
    CString text;
    column.GetSqlText(text);
    // `out` is still empty here, as it is assigned only once every column has passed.
    if (text.IsEmpty() || !IsSafeSqlName(column.name)) return;
    statement += text;
    statement += u',';
    if (column.primaryKey) {
      keys += column.name;
      keys += u',';
      anyKey = true;
    }
  }
  // Without a key the clause would be "primary key )": no ledger table has
  // one, so such a definition is refused rather than half-built.
  if (!anyKey) return;
  // Each key name left a comma behind, and the last one becomes the bracket: "primary key
  // (F_DATE," turns into "primary key (F_DATE)". The comma after the last column stays, because
  // the key clause follows it.
  keys.SetAt(keys.GetLength() - 1, u')');
  out = statement + keys + u")";
}

}  // namespace Qn::AM::GL
