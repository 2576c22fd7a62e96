#pragma once
// CMenu: a native pop-up menu owned by the object (destroyed with it unless
// detached).
#include "platform/gui/controls/PopupMenu.h"
#include "platform/mfc/CWnd.h"

class CMenu {
 public:
  HMENU m_hMenu = nullptr;

  CMenu() = default;
  ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL CreatePopupMenu() {
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
  }
  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr) {
    return ::AppendMenu(m_hMenu, flags, idOrSubmenu, text);
  }
  // A submenu the menu now owns: the object gives it up.
  BOOL AppendMenu(UINT flags, CMenu* submenu, LPCTSTR text) {
    if (!submenu || !::AppendMenu(m_hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->m_hMenu), text))
      return FALSE;
    submenu->m_hMenu = nullptr;
    return TRUE;
  }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT rect = nullptr) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, wnd ? wnd->GetSafeHwnd() : nullptr, rect);
  }
  BOOL DestroyMenu() {
    const BOOL destroyed = m_hMenu ? ::DestroyMenu(m_hMenu) : FALSE;
    m_hMenu = nullptr;
    return destroyed;
  }
};
