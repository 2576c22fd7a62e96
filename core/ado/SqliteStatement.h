#pragma once
// One prepared SQLite statement with ADO values bound and read. The only
// code besides the connection that calls SQLite.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ado/FieldType.h"
#include "core/ado/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ADODB {

// Throws the connection's last SQLite error as a _com_error.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int result);

// The form in which a value goes into the database: NULL, VT_I8, VT_R8,
// VT_BSTR (texts, and date-times as their database text) or a byte array.
// Throws overflow for a date-time outside the supported range.
_variant_t StoredForm(const _variant_t& value);

class Statement {
 public:
  // Prepares SQLite text; more than one statement is refused.
  Statement(sqlite3* db, const std::string& sqliteText);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Prepares a statement in the Access dialect (AccessSql.h).
  static Statement FromAccess(sqlite3* db, const CString& accessSql);

  // Binds the values to the parameters in order; every parameter needs one.
  void Bind(const std::vector<_variant_t>& values);
  void Bind(const std::vector<const _variant_t*>& values);
  void BindAt(int index, const _variant_t& value);
  // Ready to run again, with new values (all parameters NULL).
  void Reset();
  // True when a row is ready; false when the statement is done.
  bool Step();
  // Steps to the end; the rows the statement changed, or -1 when it
  // returns rows.
  int32_t Run();

  int ColumnCount() const;
  // The column's name (empty when SQLite gives none) and the type of its
  // declaration (adEmpty for an expression or an unknown declaration).
  CString Name(int index) const;
  FieldType DeclaredType(int index) const;
  // A column of the current row as SQLite holds it (StoredForm kinds).
  _variant_t Column(int index) const;
  // The same without a variant: the kind, and the value of an integer, a
  // real or a text (UTF-8, valid until the next step).
  enum class Stored { Integer, Real, Text, Blob, Null };
  Stored Kind(int index) const;
  int64_t Integer(int index) const;
  double Real(int index) const;
  std::string_view Text(int index) const;
  sqlite3_stmt* Handle() const { return m_stmt; }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// Quotes a name as a SQLite identifier.
std::string QuotedName(const CString& name);

}  // namespace ADODB
