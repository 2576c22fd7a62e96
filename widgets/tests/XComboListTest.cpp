// The drop-down list window: the side bar shown only while items overflow,
// the selection one row below the top, notifications (selection changes
// sent, choices posted once), the wheel and keys moving list and side bar
// together, the side bar's own requests, and the Ctrl-drag exchange with its
// item-moved messages.
#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "PumpSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "widgets/controls/XComboList.h"

namespace {

using pumptest::Pump;
using pumptest::Key;
// Make gives the list this row height and OnList computes points from it, so both must use the
// same value. A window of ten rows is 190 high.
constexpr int kComboRow = 19;
constexpr int kBarWidth = 17;

// The owner of the list: records the notifications and item moves it hears.
class Chooser : public dialogtest::OwnerWnd {
 public:
  struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Lets a test compare whole sequences of messages, both words included.
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  // The notification code is the high word of a command's wParam; item moves are left out and the
  // order is kept.
  std::vector<WORD> Codes() const {
    std::vector<WORD> codes;
    for (const Heard& h : heard)
      if (h.message == WM_COMMAND) codes.push_back(HIWORD(h.wParam));
    return codes;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == OwnerDrawListBoxEx::kItemMovedMessage)
      heard.push_back({message, wParam, lParam});
    return OwnerWnd::WindowProc(message, wParam, lParam);
  }
};

class XComboListTest : public ::testing::Test {
 protected:
  // A list of the given items in a window of the given client height, laid out.
  void Make(CXComboList& combo, int items, int height, int selection = -1) {
    ASSERT_TRUE(combo.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 20 + height), &owner, 700));
    for (int i = 0; i < items; ++i) {
      CString text;
      // The first letter runs A to Z and starts again, so item 26 begins with A. The data is 500
      // plus the starting index, which lets a moved item be recognised: item 2 keeps 502.
      text.Format(u"%c样本%d", static_cast<char16_t>(u'A' + i % 26), i);
      combo.SetItemData(combo.AddString(text), 500 + static_cast<DWORD_PTR>(i));
    }
    combo.SetItemHeight(0, kComboRow);
    combo.SetCurSel(selection);
    combo.SetActive(kBarWidth);
    Pump();
    owner.heard.clear();
  }
  static CWnd& List(CXComboList& combo) { return *combo.GetDlgItem(CXComboList::kListId); }
  static CListBox& Box(CXComboList& combo) { return static_cast<CListBox&>(List(combo)); }
  // Reads the separate scroll bar control, not a bar belonging to the combo window itself. SIF_ALL
  // fetches range, page and position in one call.
  static SCROLLINFO Bar(CXComboList& combo) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    combo.GetScrollBarCtrl(SB_VERT)->GetScrollInfo(&info);
    return info;
  }
  static CRect ChildRect(CWnd& combo, CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    combo.ScreenToClient(&r);
    return r;
  }
  CPoint OnList(CXComboList& combo, int item) {
    // The row is counted from the current top, so the item must be in view and the point must be
    // taken anew after scrolling. Item 5 with top 0 gives y = 5 * 19 + 9 = 104.
    return pumptest::ScreenPoint(List(combo), 40, (item - Box(combo).GetTopIndex()) * kComboRow + kComboRow / 2);
  }
  // The combos are locals of the test bodies, so this owner outlives them and can hear their last
  // messages.
  Chooser owner;
};

TEST_F(XComboListTest, TheSideBarShowsOnlyWhileTheItemsOverflow) {
  // The window holds 190 / 19 = 10 rows. The bar exists in both cases: with ten items it has no
  // width, with eleven it takes 17 pixels from the list.
  const struct {
    const char* name;
    int items;
    int barWidth;
  } cases[] = {{"ten rows fit", 10, 0}, {"eleven do not", 11, kBarWidth}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CXComboList combo(&owner);
    Make(combo, c.items, 10 * kComboRow);
    CScrollBar* bar = combo.GetScrollBarCtrl(SB_VERT);
    EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CXScrollBar)));
    EXPECT_EQ(ChildRect(combo, *bar), CRect(200 - c.barWidth, 0, 200, 190));
    EXPECT_EQ(ChildRect(combo, List(combo)), CRect(0, 0, 200 - c.barWidth, 190));
    // The range ends at the item count, not at the last index, which is why the bar can reach one
    // position more than the list's top.
    EXPECT_EQ(Bar(combo).nMax, c.items);
    EXPECT_EQ(Bar(combo).nPage, 10u);
  }
}

