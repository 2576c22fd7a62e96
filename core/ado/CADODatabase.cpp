/*
 * Puts a small interface over one shared ADODB::Connection. Open and Execute catch _com_error and
 * pass it to dump_com_error, which records it and throws CADOException. The transaction calls and
 * SetConnectionMode let _com_error through. The mode goes straight to the connection, while the
 * time-out and connection string wait here until Open.
 */
#include "core/ado/CADODatabase.h"

#include "core/ado/AdoConnection.h"
#include "core/ado/AdoRecordset.h"
#include "core/ado/CADOException.h"
#include "core/ado/ComError.h"
#include "core/ado/ConnectionString.h"

CADODatabase::CADODatabase() : m_pConnection(std::make_shared<ADODB::Connection>()) {}

CADODatabase::~CADODatabase() {
  Close();
  m_pConnection.reset();
  m_strConnection.Empty();
  m_strLastError.Empty();
  m_dwLastError = 0;
}

int CADODatabase::Open(const CString& connection, const CString&, const CString&) {
  // An open connection is closed first, so a failure further down leaves the old database closed
  // as well.
  if (IsOpen()) Close();
  // Stored before the attempt, so the error report names the string that failed and a later Open
  // without text tries it again.
  if (!connection.IsEmpty()) m_strConnection = connection;
  try {
    // 0 means no time-out was chosen, and the connection then keeps the one it has.
    if (m_nConnectionTimeout != 0) m_pConnection->SetConnectionTimeout(m_nConnectionTimeout);
    m_pConnection->Open(m_strConnection);
  } catch (const _com_error& error) {
    dump_com_error(error);
  }
  return 1;
}

void CADODatabase::Close() {
  if (IsOpen()) m_pConnection->Close();
}

int CADODatabase::IsOpen() { return m_pConnection && m_pConnection->IsOpen() ? 1 : 0; }

int CADODatabase::Execute(const CString& sql) {
  // Reset first, so after a failure GetRecordsAffected gives 0 and not an older count.
  m_nRecordsAffected = 0;
  try {
    m_nRecordsAffected = m_pConnection->Execute(sql);
  } catch (const _com_error& error) {
    dump_com_error(error);
  }
  return 1;
}

uint32_t CADODatabase::GetRecordCount(const std::shared_ptr<ADODB::Recordset>& recordset) {
  return static_cast<uint32_t>(recordset->RecordCount());
}

// Returns what the connection reports, while commit and rollback return a fixed 0; their failures
// show only as exceptions.
int32_t CADODatabase::BeginTransaction() { return m_pConnection->BeginTrans(); }

int32_t CADODatabase::CommitTransaction() {
  m_pConnection->CommitTrans();
  return 0;
}

int32_t CADODatabase::RollbackTransaction() {
  m_pConnection->RollbackTrans();
  return 0;
}

void CADODatabase::SetConnectionMode(cadoConnectModeEnum mode) { m_pConnection->SetMode(mode); }

// Fills the fields behind the error getters before it throws, so they can be read once the
// exception is caught. They are not cleared by a later success.
void CADODatabase::dump_com_error(const _com_error& error) {
  m_strErrorDescription = error.Description();
  m_dwLastError = error.Error();
  // The report may reach a log: the connection string goes in without its passwords.
  m_strLastError = u"Connection String = " + MaskPasswords(m_strConnection) + u"\n" +
                   FormatComErrorReport(u"CADODataBase", error);
  throw CADOException(static_cast<int32_t>(error.Error()), error.Description());
}
