// The owner-drawn list box: items in its own colours (the room below them
// too), the erase below the last item, the wheel of a list without a scroll
// bar, SetText keeping data and top item, the header strip in the frame;
// and the multi-column skeleton's columns, cells, header and its clicks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "DialogTestSupport.h"
#include "ListBoxTestSupport.h"
#include "PumpSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/tests/MemoryBitmap.h"
#include "widgets/controls/MultiColListBoxBase.h"
#include "widgets/controls/OwnerDrawListBox.h"

namespace {

using pumptest::Pump;
using dialogtest::OwnerWnd;
using listtest::kListStyle;

constexpr COLORREF kBk = RGB(10, 20, 30);
constexpr COLORREF kSelectedBk = RGB(200, 180, 0);

void AddFundNames(CListBox& list, int count) {
  for (int i = 0; i < count; ++i) {
    CString text;
    text.Format(u"基金%d", i);
    list.AddString(text);
  }
}

// RDW_UPDATENOW paints before the call returns, with no message loop needed, and RDW_FRAME adds
// the non-client part, where the border and the header strip lie. The capture covers the whole
// window, so y counts from the top of the frame.
Image Painted(const CWnd& wnd) {
  ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  return CaptureWindow(wnd.m_hWnd);
}

class ListBoxTest : public ::testing::Test {
 protected:
  OwnerWnd owner;
};

// The rows are 16 high, so item 1 covers rows 16 to 31 and the three items end at 48. Column 195
// lies right of the short names and shows background alone.
TEST_F(ListBoxTest, ItemsAndTheRoomBelowThemTakeTheListsColours) {
  OwnerDrawListBox list;
  list.SetBKColor(kBk, kSelectedBk);
  list.SetTextColor(RGB(255, 255, 255), RGB(0, 0, 255));
  ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 210, 110), &owner, 4096));
  EXPECT_EQ(list.GetItemHeight(0), 16);
  AddFundNames(list, 3);
  list.SetCurSel(1);
  const Image image = Painted(list);
  EXPECT_EQ(image.At(195, 2), kBk);
  EXPECT_EQ(image.At(195, 18), kSelectedBk);
  EXPECT_EQ(image.At(195, 90), kBk);  // below the items
  // Text ink: blue on the selected item's yellow, light on the others' dark blue.
  int blue = 0, white = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF p = image.At(x, y);
      // The selected background has blue 0 and the other one red 10, so a value above 100 can only
      // come from ink; a threshold also counts the blended edges of smoothed glyphs.
      blue += y >= 16 && y < 32 && GetBValue(p) > 100;
      white += (y < 16 || y >= 32) && GetRValue(p) > 100;
    }
  EXPECT_GT(blue, 0);   // the selected item's text
  EXPECT_GT(white, 0);  // the others'

  list.SetDefaultHeight(24);
  EXPECT_EQ(list.GetItemHeight(0), 24);
  EXPECT_EQ(Painted(list).At(195, 30), kSelectedBk);
}

TEST_F(ListBoxTest, ErasingFillsOnlyBelowTheItemsOfAListWithAScrollBar) {
  // Ten items of 16 pixels in 100: the last page shows six, from 4, and leaves 4 pixels below them.
  const struct {
    const char* name;
    DWORD style;
    COLORREF above, below;
  } cases[] = {{"with WS_VSCROLL", WS_VSCROLL, RGB(1, 2, 3), kBk}, {"without", 0, RGB(1, 2, 3), RGB(1, 2, 3)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnerDrawListBox list;
    list.SetBKColor(kBk, kSelectedBk);
    ASSERT_TRUE(list.Create(kListStyle | c.style, CRect(10, 10, 110, 110), &owner, 4096));
    AddFundNames(list, 10);
    list.SetTopIndex(9);
    ASSERT_EQ(list.GetTopIndex(), 4);
    CRect client;
    list.GetClientRect(&client);
    ASSERT_EQ(client.Height(), 100);
    // The paper starts in a colour the list doesn't use, so pixels the erase left alone can be
    // told apart. Rows 0 to 95 hold items and stay untouched in both cases.
    MemoryBitmap paper(client.Width(), 100, RGB(1, 2, 3));
    EXPECT_EQ(list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(paper))), 1);
    EXPECT_EQ(paper.At(5, 95), c.above);
    EXPECT_EQ(paper.At(5, 96), c.below);
    EXPECT_EQ(paper.At(5, 99), c.below);
  }
}

