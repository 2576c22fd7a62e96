/*
 * Registers the web browser control from within the process by calling its library's
 * DllRegisterServer directly, and reports the outcome as a log line and a bool.
 */
#include "app/WebControlRegistration.h"

#include "app/common/Logger.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"

namespace Qn::App {

bool RegisterWebControl() {
  const HRESULT result = QNWebBrowserULib::DllRegisterServer();
  if (FAILED(result)) {
    Logger::GetInstance()->Error(u"网页控件%s注册失败(0x%08X)", QNWebBrowserULib::kProgId,
                                 static_cast<uint32_t>(result));
    return false;
  }
  Logger::GetInstance()->Info(u"网页控件%s已注册", QNWebBrowserULib::kProgId);
  return true;
}

}  // namespace Qn::App
