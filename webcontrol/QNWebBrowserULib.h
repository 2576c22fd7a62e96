#pragma once
// The control library's exports: what an installer (or the terminal at
// start-up) calls so that containers can make the control by its class id,
// and what a host asks of the library. Registering writes the type library
// and, through each class factory, the control class and its property page
// class (platform/base/ComRegistry.h); registering twice leaves one set, and
// unregistering removes it all.
#include "platform/base/HResult.h"
#include "platform/mfc/COleObjectFactory.h"

namespace QNWebBrowserULib {

// S_OK; SELFREG_E_TYPELIB when the type library could not be registered,
// SELFREG_E_CLASS when a class could not (another factory holds its id).
HRESULT DllRegisterServer();
// S_OK; SELFREG_E_TYPELIB when the type library was not registered,
// SELFREG_E_CLASS when a class could not be unregistered.
HRESULT DllUnregisterServer();
// The library's class object for the class id; CLASS_E_CLASSNOTAVAILABLE
// for a class the library does not have. The factory lives with the library.
HRESULT DllGetClassObject(REFCLSID clsid, COleObjectFactory** factory);
// S_OK when no object of the library and no lock on a factory is alive,
// else S_FALSE.
HRESULT DllCanUnloadNow();

}  // namespace QNWebBrowserULib
