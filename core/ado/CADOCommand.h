#pragma once
// CADOCommand: a statement with a command type and parameters, bound to
// the connection of a CADODatabase. Copies share the command.
#include <cstdint>
#include <memory>

#include "core/ado/AdoForward.h"
#include "core/ado/Variant.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CADODatabase;
class CADOParameter;

class CADOCommand {
 public:
  // Command types (ADO's CommandTypeEnum) the command runs: a statement
  // (text or unknown) or a table name.
  enum cadoCommandType { typeCmdText = 1, typeCmdTable = 2, typeCmdStoredProc = 4, typeCmdUnknown = 8 };

  CADOCommand(CADODatabase* database, const CString& text = CString(), int32_t type = typeCmdText);
  CADOCommand(const CADOCommand&) = default;
  CADOCommand& operator=(const CADOCommand&) = default;
  virtual ~CADOCommand();

  void SetText(const CString& text);
  CString GetText() const { return m_strCommandText; }
  void SetType(int32_t type);
  int32_t GetType() const { return m_nCommandType; }
  // Kept by nothing: SQLite runs the statement in this process, and waits
  // for a locked file as long as the connection's time-out says.
  void SetTimeout(int32_t) {}
  std::shared_ptr<ADODB::Command> GetCommand() const { return m_pCommand; }
  int32_t GetRecordsAffected() const { return m_nRecordsAffected; }
  uint32_t GetLastError() const { return m_dwLastError; }
  CString GetLastErrorString() const { return m_strLastError; }

  // Runs the command with `options` as its type; the rows it returns are
  // dropped. 1, or throws CADOException.
  int Execute(int32_t options = typeCmdText);

  // Parameters go, in the order added, to the statement's ? markers.
  int AddParameter(CADOParameter* parameter);
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, const _variant_t& value,
                   int32_t precision = 0, int32_t scale = 0);
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, const COleDateTime& value);
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, const CString& value);
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, const char16_t* value) {
    return AddParameter(name, type, direction, size, CString(value));
  }
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, double value,
                   int32_t precision = 0, int32_t scale = 0);
  // Windows' int and long forms are one: both are 32 bits.
  int AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, int32_t value);

 protected:
  // Records the error and throws CADOException with its code and description.
  [[noreturn]] void dump_com_error(const _com_error& error);

 private:
  std::shared_ptr<ADODB::Command> m_pCommand;
  int32_t m_nCommandType;
  int32_t m_nRecordsAffected = 0;
  CString m_strCommandText;
  CString m_strLastError;
  uint32_t m_dwLastError = 0;
};
