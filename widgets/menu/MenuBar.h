#pragma once
// MenuBar: an owner-drawn single-row menu bar (also a text toolbar) showing
// the children of one node side by side. A click on a leaf sends its command
// to the command target; a click on an item with children drops down a
// PopMenuWnd below it. Items that do not fit move, for as long as they do not
// fit, under a last item "更多" whose drop-down lists them; every layout,
// AssignMenu and the destructor first give them back (_RecoverMenuRoot), so
// the caller's tree is whole whenever it may change hands.
//
// While a drop-down is open, or an item was selected from the keyboard, the
// bar is in menu mode: it holds the mouse capture and the focus, passes the
// mouse on to its drop-down and cascades, follows the mouse to another item
// (its drop-down replacing the open one), takes the navigation keys and
// mnemonics, shows no tool tip, and leaves the mode on a click anywhere
// else, on losing the focus (another window, or the desktop, took it), or on
// Escape at the bar. Leaving gives the focus back.
#include <memory>
#include <vector>

#include "platform/mfc/CToolTipCtrl.h"
#include "widgets/menu/PopMenuWnd.h"

class MenuBar : public MenuWndBase {
  DECLARE_DYNAMIC(MenuBar)

 public:
  MenuBar();
  ~MenuBar() override;

  // Restores the current tree, shows the new one (null shows nothing) and
  // lays the bar out again. Answers the previous root.
  MenuNode* AssignMenu(MenuNode* root);
  // Null keeps chosen commands inside the bar.
  void SetCommandTarget(CWnd* target) { m_target = target; }
  // The frame's WM_SYSCOMMAND SC_KEYMENU: 0 (Alt alone, F10) selects the
  // first item, or leaves menu mode; a character opens, or runs, the item
  // whose mnemonic it is.
  void OnKeyMenu(char16_t ch);
  bool InMenuMode() const { return m_menuMode; }
  // The rectangle of the last paint; empty for separators and items that did not fit.
  void _GetItemRect(int index, CRect& rect) const;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void _CreatePopWnd();
  void _DestroyPopWnd() { m_drop.reset(); }
  int _PointInItem(CPoint point) const;
  // Moves the trailing children that do not fit under the overflow node.
  void _ResetMenuTree();
  // Gives the overflow node's children back to the root, in order.
  void _RecoverMenuRoot();
  void _DrawAllItems(CDC* dc, const CRect& client) override;
  void _DrawCurrent(CDC* dc, const CRect& client) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  MenuDrawer* m_overflowDrawer = nullptr;  // given to items coming back; null = default
  int m_gap = 0;
  std::unique_ptr<PopMenuWnd> m_drop;
  std::unique_ptr<MenuNode> m_overflow;
  CWnd* m_target = nullptr;
  std::vector<CRect> m_itemRects;  // hit testing; a derived bar that draws its own row records them

 private:
  CRect WorkingRect() const;
  void ShowTip();
  bool DropShown() const { return m_drop && ::IsWindow(m_drop->m_hWnd) && m_drop->IsWindowVisible(); }
  // The focus goes back where it was, unless it is the focus that is leaving.
  enum class FocusBack { Yes, No };
  // From the keyboard a drop-down opens on its first item.
  enum class OpenedBy { Mouse, Keys };
  void EnterMenuMode();
  void LeaveMenuMode(FocusBack focusBack = FocusBack::Yes);
  // Makes the item current and opens its drop-down, or, for an item without
  // children, leaves menu mode and sends its command.
  void OpenItem(int index, OpenedBy by);
  // The next item to the left or right, with its drop-down when one was open.
  void StepItem(int step);
  void OnMenuKey(UINT vk);
  void OnMenuChar(char16_t ch);
  // Mouse input while in menu mode, to wherever it is on the screen.
  void OnMenuModeMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);

  CToolTipCtrl m_tooltip;
  CString m_tip;
  bool m_menuMode = false;
  HWND m_focusBefore = nullptr;  // given the focus back when menu mode ends
  bool m_menuKeyDown = false;    // Alt or F10 pressed in menu mode, nothing since
};