TEST_F(XComboListTest, TheSelectionShowsOneRowBelowTheTop) {
  CXComboList combo(&owner);
  Make(combo, 30, 10 * kComboRow, 9);
  // Selection 9 puts row 8 at the top, while the bar stands at the selection's own index.
  // Selection 0 has no row above it, so both are 0.
  EXPECT_EQ(Box(combo).GetTopIndex(), 8);
  EXPECT_EQ(Bar(combo).nPos, 9);
  combo.SetCurSel(0);
  combo.SetActive(kBarWidth);
  EXPECT_EQ(Box(combo).GetTopIndex(), 0);
  EXPECT_EQ(Bar(combo).nPos, 0);
}

TEST_F(XComboListTest, AWindowShorterThanARowStillHasAPageOfOne) {
  // Regression: the page was the client height divided by the item height, 0 here.
  CXComboList combo(&owner);
  Make(combo, 5, 10);
  EXPECT_EQ(Bar(combo).nPage, 1u);
  List(combo).SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(Bar(combo).nPos, 1);  // selection 0 + 2 - a page of 1
}

TEST_F(XComboListTest, ChoicesArePostedOnceAndSelectionChangesSent) {
  CXComboList combo(&owner);
  Make(combo, 5, 10 * kComboRow);
  // Pressed as the list is told of it: a sent change is heard before anything is pumped.
  List(combo).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 2 * kComboRow + 5));
  List(combo).SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 2 * kComboRow + 5));
  EXPECT_EQ(owner.Codes(), std::vector<WORD>{CXComboList::kSelChanged});
  ASSERT_FALSE(owner.heard.empty());
  EXPECT_EQ(owner.heard[0].wParam, MAKEWPARAM(CXComboList::kListId, CXComboList::kSelChanged));
  // The sender given is the combo window, although the id in wParam is the inner list's.
  EXPECT_EQ(owner.heard[0].lParam, reinterpret_cast<LPARAM>(combo.m_hWnd));
  owner.heard.clear();
  List(combo).SendMessage(WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(owner.heard.empty());  // a choice is posted
  Pump();
  EXPECT_EQ(owner.Codes(), std::vector<WORD>{CXComboList::kChosen});

  const struct {
    const char* name;
    void (*act)(CPoint);
  } choices[] = {
      {"Enter", [](CPoint) { Key(VK_RETURN); }},
      {"a double-click", [](CPoint pt) {
         InjectMouse(WM_LBUTTONDOWN, pt);
         InjectMouse(WM_LBUTTONUP, pt);
         InjectMouse(WM_LBUTTONDOWN, pt);
         InjectMouse(WM_LBUTTONUP, pt);
         Pump();
       }},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.name);
    owner.heard.clear();
    c.act(OnList(combo, 2));
    std::vector<WORD> codes = owner.Codes();
    // Counts the one code and does not compare the whole list, since selection changes may arrive
    // beside the choice.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CXComboList::kChosen), 1);
    EXPECT_EQ(combo.GetCurSel(), 2);
  }
}

TEST_F(XComboListTest, TheWheelAndKeysMoveListAndSideBarTogether) {
  CXComboList combo(&owner);
  Make(combo, 30, 10 * kComboRow, 0);
  List(combo).SetFocus();
  InjectMouse(WM_MOUSEWHEEL, OnList(combo, 3), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Box(combo).GetTopIndex(), 1);  // one row a notch, not the list's three
  EXPECT_EQ(Bar(combo).nPos, 1);
  InjectMouse(WM_MOUSEWHEEL, OnList(combo, 3), WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Box(combo).GetTopIndex(), 0);

  // The rows build on each other: page down goes from 0 to 9, down from there to 10, and home
  // returns to 0. End puts the bar at 30 - 10 + 1 = 21, its highest position for a range of 30 and
  // a page of 10.
  const struct {
    const char* name;
    UINT key;
    int selection, barPos;
  } keys[] = {
      {"page down", VK_NEXT, 9, 9},   {"down", VK_DOWN, 10, 1}, {"end", VK_END, 29, 21},
      {"home", VK_HOME, 0, 0},        {"a letter", 'C', 0, 2},  {"up from the first", VK_UP, 0, 0},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    Key(k.key);
    EXPECT_EQ(combo.GetCurSel(), k.selection);
    EXPECT_EQ(Bar(combo).nPos, k.barPos);
  }
}

