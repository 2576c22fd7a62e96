#pragma once
// The one table behind HICON handles (HCURSOR is the same type): resource
// cursors and colour icons. A module's resource gets its handle on first
// use and keeps it for the process; an owned icon lives until DestroyIcon.
// System cursors carry their IDC_* number in the handle (Cursor.cpp) and
// have no entry. Lookups answer copies, so no caller holds the table's lock.
#include <functional>
#include <memory>
#include <optional>

#include "platform/gui/Icon.h"
#include "platform/gui/Resource.h"

// Exactly one of the two is set.
struct IconEntry {
  CursorFactory cursor = nullptr;
  std::shared_ptr<const IconPixels> picture;
};

enum class IconResourceKind { kCursor, kIcon };

// The kept handle of a module's cursor or icon resource, entered with what
// `make` gives on first use (make runs without the lock); null, keeping
// nothing, when make gives an empty entry.
HICON KeptIconHandle(IconResourceKind kind, HINSTANCE module, UINT id, const std::function<IconEntry()>& make);
// A new handle the caller frees with ReleaseIconHandle.
HICON AddOwnedIcon(std::shared_ptr<const IconPixels> picture);
// Frees an owned handle; a kept one stays. False for an unknown handle.
bool ReleaseIconHandle(HICON handle);
std::optional<IconEntry> FindIconEntry(HICON handle);
