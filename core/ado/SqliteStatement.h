#pragma once
// One prepared SQLite statement with ADO values bound and read. The only
// code besides the connection that calls SQLite.
#include <cstdint>
#include <string>
#include <vector>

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
  void BindAt(int index, const _variant_t& value);
  // Ready to run again, with new values.
  void Reset();
  // True when a row is ready; false when the statement is done.
  bool Step();
  // Steps to the end; the rows the statement changed, or -1 when it
  // returns rows.
  int32_t Run();

  int ColumnCount() const;
  // A column of the current row as SQLite holds it (StoredForm kinds).
  _variant_t Column(int index) const;
  sqlite3_stmt* Handle() const { return m_stmt; }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// Quotes a name as a SQLite identifier.
std::string QuotedName(const CString& name);

}  // namespace ADODB