TEST_F(ListBoxTest, TheWheelMovesAListWithoutAScrollBarOneItemANotch) {
  // Three items fit in the height of 48. From top 2 a notch gives 3 or 1, and three lines give 5,
  // still short of the last possible top, 10 - 3 = 7. With only three items SetTopIndex(2) ends at
  // 0 and the wheel leaves it there.
  const struct {
    const char* name;
    DWORD style;
    int items;
    int delta;
    int top;
  } cases[] = {
      {"down a notch", 0, 10, -WHEEL_DELTA, 3},
      {"up a notch", 0, 10, WHEEL_DELTA, 1},
      {"all items visible: passed on", 0, 3, -WHEEL_DELTA, 0},
      {"a scroll bar: the list's own three lines", WS_VSCROLL, 10, -WHEEL_DELTA, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnerDrawListBox list;
    ASSERT_TRUE(list.Create(kListStyle | c.style, CRect(10, 10, 110, 58), &owner, 4096));
    AddFundNames(list, c.items);
    list.SetTopIndex(2);
    // Wheel messages go to the window with the focus, so the list needs it before one is injected.
    list.SetFocus();
    InjectMouse(WM_MOUSEWHEEL, pumptest::ScreenPoint(list, 20, 20), c.delta);
    Pump();
    EXPECT_EQ(list.GetTopIndex(), c.top);
  }
}

TEST_F(ListBoxTest, SetTextKeepsDataSelectionStateAndTheTopItem) {
  const struct {
    const char* name;
    DWORD style;
    int selectedAfter;  // GetSel of the item
  } cases[] = {{"single selection: not reselected", 0, 0}, {"multiple selection: kept", LBS_MULTIPLESEL, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnerDrawListBox list;
    ASSERT_TRUE(list.Create(kListStyle | c.style, CRect(10, 10, 110, 58), &owner, 4096));
    AddFundNames(list, 8);
    list.SetItemData(4, 77);
    // LB_SETSEL works on multiple-selection lists alone and LB_SETCURSEL on single-selection ones;
    // GetSel reads either.
    if (c.style & LBS_MULTIPLESEL) list.SetSel(4);
    else list.SetCurSel(4);
    list.SetTopIndex(3);
    EXPECT_EQ(list.SetText(4, u"新名称"), 4);
    CString text;
    list.GetText(4, text);
    EXPECT_EQ(text, CString(u"新名称"));
    EXPECT_EQ(list.GetItemData(4), 77u);
    EXPECT_EQ(list.GetTopIndex(), 3);
    EXPECT_EQ(list.GetSel(4), c.selectedAfter);
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.SetText(8, u"x"), -1);
    EXPECT_EQ(list.SetText(-1, u"x"), -1);
  }
  // Without LBS_HASSTRINGS an owner-drawn list keeps the value given to AddString as the item's
  // data and doesn't read it as text, so a bare 5 can be passed. There is no string to replace,
  // and SetText must refuse and leave the 5 in place.
  OwnerDrawListBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(10, 10, 110, 58), &owner, 4097));
  plain.AddString(reinterpret_cast<LPCTSTR>(5));
  EXPECT_EQ(plain.SetText(0, u"x"), -1);
  EXPECT_EQ(plain.GetItemData(0), 5u);
}

TEST_F(ListBoxTest, TheHeaderSitsInTheFrameAboveTheItems) {
  OwnerDrawListBox list;
  ASSERT_TRUE(list.Create(kListStyle | WS_BORDER, CRect(10, 10, 110, 110), &owner, 4096));
  list.SetHeaderBKColor(RGB(0, 128, 0));
  // The strip comes out of the client area at once: of 100 rows the header takes 20 and the border
  // 2, leaving 78; a header of 30 leaves 68.
  list.SetHasHeader(true);
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 100 - 20 - 2);
  Image image = Painted(list);
  EXPECT_EQ(image.At(50, 0), RGB(0, 128, 0));  // over the border too
  EXPECT_EQ(image.At(50, 19), RGB(0, 128, 0));
  EXPECT_NE(image.At(50, 21), RGB(0, 128, 0));
  list.SetHeaderHeight(30);
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 100 - 30 - 2);
  EXPECT_EQ(Painted(list).At(50, 29), RGB(0, 128, 0));
  list.SetHasHeader(false);
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 98);
}

