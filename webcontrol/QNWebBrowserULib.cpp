#include "webcontrol/QNWebBrowserULib.h"

#include "platform/mfc/DispatchControl.h"
#include "webcontrol/QNWebBrowserUCtrl.h"
#include "webcontrol/QNWebBrowserUIds.h"

namespace QNWebBrowserULib {

// The class registration failed (another factory holds the class id).
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

HRESULT DllRegisterServer() { return RegisterControlClass(kClsid, &QNWebBrowserUCtrl::Make) ? S_OK : SELFREG_E_CLASS; }

HRESULT DllUnregisterServer() {
  UnregisterControlClass(kClsid);
  return S_OK;
}

}  // namespace QNWebBrowserULib
