// The in-place cell editor over a report list on the headless screen: where
// it opens, which characters it lets through, what reaches the cell and its
// notify window, and the scrolling list that hides it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/TextConvert.h"
#include "portfolio/windows/settings/CCRateListCtrl.h"
#include "portfolio/windows/settings/CEditListCtrl.h"

namespace Qn::AM::UI::DLG::CellEditorTest {
namespace {

constexpr UINT kEditorId = 22124;

// Keeps the rows and columns of the cell-edited messages it is sent.
class NotifyWnd : public CWnd {
 public:
  NotifyWnd() {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr);
    SetActiveWindow();
  }
  std::vector<std::pair<WPARAM, LPARAM>> edited;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_AM_CELL_EDITED) edited.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A list of 40 lines of "name | 0.0030" with the editor set up for decimal
// input, as the charge-rate page has it.
class CellEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 300, 200), &window, 22075));
    list.InsertColumn(0, u"类型", LVCFMT_LEFT, 80);
    list.InsertColumn(1, u"佣金比率", LVCFMT_LEFT, 80);
    for (int i = 0; i < 40; ++i) {
      list.InsertItem(i, u"name");
      list.SetItemText(i, 1, u"0.0030");
    }
    editor.m_anyChar = 0;
    editor.m_decimal = 1;
    editor.m_controlId = kEditorId;
    editor.m_notify = &window;
    editor.m_list = &list;
    list.m_editor = &editor;
  }
  std::string Text() const { return ToUtf8(editor.GetWindowTextString().GetString()); }
  std::string Cell(int row, int column) const { return ToUtf8(list.GetItemText(row, column).GetString()); }
  void Type(const std::u16string& chars) {
    for (const char16_t ch : chars) editor.SendMessage(WM_CHAR, ch, 1);
  }

  NotifyWnd window;
  CCRateListCtrl list;
  CEditListCtrl editor;
};

TEST_F(CellEditorTest, OpensOverTheCellWithItsTextSelected) {
  EXPECT_EQ(editor.m_row, -1);
  editor.BeginEdit(2, 1);
  ASSERT_TRUE(editor.m_hWnd);
  EXPECT_EQ(editor.GetDlgCtrlID(), static_cast<int>(kEditorId));
  EXPECT_EQ(::GetParent(editor.m_hWnd), list.m_hWnd);
  CRect cell;
  list.GetSubItemRect(2, 1, LVIR_LABEL, cell);
  CRect placed;
  editor.GetWindowRect(&placed);
  list.ScreenToClient(&placed);
  EXPECT_EQ(placed, cell);
  EXPECT_TRUE(editor.IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), &editor);
  EXPECT_EQ(Text(), "0.0030");
  int start = -1;
  int end = -1;
  editor.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);
  // A negative cell only ends the edit in progress.
  editor.BeginEdit(-1, 1);
  EXPECT_EQ(editor.m_row, -1);
  EXPECT_EQ(editor.m_column, -1);
}

// Decimal input: digits, backspace, and one "." into a text that has none;
// the whole text counts, selected or not.
TEST_F(CellEditorTest, DecimalInputFilter) {
  const struct {
    const char* name;
    const char16_t* start;  // the cell's text, all of it selected
    const char16_t* typed;
    const char* shown;
  } cases[] = {
      {"letters are refused", u"0.0030", u"a", "0.0030"},
      {"a '.' over the selected 0.0030 is refused", u"0.0030", u".", "0.0030"},
      {"digits replace the selection", u"0.0030", u"12", "12"},
      {"one '.' after digits", u"0.0030", u"1.5", "1.5"},
      {"a second '.' is refused", u"0.0030", u"1..5", "1.5"},
      {"a '.' into an empty text is refused", u"", u".5", "5"},
      {"backspace always goes through", u"0.0030", u"7\b\b", ""},
      {"a minus sign is refused", u"", u"-3", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.SetItemText(0, 1, c.start);
    editor.BeginEdit(0, 1);
    Type(c.typed);
    EXPECT_EQ(Text(), c.shown);
  }
}

TEST_F(CellEditorTest, EveryCharacterWithTheDefaultFlags) {
  CEditListCtrl plain;
  plain.m_list = &list;
  plain.BeginEdit(0, 0);
  for (const char16_t ch : std::u16string(u"a.b.-")) plain.SendMessage(WM_CHAR, ch, 1);
  EXPECT_EQ(ToUtf8(plain.GetWindowTextString().GetString()), "a.b.-");
  CEditListCtrl digits;
  digits.m_list = &list;
  digits.m_anyChar = 0;
  digits.m_digitsOnly = 1;
  digits.BeginEdit(0, 0);
  for (const char16_t ch : std::u16string(u"1a.2")) digits.SendMessage(WM_CHAR, ch, 1);
  EXPECT_EQ(ToUtf8(digits.GetWindowTextString().GetString()), "12");
}

// Losing the focus writes the text into the cell; only a changed text is
// reported to the notify window.
TEST_F(CellEditorTest, TheCellTakesTheTextAndOnlyAChangeIsReported) {
  editor.BeginEdit(3, 1);
  list.SetFocus();
  EXPECT_FALSE(editor.IsWindowVisible());
  EXPECT_TRUE(window.edited.empty()) << "unchanged";
  editor.BeginEdit(3, 1);
  Type(u"0.5");
  list.SetFocus();
  EXPECT_EQ(Cell(3, 1), "0.5");
  EXPECT_EQ(window.edited, (std::vector<std::pair<WPARAM, LPARAM>>{{3, 1}}));
  // Typing back the starting text is no change.
  editor.BeginEdit(3, 1);
  Type(u"9\b0.5");
  list.SetFocus();
  EXPECT_EQ(window.edited.size(), 1u);
}

// Scrolling the list hides the editor, and the text still reaches its cell
// when the focus leaves.
TEST_F(CellEditorTest, ScrollingTheListHidesTheEditor) {
  for (const UINT message : {WM_VSCROLL, WM_HSCROLL}) {
    SCOPED_TRACE(message);
    list.SendMessage(WM_VSCROLL, SB_TOP);
    editor.BeginEdit(1, 1);
    Type(u"4");
    list.SendMessage(message, SB_LINEDOWN);
    EXPECT_FALSE(editor.IsWindowVisible());
    if (message == WM_VSCROLL) EXPECT_EQ(list.GetTopIndex(), 1) << "the list scrolled as well";
    list.SetFocus();
    EXPECT_EQ(Cell(1, 1), "4");
    list.SetItemText(1, 1, u"0.0030");
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::CellEditorTest
