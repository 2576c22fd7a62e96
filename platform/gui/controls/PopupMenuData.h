#pragma once
// What a native pop-up menu holds, shared by its handle functions and the
// window that tracks it.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/controls/PopupMenu.h"

struct MenuEntry {
  UINT flags = 0;
  UINT_PTR id = 0;
  HMENU submenu = nullptr;  // MF_POPUP
  CString text;
  bool Separator() const { return flags & MF_SEPARATOR; }
  bool Selectable() const { return !Separator(); }
  bool Enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct MenuData {
  std::vector<MenuEntry> entries;
};

// The menu behind a live handle, or null.
MenuData* MenuFromHandle(HMENU menu);
