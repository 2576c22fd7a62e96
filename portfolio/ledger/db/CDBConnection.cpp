/*
 * Runs ledger SQL over one shared database object, serialised by a recursive lock. Each static
 * entry point takes the lock, reopens the database if needed, runs its statement and then counts
 * it. Statements with bound values go through a cache of commands when they return no rows, while
 * queries build a command per call and copy the rows out as text. Transactions keep the same lock
 * for their whole scope; since it is recursive, the owning thread can still run statements inside.
 */
#include "portfolio/ledger/db/CDBConnection.h"

#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "core/ado/AdoCommand.h"
#include "core/ado/CADOCommand.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADOException.h"
#include "core/ado/CADOFieldInfo.h"
#include "core/ado/CADORecordset.h"
#include "core/ado/ComError.h"
#include "driver/io/CLogRecorder.h"

namespace Qn::AM {

// Tests explicit ASCII ranges, so accented or Chinese letters, spaces, quotes and dots are all
// refused, as are null and empty names.
bool IsSafeSqlName(const char16_t* name) {
  if (name == nullptr || *name == 0) return false;
  for (const char16_t* c = name; *c; ++c) {
    const bool ok = (*c >= u'a' && *c <= u'z') || (*c >= u'A' && *c <= u'Z') || (*c >= u'0' && *c <= u'9') || *c == u'_';
    if (!ok) return false;
  }
  return true;
}

bool IsSafeSqlName(const CString& name) { return IsSafeSqlName(name.GetString()); }

// Bound commands by statement text; each keeps its SQLite statement prepared
// while the database stays open. Dropped whenever the database closes.
struct CDBConnection::Prepared {
  std::unordered_map<std::u16string, std::unique_ptr<CADOCommand>> commands;
};

namespace {

// The bound values as the command's parameters, in order; a parameter of
// type 0 passes its value to the statement unconverted.
void SetValues(ADODB::Command& command, const std::vector<_variant_t>& values) {
  // A cached command arrives with the parameters of its previous run. Resizing drops surplus ones,
  // and the loop reuses the rest with new values.
  command.parameters.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (!command.parameters[i]) command.parameters[i] = std::make_shared<ADODB::Parameter>();
    command.parameters[i]->value = values[i];
  }
}

}  // namespace

CDBConnection::CDBConnection() : m_prepared(std::make_unique<Prepared>()) {}

CDBConnection::~CDBConnection() { Close(); }

CDBConnection* CDBConnection::GetInstance() {
  static CDBConnection instance;
  return &instance;
}

void CDBConnection::LogDatabaseError(const CString& message) {
  Qn::Log::CLogRecorder::GetInstance()->WriteToLog(CString(u"数据库异常:\r\n") + message, 0);
}

bool CDBConnection::Connect(const CString& connectionString) {
  if (!m_database || connectionString.IsEmpty()) return false;
  // The cached commands belong to the database about to be closed, so they go first.
  m_prepared->commands.clear();
  try {
    if (m_database->IsOpen()) m_database->Close();
    return m_database->Open(connectionString, CString(), CString()) != 0;
  } catch (const CADOException& error) {
    LogDatabaseError(error.GetErrorMessage());
  } catch (...) {
  }
  return false;
}

// Callers hold the lock. Without a remembered string a closed database stays closed, and the
// statement that asked answers 0.
bool CDBConnection::Reconnect() {
  if (m_database && m_database->IsOpen()) return true;
  if (m_connectionString.IsEmpty()) return false;
  if (!m_database) m_database = std::make_unique<CADODatabase>();
  return Connect(m_connectionString);
}

// The hook runs while the caller holds the lock, so a slow hook delays statements on other
// threads.
void CDBConnection::CountStatement() {
  const uint64_t count = ++m_statements;
  if (m_hook) m_hook(count);
}

int CDBConnection::Open(const char16_t* connectionString) {
  int result = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_database) m_database = std::make_unique<CADODatabase>();
    const CString text = connectionString ? CString(connectionString) : CString();
    result = Connect(text) ? 1 : 0;
    // Runs after Connect so that just a string that opened is kept for Reconnect.
    m_connectionString = result ? text : CString();
  }
  // Done even when opening failed. CDataTab draws the random part of its table names from this
  // sequence.
  srand(static_cast<unsigned>(time(nullptr)));
  return result;
}

bool CDBConnection::IsOpen() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_database && m_database->IsOpen();
}

void CDBConnection::Close() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  // The commands were built with a raw pointer to the database, so they must be destroyed before
  // it is reset below.
  m_prepared->commands.clear();
  if (!m_database) return;
  try {
    if (m_database->IsOpen()) m_database->Close();
  } catch (...) {
  }
  m_database.reset();
}

int CDBConnection::Execute(const char16_t* sql) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  if (!self.Reconnect() || sql == nullptr) return 0;
  int result = 0;
  try {
    result = self.m_database->Execute(sql);
  } catch (const CADOException& error) {
    LogDatabaseError(error.GetErrorMessage());
  } catch (...) {
  }
  // Failed statements are counted too, but not those turned away above for a closed database or
  // null text.
  self.CountStatement();
  return result;
}

int CDBConnection::RunBound(const CString& sql, const std::vector<_variant_t>& values) {
  // Texts are the code's own statement shapes; the bound keeps a caller that
  // formats values into its texts from growing the cache without end.
  if (m_prepared->commands.size() >= 256) m_prepared->commands.clear();
  auto& slot = m_prepared->commands[std::u16string(sql.GetString(), sql.GetLength())];
  // The slot is empty for a new text, or if building the command threw on an earlier call; either
  // way it is built now.
  if (!slot) slot = std::make_unique<CADOCommand>(m_database.get(), sql);
  SetValues(*slot->GetCommand(), values);
  return slot->Execute();
}

