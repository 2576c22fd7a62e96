#pragma once
// ADODB::Connection: the open database behind a CADODatabase, one SQLite
// file. Shared by the recordsets and commands made on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ado/Variant.h"

struct sqlite3;

namespace ADODB {

// ConnectModeEnum values the connection reads; others open read-write.
inline constexpr int32_t adModeRead = 1;

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens the existing database file named by the connection string's DBQ=
  // or Data Source= (a Windows-form path); the rest of the string is
  // ignored. An empty file is an empty database. Throws _com_error.
  void Open(const CString& connectionString);
  // Closes; an open transaction is rolled back.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  // The SQLite handle; throws when closed.
  sqlite3* Handle() const;
  // Different at every opening of every connection, so that a statement
  // prepared on an earlier opening is never taken for one of this.
  uint64_t OpenSerial() const { return m_openSerial; }

  // Read at the next Open: the access mode, and the seconds to wait for a
  // database file that another connection has locked (0: 15 seconds).
  void SetMode(int32_t mode);
  int32_t GetMode() const { return m_mode; }
  void SetConnectionTimeout(int32_t seconds) { m_timeout = seconds; }

  // Runs one statement in the Access dialect; the records it changed, or -1
  // for a statement that returns rows (they are dropped).
  int32_t Execute(const CString& sql, const std::vector<_variant_t>& parameters = {});

  // Transactions nest (inner levels are savepoints). BeginTrans returns the
  // new level; commit and rollback end the innermost one.
  int32_t BeginTrans();
  void CommitTrans();
  void RollbackTrans();

 private:
  void Exec(const char* sql);

  sqlite3* m_db = nullptr;
  int32_t m_mode = 0;
  int32_t m_timeout = 0;
  int32_t m_level = 0;
  uint64_t m_openSerial = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace ADODB