TEST_F(XComboListTest, TheSideBarsRequestsScrollTheList) {
  CXComboList combo(&owner);
  Make(combo, 30, 10 * kComboRow);
  CScrollBar* bar = combo.GetScrollBarCtrl(SB_VERT);
  // Each request starts where the last one ended: 0 to 1, a page of ten to 11, the thumb straight
  // to 4, a line back to 3. The position matters for the thumb alone.
  const struct {
    const char* name;
    WORD code, position;
    int top, barPos;
  } cases[] = {
      {"line down", SB_LINEDOWN, 0, 1, 1}, {"page down", SB_PAGEDOWN, 0, 11, 11}, {"thumb", SB_THUMBTRACK, 4, 4, 4},
      {"line up", SB_LINEUP, 0, 3, 3},
      // The bar's range is 0..count with a page of ten rows, one more step than the list's last top.
      {"bottom", SB_BOTTOM, 0, 20, 21},
      {"top", SB_TOP, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    combo.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.position), reinterpret_cast<LPARAM>(bar->m_hWnd));
    EXPECT_EQ(Box(combo).GetTopIndex(), c.top);
    EXPECT_EQ(Bar(combo).nPos, c.barPos);
  }
}

TEST_F(XComboListTest, CtrlDraggingCarriesAnItemOneRowAMove) {
  CXComboList combo(&owner);
  Make(combo, 8, 10 * kComboRow);
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  InjectMouse(WM_LBUTTONDOWN, OnList(combo, 2));
  // The pointer crosses one row a move, and each move is told with the index the item leaves and a
  // step of 1: from 2, from 3 and from 4.
  for (int row = 3; row <= 5; ++row) InjectMouse(WM_MOUSEMOVE, OnList(combo, row));
  InjectMouse(WM_LBUTTONUP, OnList(combo, 5));
  InjectKey(WM_KEYUP, VK_CONTROL);
  Pump();
  std::vector<Chooser::Heard> moves;
  for (const auto& h : owner.heard)
    if (h.message == OwnerDrawListBoxEx::kItemMovedMessage) moves.push_back(h);
  const UINT moved = OwnerDrawListBoxEx::kItemMovedMessage;
  EXPECT_EQ(moves, (std::vector<Chooser::Heard>{{moved, 2, 1}, {moved, 3, 1}, {moved, 4, 1}}));
  // The carried item ends at 5 and those it passed slide up by one, so index 2 now holds 503. The
  // selection travels with the item.
  EXPECT_EQ(combo.GetItemData(5), 502u);
  EXPECT_EQ(combo.GetItemData(2), 503u);
  CString text;
  combo.GetText(5, text);
  EXPECT_EQ(text, CString(u"C样本2"));
  EXPECT_EQ(combo.GetCurSel(), 5);

  owner.heard.clear();  // without Ctrl the drag only moves the selection
  InjectMouse(WM_LBUTTONDOWN, OnList(combo, 1));
  InjectMouse(WM_MOUSEMOVE, OnList(combo, 3));
  InjectMouse(WM_LBUTTONUP, OnList(combo, 3));
  Pump();
  EXPECT_EQ(combo.GetCurSel(), 3);
  // The first drag touched rows 2 to 5 only, so row 1 must still hold its starting data.
  EXPECT_EQ(combo.GetItemData(1), 501u);
  for (const auto& h : owner.heard) EXPECT_NE(h.message, moved);
}

TEST_F(XComboListTest, ItemsAreDrawnInTheListsColoursInsetFromTheLeft) {
  CXComboList combo(&owner);
  Make(combo, 3, 10 * kComboRow, 1);
  combo.SetBKColor(RGB(0, 0, 0), RGB(0, 0, 128));
  combo.SetTextColor(RGB(200, 200, 200), RGB(255, 255, 0));
  List(combo).UpdateWindow();
  const Image image = CaptureClient(List(combo).m_hWnd);
  // Column 150 lies to the right of the texts, so these pixels show pure background: row 0 plain,
  // row 1 selected.
  EXPECT_EQ(image.At(150, 5), RGB(0, 0, 0));
  EXPECT_EQ(image.At(150, kComboRow + 5), RGB(0, 0, 128));
  EXPECT_EQ(image.At(150, 100), RGB(0, 0, 0));  // below the items
  int leftInk = 0, textInk = 0;
  for (int y = 0; y < 3 * kComboRow; ++y)
    for (int x = 0; x < 150; ++x) {
      const COLORREF p = image.At(x, y);
      // Both text colours have a red of at least 200 and both backgrounds have none, so red alone
      // tells ink from background in either kind of row.
      const bool ink = GetRValue(p) > 100;
      (x < 10 ? leftInk : textInk) += ink;
    }
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(textInk, 0);
}

}  // namespace
