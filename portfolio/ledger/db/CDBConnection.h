#pragma once
// The process-wide connection to the ledger database: every ledger statement
// goes through it, one at a time under one re-entrant lock; it reopens the
// database with the remembered connection string and logs database errors.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/ado/Variant.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"

class CADODatabase;

namespace Qn::AM {

// True for a non-empty name of ASCII letters, digits and '_' only: table and
// column names are pasted into statements, so nothing else may reach them.
bool IsSafeSqlName(const CString& name);
bool IsSafeSqlName(const char16_t* name);

class CDBConnection {
 public:
  static CDBConnection* GetInstance();

  // Opens the database; the string is remembered on success, forgotten on
  // failure (no statement reconnects until the next good Open). Seeds rand().
  int Open(const char16_t* connectionString);
  // Closes and frees the database; the connection string stays.
  void Close();
  // Whether a database is open now (a closed one reopens for the next statement).
  bool IsOpen();

  // One statement without rows; non-zero on success. A database error is
  // logged as "数据库异常:\r\n" + message.
  static int Execute(const char16_t* sql);
  // The same with values bound in order to the statement's ? markers
  // (VT_BSTR text, VT_I4/VT_R8 numbers, VT_DATE date-times, VT_NULL/VT_EMPTY
  // NULL). The statement is prepared once per text and kept.
  static int Execute(const char16_t* sql, const std::vector<_variant_t>& values);
  // A SELECT into `result` (emptied first); every cell as text, date-times as
  // "yyyy-mm-dd hh:mm:ss", NULL as "". Non-zero on success; a failed query
  // leaves the result empty and is not logged.
  static int Query(const char16_t* sql, CQnAMRecordSet& result);
  static int Query(const char16_t* sql, const std::vector<_variant_t>& values, CQnAMRecordSet& result);
  // The statements in one transaction, stopping at the first failure, which
  // rolls everything back; non-zero when all ran.
  static int ExecuteBatch(const CStringArray& statements);

  // A transaction held by a scope: Begin on construction (a savepoint inside
  // another), rolled back on destruction unless committed. It holds the
  // connection's lock for its whole life, so no other thread's statement
  // falls inside it.
  class CTransaction {
   public:
    CTransaction();
    ~CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    // False when the database could not be opened or the transaction begun;
    // statements then run outside any transaction and fail as usual.
    bool IsActive() const { return m_active; }
    // Non-zero when committed; after a failed commit the scope rolls back.
    int Commit();
    // Undoes the scope's statements now.
    void Rollback();

   private:
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_active = false;
  };

  // For tests: the count of statements run (Execute, Query and each batch
  // statement, bound or not) since the process started, and a hook called
  // after each with the new count, under the lock.
  static uint64_t GetStatementCount();
  static void SetStatementHook(std::function<void(uint64_t)> hook);

  ~CDBConnection();
  CDBConnection(const CDBConnection&) = delete;
  CDBConnection& operator=(const CDBConnection&) = delete;

 private:
  CDBConnection();

  struct Prepared;

  bool Reconnect();
  bool Connect(const CString& connectionString);
  void CountStatement();
  static void LogDatabaseError(const CString& message);
  int RunBound(const CString& sql, const std::vector<_variant_t>& values);
  int QueryLocked(const char16_t* sql, const std::vector<_variant_t>* values, CQnAMRecordSet& result);

  std::recursive_mutex m_lock;
  std::unique_ptr<CADODatabase> m_database;
  CString m_connectionString;
  std::unique_ptr<Prepared> m_prepared;  // bound commands by statement text
  std::atomic<uint64_t> m_statements{0};
  std::function<void(uint64_t)> m_hook;
};

}  // namespace Qn::AM
