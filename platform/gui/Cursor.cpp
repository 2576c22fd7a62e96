/*
 * Turns cursor names into handles and remembers the one shown now, a single value for all threads.
 * System cursors need no storage, since the handle is the number itself plus a base; module
 * cursors live in the icon table.
 */
#include "platform/gui/Cursor.h"

#include <atomic>

#include "platform/gui/IconTable.h"
#include "platform/gui/Resource.h"
#include "platform/gui/backend/Backend.h"

namespace {

std::atomic<HCURSOR> g_current{nullptr};

// System cursors are handles that carry their IDC_* number.
constexpr uintptr_t kSystemCursorBase = 0x7C000000;

// A module's cursor has its handle in the icon table, made on first load.
HCURSOR LoadResourceCursor(HINSTANCE instance, UINT id) {
  return KeptIconHandle(IconResourceKind::kCursor, instance, id,
                        [instance, id] { return IconEntry{FindCursorFactory(instance, id), nullptr}; });
}

}  // namespace

// Takes numbered names only; a string name gives null. IDC_HAND, 32649 or 0x7F89, becomes the
// handle 0x7C007F89.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  if (instance) return LoadResourceCursor(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  const bool known = id == 32512 || id == 32513 || id == 32514 || id == 32515 || (id >= 32642 && id <= 32646) ||
                     id == 32648 || id == 32649 || id == 32650;
  return known ? reinterpret_cast<HCURSOR>(kSystemCursorBase + id) : nullptr;
}

// Goes by range alone: 0x7C007F89 gives back 32649.
UINT SystemCursorId(HCURSOR cursor) {
  const auto value = reinterpret_cast<uintptr_t>(cursor);
  return value > kSystemCursorBase && value <= kSystemCursorBase + 0xFFFF
             ? static_cast<UINT>(value - kSystemCursorBase)
             : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // The exchange is atomic, so two threads setting cursors each get the one they replaced. Setting
  // the same cursor again does not reach the backend.
  const HCURSOR old = g_current.exchange(cursor);
  if (old != cursor) GetBackend().ShowCursor(cursor);
  return old;
}

HCURSOR GetCursor() { return g_current.load(); }
