/*
 * Passes a start on to the platform layer and, in the logged variant, turns the error number into
 * an HRESULT for the log line.
 */
#include "app/common/ProcessStart.h"

#include "app/common/ErrorText.h"
#include "platform/base/HResult.h"
#include "platform/base/ProcessStart.h"

namespace Qn::App {

int StartProcess(const CString& program, const std::vector<CString>& arguments) {
  return StartDetachedProcess(program, arguments);
}

bool StartProcessLogged(const CString& program, const std::vector<CString>& arguments, Logger::Level level) {
  const int error = StartProcess(program, arguments);
  if (error != 0) {
    // The unsigned form suits %8.8x, which prints the result as eight hexadecimal digits with
    // leading zeros.
    const auto result = static_cast<uint32_t>(HResultFromErrno(error));
    Logger::GetInstance()->Write(level, FormatString(u"启动 %s 失败，%s(0x%8.8x)", program.GetString(),
                                                     GetErrorText(result).GetString(), result));
  }
  return error == 0;
}

}  // namespace Qn::App
