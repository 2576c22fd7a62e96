// The list box wrapper's selection calls reach the control: single and
// multiple selection, and the refusals of each kind of list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MfcTestSupport.h"
#include "platform/mfc/CListBox.h"

namespace {

// Checks the list box wrapper's selection and text calls on live windows. This fixture gives the
// two selection tests a single-selection and a multiple-selection list with the same four strings,
// so a call accepted by one can be seen refused by the other. The last test builds its own list
// without LBS_HASSTRINGS, where an item's data stands in for its text.
struct Lists {
  Lists() {
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
    single.Create(WS_VISIBLE, CRect(0, 0, 150, 200), &parent, 4100);
    multiple.Create(WS_VISIBLE | LBS_MULTIPLESEL, CRect(160, 0, 310, 200), &parent, 4101);
    for (LPCTSTR text : {u"股票型", u"债券型", u"混合型", u"货币型"}) {
      single.AddString(text);
      multiple.AddString(text);
    }
  }
  ~Lists() { parent.DestroyWindow(); }
  CWnd parent;
  CListBox single;
  CListBox multiple;
};

// The spare slot and the -7 filler make a count that is too high visible in the comparison. Use it
// on multiple-selection lists only: LB_ERR is -1 and would turn into a huge size in the resize.
std::vector<int> Selected(const CListBox& list, int max) {
  std::vector<int> items(static_cast<size_t>(max) + 1, -7);
  items.resize(static_cast<size_t>(list.GetSelItems(max, items.data())));
  return items;
}

TEST(ListBoxWrapperTest, MultipleSelectionCalls) {
  Lists l;
  EXPECT_EQ(l.multiple.GetSelCount(), 0);
  EXPECT_EQ(l.multiple.SetSel(3), 0);
  EXPECT_EQ(l.multiple.SetSel(1), 0);
  EXPECT_EQ(l.multiple.GetSelCount(), 2);
  // Items come in index order, although 3 was selected before 1.
  EXPECT_EQ(Selected(l.multiple, 4), (std::vector<int>{1, 3}));
  EXPECT_EQ(Selected(l.multiple, 1), (std::vector<int>{1}));  // only as many as asked for
  EXPECT_GT(l.multiple.GetSel(3), 0);
  EXPECT_EQ(l.multiple.SetSel(3, FALSE), 0);
  EXPECT_EQ(l.multiple.GetSel(3), 0);
  EXPECT_EQ(l.multiple.SetSel(-1), 0);  // all
  EXPECT_EQ(l.multiple.GetSelCount(), 4);
  // Indices run from 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(l.multiple.SetSel(4), LB_ERR);
  EXPECT_EQ(l.multiple.GetSel(4), LB_ERR);
}

TEST(ListBoxWrapperTest, SingleSelectionListsAnswerOnlyGetSel) {
  Lists l;
  l.single.SetCurSel(2);
  EXPECT_EQ(l.single.GetSelCount(), LB_ERR);
  EXPECT_EQ(l.single.GetSelItems(4, std::vector<int>(4).data()), LB_ERR);
  EXPECT_EQ(l.single.SetSel(1), LB_ERR);
  // The refused SetSel(1) has not moved the selection.
  EXPECT_EQ(l.single.GetCurSel(), 2);
  EXPECT_GT(l.single.GetSel(2), 0);
  EXPECT_EQ(l.single.GetSel(1), 0);
}

TEST(ListBoxWrapperTest, AListWithoutStringsGivesNoTextAndOverrunsNoBuffer) {
  // Regression: the text length of such an item was 0, and LB_GETTEXT then
  // wrote the 8-byte item data into a buffer of one character.
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 150, 100), &parent, 4102));
  // Without LBS_HASSTRINGS the pointer's value itself is stored as item data and never followed,
  // so it need not point at a string.
  list.AddString(reinterpret_cast<LPCTSTR>(0x1234));
  CString text(u"old");
  list.GetText(0, text);
  EXPECT_TRUE(text.IsEmpty());
  const int length = list.GetTextLen(0);
  // Sized as a caller would do it. Eight bytes of data fill four two-byte characters, so the
  // length must be at least 3 for the message below to stay inside.
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
  // For such an item the answer counts bytes, not characters.
  EXPECT_EQ(list.SendMessage(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer.data())),
            static_cast<LRESULT>(sizeof(ULONG_PTR)));
  ULONG_PTR data = 0;
  std::memcpy(&data, buffer.data(), sizeof data);
  EXPECT_EQ(data, 0x1234u);
  parent.DestroyWindow();
}

}  // namespace
