#pragma once
// The exception type of the file-update layer; its readers catch it.
#include "platform/base/CString.h"

class CQnFileUpdateEngineException {
 public:
  CQnFileUpdateEngineException() = default;
  explicit CQnFileUpdateEngineException(const CString& message) : m_message(message) {}

  CString GetErrorMessage() const { return m_message; }

 private:
  CString m_message;
};
