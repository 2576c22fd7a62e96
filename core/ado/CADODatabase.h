#pragma once
// CADODatabase: one database connection of the ADO wrapper, on a SQLite
// file. Copies share the connection.
#include <cstdint>
#include <memory>

#include "core/ado/AdoForward.h"
#include "platform/base/CString.h"

class CADODatabase {
 public:
  // The connection's access modes (ADO's ConnectModeEnum); read-only mode
  // opens the file read-only, the others read-write.
  enum cadoConnectModeEnum {
    connectModeUnknown = 0,
    connectModeRead = 1,
    connectModeWrite = 2,
    connectModeReadWrite = 3,
    connectModeShareDenyRead = 4,
    connectModeShareDenyWrite = 8,
    connectModeShareExclusive = 12,
    connectModeShareDenyNone = 16,
  };

  CADODatabase();
  CADODatabase(const CADODatabase&) = default;
  CADODatabase& operator=(const CADODatabase&) = default;
  virtual ~CADODatabase();

  // Opens the database file that DBQ= or Data Source= names (Windows form);
  // the rest of the string, the user and the password are not used. An
  // empty connection text reopens with the stored one. 1 on success;
  // failures throw CADOException.
  int Open(const CString& connection = CString(), const CString& user = CString(),
           const CString& password = CString());
  void Close();
  int IsOpen();

  // Runs one statement in the Access dialect; 1, or throws CADOException.
  int Execute(const CString& sql);
  // Records changed by the last Execute; -1 for a statement that returned rows.
  int GetRecordsAffected() const { return m_nRecordsAffected; }
  uint32_t GetRecordCount(const std::shared_ptr<ADODB::Recordset>& recordset);

  // Nested levels are savepoints. Failures raise _com_error.
  int32_t BeginTransaction();
  int32_t CommitTransaction();
  int32_t RollbackTransaction();

  // Takes effect at the next Open; raises _com_error while open.
  void SetConnectionMode(cadoConnectModeEnum mode);
  // Seconds to wait for a database file another connection has locked,
  // from the next Open; 0 leaves 15 seconds.
  void SetConnectionTimeout(int32_t seconds) { m_nConnectionTimeout = seconds; }
  void SetConnectionString(const CString& connection) { m_strConnection = connection; }
  CString GetConnectionString() const { return m_strConnection; }
  std::shared_ptr<ADODB::Connection> GetActiveConnection() const { return m_pConnection; }

  uint32_t GetLastError() const { return m_dwLastError; }
  // "Connection String = " (passwords masked), a line feed, then the report.
  CString GetLastErrorString() const { return m_strLastError; }
  CString GetErrorDescription() const { return m_strErrorDescription; }

 protected:
  // Records the error and throws CADOException with its code and description.
  [[noreturn]] void dump_com_error(const _com_error& error);

 private:
  std::shared_ptr<ADODB::Connection> m_pConnection;
  CString m_strConnection;
  CString m_strLastError;
  CString m_strErrorDescription;
  uint32_t m_dwLastError = 0;
  int32_t m_nRecordsAffected = 0;
  int32_t m_nConnectionTimeout = 0;
};
