#pragma once
// The control library's registration: what an installer (or a test) calls
// so that containers can make the control by its class id. Registering
// twice leaves one registration.
#include "platform/base/HResult.h"

namespace QNWebBrowserULib {

HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

}  // namespace QNWebBrowserULib
