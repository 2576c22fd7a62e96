#include "platform/base/ComRegistry.h"

#include <algorithm>
#include <mutex>

namespace {

struct ComTables {
  std::mutex lock;
  std::vector<RegisteredClass> classes;
  std::vector<RegisteredTypeLib> libs;
};

// Never destroyed: libraries may unregister from their static destructors.
ComTables& TheComTables() {
  static ComTables* registry = new ComTables;
  return *registry;
}

auto FindComClass(ComTables& registry, REFCLSID clsid) {
  return std::find_if(registry.classes.begin(), registry.classes.end(),
                      [&](const RegisteredClass& entry) { return entry.clsid == clsid; });
}

auto FindComLib(ComTables& registry, REFGUID libid, uint16_t major, uint16_t minor) {
  return std::find_if(registry.libs.begin(), registry.libs.end(), [&](const RegisteredTypeLib& lib) {
    return lib.libid == libid && lib.major == major && lib.minor == minor;
  });
}

}  // namespace

void RegisterClassEntry(const RegisteredClass& entry) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  // A ProgID names one class: the last to register it.
  if (!entry.progId.IsEmpty())
    for (RegisteredClass& other : registry.classes)
      if (other.progId == entry.progId) other.progId.Empty();
  const auto found = FindComClass(registry, entry.clsid);
  if (found == registry.classes.end()) registry.classes.push_back(entry);
  else *found = entry;
}

bool UnregisterClassEntry(REFCLSID clsid) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = FindComClass(registry, clsid);
  if (found == registry.classes.end()) return false;
  registry.classes.erase(found);
  return true;
}

std::optional<RegisteredClass> FindClassEntry(REFCLSID clsid) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = FindComClass(registry, clsid);
  return found == registry.classes.end() ? std::nullopt : std::optional<RegisteredClass>(*found);
}

HRESULT CLSIDFromProgID(const CString& progId, CLSID* clsid) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (!progId.IsEmpty())
    for (const RegisteredClass& entry : registry.classes)
      if (entry.progId == progId) {
        if (clsid) *clsid = entry.clsid;
        return S_OK;
      }
  return CO_E_CLASSSTRING;
}

HRESULT RegisterTypeLib(const RegisteredTypeLib& lib) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = FindComLib(registry, lib.libid, lib.major, lib.minor);
  if (found == registry.libs.end()) registry.libs.push_back(lib);
  else *found = lib;
  return S_OK;
}

HRESULT UnRegisterTypeLib(REFGUID libid, uint16_t major, uint16_t minor) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = FindComLib(registry, libid, major, minor);
  if (found == registry.libs.end()) return TYPE_E_LIBNOTREGISTERED;
  registry.libs.erase(found);
  return S_OK;
}

std::optional<RegisteredTypeLib> FindTypeLib(REFGUID libid, uint16_t major, uint16_t minor) {
  ComTables& registry = TheComTables();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = FindComLib(registry, libid, major, minor);
  return found == registry.libs.end() ? std::nullopt : std::optional<RegisteredTypeLib>(*found);
}
