#pragma once
// The exception the ADO wrapper throws: an error code (the failure code of
// the database error) and a message (its description). Thrown by value,
// caught by reference.
#include <cstdint>

#include "platform/base/CString.h"

class CADOException {
 public:
  CADOException() = default;
  explicit CADOException(int32_t code) : m_code(code) {}
  CADOException(int32_t code, const CString& message) : m_message(message), m_code(code) {}
  explicit CADOException(const CString& message) : m_message(message) {}
  CADOException(int32_t code, const char16_t* message) : m_message(message), m_code(code) {}
  explicit CADOException(const char16_t* message) : m_message(message) {}
  virtual ~CADOException() = default;

  int32_t GetError() const { return m_code; }
  void SetError(int32_t code) { m_code = code; }
  CString GetErrorMessage() const { return m_message; }
  void SetErrorMessage(const CString& message) { m_message = message; }

 private:
  CString m_message;
  int32_t m_code = 0;
};
