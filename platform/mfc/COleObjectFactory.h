#pragma once
// The class object of one class of an in-process server: it makes the
// class's objects, registers the class so that hosts can make it by class id
// (CWnd::CreateControl) and unregisters it again (UpdateRegistry, which the
// server's DllRegisterServer and DllUnregisterServer call for each of its
// factories), and counts the locks a host takes to keep the server loaded.
#include <atomic>

#include "platform/mfc/DispatchControl.h"

class COleObjectFactory {
 public:
  COleObjectFactory(REFCLSID clsid, ControlFactory make) : m_clsid(clsid), m_make(make) {}
  virtual ~COleObjectFactory();
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  REFCLSID GetClassID() const { return m_clsid; }
  // The new object's window, or null on failure.
  HWND CreateInstance(const ControlCreateArgs& args) const { return m_make(args); }
  // A host's lock on the server, taken and given back in pairs.
  void LockServer(BOOL lock) { m_locks += lock ? 1 : -1; }
  int GetLockCount() const { return m_locks; }

  // Makes the class creatable by its id, or no more; FALSE when another
  // factory holds the id. A derived factory adds its class's entries in the
  // class registry (platform/base/ComRegistry.h).
  virtual BOOL UpdateRegistry(BOOL bRegister);

 private:
  const CLSID m_clsid;
  const ControlFactory m_make;
  std::atomic<int> m_locks{0};
};
