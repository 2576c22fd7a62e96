/*
 * Hands out icon and cursor handles and finds the entry behind each, in one process-wide table
 * under a single mutex. One map leads from handle to slot; a second leads from kind, module and id
 * to the handle already given, so a resource asked for again gets the same one. Slots carry an
 * owned flag, which decides whether a release erases them. Lookups copy the entry out, so a
 * picture lives on for whoever still holds it.
 */
#include "platform/gui/IconTable.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

// Handles count up from here and are never reused, so a freed icon's handle
// stays unknown.
constexpr uintptr_t kIconHandleBase = 0x7D000000;

struct IconSlot {
  IconEntry entry;
  bool owned = false;
};

struct IconHandleTable {
  std::mutex lock;
  uintptr_t next = kIconHandleBase;
  std::map<uintptr_t, IconSlot> slots;
  // Handles listed here belong to slots that are not owned, which no release erases, so they stay
  // valid.
  std::map<std::tuple<IconResourceKind, HINSTANCE, UINT>, HICON> kept;
};

IconHandleTable& Icons() {
  // Never destroyed: handles stay valid to the end of the process.
  static IconHandleTable* table = new IconHandleTable;
  return *table;
}

// With the lock held.
HICON AddIconSlot(IconHandleTable& t, IconSlot slot) {
  const uintptr_t handle = t.next++;
  t.slots.emplace(handle, std::move(slot));
  return reinterpret_cast<HICON>(handle);
}

}  // namespace

HICON KeptIconHandle(IconResourceKind kind, HINSTANCE module, UINT id, const std::function<IconEntry()>& make) {
  const auto key = std::make_tuple(kind, module, id);
  IconHandleTable& t = Icons();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    if (const auto it = t.kept.find(key); it != t.kept.end()) return it->second;
  }
  // The mutex is not recursive, so running make outside it lets make use this table without
  // deadlock. Two threads may both get here for one key; the later one's entry is then dropped.
  IconEntry entry = make();
  if (!entry.cursor && !entry.picture) return nullptr;
  std::lock_guard<std::mutex> guard(t.lock);
  // Another thread may have entered it meanwhile; its handle wins.
  if (const auto it = t.kept.find(key); it != t.kept.end()) return it->second;
  const HICON handle = AddIconSlot(t, {std::move(entry), false});
  t.kept.emplace(key, handle);
  return handle;
}

HICON AddOwnedIcon(std::shared_ptr<const IconPixels> picture) {
  IconHandleTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  return AddIconSlot(t, {{nullptr, std::move(picture)}, true});
}

bool ReleaseIconHandle(HICON handle) {
  IconHandleTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  const auto it = t.slots.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.slots.end()) return false;
  // Only owned slots go. A kept handle still answers true, which DestroyIcon passes on as TRUE.
  if (it->second.owned) t.slots.erase(it);
  return true;
}

std::optional<IconEntry> FindIconEntry(HICON handle) {
  IconHandleTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  const auto it = t.slots.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.slots.end()) return std::nullopt;
  return it->second.entry;
}
