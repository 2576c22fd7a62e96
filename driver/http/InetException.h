#pragma once
// The error of an internet call (libcurl): its code and text. Thrown by
// value, caught by reference.
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Http {

class InetException : public CException {
 public:
  InetException(DWORD error, CString text) : m_dwError(error), m_text(std::move(text)) {}
  const char* what() const noexcept override { return "InetException"; }

  DWORD m_dwError;  // the libcurl code
  CString m_text;   // empty when there is none
};

// "InetException: text(code)." or "InetException." into the system log.
void LogInetException(const InetException& error);

}  // namespace Qn::Drive::Http
