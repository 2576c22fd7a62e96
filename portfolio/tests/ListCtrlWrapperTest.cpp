// The portfolio dialogs' report-list wrapper on a list of the headless screen:
// cells, search, selection and columns, and its answers without a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/mfc/CListCtrl.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::ListCtrlWrapperTest {
namespace {

// A report list of four columns: "账户" (the accounts), "用户", "权限", "备注".
class ListCtrlWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &owner, 7));
    // The tracking style set here must be gone after Bind, which is how the first test tells
    // replacing the styles from adding to them.
    list.SetExtendedStyle(LVS_EX_TRACKSELECT);
    // Bind comes before the columns and the columns before the rows: AddColumn answers -1 without
    // a list, and AddRow answers -1 while there are no columns.
    wrapper.Bind(&list);
    for (const char16_t* title : {u"账户", u"用户", u"权限", u"备注"}) wrapper.AddColumn(title);
    for (const char16_t* account : {u"Growth", u"income", u"ann_default"}) {
      const int row = wrapper.AddRow(account);
      list.SetItemText(row, 1, u"ann");
    }
  }
  std::string Text(int row, int column) const {
    // The text starts filled, so a GetItemText that left its output alone would show up as "stale"
    // instead of passing for an empty cell.
    CString text(u"stale");
    wrapper.GetItemText(row, column, text);
    return ToUtf8(text.GetString());
  }
  std::vector<int> Selected() const {
    // The leftover 42 shows whether GetSelectedItems empties the vector before filling it.
    std::vector<int> rows{42};
    wrapper.GetSelectedItems(rows);
    return rows;
  }

  // Members are destroyed in reverse order, so the wrapper goes before the list it points to, and
  // the list before its parent window.
  dialogtest::OwnerWnd owner;
  CListCtrl list;
  CListCtrlWrapper wrapper;
};

