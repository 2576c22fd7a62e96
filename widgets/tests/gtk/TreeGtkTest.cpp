// End to end on an X display: a check-box tree takes clicks on its boxes,
// and a tree's custom scroll bar is dragged by its thumb with the pointer.
#include <gtest/gtest.h>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/trees/CSBTreeCtrl.h"
#include "widgets/trees/CustomScrollState.h"
#include "widgets/trees/XHtmlTree.h"
#include "PointerSupport.h"

namespace {

using namespace gtktest;

// Drives two kinds of tree inside a bare popup frame: one by clicks on a check box, the other by
// dragging the thumb of its custom scroll bar. Positions are asked of the controls and then
// converted, since PointerTo takes screen coordinates while Click and Button take those of the
// frame's window. Each step waits with PumpUntil for the state the next one relies on, such as the
// capture before the pointer moves.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The frame's screen origin: adding it turns a window position into a screen position, and
// subtracting it does the reverse.
constexpr int kLeft = 200;
constexpr int kTop = 150;

// A point of a child window's client area in the frame's window coordinates.
CPoint InFrame(const CWnd& frame, const CWnd& child, CPoint client) {
  // Both calls rewrite the point in place, going through screen coordinates; it was passed by
  // value, so the caller's copy is unchanged.
  child.ClientToScreen(&client);
  frame.ScreenToClient(&client);
  return client;
}

TEST(TreeGtkTest, ACheckBoxTreeTakesClicksOnItsBoxes) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr,
                             nullptr));
  CXHtmlTree tree;
  tree.SetSmartCheckBox(TRUE);
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES,
                          CRect(0, 0, 400, 300), &frame, 1));
  tree.SetSmartCheckBox(TRUE);
  const HTREEITEM group = tree.InsertItem(u"股票型");
  const HTREEITEM leaf = tree.InsertItem(u"华夏成长", group);
  tree.InsertItem(u"南方积极", group);
  // The leaf must be showing before its rectangle can be used for a click.
  tree.Expand(group, TVE_EXPAND);
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(kLeft, kTop)) != nullptr; }));

  CRect label;
  tree.CTreeCtrl::GetItemRect(leaf, &label, TRUE);
  // TRUE asked for the rectangle of the text alone, so 8 pixels left of it falls on the check box.
  const CPoint box = InFrame(frame, tree, CPoint(label.left - 8, label.CenterPoint().y));
  PointerTo(kLeft + box.x, kTop + box.y);
  Click(shown, box.x, box.y);
  ASSERT_TRUE(PumpUntil([&] { return tree.GetCheck(leaf) != FALSE; }));
  // Only one of the group's two leaves is checked, which makes the parent partly checked; clearing
  // that leaf returns it to unchecked.
  EXPECT_EQ(tree.GetStateImage(group), CXHtmlTree::kPartlyChecked);
  Click(shown, box.x, box.y);
  ASSERT_TRUE(PumpUntil([&] { return tree.GetCheck(leaf) == FALSE; }));
  EXPECT_EQ(tree.GetStateImage(group), CXHtmlTree::kUnchecked);
}

TEST(TreeGtkTest, ACustomBarsThumbDraggedWithThePointerScrollsTheTree) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 300, 200, nullptr,
                             nullptr));
  CSBTreeCtrl tree;
  tree.EnableCoolScroll(true);
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200), &frame, 1));
  tree.SetItemHeight(20);
  // Sixty items of 20 pixels need 1200 pixels against a height of 200, so the vertical bar has
  // something to scroll.
  for (int i = 0; i < 60; ++i) tree.InsertItem(u"基金净值");
  tree.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 200));
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(kLeft, kTop)) != nullptr; }));
  auto* bars = customscroll::StateOf(tree.m_hWnd);
  ASSERT_TRUE(PumpUntil([&] { return bars->vert.visible; }));

  const RECT bar = customscroll::BarRect(tree.m_hWnd, *bars, SB_VERT);
  const customscroll::Thumb thumb = customscroll::ThumbOf(bars->vert, bar.top, bar.bottom);
  const int x = (bar.left + bar.right) / 2 - kLeft;
  // The middle of the thumb, moved from screen to window coordinates: a thumb starting at 170 with
  // length 40 would give 170 + 20 - 150 = 40.
  const int y = thumb.start + thumb.length / 2 - kTop;
  PointerTo(kLeft + x, kTop + y);
  Button(shown, x, y, true);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == tree.m_hWnd; }));
  // Six moves of 10 pixels end at y + 60, the same point where the button is released below.
  for (int dy = 10; dy <= 60; dy += 10) PointerTo(kLeft + x, kTop + y + dy);
  // Checked while the button is still down, so the tree has to scroll during the drag and not just
  // on release.
  ASSERT_TRUE(PumpUntil([&] { return tree.GetFirstVisibleItem() != tree.GetRootItem(); }));
  Button(shown, x, y + 60, false);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_GT(bars->vert.info.nPos, 0);
  EXPECT_NE(tree.GetFirstVisibleItem(), tree.GetRootItem());
}

}  // namespace