// Columns half the client width each; records what it is asked to draw.
class TwoColumns : public MultiColListBoxBase {
 public:
  std::vector<std::tuple<int, int, CRect>> cells;  // item, column, rectangle
  std::vector<CRect> headerCells;
  std::vector<int> clicks;
  void SetWidths(std::vector<int> widths) { m_colWidths = std::move(widths); }

 protected:
  bool _ResetColWidth(int width) override {
    // The second column takes the rounding remainder, so the two together fill the width: 101
    // gives 50 and 51.
    m_colWidths = {width / 2, width - width / 2};
    return true;
  }
  void _DrawCell(CDC*, const CRect& rect, int item, int column, bool, bool) override {
    cells.emplace_back(item, column, rect);
  }
  void _DrawHeaderCell(CDC*, const CRect& rect, int) override { headerCells.push_back(rect); }
  void _HeaderClick(int column) override { clicks.push_back(column); }
};

TEST_F(ListBoxTest, PtInColWalksTheColumnWidths) {
  TwoColumns list;
  list.SetWidths({40, 60});
  const struct {
    // A column includes its left edge but not its right: 0 to 39 is column 0 and 40 to 99 column
    // 1. From 100, the sum of the widths, the answer is -1.
    int x, column;
  } cases[] = {{0, 0}, {39, 0}, {40, 1}, {99, 1}, {100, -1}, {500, -1}};
  for (const auto& c : cases) EXPECT_EQ(list.PtInCol(CPoint(c.x, 3)), c.column) << "x " << c.x;
}

TEST_F(ListBoxTest, MultiColumnRowsAreDrawnCellByCellUnderAClickableHeader) {
  TwoColumns list;
  ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 210, 110), &owner, 4096));
  AddFundNames(list, 2);
  Image image = Painted(list);
  EXPECT_EQ(image.At(50, 0), RGB(0, 0, 0));
  EXPECT_EQ(image.At(50, 19), RGB(160, 0, 0));  // the line under the header
  // The frame may be painted more than once, so only a minimum is asked for, and the last entry,
  // the right column of the latest pass, is compared. Its height of 19 leaves row 19 for the line.
  ASSERT_GE(list.headerCells.size(), 2u);
  EXPECT_EQ(list.headerCells.back(), CRect(100, 0, 200, 19));
  // Item rectangles are in client coordinates and start at 0 although the header stands above
  // them. The exact match also demands that each cell is drawn once, row by row.
  std::vector<std::tuple<int, int, CRect>> expected = {{0, 0, CRect(0, 0, 100, 16)},
                                                       {0, 1, CRect(100, 0, 200, 16)},
                                                       {1, 0, CRect(0, 16, 100, 32)},
                                                       {1, 1, CRect(100, 16, 200, 32)}};
  EXPECT_EQ(list.cells, expected);

  list.cells.clear();
  list.LockDraw();
  Painted(list);
  EXPECT_TRUE(list.cells.empty());
  list.UnlockDraw();

  CRect window;
  list.GetWindowRect(&window);
  // The points are in screen coordinates. Row 5 lies in the 20 rows of the header, which count as
  // border; row 25 is past them.
  EXPECT_EQ(list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 150, window.top + 5)), HTBORDER);
  EXPECT_EQ(list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 150, window.top + 25)), HTCLIENT);
  // With columns of 100 each, x 150 falls in column 1 and x 20 in column 0, so the clicks are
  // recorded in that order.
  InjectMouse(WM_LBUTTONDOWN, CPoint(window.left + 150, window.top + 5));
  InjectMouse(WM_LBUTTONUP, CPoint(window.left + 150, window.top + 5));
  InjectMouse(WM_LBUTTONDOWN, CPoint(window.left + 20, window.top + 5));
  InjectMouse(WM_LBUTTONUP, CPoint(window.left + 20, window.top + 5));
  Pump();
  EXPECT_EQ(list.clicks, (std::vector<int>{1, 0}));

  list.MoveWindow(10, 10, 100, 100);  // a resize lays the columns out again
  list.headerCells.clear();
  Painted(list);
  ASSERT_GE(list.headerCells.size(), 2u);
  EXPECT_EQ(list.headerCells.back(), CRect(50, 0, 100, 19));
}

}  // namespace
