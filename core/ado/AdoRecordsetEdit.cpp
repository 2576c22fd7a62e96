// Writing a recordset's edits back to its base table.
#include <sqlite3.h>

#include "core/ado/AdoRecordset.h"
#include "core/ado/ComError.h"
#include "core/ado/SqliteStatement.h"
#include "platform/base/TextConvert.h"

namespace ADODB {

namespace {

// Any result other than SQLITE_OK becomes an exception, so callers need no test of their own.
// sqlite3_exec accepts several statements in one string, which the rollback calls below rely on.
void Exec(sqlite3* db, const char* sql) {
  const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) ThrowSqliteError(db, result);
}

// Runs a statement that must change exactly one row; otherwise nothing changes.
void ChangeOneRow(sqlite3* db, const std::string& sql, const std::vector<_variant_t>& values) {
  // A savepoint works both inside a transaction that is already open and outside one, which a
  // plain BEGIN would not. It is needed because the number of rows hit is known only after the
  // statement has run.
  Exec(db, "SAVEPOINT record_write");
  int32_t changed = 0;
  try {
    Statement statement(db, sql);
    statement.Bind(values);
    changed = statement.Run();
  } catch (...) {
    // ROLLBACK TO undoes the changes but keeps the savepoint on SQLite's stack, so the RELEASE has
    // to follow to remove it.
    Exec(db, "ROLLBACK TO record_write; RELEASE record_write");
    throw;
  }
  if (changed == 1) {
    Exec(db, "RELEASE record_write");
    return;
  }
  // Zero rows means no stored record matches the values read earlier; two or more means the
  // condition did not single one out. In the second case the rows are already changed, so the undo
  // comes before the throw.
  Exec(db, "ROLLBACK TO record_write; RELEASE record_write");
  ThrowAdoError(AdoCode::Unspecified,
                changed == 0 ? u"Row cannot be located for updating. Some values may have been changed since it was "
                               u"last read."
                             : u"Key column information is insufficient or incorrect. Too many rows were affected by "
                               u"update.");
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

// The condition that finds the stored record of `row`: its key columns, or
// every column of the base table when the recordset holds no key.
std::string WhereRecord(const std::vector<Field>& fields, const std::vector<_variant_t>& row,
                               const CString& table, std::vector<_variant_t>& values) {
  std::vector<std::string> tests;
  // The first pass takes key columns only. The second, over all columns of the table, runs only if
  // the first found none, so `values` never mixes the two passes.
  for (bool keysOnly : {true, false}) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].table.CompareNoCase(table) != 0 || (keysOnly && !fields[i].key)) continue;
      // IS matches NULL with NULL, where = would give NULL and miss a record with an empty column.
      // Each test adds one value, which keeps markers and values in step.
      tests.push_back(QuotedName(fields[i].column) + " IS ?");
      values.push_back(row[i]);
    }
    if (!tests.empty()) break;
  }
  return " WHERE " + Joined(tests, " AND ");
}

}  // namespace

// An empty list stands for all fields that have a base table, so expressions are passed over
// there. In a list given by the caller, an expression field makes the call throw. The reference
// returned points into the shared field list.
const CString& Recordset::BaseTable(const std::vector<int32_t>& fields) const {
  const std::vector<Field>& all = Data().fields;
  std::vector<int32_t> named = fields;
  if (named.empty())
    for (size_t i = 0; i < all.size(); ++i)
      if (!all[i].table.IsEmpty()) named.push_back(static_cast<int32_t>(i));
  const CString* table = nullptr;
  for (int32_t field : named) {
    const CString& own = all[field].table;
    // One field from another table is enough to refuse: fields from Orders, orders and Items fail
    // at the third, while the first two agree because case is ignored.
    if (own.IsEmpty() || (table && table->CompareNoCase(own) != 0)) {
      table = nullptr;
      break;
    }
    table = &own;
  }
  if (!table)
    ThrowAdoError(AdoCode::NotUpdatable, u"Insufficient base table information for updating or refreshing.");
  return *table;
}

