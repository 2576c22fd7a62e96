#pragma once
// PopMenuWnd: an owner-drawn pop-up menu that never takes the focus. It lists
// the children of one node, opens cascading pop-ups for items with children
// (at once, or after the submenu delay on timer 6), closes itself 10 seconds
// after Popup unless the mouse rests on it (2 seconds after the mouse leaves;
// timer 5), and reports a chosen item to its owner by posting
// WM_MENU_CLOSED and then WM_COMMAND with the item's command id. An owner
// that holds the mouse (a menu bar) passes its mouse input and its keys on.
#include <memory>

#include "widgets/menu/MenuWndBase.h"

class PopMenuWnd : public MenuWndBase {
  DECLARE_DYNAMIC(PopMenuWnd)

 public:
  static constexpr UINT_PTR kCloseTimer = 5;
  static constexpr UINT_PTR kSubmenuTimer = 6;

  // The owner receives the notifications; it is not owned.
  explicit PopMenuWnd(CWnd* owner);
  ~PopMenuWnd() override;

  // Creates the hidden, fully opaque layered pop-up, parented to the owner's
  // window.
  BOOL CreatePopup();
  // Hides the pop-up, drops its cascade and shows the new root's children
  // (each gets the pop-up drawer); null empties it. Answers the previous root.
  MenuNode* AssignMenu(MenuNode* root);
  // Shows the pop-up beside anchor (screen coordinates): below it (asSubmenu
  // 0), or right of it as a cascade, kept inside the nearest work area.
  void Popup(const CRect& anchor, int asSubmenu);
  // Hides the pop-up and drops its cascade; the root and current item stay.
  void Hide();
  void SetDelayPopup(int milliseconds) { m_delay = milliseconds; }
  // Held by an owner that holds the mouse capture and passes the mouse on:
  // the pop-up then tracks no mouse leave or hover and never closes on its
  // timer. Cascades opened later are held alike.
  void SetHeld(bool held) { m_held = held; }
  // The innermost shown level of this pop-up's cascade under a screen
  // point; null for none.
  PopMenuWnd* PopupAt(CPoint screen);
  // A navigation key (VK_UP, VK_DOWN, VK_RIGHT, VK_LEFT, VK_RETURN,
  // VK_ESCAPE) for the innermost level that has a current item: Up and Down
  // move through the items, Right and Return open an item's cascade on its
  // first item, Return chooses an item without children, Left and Escape
  // close a cascade. False when the key is for the owner: Left or Escape
  // with no cascade open, Right on an item without children.
  bool OnMenuKey(UINT vk);
  // The item of that level whose mnemonic the character is: opened or
  // chosen as by Return; false for none.
  bool OnMenuChar(char16_t ch);
  // Makes the first item current (a menu opened from the keyboard).
  void SelectFirstItem() { _SetCurrentItem(_NextItem(-1, 1)); }
  // The item's client rectangle; empty outside the children and for a separator.
  void _GetItemRect(int index, CRect& rect) const;

 protected:
  CSize _GetFitSize() const;
  // The item under a client point (its bottom edge included); -1 for none.
  int _PointInItem(CPoint point) const;
  void _PopupChild(int index);
  // Opens the current item's cascade on its first item; false when it has no children.
  bool _OpenCurrent();
  // Hides the menu and reports the enabled item without children.
  void _ChooseItem(int index);
  // Keeps the owner's frame drawn active while the pop-up is clicked.
  void _KeepActivate();
  void _DrawAllItems(CDC* dc, const CRect& client) override;
  void _DrawCurrent(CDC* dc, const CRect& client) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CWnd* m_owner;
  std::unique_ptr<PopMenuWnd> m_child;
  bool m_mouseInside = false;
  CRect m_joint;  // client coordinates; joins a drop-down to its menu-bar item
  int m_itemHeight = 24;
  int m_delay = 0;
  bool m_held = false;

 private:
  bool OwnerIsWindow() const { return m_owner && ::IsWindow(m_owner->GetSafeHwnd()); }
  bool ChildShown() const { return m_child && ::IsWindow(m_child->m_hWnd) && m_child->IsWindowVisible(); }
  void PostToOwner(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void HideWindow();
  void OnMouseMove(CPoint point);
  LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
};
