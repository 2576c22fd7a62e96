#pragma once
// PopMenuWnd: an owner-drawn pop-up menu that never takes the focus. It lists
// the children of one node, opens cascading pop-ups for items with children
// (at once, or after the submenu delay on timer 6), closes itself 10 seconds
// after Popup unless the mouse rests on it (2 seconds after the mouse leaves;
// timer 5), and reports a chosen item to its owner by posting
// WM_MENU_CLOSED and then WM_COMMAND with the item's command id. There is no
// keyboard navigation.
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

 protected:
  CSize _GetFitSize() const;
  // Empty outside the children and for a separator.
  void _GetItemRect(int index, CRect& rect) const;
  // The item under a client point (its bottom edge included); -1 for none.
  int _PointInItem(CPoint point) const;
  void _PopupChild(int index);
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

 private:
  bool OwnerIsWindow() const { return m_owner && ::IsWindow(m_owner->GetSafeHwnd()); }
  void PostToOwner(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void HideWindow();
  void OnMouseMove(CPoint point);
  LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
};
