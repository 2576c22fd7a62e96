// The list view wrapper: columns, sub-item texts, item data and the walk over the selection.
#include <gtest/gtest.h>

#include "MfcTestSupport.h"
#include "platform/mfc/CListCtrl.h"

namespace {

// Builds a report list of two columns and four rows through the wrapper, then reads back texts,
// item data, styles, selection and cell geometry. The steps build on one another: the selection
// and the hit test need the rows filled at the start, and the list is emptied last to show that
// the walk over the selection then ends at once.
TEST(ListCtrlTest, ReportViewThroughTheWrapper) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &parent, 1040));
  EXPECT_EQ(list.InsertColumn(0, u"代码", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(1, u"净值", LVCFMT_RIGHT, 90), 1);
  EXPECT_EQ(list.GetColumnWidth(1), 90);
  for (int i = 0; i < 4; ++i) {
    // Row 2 gets the texts "000003" and "1.02", and row 3 the data 103.
    ASSERT_EQ(list.InsertItem(i, FormatString(u"%06d", i + 1)), i);
    EXPECT_TRUE(list.SetItemText(i, 1, FormatString(u"1.0%d", i)));
    EXPECT_TRUE(list.SetItemData(i, 100 + static_cast<DWORD_PTR>(i)));
  }
  EXPECT_EQ(list.GetItemText(2, 0), CString(u"000003"));
  EXPECT_EQ(list.GetItemText(2, 1), CString(u"1.02"));
  EXPECT_EQ(list.GetItemData(3), 103u);
  // A row that does not exist gives 0, the same answer as a row whose data is 0.
  EXPECT_EQ(list.GetItemData(9), 0u);
  // The answer is the style before the call, hence 0 here.
  EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), 0u);
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> selected;
  // GetNextSelectedItem moves pos on itself and makes it null after the last item, so the loop has
  // no step of its own.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);

  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_LABEL, cell));
  // The second column starts where the first, 80 wide, ends.
  EXPECT_EQ(cell.left, 80);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(cell.CenterPoint(), &flags), 2);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  parent.DestroyWindow();
}

}  // namespace
