#pragma once
// MenuBar: an owner-drawn single-row menu bar (also a text toolbar) showing
// the children of one node side by side. A click on a leaf sends its command
// to the command target; a click on an item with children drops down a
// PopMenuWnd below it. Items that do not fit move, for as long as they do not
// fit, under a last item "更多" whose drop-down lists them; every layout,
// AssignMenu and the destructor first give them back (_RecoverMenuRoot), so
// the caller's tree is whole whenever it may change hands.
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
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void _CreatePopWnd();
  void _DestroyPopWnd() { m_drop.reset(); }
  // The rectangle of the last paint; empty for separators and items that did not fit.
  void _GetItemRect(int index, CRect& rect) const;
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

 private:
  CRect WorkingRect() const;
  void ShowTip();
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);

  CWnd* m_target = nullptr;
  std::vector<CRect> m_itemRects;
  CToolTipCtrl m_tooltip;
  CString m_tip;
};
