/*
 * Hands out message numbers in order of first registration: the lower-cased name is looked up in
 * one process-wide map under its lock, and a new name takes the next number.
 */
#include "platform/gui/RegisteredMessage.h"

#include <map>
#include <mutex>

#include "platform/base/CString.h"

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

struct MessageRegistry {
  std::mutex lock;
  std::map<CString, UINT> numbers;  // by the lower-case name
};

// Never destroyed: windows of any thread may register until the process ends.
MessageRegistry& TheMessageRegistry() {
  static MessageRegistry* registry = new MessageRegistry;
  return *registry;
}

}  // namespace

UINT RegisterWindowMessage(LPCTSTR name) {
  if (!name || !*name) return 0;
  CString key(name);
  key.MakeLower();
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (const auto found = registry.numbers.find(key); found != registry.numbers.end()) return found->second;
  // Entries are never removed, so the map's size is the next free offset: with two names stored,
  // the third gets 0xC002.
  const UINT next = kFirst + static_cast<UINT>(registry.numbers.size());
  if (next > kLast) return 0;
  registry.numbers.emplace(key, next);
  return next;
}