int CDBConnection::Execute(const char16_t* sql, const std::vector<_variant_t>& values) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  if (!self.Reconnect() || sql == nullptr) return 0;
  int result = 0;
  try {
    result = self.RunBound(sql, values);
  } catch (const CADOException& error) {
    LogDatabaseError(error.GetErrorMessage());
  } catch (...) {
  }
  self.CountStatement();
  return result;
}

int CDBConnection::QueryLocked(const char16_t* sql, const std::vector<_variant_t>* values, CQnAMRecordSet& result) {
  result.Clear();
  if (!Reconnect() || sql == nullptr) return 0;
  int ok = 0;
  try {
    CADORecordset recordset(m_database.get());
    int opened = 0;
    if (values) {
      CADOCommand command(m_database.get(), sql);
      SetValues(*command.GetCommand(), *values);
      opened = recordset.Execute(&command);
    } else {
      opened = recordset.Open(sql, CADORecordset::openQuery);
    }
    if (opened && recordset.IsOpen()) {
      const int columns = recordset.GetFieldCount();
      for (int i = 0; i < columns; ++i) {
        CADOFieldInfo info{};
        recordset.GetFieldInfo(i, &info);
        result.AddColumn(CString(info.m_strName));
      }
      const int rows = static_cast<int>(recordset.GetRecordCount());
      // Column names are already added at this point, so a query without rows still reports its
      // columns.
      if (rows >= 1 && columns > 0) {
        result.m_values.SetSize(columns * rows);
        CString* cells = result.m_values.GetData();
        const CString noFormat;
        for (int row = 0; row < rows && !recordset.IsEOF(); ++row) {
          // Cells lie row after row in one flat array: with 3 columns, row 2, column 1 is at 2 * 3
          // + 1 = 7. A value that can't be fetched becomes an empty text instead of failing the
          // query.
          for (int column = 0; column < columns; ++column)
            if (!recordset.GetFieldValue(column, cells[row * columns + column], noFormat))
              cells[row * columns + column].Empty();
          recordset.MoveNext();
        }
      }
      recordset.Close();
      ok = 1;
    }
  } catch (...) {
    ok = 0;
  }
  // An exception midway may leave columns and some rows behind; clearing them keeps callers from
  // reading a partial result.
  if (!ok) result.Clear();
  CountStatement();
  return ok;
}

int CDBConnection::Query(const char16_t* sql, CQnAMRecordSet& result) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  return self.QueryLocked(sql, nullptr, result);
}

int CDBConnection::Query(const char16_t* sql, const std::vector<_variant_t>& values, CQnAMRecordSet& result) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  return self.QueryLocked(sql, &values, result);
}

int CDBConnection::ExecuteBatch(const CStringArray& statements) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  if (!self.Reconnect()) return 0;
  CADODatabase& db = *self.m_database;
  try {
    db.BeginTransaction();
  } catch (...) {
    return 0;
  }
  bool ok = true;
  // The failing statement is counted as well, and none after it runs. An empty list skips the
  // loop, commits and answers 1.
  for (int i = 0; i < statements.GetSize() && ok; ++i) {
    try {
      ok = db.Execute(statements[i]) != 0;
    } catch (...) {
      ok = false;  // rolled back below, without a log line
    }
    self.CountStatement();
  }
  try {
    // A commit that throws drops out of this block and reaches the rollback below, as a failed
    // statement does.
    if (ok) {
      db.CommitTransaction();
      return 1;
    }
  } catch (...) {
  }
  try {
    db.RollbackTransaction();
  } catch (...) {
  }
  return 0;
}

// The lock is taken before the database is touched and is released when the object is destroyed,
// not at Commit. Keep such scopes short, since other threads wait until then.
CDBConnection::CTransaction::CTransaction() : m_lock(GetInstance()->m_lock) {
  CDBConnection& self = *GetInstance();
  if (!self.Reconnect()) return;
  try {
    self.m_database->BeginTransaction();
    m_active = true;
  } catch (...) {
  }
}

// The body runs before the lock member is destroyed, so the rollback still happens under the lock.
CDBConnection::CTransaction::~CTransaction() { Rollback(); }

int CDBConnection::CTransaction::Commit() {
  if (!m_active) return 0;
  CDBConnection& self = *GetInstance();
  try {
    if (self.m_database && self.m_database->IsOpen()) {
      self.m_database->CommitTransaction();
      m_active = false;
      return 1;
    }
  } catch (...) {
  }
  // Reached when the commit threw or the database was closed in the meantime; m_active is still
  // true, so the rollback takes effect.
  Rollback();
  return 0;
}

void CDBConnection::CTransaction::Rollback() {
  if (!m_active) return;
  // Cleared before the attempt, so a rollback that throws is not tried again by the destructor.
  m_active = false;
  CDBConnection& self = *GetInstance();
  try {
    if (self.m_database && self.m_database->IsOpen()) self.m_database->RollbackTransaction();
  } catch (...) {
  }
}

// Reads the atomic counter without the lock, so it doesn't wait for a running statement or
// transaction.
uint64_t CDBConnection::GetStatementCount() { return GetInstance()->m_statements.load(); }

void CDBConnection::SetStatementHook(std::function<void(uint64_t)> hook) {
  CDBConnection& self = *GetInstance();
  std::lock_guard<std::recursive_mutex> lock(self.m_lock);
  self.m_hook = std::move(hook);
}

}  // namespace Qn::AM
