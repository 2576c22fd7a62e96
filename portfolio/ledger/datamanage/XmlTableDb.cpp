// The database ends of the table files: a whole table read into text cells,
// and a table's rows replaced by text rows in one transaction.
#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/SysTableSupport.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::DataManage {
namespace xmltabledb {

using Qn::AM::GL::CTableDef;

const CString kNoText;

bool IsNumberType(int type) { return type != GL::kColAutoIncrement && type != GL::kColDateTime &&
                                     type != GL::kColVarChar && type != GL::kColMemo; }

// The bound value of a number cell; false when the text is no number.
bool NumberValue(const CString& text, _variant_t& value) {
  const std::u16string_view view(text);
  size_t used = 0;
  const int64_t whole = ParseInt64(view, &used);
  if (used == view.size() && whole >= INT32_MIN && whole <= INT32_MAX) {
    value = _variant_t(static_cast<int32_t>(whole));
    return true;
  }
  const double real = ParseDouble(view, &used);
  if (used != view.size() || used == 0) return false;
  value = _variant_t(real);
  return true;
}

// The cells of one row as stored, "NULL_COL" included; 0 past the last row.
int GetRowCells(const Qn::Core::Table& rows, uint32_t row, std::vector<CString>& values) {
  if (row >= rows.GetRowCount()) return 0;
  // The vector's strings are reused row after row.
  values.resize(rows.GetColCount());
  for (uint32_t col = 0; col < rows.GetColCount(); ++col) {
    values[col].Empty();
    rows.GetCell(col, row, values[col]);
  }
  return 1;
}

void AddTextColumns(Qn::Core::Table& rows, int count) {
  for (int i = 0; i < count; ++i) rows.AddCol(Qn::Core::dtype_val_string, false);
}

// The insert of a definition: one text for every row of the table, so that
// the connection runs it as one prepared statement. Empty when every column
// is AUTOINCREMENT.
CString InsertText(const CTableDef& columns) {
  CString names;
  CString markers;
  for (int i = 0; i < columns.columns.GetSize(); ++i) {
    const GL::CColDef& def = columns.columns[i];
    if (def.type == GL::kColAutoIncrement) continue;
    if (!names.IsEmpty()) {
      names += u",";
      markers += u",";
    }
    names += def.name;
    markers += u"?";
  }
  if (names.IsEmpty()) return CString();
  return FormatString(u"Insert Into %s (%s) Values (%s)", columns.tableName, names, markers);
}

// True for "NULL_COL": a column the source of the rows lacked.
bool IsMissingColumn(const CString& value) { return value == NullColumnText; }

// The bound values of one row for InsertText; false when the row is skipped
// (a value count other than n, no columns, or no value outside the
// AUTOINCREMENT columns). Skipping rows of n - 1 empty values would drop
// whole tables of two columns, such as the fixed pay days with their empty
// remarks. An empty date-time is a NULL the dump read and stays NULL; only a
// date-time column the source lacked takes the server's current time.
bool BindRow(const CTableDef& columns, const std::vector<CString>& values, std::vector<_variant_t>& bound,
             bool* malformed) {
  bound.clear();
  if (malformed) *malformed = false;
  const int n = columns.columns.GetSize();
  if (n == 0 || values.size() != static_cast<size_t>(n)) return false;
  bool filled = false;
  bool badNumber = false;
  for (int i = 0; i < n; ++i) {
    const GL::CColDef& def = columns.columns[i];
    const bool missing = IsMissingColumn(values[static_cast<size_t>(i)]);
    const CString& value = missing ? kNoText : values[static_cast<size_t>(i)];
    if (def.type == GL::kColAutoIncrement) continue;
    filled = filled || !value.IsEmpty();
    if (def.type == GL::kColDateTime) {
      bound.push_back(missing ? _variant_t(GetServerNowText()) : GL::DateTimeValue(value));
    } else if (def.type == GL::kColVarChar || def.type == GL::kColMemo) {
      bound.emplace_back(value);
    } else if (value.IsEmpty()) {
      bound.push_back(_variant_t::Null());
    } else {
      bound.emplace_back();
      if (!NumberValue(value, bound.back())) {
        badNumber = true;
        bound.back() = _variant_t(value);
      }
    }
  }
  if (!filled) {
    bound.clear();
    return false;
  }
  if (malformed) *malformed = badNumber;
  return true;
}

}  // namespace xmltabledb

using namespace xmltabledb;

CString BuildDeleteAllSql(const CString& tableName) { return FormatString(u"Delete  * from %s", tableName); }

CString BuildInsertSql(const CTableDef& columns, const std::vector<CString>& values, std::vector<_variant_t>& bound,
                       bool* malformed) {
  return BindRow(columns, values, bound, malformed) ? InsertText(columns) : CString();
}

int GetRowTexts(const Qn::Core::Table& rows, uint32_t row, std::vector<CString>& values) {
  if (!GetRowCells(rows, row, values)) return 0;
  for (CString& text : values)
    if (IsMissingColumn(text)) text.Empty();
  return 1;
}

int FindRowByKey(const CString& key, const Qn::Core::Table& rows) {
  if (rows.GetColCount() == 0) return -1;
  CString text;
  for (uint32_t row = 0; row < rows.GetRowCount(); ++row) {
    text = CString();
    rows.GetCell(0u, row, text);
    if (text == key) return static_cast<int>(row);
  }
  return -1;
}

int ReadTableFromDB(Qn::Core::Table& rows, const CTableDef& columns) {
  rows.Clear();
  const int n = columns.columns.GetSize();
  AddTextColumns(rows, n);
  if (!IsSafeSqlName(columns.tableName)) return 0;
  CQnAMRecordSet result;
  if (!CDBConnection::Query(FormatString(u"select * from %s", columns.tableName), result)) return 0;
  const int rowCount = result.GetRowCount();
  rows.AddRow(static_cast<uint32_t>(rowCount));
  for (int j = 0; j < n; ++j) {
    CString name(columns.columns[j].name);
    name.MakeUpper();
    const int index = result.GetColIndex(name);
    for (int row = 0; row < rowCount; ++row)
      rows.SetCell(static_cast<uint32_t>(j), static_cast<uint32_t>(row),
                   index < 0 ? CString(NullColumnText) : result.GetCell(index, row));
  }
  return 1;
}

int WriteTableToDB(const Qn::Core::Table& rows, const CTableDef& columns, int* skippedRows) {
  if (skippedRows) *skippedRows = 0;
  if (static_cast<uint32_t>(columns.columns.GetSize()) != rows.GetColCount()) return 0;
  if (!IsSafeSqlName(columns.tableName)) return 0;
  for (int i = 0; i < columns.columns.GetSize(); ++i)
    if (!IsSafeSqlName(columns.columns[i].name)) return 0;
  // One transaction: a refused row undoes the delete too, so a failed restore
  // or import never leaves a table half filled.
  CDBConnection::CTransaction transaction;
  if (!transaction.IsActive()) return 0;
  CDBConnection::Execute(BuildDeleteAllSql(columns.tableName));
  const CString sql = InsertText(columns);
  std::vector<CString> values;
  std::vector<_variant_t> bound;
  for (uint32_t row = 0; row < rows.GetRowCount(); ++row) {
    if (!GetRowCells(rows, row, values)) return 0;
    bool malformed = false;
    if (!BindRow(columns, values, bound, &malformed)) {
      if (skippedRows) ++*skippedRows;
      continue;
    }
    if (malformed || !CDBConnection::Execute(sql, bound)) return 0;
  }
  return transaction.Commit() ? 1 : 0;
}

}  // namespace Qn::AM::DataManage
