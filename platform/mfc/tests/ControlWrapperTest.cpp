// The combo box, tool tip, tree, spin button, progress and tab wrappers, and
// the window's icons: their calls reach the controls.
#include <gtest/gtest.h>

#include "MfcTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Cursor.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CProgressCtrl.h"
#include "platform/mfc/CSpinButtonCtrl.h"
#include "platform/mfc/CTabCtrl.h"
#include "platform/mfc/CToolTipCtrl.h"
#include "platform/mfc/CTreeCtrl.h"

namespace {

// Checks that calls on the wrappers reach the controls behind them, by changing something through
// a wrapper and reading it back or looking at its effect. Each test builds its own popup parent
// and destroys it at the end. Many setters answer with the value they replace, so the expectation
// around a set often states the earlier value, and the order of the calls matters.
TEST(ControlWrapperTest, ComboBoxItemsAndDropDown) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 34), &parent, 1030));
  for (LPCTSTR text : {u"近一月", u"近一年"}) combo.AddString(text);
  // Inserting at 0 pushes the two added items down, so the last one is found at index 2 from here
  // on.
  EXPECT_EQ(combo.InsertString(0, u"今年以来"), 0);
  combo.SetItemData(2, 365);
  EXPECT_EQ(combo.GetItemData(2), 365u);
  EXPECT_EQ(combo.FindStringExact(-1, u"近一年"), 2);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  CString text;
  combo.GetLBText(combo.GetCurSel(), text);
  EXPECT_EQ(text, CString(u"近一月"));
  // There are just three items, so index 9 fails and leaves the text empty instead of keeping the
  // earlier one.
  combo.GetLBText(9, text);
  EXPECT_TRUE(text.IsEmpty());
  combo.ShowDropDown();
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
  // The answer is the number of items left, not the index deleted.
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  parent.DestroyWindow();
}

