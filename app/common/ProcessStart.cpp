#include "app/common/ProcessStart.h"

#include "platform/base/ProcessStart.h"

namespace Qn::App {

int StartProcess(const CString& program, const std::vector<CString>& arguments) {
  return StartDetachedProcess(program, arguments);
}

}  // namespace Qn::App
