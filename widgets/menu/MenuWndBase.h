#pragma once
// The common base of the owner-drawn menu windows: the borrowed menu tree
// whose root's children are shown, the highlighted child, and the
// double-buffered paint that derived windows fill through _DrawAllItems and
// _DrawCurrent.
#include "platform/mfc/CWnd.h"
#include "widgets/menu/MenuNodeData.h"

// Posted by a pop-up menu to its owner when it hid itself (timer or choice).
constexpr UINT WM_MENU_CLOSED = 1026;

class MenuWndBase : public CWnd {
  DECLARE_DYNAMIC(MenuWndBase)

 public:
  MenuWndBase() = default;
  // The class the menu windows are created with: no cursor, brush or icon.
  static LPCTSTR WindowClass();
  MenuNode* GetMenuRoot() const { return m_root; }
  int GetCurrentItem() const { return m_current; }

 protected:
  // False without a root or when nothing changes; an index outside the
  // root's children becomes -1. A change repaints the window.
  bool _SetCurrentItem(int index);
  // The current child of the root, or null.
  MenuNode* _CurrentNode() const { return m_root ? m_root->GetChild(m_current) : nullptr; }
  // The keyboard's steps: the next enabled item that is no separator after
  // from (-1: from either end) in the direction of step (1 or -1), round
  // the end; -1 when there is none.
  int _NextItem(int from, int step) const;
  // The first enabled item whose mnemonic is the character (any case); -1 for none.
  int _MnemonicItem(char16_t ch) const;
  virtual void _DrawAllItems(CDC* dc, const CRect& client);
  virtual void _DrawCurrent(CDC*, const CRect&) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  MenuNode* m_root = nullptr;  // borrowed; null shows nothing
  COLORREF m_background = RGB(51, 51, 51);
  CRect m_client;  // refreshed on WM_SIZE
  int m_current = -1;
};
