#include "platform/gui/RegisteredMessage.h"

#include <map>
#include <mutex>

#include "platform/base/CString.h"

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

struct Registry {
  std::mutex lock;
  std::map<CString, UINT> numbers;  // by the lower-case name
};

// Never destroyed: windows of any thread may register until the process ends.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

UINT RegisterWindowMessage(LPCTSTR name) {
  if (!name || !*name) return 0;
  CString key(name);
  key.MakeLower();
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (const auto found = registry.numbers.find(key); found != registry.numbers.end()) return found->second;
  const UINT next = kFirst + static_cast<UINT>(registry.numbers.size());
  if (next > kLast) return 0;
  registry.numbers.emplace(key, next);
  return next;
}
