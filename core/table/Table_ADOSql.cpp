// The INSERT, UPDATE and DELETE texts of one row of a database-bound table,
// and its rows written with parameters.
#include "core/ado/AdoConnection.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"
#include "core/ado/SqliteStatement.h"
#include "core/ado/Variant.h"
#include "core/table/NoValue.h"
#include "core/table/Table_ADO.h"

namespace Qn::Core {

namespace {

// Counted in char16_t units of the cell's text, before its quotes are doubled; exactly this many
// still go in.
constexpr int LONGEST_TEXT = 65536;

// Only Value comes with a text; for Null and TooLong the caller chooses what to write.
enum class Literal { Value, Null, TooLong };

// A name that can stand bare or in brackets in a statement: letters, digits
// and '_', not starting with a digit.
bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || (name[0] >= u'0' && name[0] <= u'9')) return false;
  for (char16_t c : name.View()) {
    // Every unit from 0x80 up counts as a letter, surrogates included. Blanks, quotes, brackets
    // and punctuation are refused, which matters because BuildUpdateSQL and BuildDelSQL write the
    // names without brackets.
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80;
    if (!letter && c != u'_' && !(c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

// The cell's value as it goes into the database: NULL for an empty cell,
// an integer, a real, a date-time, a text, or the UTF-16LE bytes of a
// binary text.
_variant_t CellValue(const Table& table, uint32_t col, uint32_t row) {
  // The type of the sentinel passed in picks the GetCell overload, so it must match the column's
  // stored type: NOVALUE_INT2 reads an int2 cell. A cell equal to the sentinel becomes NULL.
  const auto number = [&]<class T>(T noValue) {
    T value{};
    table.GetCell(col, row, value);
    if (value == noValue) return _variant_t::Null();
    // Kept unsigned: as an int64_t, a value above 9223372036854775807 would turn negative. The
    // narrower types all fit in int64_t.
    if constexpr (std::is_same_v<T, uint64_t>) return _variant_t(value);
    return _variant_t(static_cast<int64_t>(value));
  };
  // The argument only supplies the type; its value is not used. Emptiness is asked of IsNoValue
  // rather than compared with a sentinel.
  const auto real = [&]<class T>(T) {
    T value{};
    table.GetCell(col, row, value);
    return IsNoValue(value) ? _variant_t::Null() : _variant_t(value);
  };
  switch (table.GetColType(col)) {
    case dtype_bool: {
      bool value = false;
      table.GetCell(col, row, value);
      // A bool has no empty state here, so it goes in as 1 or 0 and not as NULL.
      return _variant_t(int64_t{value ? 1 : 0});
    }
    case dtype_char: return number(NOVALUE_CHAR);
    case dtype_byte: return number(NOVALUE_BYTE);
    case dtype_int2: return number(NOVALUE_INT2);
    case dtype_uint2: return number(NOVALUE_UINT2);
    case dtype_int4: return number(NOVALUE_INT4);
    case dtype_uint4: return number(NOVALUE_UINT4);
    case dtype_int8: return number(NOVALUE_INT8);
    case dtype_uint8:
    case dtype_rowversion: return number(NOVALUE_UINT8);
    case dtype_float: return real(float{});
    case dtype_double:
    case dtype_decimal: return real(double{});
    case dtype_qndatetime: {
      COleDateTime value;
      table.GetCell(col, row, value);
      char text[20];
      // The formatted text is thrown away; the call only tells whether the date-time can be
      // written. One that cannot, such as the null date-time, goes in as NULL.
      return FormatDbDateTime(value, text) ? _variant_t(value) : _variant_t::Null();
    }
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: {
      CString value;
      table.GetCell(col, row, value);
      // ExecSQL stores EMPTY_TEXT for a NULL text, so this turns it back into NULL on the way out.
      if (value.CompareNoCase(EMPTY_TEXT) == 0) return _variant_t::Null();
      if (table.GetColType(col) != dtype_val_binary) return _variant_t(value);
      std::vector<uint8_t> bytes;
      for (char16_t c : value.View()) {
        // Low byte first: u'A' (0x0041) gives 41 00.
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
      }
      return _variant_t(std::move(bytes));
    }
    default: return _variant_t::Null();
  }
}

// The SQL literal of a cell value, in the Access dialect.
Literal LiteralOf(const _variant_t& value, bool hashDates, bool limited, CString& text) {
  switch (value.Type()) {
    case VT_NULL: return Literal::Null;
    case VT_R4:
    case VT_R8: {
      // The shortest text that reads back as the same value: money keeps its
      // full precision.
      _variant_t number = value;
      // ChangeType works in place, hence the copy of the const value.
      number.ChangeType(VT_BSTR);
      text = number.Text();
      return Literal::Value;
    }
    case VT_DATE: {
      const CString date = FormatDbDateTime(COleDateTime(value.Double()));
      text = hashDates ? u"#" + date + u"#" : u"'" + date + u"'";
      return Literal::Value;
    }
    case VT_BSTR: {
      if (limited && value.Text().GetLength() > LONGEST_TEXT) return Literal::TooLong;
      CString quoted = value.Text();
      // The text it's becomes 'it''s', so a quote inside the value does not end the literal.
      quoted.Replace(u"'", u"''");
      text = u"'" + quoted + u"'";
      return Literal::Value;
    }
    case VT_BYTES:
      // Bytes SQLite reads back as a byte string.
      text = u"0x";
      // Two digits for each byte keep leading zeros: the bytes 41 00 give 0x4100.
      for (uint8_t byte : value.Bytes()) text.AppendFormat(u"%02X", byte);
      return Literal::Value;
    default:
      text = value.IsUnsigned() ? FormatString(u"%I64u", value.UInt64()) : FormatString(u"%I64d", value.Int64());
      return Literal::Value;
  }
}

Literal CellLiteral(const Table& table, uint32_t col, uint32_t row, bool hashDates, bool limited, CString& text) {
  return LiteralOf(CellValue(table, col, row), hashDates, limited, text);
}

}  // namespace

// Collects the columns in table order for the INSERT and UPDATE texts and for InsertRows, so names
// and values line up. False also when no column is left, which lets the callers cut a last comma
// without checking for an empty list.
bool Table_ADO::WrittenColumns(int row, std::vector<uint32_t>& columns) const {
  // A negative row turns into a huge unsigned number and is refused by the same test.
  if (static_cast<uint32_t>(row) >= GetRowCount()) return false;
  for (uint32_t col = 0; col < GetColCount(); ++col) {
    const ColumnInfo_ADO* info = FieldColumn(col);
    // A column without a ColumnInfo_ADO is skipped, whereas one whose field name is empty or not
    // plain makes the whole call fail below.
    if (!info || SameName(info->m_strFieldName.View(), u"F_ROW_VERSION") ||
        SameName(info->m_strFieldName.View(), u"F_TIMESTAMP"))
      continue;
    if (!IsPlainName(info->m_strFieldName)) return false;
    columns.push_back(col);
  }
  return !columns.empty();
}

// Names and values grow side by side, each item with a comma after it, and the last comma is cut
// at the end. Columns A = 5 and B empty give " ([A],[B]) VALUES(5,NULL)".
bool Table_ADO::BuildFillSQL(int row, CString& sql, int& longTextColumn, bool hashDates) {
  std::vector<uint32_t> columns;
  if (!WrittenColumns(row, columns)) return false;
  CString names, values;
  for (uint32_t col : columns) {
    names += u"[" + GetFieldName(col) + u"],";
    CString value;
    switch (CellLiteral(*this, col, static_cast<uint32_t>(row), hashDates, true, value)) {
      case Literal::Value: values += value + u","; break;
      case Literal::Null: values += u"NULL,"; break;
      case Literal::TooLong:
        values += u"'',";
        // longTextColumn is set only here, so the caller has to give it a starting value to tell
        // whether a text was left out.
        longTextColumn = static_cast<int>(col);
        break;
    }
  }
  sql += u" (" + names.Left(names.GetLength() - 1) + u") VALUES(" + values.Left(values.GetLength() - 1) + u")";
  return true;
}

bool Table_ADO::BuildUpdateSQL(int row, CString& sql, int& longTextColumn, bool hashDates) {
  std::vector<uint32_t> columns;
  if (!WrittenColumns(row, columns)) return false;
  CString assignments = u" ";
  for (uint32_t col : columns) {
    CString value;
    switch (CellLiteral(*this, col, static_cast<uint32_t>(row), hashDates, true, value)) {
      case Literal::Value: break;
      case Literal::Null: value = u"NULL"; break;
      case Literal::TooLong:
        value = u"''";
        longTextColumn = static_cast<int>(col);
        break;
    }
    assignments += GetFieldName(col) + u"=" + value + u",";
  }
  // The list ends in a comma, since WrittenColumns returned at least one column: " A=5,B=NULL,"
  // becomes " A=5,B=NULL ".
  assignments.SetAt(assignments.GetLength() - 1, u' ');
  sql += assignments;
  return true;
}

bool Table_ADO::BuildDelSQL(int row, CString&, CString& sql, std::map<CString, uint32_t>& keys) {
  if (static_cast<uint32_t>(row) >= GetRowCount()) return false;
  // Built apart from sql, so that a key refused halfway leaves the caller's text as it was.
  CString condition = u"where ";
  bool first = true;
  for (const auto& [key, col] : keys) {
    // The key must name its own column's field: nothing else goes into the text.
    const ColumnInfo_ADO* info = FieldColumn(col);
    if (!info || !SameName(info->m_strFieldName.View(), key.View()) || !IsPlainName(key)) return false;
    if (!first) condition += u" and ";
    first = false;
    CString value;
    // Dates are always written between # marks here, and texts are not limited, because a
    // shortened text would not match the stored one. An empty cell needs IS NULL: in SQL, "= NULL"
    // matches no row.
    if (CellLiteral(*this, col, static_cast<uint32_t>(row), true, false, value) == Literal::Null)
      condition += key + u" IS NULL";
    else
      condition += key + u" = " + value;
  }
  sql += condition;
  return true;
}

int Table_ADO::InsertRows(const CString& tableName, uint32_t first, uint32_t count) {
  std::vector<uint32_t> columns;
  // The order of the tests matters: first is known to be below the row count before it is
  // subtracted. With 10 rows, first 8 and count 4, 4 > 2 refuses the call; comparing first + count
  // instead could wrap around.
  if (!m_pDatabase || !IsPlainName(tableName) || count == 0 || first >= GetRowCount() ||
      count > GetRowCount() - first || !WrittenColumns(static_cast<int>(first), columns))
    return -1;
  CString names, markers;
  for (uint32_t col : columns) {
    names += (names.IsEmpty() ? u"[" : u",[") + GetFieldName(col) + u"]";
    markers += markers.IsEmpty() ? u"?" : u",?";
  }
  const CString sql = u"INSERT INTO [" + tableName + u"] (" + names + u") VALUES (" + markers + u")";
  const std::shared_ptr<ADODB::Connection> connection = m_pDatabase->GetActiveConnection();
  try {
    if (!connection) return -1;
    // Prepared once for all rows and before the transaction begins, so a failure here, such as an
    // unknown table, leaves nothing to roll back.
    ADODB::Statement insert = ADODB::Statement::FromAccess(connection->Handle(), sql);
    connection->BeginTrans();
    try {
      for (uint32_t row = first; row < first + count; ++row) {
        // SQLite takes new parameter values only on a statement that has been reset after its last
        // run.
        insert.Reset();
        int index = 0;
        for (uint32_t col : columns) {
          _variant_t value = CellValue(*this, col, row);
          // As its literal would: a float goes in as the double its shortest text reads as.
          if (value.Type() == VT_R4) {
            // The float 0.1 widened directly would be 0.10000000149011612; by way of its text it
            // becomes the double 0.1.
            value.ChangeType(VT_BSTR);
            value.ChangeType(VT_R8);
          }
          // Parameters are numbered from 1, in the order of the column names.
          insert.BindAt(++index, value);
        }
        insert.Run();
      }
      // The last run is closed before the commit, which an unfinished statement could hold up.
      insert.Reset();
      connection->CommitTrans();
    } catch (const _com_error&) {
      insert.Reset();
      connection->RollbackTrans();
      // Passed on after the rollback, so that the outer handler turns every database error into
      // -1.
      throw;
    }
  } catch (const _com_error&) {
    return -1;
  }
  return static_cast<int>(count);
}

}  // namespace Qn::Core