TEST(ControlWrapperTest, ToolTipShowsForAWindowTool) {
  // The tip's delay runs on this clock, so Advance stands in for real waiting and the test cannot
  // depend on the machine's speed.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&parent));
  ASSERT_TRUE(tip.AddTool(&parent, u"涨跌幅"));
  tip.SetDelayTime(TTDT_INITIAL, 100);
  MSG move{parent, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
  tip.RelayEvent(&move);
  // Exactly the initial delay of 100 is enough; Pump then lets the due timer be handled.
  clock.Advance(100);
  Pump();
  EXPECT_TRUE(tip.IsWindowVisible());
  tip.UpdateTipText(u"最大回撤", &parent);
  tip.Pop();
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.DelTool(&parent);
  // The same move as before, but with its tool removed it starts nothing, even after ten times the
  // delay.
  tip.RelayEvent(&move);
  clock.Advance(1000);
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ControlWrapperTest, TreeCheckBoxesItemHeightIndentAndInsertMark) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 150), &parent, 1031));
  const HTREEITEM item = tree.InsertItem(u"债券型");
  EXPECT_FALSE(tree.GetCheck(item));
  EXPECT_TRUE(tree.SetCheck(item));
  EXPECT_TRUE(tree.GetCheck(item));
  // State images count from 1: 1 is the empty box and 2 the ticked one.
  EXPECT_EQ(tree.GetItemState(item, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  tree.SetCheck(item, FALSE);
  EXPECT_EQ(tree.GetItemState(item, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
  // The mask named only the bold bit, so the check box's state image is left as it was.
  EXPECT_EQ(tree.GetItemState(item, TVIS_BOLD | TVIS_STATEIMAGEMASK), TVIS_BOLD | INDEXTOSTATEIMAGEMASK(1));
  const int natural = tree.GetItemHeight();
  EXPECT_EQ(tree.SetItemHeight(24), natural);
  // A height of -1 brings back the natural one; the answer is the 24 being replaced.
  EXPECT_EQ(tree.SetItemHeight(-1), 24);
  EXPECT_EQ(tree.GetItemHeight(), natural);
  tree.SetIndent(30);
  EXPECT_EQ(tree.GetIndent(), 30u);
  const COLORREF old = tree.SetInsertMarkColor(RGB(0, 0, 255));
  EXPECT_EQ(tree.GetInsertMarkColor(), RGB(0, 0, 255));
  EXPECT_EQ(tree.SetInsertMarkColor(old), RGB(0, 0, 255));
  parent.DestroyWindow();
}

TEST(ControlWrapperTest, SpinButtonBuddyRangeAndPosition) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), &parent, 1040));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 16, 24), &parent, 1041));
  EXPECT_EQ(spin.SetBuddy(&edit), nullptr);
  EXPECT_EQ(spin.GetBuddy(), &edit);
  spin.SetRange32(1, 250);
  int lower = 0;
  int upper = 0;
  spin.GetRange32(lower, upper);
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1, 250));
  // 300 is held to the upper limit 250, while the answer is the old position, 1.
  EXPECT_EQ(spin.SetPos32(300), 1);
  CString text;
  edit.GetWindowText(text);
  // UDS_SETBUDDYINT makes the spin button write its position into the edit.
  EXPECT_EQ(text, CString(u"250"));
  // Starts as TRUE so that the FALSE below must have been written by the call.
  BOOL error = TRUE;
  EXPECT_EQ(spin.GetPos32(&error), 250);
  EXPECT_FALSE(error);
  edit.SetWindowText(u"12");
  EXPECT_EQ(spin.GetPos32(), 12);
  edit.SetWindowText(u"abc");
  // The position is read from the edit's text. Text that is no number sets the error flag and
  // gives the last good position, 12.
  EXPECT_EQ(spin.GetPos32(&error), 12);
  EXPECT_TRUE(error);
  EXPECT_EQ(spin.SetBuddy(nullptr), &edit);
  spin.DestroyWindow();
  edit.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ControlWrapperTest, ProgressRangeStepAndPosition) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_VISIBLE | PBS_SMOOTH, CRect(10, 10, 210, 30), &parent, 1050));
  int lower = 0;
  int upper = 0;
  progress.SetRange(5, 200);
  progress.GetRange(lower, upper);
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(5, 200));
  progress.SetRange32(-10, 90);
  progress.GetRange(lower, upper);
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(-10, 90));
  // The first range moved the position up to its lower limit 5, and the wider second range left it
  // there.
  EXPECT_EQ(progress.SetPos(50), 5);
  // 50 + 60 = 110 stops at the upper limit 90; the answer is the position before the move.
  EXPECT_EQ(progress.OffsetPos(60), 50);
  EXPECT_EQ(progress.GetPos(), 90);
  // 10 is the step a new progress bar starts with.
  EXPECT_EQ(progress.SetStep(25), 10);
  // Stepping wraps where OffsetPos stops: the range spans 100, so 90 + 25 = 115 becomes 15.
  EXPECT_EQ(progress.StepIt(), 90);
  EXPECT_EQ(progress.GetPos(), 15);  // 115 comes back in from -10
  // Any handle will do: the window keeps it without looking into it.
  const HICON icon = LoadCursor(nullptr, IDC_ARROW);
  EXPECT_EQ(parent.SetIcon(icon, TRUE), nullptr);
  EXPECT_EQ(parent.GetIcon(TRUE), icon);
  // The large and small icons are kept apart, so setting one leaves the other null.
  EXPECT_EQ(parent.GetIcon(FALSE), nullptr);
  progress.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ControlWrapperTest, TabItemsSelectionAndRectangles) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 280, 180), &parent, 110));
  EXPECT_EQ(tabs.InsertItem(0, u"资产变化"), 0);
  // An index past the end appends, so the tab lands at 1.
  EXPECT_EQ(tabs.InsertItem(5, u"盈利变化"), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);
  // The first tab inserted was selected by itself, hence the earlier selection 0.
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  CRect first;
  CRect second;
  ASSERT_TRUE(tabs.GetItemRect(0, first));
  ASSERT_TRUE(tabs.GetItemRect(1, second));
  EXPECT_EQ(second.left, first.right);
  EXPECT_FALSE(tabs.GetItemRect(2, second));
  EXPECT_TRUE(tabs.DeleteAllItems());
  EXPECT_EQ(tabs.GetItemCount(), 0);
  EXPECT_EQ(tabs.GetCurSel(), -1);
  parent.DestroyWindow();
}

}  // namespace
