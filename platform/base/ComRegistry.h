#pragma once
// The process's registry of classes and type libraries: what an in-process
// server's registration writes and its hosts read. A class is its id with
// ProgID, type name, threading model, miscellaneous status and type
// library; a ProgID leads back to its class id; a type library is its id
// and version with its dispatch interfaces (members by id, name and
// parameter names) and its creatable classes. Registering an id again
// replaces its entry, so a second registration leaves one set; unregistering
// a class removes its ProgID with it. Making the objects is not the
// registry's business (RegisterControlClass of platform/mfc/DispatchControl.h).
// Thread-safe; entries live until unregistered.
#include <optional>
#include <vector>

#include "platform/base/Automation.h"

using LCID = uint32_t;

struct RegisteredClass {
  CLSID clsid{};
  CString progId;  // empty: the class has none
  CString typeName;
  CString threadingModel;  // "Apartment", "Both", ...
  uint32_t miscStatus = 0;  // OLEMISC_* flags
  GUID typeLib{};           // all zero: none
  uint16_t typeLibMajor = 0;
  uint16_t typeLibMinor = 0;
};

struct TypeLibMember {
  DISPID id = 0;
  CString name;
  std::vector<CString> parameters;  // their names, in order
};

struct TypeLibInterface {
  GUID iid{};
  CString name;
  CString helpString;
  std::vector<TypeLibMember> members;
};

struct TypeLibClass {
  CLSID clsid{};
  CString name;
  CString helpString;
  GUID defaultInterface{};
  GUID defaultSource{};  // the events' interface; all zero: none
};

struct RegisteredTypeLib {
  GUID libid{};
  uint16_t major = 0;
  uint16_t minor = 0;
  LCID lcid = 0;
  CString name;
  CString helpString;
  CString helpFile;  // empty: none
  std::vector<TypeLibInterface> interfaces;
  std::vector<TypeLibClass> classes;
};

// Replaces the class's entry; an earlier ProgID of the class goes with it.
void RegisterClassEntry(const RegisteredClass& entry);
// Removes the class and its ProgID; false when it was not registered.
bool UnregisterClassEntry(REFCLSID clsid);
std::optional<RegisteredClass> FindClassEntry(REFCLSID clsid);
// The class a ProgID names (exact text); CO_E_CLASSSTRING for an unknown one.
HRESULT CLSIDFromProgID(const CString& progId, CLSID* clsid);

// Replaces the entry of the same id and version.
HRESULT RegisterTypeLib(const RegisteredTypeLib& lib);
// TYPE_E_LIBNOTREGISTERED when that id and version is not registered.
HRESULT UnRegisterTypeLib(REFGUID libid, uint16_t major, uint16_t minor);
std::optional<RegisteredTypeLib> FindTypeLib(REFGUID libid, uint16_t major, uint16_t minor);
