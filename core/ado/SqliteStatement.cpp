/*
 * Runs one SQLite statement from preparation to finalizing. The order is: construct, Bind, Step
 * until it returns false while reading columns of the current row, then Reset before binding
 * again. Values go in through BindAt, which follows the forms of StoredForm, and come out through
 * Column or the typed readers. SQLite failures leave as _com_error. The object owns the prepared
 * statement but not the connection, which must outlive it.
 */
#include "core/ado/SqliteStatement.h"

#include <sqlite3.h>

#include "core/ado/AccessSql.h"
#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"
#include "platform/base/TextConvert.h"

namespace ADODB {

void ThrowSqliteError(sqlite3* db, int result) {
  uint32_t code = AdoCode::Unspecified;
  // The low byte is the primary code; extended codes add detail above it. 2067, a
  // unique-constraint failure, becomes 19, SQLITE_CONSTRAINT.
  switch (result & 0xFF) {
    case SQLITE_ERROR: code = AdoCode::CommandError; break;
    case SQLITE_CONSTRAINT: code = AdoCode::IntegrityViolation; break;
    case SQLITE_MISMATCH: code = AdoCode::TypeMismatch; break;
    case SQLITE_RANGE: code = AdoCode::InvalidArgument; break;
    default: break;
  }
  // The message belongs to the connection's latest call, so this must run before any other SQLite
  // call on it.
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  throw _com_error(code, FromUtf8(message), u"SQLite");
}

_variant_t StoredForm(const _variant_t& value) {
  switch (value.Type()) {
    case VT_EMPTY:
    case VT_NULL: return _variant_t::Null();
    // True is stored as 1, although converting a VT_BOOL to an integer kind with ChangeType gives
    // -1.
    case VT_BOOL: return _variant_t(int64_t{value.Bool() ? 1 : 0});
    // Currency is held in units of 1/10000: 125000 is stored as 12.5.
    case VT_CY: return _variant_t(static_cast<double>(value.Int64()) / 10000.0);
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL: return _variant_t(value.Double());
    case VT_DATE: {
      _variant_t text = value;
      text.ChangeType(VT_BSTR);
      return text;
    }
    case VT_BSTR:
    case VT_BYTES: return value;
    default:
      // Unsigned 64-bit values past SQLite's integer range go in as reals.
      if (value.IsUnsigned() && value.UInt64() > uint64_t{INT64_MAX}) return _variant_t(static_cast<double>(value.UInt64()));
      return _variant_t(value.Int64());
  }
}

Statement::Statement(sqlite3* db, const std::string& sqliteText) : m_db(db) {
  const char* tail = nullptr;
  const int result = sqlite3_prepare_v2(db, sqliteText.c_str(), static_cast<int>(sqliteText.size() + 1), &m_stmt, &tail);
  // On failure SQLite leaves the statement null, so there is nothing to finalize.
  if (result != SQLITE_OK) ThrowSqliteError(db, result);
  while (tail && (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';')) ++tail;
  if (!m_stmt || (tail && *tail)) {
    // The destructor does not run when a constructor throws, so the statement is released here.
    // Text without any statement also arrives here, with a null handle, which finalize accepts.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    ThrowAdoError(AdoCode::CommandError, u"One statement is expected.");
  }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Copying is deleted, so this must stay a direct return of a temporary, which is constructed in
// the caller's object.
Statement Statement::FromAccess(sqlite3* db, const CString& accessSql) {
  return Statement(db, ToUtf8(TranslateAccessSql(accessSql).View()));
}

void Statement::Bind(const std::vector<_variant_t>& values) {
  std::vector<const _variant_t*> each;
  each.reserve(values.size());
  for (const _variant_t& value : values) each.push_back(&value);
  Bind(each);
}

void Statement::Bind(const std::vector<const _variant_t*>& values) {
  // Too few values are refused before anything is bound. A surplus value fails in BindAt with
  // SQLITE_RANGE, which becomes InvalidArgument.
  if (static_cast<int>(values.size()) < sqlite3_bind_parameter_count(m_stmt))
    ThrowAdoError(AdoCode::MissingParameter, u"No value given for one or more required parameters.");
  for (size_t i = 0; i < values.size(); ++i) BindAt(static_cast<int>(i) + 1, *values[i]);
}

// The index counts from 1, as in SQLite, while the column readers count from 0.
void Statement::BindAt(int index, const _variant_t& value) {
  int result = SQLITE_OK;
  switch (value.Type()) {
    case VT_EMPTY:
    case VT_NULL: result = sqlite3_bind_null(m_stmt, index); break;
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL: result = sqlite3_bind_double(m_stmt, index, value.Double()); break;
    case VT_BSTR: {
      const std::string text = ToUtf8(value.Text().View());
      // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the local string is
      // gone before the statement runs.
      result = sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case VT_DATE: {
      // The common case of a parameter: written straight, as StoredForm would.
      char text[20];
      // A date-time that cannot be written goes to StoredForm, which throws the overflow.
      if (!FormatDbDateTime(COleDateTime(value.Double()), text)) return BindAt(index, StoredForm(value));
      result = sqlite3_bind_text(m_stmt, index, text, sizeof text - 1, SQLITE_TRANSIENT);
      break;
    }
    case VT_BYTES: {
      const std::vector<uint8_t>& bytes = value.Bytes();
      // An empty vector may have a null data pointer, which SQLite would bind as NULL; the
      // zero-length blob keeps empty and NULL apart.
      result = bytes.empty() ? sqlite3_bind_zeroblob(m_stmt, index, 0)
                             : sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const _variant_t stored = StoredForm(value);
      // Currency and very large unsigned values come back as VT_R8, which has its own case above,
      // so the recursion ends after one level.
      if (stored.Type() != VT_I8) return BindAt(index, stored);
      result = sqlite3_bind_int64(m_stmt, index, stored.Int64());
      break;
    }
  }
  if (result != SQLITE_OK) ThrowSqliteError(m_db, result);
}

// The result of the reset is ignored because it only repeats a failure Step has already thrown.
// Resetting alone would keep the old parameter values, hence the second call.
void Statement::Reset() {
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
}

bool Statement::Step() {
  const int result = sqlite3_step(m_stmt);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  ThrowSqliteError(m_db, result);
}

// Takes the difference of the connection's running total, which includes rows changed by triggers.
// A statement such as CREATE TABLE adds nothing and gives 0.
int32_t Statement::Run() {
  const int64_t before = sqlite3_total_changes64(m_db);
  bool rows = false;
  while (Step()) rows = true;
  // A query that finds no rows still has columns, so it returns -1 too.
  if (rows || ColumnCount() > 0) return -1;
  return static_cast<int32_t>(sqlite3_total_changes64(m_db) - before);
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

CString Statement::Name(int index) const {
  const char* name = sqlite3_column_name(m_stmt, index);
  return name ? FromUtf8(name) : CString();
}

FieldType Statement::DeclaredType(int index) const {
  const char* declared = sqlite3_column_decltype(m_stmt, index);
  return declared ? FieldTypeOfDeclaration(declared) : FieldType{};
}

// Ask for the kind before calling Text: reading a number as text converts it, and SQLite leaves
// the type undefined afterwards.
Statement::Stored Statement::Kind(int index) const {
  switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER: return Stored::Integer;
    case SQLITE_FLOAT: return Stored::Real;
    case SQLITE_TEXT: return Stored::Text;
    case SQLITE_BLOB: return Stored::Blob;
    default: return Stored::Null;
  }
}

int64_t Statement::Integer(int index) const { return sqlite3_column_int64(m_stmt, index); }

double Statement::Real(int index) const { return sqlite3_column_double(m_stmt, index); }

std::string_view Statement::Text(int index) const {
  // The text is fetched before its length, since fetching may convert the value and the byte count
  // must describe the converted form.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
  return std::string_view(text, sqlite3_column_bytes(m_stmt, index));
}

_variant_t Statement::Column(int index) const {
  switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER: return _variant_t(static_cast<int64_t>(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT: return _variant_t(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT: return _variant_t(FromUtf8(Text(index)));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, index));
      return _variant_t(std::vector<uint8_t>(data, data + sqlite3_column_bytes(m_stmt, index)));
    }
    default: return _variant_t::Null();
  }
}

// A quote inside the name is doubled: a"b becomes "a""b".
std::string QuotedName(const CString& name) {
  std::string quoted = "\"";
  for (char c : ToUtf8(name.View())) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

}  // namespace ADODB
