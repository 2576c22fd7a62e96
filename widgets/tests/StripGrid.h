#pragma once
// A grid whose menu strip tests can switch: with it the strip carries one
// item, without it the grid's own bar items go too.
#include "widgets/grid/GridWnd.h"

class StripGrid : public GridWnd {
 public:
  bool withMenu = false;

 protected:
  void _AddMenuBarMenu(MenuNode* root) override {
    if (withMenu)
      root->AddChild(MenuNodeData(u"列宽", 1));
    else
      root->DeleteChildren();
  }
};
