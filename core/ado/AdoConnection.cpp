/*
 * Opens one SQLite file and runs statements and nested transactions on it. Each successful Open
 * takes a new serial, by which a Command sees that its prepared statement is out of date. Nesting
 * is a level count: level 1 is a real transaction, deeper ones are savepoints named after their
 * level. SQLite's autocommit state tells when that count no longer holds.
 */
#include "core/ado/AdoConnection.h"

#include <sqlite3.h>

#include <atomic>
#include <string>

#include "core/ado/ComError.h"
#include "core/ado/ConnectionString.h"
#include "core/ado/SqliteStatement.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace ADODB {

Connection::~Connection() { Close(); }

void Connection::Open(const CString& connectionString) {
  Close();
  const CString file = DatabaseFileOf(connectionString);
  if (file.IsEmpty()) ThrowAdoError(AdoCode::Unspecified, u"The connection string names no database file.");
  // Neither choice lets SQLite create a file, so a path that does not exist is an error.
  const int flags = m_mode == adModeRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(ToLinuxPath(file.View()).c_str(), &db, flags, nullptr);
  // Reading the schema tells a database from any other file.
  if (result == SQLITE_OK) result = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. SQLite mostly gives a
    // handle for a failed open too, and closing null does nothing.
    const CString message = FromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    sqlite3_close_v2(db);
    throw _com_error(AdoCode::Unspecified, u"Could not open the database " + file + u": " + message, u"SQLite");
  }
  sqlite3_busy_timeout(db, (m_timeout > 0 ? m_timeout : 15) * 1000);
  // Shared by all connections and counted from 1, so 0 stands for no opening.
  static std::atomic<uint64_t> openings{0};
  m_db = db;
  m_level = 0;
  m_openSerial = ++openings;
}

void Connection::Close() {
  if (!m_db) return;
  // The v2 form accepts statements that are still alive, such as one kept by a Command; SQLite
  // frees the database with the last of them.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_level = 0;
}

sqlite3* Connection::Handle() const {
  if (!m_db) ThrowAdoError(AdoCode::ObjectClosed, u"Operation is not allowed when the object is closed.");
  return m_db;
}

void Connection::SetMode(int32_t mode) {
  if (m_db) ThrowAdoError(AdoCode::ObjectOpen, u"Operation is not allowed when the object is open.");
  m_mode = mode;
}

int32_t Connection::Execute(const CString& sql, const std::vector<_variant_t>& parameters) {
  Statement statement = Statement::FromAccess(Handle(), sql);
  statement.Bind(parameters);
  return statement.Run();
}

void Connection::Exec(const char* sql) {
  const int result = sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) ThrowSqliteError(m_db, result);
}

int32_t Connection::BeginTrans() {
  // SQLite may have ended a transaction itself (a failed commit, a full disk).
  if (sqlite3_get_autocommit(Handle())) m_level = 0;
  // From level 0 this is BEGIN, from level 1 SAVEPOINT level2. The count rises only after Exec, so
  // a failure leaves it unchanged.
  Exec(m_level == 0 ? "BEGIN" : ("SAVEPOINT level" + std::to_string(m_level + 1)).c_str());
  return ++m_level;
}

void Connection::CommitTrans() {
  if (sqlite3_get_autocommit(Handle())) m_level = 0;
  if (m_level == 0) ThrowAdoError(AdoCode::NoTransaction, u"No transaction is active.");
  Exec(m_level == 1 ? "COMMIT" : ("RELEASE level" + std::to_string(m_level)).c_str());
  --m_level;
}

void Connection::RollbackTrans() {
  if (m_level == 0) ThrowAdoError(AdoCode::NoTransaction, u"No transaction is active.");
  // A transaction SQLite has already rolled back is as the caller wants it.
  if (sqlite3_get_autocommit(Handle())) {
    m_level = 0;
    return;
  }
  const std::string name = "level" + std::to_string(m_level);
  // ROLLBACK TO undoes the work but keeps the savepoint; RELEASE then ends it.
  Exec(m_level == 1 ? "ROLLBACK" : ("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
  --m_level;
}

}  // namespace ADODB
