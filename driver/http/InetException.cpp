/*
 * Logs a libcurl error, giving its code only when it has a text.
 */
#include "driver/http/InetException.h"

#include "driver/io/CLog.h"

namespace Qn::Drive::Http {

void LogInetException(const InetException& error) {
  // Limits the text, not the code.
  constexpr int kTextLimit = 512;
  if (error.m_text.IsEmpty())
    IO::CLog::Write(u"InetException.");
  else
    IO::CLog::Write(u"InetException: %s(%u).", error.m_text.Left(kTextLimit), error.m_dwError);
}

}  // namespace Qn::Drive::Http
