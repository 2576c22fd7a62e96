/*
 * Wraps an ADODB::Command so that callers get CADOException in place of _com_error. The
 * constructor ties the command to a database's connection; text, type and parameters are then set
 * on it, and Execute runs it. The AddParameter overloads for single types turn their value into a
 * _variant_t and end in one general form. Text and type are also kept in the wrapper for its
 * getters.
 */
#include "core/ado/CADOCommand.h"

#include "core/ado/AdoCommand.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADOException.h"
#include "core/ado/CADOParameter.h"
#include "core/ado/ComError.h"

// `database` must not be null. Only its connection is taken, and the pointer itself is not kept.
CADOCommand::CADOCommand(CADODatabase* database, const CString& text, int32_t type)
    : m_pCommand(std::make_shared<ADODB::Command>()), m_nCommandType(type), m_strCommandText(text) {
  m_pCommand->text = text;
  m_pCommand->type = type;
  m_pCommand->connection = database->GetActiveConnection();
}

CADOCommand::~CADOCommand() {
  m_pCommand.reset();
  m_strCommandText.Empty();
}

void CADOCommand::SetText(const CString& text) {
  m_strCommandText = text;
  m_pCommand->text = text;
}

void CADOCommand::SetType(int32_t type) {
  m_nCommandType = type;
  m_pCommand->type = type;
}

int CADOCommand::Execute(int32_t options) {
  // Cleared first, so a failed run leaves 0 and not the count of the run before.
  m_nRecordsAffected = 0;
  m_nCommandType = options;
  try {
    m_nRecordsAffected = m_pCommand->Run(options);
  } catch (const _com_error& error) {
    // Does not return, so the 1 below is reached only on success.
    dump_com_error(error);
  }
  return 1;
}

// `parameter` must not be null. The list only grows here, so each call adds a value for the next ?
// marker.
int CADOCommand::AddParameter(CADOParameter* parameter) {
  m_pCommand->parameters.push_back(parameter->GetParameter());
  return 1;
}

int CADOCommand::AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size,
                              const _variant_t& value, int32_t precision, int32_t scale) {
  auto parameter = std::make_shared<ADODB::Parameter>();
  parameter->name = name;
  parameter->type = type;
  parameter->direction = direction;
  parameter->size = size;
  parameter->value = value;
  // Precision and scale are held in one byte each, so they must lie in 0 to 255.
  parameter->precision = static_cast<uint8_t>(precision);
  parameter->scale = static_cast<uint8_t>(scale);
  m_pCommand->parameters.push_back(parameter);
  return 1;
}

int CADOCommand::AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size,
                              const COleDateTime& value) {
  return AddParameter(name, type, direction, size, _variant_t(value));
}

int CADOCommand::AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size,
                              const CString& value) {
  return AddParameter(name, type, direction, size, _variant_t(value));
}

int CADOCommand::AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, double value,
                              int32_t precision, int32_t scale) {
  return AddParameter(name, type, direction, size, _variant_t(value), precision, scale);
}

int CADOCommand::AddParameter(const CString& name, int32_t type, int32_t direction, int32_t size, int32_t value) {
  return AddParameter(name, type, direction, size, _variant_t(value));
}

// The error is stored before the throw, so GetLastError and GetLastErrorString work in the
// caller's handler. The exception carries the code as a signed number: 0x80004005 becomes
// -2147467259.
void CADOCommand::dump_com_error(const _com_error& error) {
  m_dwLastError = error.Error();
  m_strLastError = FormatComErrorReport(u"CADOCommand", error);
  throw CADOException(static_cast<int32_t>(error.Error()), error.Description());
}
