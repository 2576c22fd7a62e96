#include "webcontrol/QNWebBrowserULib.h"

#include <array>

#include "webcontrol/QNWebBrowserUApp.h"
#include "webcontrol/QNWebBrowserUCtrlFactory.h"
#include "webcontrol/QNWebBrowserUCtrlPropPage.h"
#include "webcontrol/QNWebBrowserUTypeLib.h"

namespace QNWebBrowserULib {

namespace {

// The module's list of class factories.
const std::array<COleObjectFactory*, 2>& ModuleFactories() {
  static QNWebBrowserUCtrl::QNWebBrowserUCtrlFactory control;
  static QNWebBrowserUCtrlPropPage::QNWebBrowserUCtrlPropPageFactory page;
  static const std::array<COleObjectFactory*, 2> factories{&control, &page};
  return factories;
}

}  // namespace

HRESULT DllRegisterServer() {
  if (FAILED(RegisterTypeLib(QNWebBrowserUTypeLib()))) return SELFREG_E_TYPELIB;
  for (COleObjectFactory* factory : ModuleFactories())
    if (!factory->UpdateRegistry(TRUE)) return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT DllUnregisterServer() {
  if (FAILED(UnRegisterTypeLib(kTypeLibId, kTypeLibMajor, kTypeLibMinor))) return SELFREG_E_TYPELIB;
  for (COleObjectFactory* factory : ModuleFactories())
    if (!factory->UpdateRegistry(FALSE)) return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT DllGetClassObject(REFCLSID clsid, COleObjectFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  for (COleObjectFactory* known : ModuleFactories())
    if (known->GetClassID() == clsid) {
      *factory = known;
      return S_OK;
    }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT DllCanUnloadNow() {
  if (theApp.GetObjectCount() > 0) return S_FALSE;
  for (const COleObjectFactory* factory : ModuleFactories())
    if (factory->GetLockCount() > 0) return S_FALSE;
  return S_OK;
}

}  // namespace QNWebBrowserULib
