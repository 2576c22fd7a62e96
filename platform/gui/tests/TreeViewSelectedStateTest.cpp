// The tree view's selected state as a multi-selecting owner uses it: the
// caret takes TVIS_SELECTED with it when it moves, the owner may set the
// state on other items and take it from the caret item, and the rows paint
// by the state.
#include "GuiTestSupport.h"

#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/TreeView.h"

namespace guitest {
namespace {

using TreeViewSelectedStateTest = GuiTest;

HTREEITEM AddItem(HWND tree, const char16_t* text) {
  TVINSERTSTRUCT ins{TVI_ROOT, TVI_LAST, {}};
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPTSTR>(text);
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
}

bool Selected(HWND tree, HTREEITEM item) {
  TVITEM tv;
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.stateMask = TVIS_SELECTED;
  SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
  return (tv.state & TVIS_SELECTED) != 0;
}

void SetSelected(HWND tree, HTREEITEM item, bool selected) {
  TVITEM tv;
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.state = selected ? TVIS_SELECTED : 0;
  tv.stateMask = TVIS_SELECTED;
  SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&tv));
}

TEST_F(TreeViewSelectedStateTest, TheCaretCarriesTheStateAndOtherItemsKeepWhatTheOwnerGaveThem) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
  HWND tree = CreateWindowEx(0, u"SysTreeView32", nullptr, WS_CHILD | WS_VISIBLE | TVS_SHOWSELALWAYS, 0, 0, 200, 150,
                             parent, nullptr, nullptr, nullptr);
  const HTREEITEM a = AddItem(tree, u"甲");
  const HTREEITEM b = AddItem(tree, u"乙");
  const HTREEITEM c = AddItem(tree, u"丙");
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
  EXPECT_TRUE(Selected(tree, a));
  SetSelected(tree, c, true);
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
  EXPECT_FALSE(Selected(tree, a)) << "the old caret loses the state";
  EXPECT_TRUE(Selected(tree, b));
  EXPECT_TRUE(Selected(tree, c)) << "set by the owner, kept";
  SetSelected(tree, b, false);
  EXPECT_FALSE(Selected(tree, b)) << "the owner may take it from the caret item";
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)), b);
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
  EXPECT_TRUE(Selected(tree, b)) << "selecting the caret again gives the state back";
  SetSelected(tree, b, false);

  // Rows paint by the state: c's label is shaded as selected, b's is not.
  UpdateWindow(tree);
  RECT labels[2] = {};
  *reinterpret_cast<HTREEITEM*>(&labels[0]) = b;
  *reinterpret_cast<HTREEITEM*>(&labels[1]) = c;
  SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&labels[0]));
  SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&labels[1]));
  const Image client = CaptureClient(tree);
  const auto shade = [&](const RECT& label) { return client.At(label.right - 1, label.top + 1); };
  EXPECT_EQ(shade(labels[0]), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(shade(labels[1]), GetSysColor(COLOR_WINDOW));
  DestroyWindow(tree);
}

}  // namespace
}  // namespace guitest
