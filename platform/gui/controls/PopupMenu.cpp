/*
 * Creates, fills, checks and frees menus, using the address of each MenuData as its HMENU.
 * Creation enters that address in a locked set, and MenuFromHandle looks a handle up there before
 * anything is read through it. A null or unknown handle is thus answered with a failure value.
 */
#include "platform/gui/controls/PopupMenu.h"

#include <mutex>
#include <set>

#include "platform/gui/controls/PopupMenuData.h"

namespace {

std::mutex g_lock;
std::set<MenuData*>& LiveMenus() {
  static auto* menus = new std::set<MenuData*>;  // never destroyed: menus may be freed at exit
  return *menus;
}

}  // namespace

MenuData* MenuFromHandle(HMENU menu) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto* data = reinterpret_cast<MenuData*>(menu);
  return LiveMenus().count(data) ? data : nullptr;
}

HMENU CreatePopupMenu() {
  auto* data = new MenuData;
  std::lock_guard<std::mutex> guard(g_lock);
  LiveMenus().insert(data);
  return reinterpret_cast<HMENU>(data);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text) {
  MenuData* data = MenuFromHandle(menu);
  if (!data) return FALSE;
  MenuEntry entry{flags, idOrSubmenu, nullptr, text && !(flags & MF_SEPARATOR) ? CString(text) : CString()};
  if (flags & MF_POPUP) {
    entry.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    if (!MenuFromHandle(entry.submenu) || entry.submenu == menu) return FALSE;
    entry.id = 0;
  }
  data->entries.push_back(entry);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  MenuData* data = MenuFromHandle(menu);
  if (!data) return FALSE;
  {
    // The block gives up the lock before the recursion, which takes the same non-recursive mutex
    // again. Erasing first makes a submenu reached twice fail the lookup instead of being deleted
    // twice.
    std::lock_guard<std::mutex> guard(g_lock);
    LiveMenus().erase(data);
  }
  for (const MenuEntry& entry : data->entries)
    if (entry.submenu) DestroyMenu(entry.submenu);
  delete data;
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuFromHandle(menu) != nullptr; }

int GetMenuItemCount(HMENU menu) {
  const MenuData* data = MenuFromHandle(menu);
  return data ? static_cast<int>(data->entries.size()) : -1;
}
