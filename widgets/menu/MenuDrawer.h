#pragma once
// The looks of menu items. MenuDrawer paints menu-bar items (state 0 normal,
// 1 hot, 2 open) and measures every item; DefaultMenuDrawer (items that name
// no drawer) draws exactly like it, PopupMenuDrawer draws the items of pop-up
// menus. Both are singletons of the user-interface thread, alive until exit.
// Other libraries derive their own drawers; items never own them.
#include "widgets/menu/MenuNodeData.h"

class MenuDrawer {
 public:
  virtual ~MenuDrawer() = default;
  virtual void Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state);
  // The text in the default font, plus 12 wide and 4 high.
  virtual CSize GetFitSize(const MenuNodeData& item) const;

 protected:
  // The text in the default font, grey when the item is disabled, on one
  // line, vertically centred, with an ellipsis when it does not fit.
  static void DrawItemText(CDC* dc, const CRect& rect, const MenuNodeData& item);
};

class DefaultMenuDrawer : public MenuDrawer {
 public:
  static DefaultMenuDrawer* GetInstance();

 private:
  DefaultMenuDrawer() = default;
};

class PopupMenuDrawer : public MenuDrawer {
 public:
  static PopupMenuDrawer* GetInstance();
  void Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) override;

 private:
  PopupMenuDrawer() = default;
};