void Recordset::WriteChange() {
  std::vector<int32_t> changed;
  for (const auto& [field, value] : m_pending) changed.push_back(field);
  // Has to come before BaseTable, which would read an empty list as all fields.
  if (changed.empty()) return;
  const CString& table = BaseTable(changed);
  const uint32_t row = CurrentRow();
  std::vector<std::string> assignments;
  std::vector<_variant_t> values;
  for (int32_t field : changed) {
    assignments.push_back(QuotedName(m_data->fields[field].column) + " = ?");
    values.push_back(m_pending[field]);
  }
  // Built after the assignments because it appends to the same `values`: with two changed fields
  // and one key, values 1 and 2 go to SET and value 3 to WHERE. It uses the row as last read, so a
  // changed key column still finds its record by the old key.
  const std::string where = WhereRecord(m_data->fields, m_data->rows[row], table, values);
  ChangeOneRow(m_connection->Handle(), "UPDATE " + QuotedName(table) + " SET " + Joined(assignments, ", ") + where,
               values);
  // The rows in memory change only after the database accepted the write; if ChangeOneRow throws,
  // they keep the old values. Clones see the new values, as they share the rows.
  for (int32_t field : changed) m_data->rows[row][field] = StoredForm(m_pending[field]);
}

void Recordset::WriteNew() {
  std::vector<int32_t> changed;
  std::vector<std::string> columns;
  std::vector<_variant_t> values;
  for (const auto& [field, value] : m_pending) {
    changed.push_back(field);
    columns.push_back(QuotedName(m_data->fields[field].column));
    values.push_back(value);
  }
  // With no field set, the list is empty and BaseTable looks at all fields, so a new record
  // without values still finds its table.
  const CString& table = BaseTable(changed);
  sqlite3* db = m_connection->Handle();
  const std::string into = "INSERT INTO " + QuotedName(table);
  // Two columns give "(a, b) VALUES (?, ?)" with the names quoted. An empty column list is not
  // valid in SQLite, hence DEFAULT VALUES.
  Statement insert(db, columns.empty() ? into + " DEFAULT VALUES"
                                       : into + " (" + Joined(columns, ", ") + ") VALUES (" +
                                             Joined(std::vector<std::string>(columns.size(), "?"), ", ") + ")");
  insert.Bind(values);
  insert.Run();

  // Fields that were not set start as NULL, and so do fields the table does not supply, such as
  // expressions.
  std::vector<_variant_t> row(m_data->fields.size(), _variant_t::Null());
  for (const auto& [field, value] : m_pending) row[field] = StoredForm(value);
  // Read the record back for its defaults and numbering; a table without
  // rowids keeps the values written.
  std::vector<int32_t> own;
  columns.clear();
  for (size_t i = 0; i < m_data->fields.size(); ++i) {
    if (m_data->fields[i].table.CompareNoCase(table) != 0) continue;
    own.push_back(static_cast<int32_t>(i));
    columns.push_back(QuotedName(m_data->fields[i].column));
  }
  try {
    Statement stored(db, "SELECT " + Joined(columns, ", ") + " FROM " + QuotedName(table) + " WHERE rowid = ?");
    // The rowid is the connection's latest insert, so no other insert may run on this connection
    // between the INSERT and this call.
    stored.BindAt(1, _variant_t(static_cast<int64_t>(sqlite3_last_insert_rowid(db))));
    if (stored.Step())
      for (size_t i = 0; i < own.size(); ++i) row[own[i]] = stored.Column(static_cast<int>(i));
  } catch (const _com_error&) {
  }
  m_data->rows.push_back(std::move(row));
  m_data->deleted.push_back(false);
  // The new record goes to the end of this recordset's view without a test of filter or sort; the
  // next Show puts it in its place. With three records shown, it gets position 3 and becomes the
  // current one.
  m_view.push_back(static_cast<uint32_t>(m_data->rows.size() - 1));
  m_position = static_cast<int64_t>(m_view.size()) - 1;
  m_positionDeleted = false;
}

// Changes the database only. The row's `deleted` mark, the view and the position are left to the
// caller.
void Recordset::DeleteRow(uint32_t row) {
  const CString& table = BaseTable({});
  std::vector<_variant_t> values;
  const std::string where = WhereRecord(m_data->fields, m_data->rows[row], table, values);
  ChangeOneRow(m_connection->Handle(), "DELETE FROM " + QuotedName(table) + where, values);
}

}  // namespace ADODB
