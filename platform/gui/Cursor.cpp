#include "platform/gui/Cursor.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gui/Resource.h"
#include "platform/gui/backend/Backend.h"

namespace {

std::atomic<HCURSOR> g_current{nullptr};

// System cursors are handles that carry their IDC_* number.
constexpr uintptr_t kSystemCursorBase = 0x7C000000;

// Cursors loaded from modules: handle = base + index; loaded once each.
constexpr uintptr_t kResourceCursorBase = 0x7D000000;

struct ResourceCursors {
  std::mutex lock;
  std::vector<CursorFactory> factories;
  std::map<std::pair<HINSTANCE, UINT>, HCURSOR> loaded;
};

ResourceCursors& Loaded() {
  // Never destroyed: handles stay valid to the end of the process.
  static ResourceCursors* cursors = new ResourceCursors;
  return *cursors;
}

CursorFactory FactoryOf(HICON icon) {
  const auto value = reinterpret_cast<uintptr_t>(icon);
  ResourceCursors& r = Loaded();
  std::lock_guard<std::mutex> guard(r.lock);
  if (value < kResourceCursorBase || value - kResourceCursorBase >= r.factories.size()) return nullptr;
  return r.factories[value - kResourceCursorBase];
}

HCURSOR LoadResourceCursor(HINSTANCE instance, UINT id) {
  const CursorFactory factory = FindCursorFactory(instance, id);
  if (!factory) return nullptr;
  ResourceCursors& r = Loaded();
  std::lock_guard<std::mutex> guard(r.lock);
  auto [it, added] = r.loaded.try_emplace({instance, id}, nullptr);
  if (added) {
    it->second = reinterpret_cast<HCURSOR>(kResourceCursorBase + r.factories.size());
    r.factories.push_back(factory);
  }
  return it->second;
}

}  // namespace

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const CursorFactory factory = FactoryOf(icon);
  if (!factory || !info) return FALSE;
  const CursorImage image = factory();
  *info = {FALSE, static_cast<DWORD>(image.hotSpot.x), static_cast<DWORD>(image.hotSpot.y), image.masks, nullptr};
  return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  if (instance) return LoadResourceCursor(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  const bool known = id == 32512 || id == 32513 || id == 32514 || id == 32515 || (id >= 32642 && id <= 32646) ||
                     id == 32648 || id == 32649 || id == 32650;
  return known ? reinterpret_cast<HCURSOR>(kSystemCursorBase + id) : nullptr;
}

UINT SystemCursorId(HCURSOR cursor) {
  const auto value = reinterpret_cast<uintptr_t>(cursor);
  return value > kSystemCursorBase && value <= kSystemCursorBase + 0xFFFF
             ? static_cast<UINT>(value - kSystemCursorBase)
             : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = g_current.exchange(cursor);
  if (old != cursor) GetBackend().ShowCursor(cursor);
  return old;
}

HCURSOR GetCursor() { return g_current.load(); }
