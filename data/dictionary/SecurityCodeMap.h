#pragma once
// The security registry: which id has a code or a name, and the code and name
// of an id, from the base-info file (global slot 1) and the custom indices
// ("\IndexSearch.dat", global slot 7). Codes are kept upper-cased and trimmed
// (the first record of a code wins), names as stored (the last record of a
// name wins). While it builds, the registry has the securities layer create
// the security object of every security it lacks.
//
// The data layer's start fills the registry before other threads read it;
// Remove and LoadCustomIndex must not run while another thread looks up.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/base/CString.h"

namespace Qn::Data {

// Raised on the event bus, with no values, when the registry has been built.
inline constexpr uint32_t DATA_SECURITY_LOADED = 3;

// The securities layer's store of security objects, as the registry uses it.
class SecurityObjectStore {
 public:
  virtual ~SecurityObjectStore() = default;
  virtual bool HasSecurity(int32_t id) = 0;
  // Creates and registers the object; `loadHistory` has it load its trade
  // history and trade dates at once.
  virtual void CreateSecurity(int32_t id, bool loadHistory) = 0;
  // Whether the store holds a security of the id that the user may not see.
  virtual bool IsLimited(int32_t /*id*/) { return false; }
  // Drops the object of a removed custom index.
  virtual void RemoveSecurity(int32_t /*id*/) {}
};

class SecurityCodeMap {
 public:
  // The store the securities layer sets; while none is set no objects are made.
  static void SetObjectStore(SecurityObjectStore* store);
  static SecurityObjectStore* GetObjectStore();

  // Builds from the loaded base-info file, then adds the custom indices and
  // raises DATA_SECURITY_LOADED unless `noEvent`. False when the base-info
  // file object does not exist.
  bool Build();
  // Re-reads "\IndexSearch.dat" and adds the indices whose codes are new.
  // False when the custom-index file object does not exist.
  bool LoadCustomIndex();

  // -1 when absent. The code is upper-cased, not trimmed; the name must match exactly.
  int GetIdByCode(CString code) const;
  int GetSecurityIdByName(const CString& name) const;
  // From the base-info record, else the custom index; empty when neither has
  // the id. Without its suffix as WithoutMarketSuffix cuts it.
  CString GetCode(int id, bool withSuffix = true) const;
  CString GetName(int id) const;
  // Drops the code map's entry under the custom-index code formed from the id.
  void Remove(int id);
  void Clear();

  bool built = false;
  bool noEvent = false;  // the data layer sets it when the build must not announce itself

 private:
  std::unordered_map<std::u16string, int32_t> codes;
  std::unordered_map<std::u16string, int32_t> names;
};

}  // namespace Qn::Data