TEST_F(ListCtrlWrapperTest, BindingReplacesTheExtendedStyles) {
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
  EXPECT_EQ(wrapper.GetColumnCount(), 4);
  EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(ListCtrlWrapperTest, CellsOutsideTheListAreEmpty) {
  // Cell (1, 3) exists but was never filled; the four cases after it lie one step outside: row -1,
  // column -1, row 3 of three and column 4 of four.
  const struct {
    int row;
    int column;
    std::string text;
  } cases[] = {{0, 0, "Growth"}, {2, 1, "ann"}, {1, 3, ""}, {-1, 0, ""}, {0, -1, ""}, {3, 0, ""}, {0, 4, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
    EXPECT_EQ(Text(c.row, c.column), c.text);
  }
}

TEST_F(ListCtrlWrapperTest, FindItemComparesTheFirstColumnIgnoringCase) {
  EXPECT_EQ(wrapper.FindItem(u"INCOME"), 1);
  EXPECT_EQ(wrapper.FindItem(u"growth"), 0);
  // "ann" fills column 1 of each row and also begins "ann_default" in row 2, so -1 rules out both
  // a search of other columns and a prefix match.
  EXPECT_EQ(wrapper.FindItem(u"ann"), -1) << "only the first column counts";
  EXPECT_EQ(wrapper.FindItem(u"Grow"), -1);
}

TEST_F(ListCtrlWrapperTest, SelectionIsSetReadAndCleared) {
  EXPECT_EQ(wrapper.GetFirstSelected(), -1);
  EXPECT_EQ(Selected(), std::vector<int>{});
  // Rows are selected as 2, then 0, and read back as 0, 2: a selection adds to the earlier one,
  // and the answer is in row order. The two invalid rows neither add nor clear anything.
  wrapper.SelectItem(2);
  wrapper.SelectItem(0);
  wrapper.SelectItem(3);  // no such row
  wrapper.SelectItem(-1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  EXPECT_EQ(wrapper.GetFirstSelected(), 0);
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  wrapper.ClearSelection();
  EXPECT_EQ(Selected(), std::vector<int>{});
  // Row 0 held the focus as well, so ClearSelection has to remove both state bits.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED), 0u);
}

TEST_F(ListCtrlWrapperTest, ColumnsAreRemovedInsertedAndSized) {
  for (int column = 0; column < 4; ++column) EXPECT_GT(list.GetColumnWidth(column), 0) << "as wide as the title";
  const int title = list.GetColumnWidth(3);
  list.SetItemText(0, 3, u"一条很长很长很长很长的备注");
  wrapper.AutoSizeColumns();
  EXPECT_GT(list.GetColumnWidth(3), title) << "the long remark";
  // The column must shrink again once the long cell is emptied, so the width has to follow the
  // current contents.
  list.SetItemText(0, 3, u"");
  wrapper.AutoSizeColumns();
  EXPECT_EQ(list.GetColumnWidth(3), title) << "back to the title";

  EXPECT_EQ(wrapper.InsertColumn(1, u"类型"), 1);
  // The insertion at 1 made five columns, so appending gives index 5.
  EXPECT_EQ(wrapper.InsertColumn(9, u"日期"), 5) << "past the end: appended";
  wrapper.DeleteAllColumns();
  EXPECT_EQ(wrapper.GetColumnCount(), 0);
  EXPECT_EQ(Text(0, 0), "");
  EXPECT_EQ(wrapper.FindItem(u"Growth"), -1);
  EXPECT_EQ(wrapper.AddRow(u"new"), -1);
  // The rows outlive their columns, and the refused AddRow adds none to the three.
  EXPECT_EQ(list.GetItemCount(), 3);
}

// Outside report view there are no columns to work with; rows and the
// selection still answer.
TEST_F(ListCtrlWrapperTest, OtherViewsHaveNoColumns) {
  // The view changes after Bind and the wrapper is not bound again, so it has to look at the
  // list's current style in its calls.
  list.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
  wrapper.SelectItem(1);
  EXPECT_EQ(wrapper.GetColumnCount(), 0);
  EXPECT_EQ(wrapper.AddColumn(u"列"), -1);
  EXPECT_EQ(wrapper.AddRow(u"new"), -1);
  EXPECT_EQ(wrapper.FindItem(u"Growth"), -1);
  EXPECT_EQ(Text(0, 0), "");
  EXPECT_EQ(wrapper.GetFirstSelected(), 1);
}

// Neither a missing list nor one whose window is gone is touched.
TEST_F(ListCtrlWrapperTest, WithoutAListEverythingAnswersEmpty) {
  CListCtrlWrapper unbound;
  CListCtrl gone;
  ASSERT_TRUE(gone.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &owner, 8));
  CListCtrlWrapper stale(&gone);
  stale.AddColumn(u"账户");
  // Only the window goes; the CListCtrl object lives on, so the wrapper's pointer is still not
  // null and a null check alone would not be enough.
  gone.DestroyWindow();
  for (CListCtrlWrapper* w : {&unbound, &stale}) {
    std::vector<int> rows{1};
    w->GetSelectedItems(rows);
    EXPECT_TRUE(rows.empty());
    CString text(u"stale");
    w->GetItemText(0, 0, text);
    EXPECT_TRUE(text.IsEmpty());
    // Without a list the count is -1, which callers can tell from the 0 of a list that has no
    // columns.
    EXPECT_EQ(w->GetColumnCount(), -1);
    EXPECT_EQ(w->GetFirstSelected(), -1);
    EXPECT_EQ(w->FindItem(u"账户"), -1);
    EXPECT_EQ(w->AddRow(u"x"), -1);
    EXPECT_EQ(w->AddColumn(u"x"), -1);
    // These four calls return nothing; the test is that they come back without a usable list.
    w->SelectItem(0);
    w->ClearSelection();
    w->DeleteAllColumns();
    w->AutoSizeColumns();
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::ListCtrlWrapperTest
