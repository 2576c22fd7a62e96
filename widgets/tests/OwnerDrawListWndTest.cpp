// The virtual list window: its index arithmetic (top and current items,
// EnsureVisible, the keys), the scroll bar it shows only while the items
// overflow and the requests that bar sends, clicks, and painting from the
// cache with only the current item drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "PumpSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/OwnerDrawListWnd.h"

namespace {

using pumptest::Pump;
using pumptest::Key;
using dialogtest::OwnerWnd;

constexpr COLORREF kItem = RGB(0, 0, 200);
constexpr COLORREF kCurrent = RGB(250, 200, 0);

// Items in one colour, the current one in another, leaving a line between items.
class NumberList : public OwnerDrawListWnd {
 public:
  int count = 0;
  std::vector<int> drawn, clicked, doubleClicked;
  int selectionChanges = 0;

  // The count is set before Create, so whatever the base class asks while the window is being made
  // already sees the items; the scroll bar test expects a visible bar right after this call.
  bool Make(CWnd* parent, int items, int height) {
    count = items;
    return Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 10 + height), parent, 300) != FALSE;
  }
  CScrollBar* Bar() const { return m_scrollBar.get(); }
  int PageSize() const { return m_pageSize; }
  int GetCount() const override { return count; }
  void DrawItem(int index, CDC* dc, const CRect& rect) override {
    drawn.push_back(index);
    CRect box = rect;
    box.bottom -= 1;
    dc->FillSolidRect(&box, index == GetCurrentIndex() ? kCurrent : kItem);
  }
  void OnItemClicked(int index) override { clicked.push_back(index); }
  void OnItemDblClk(int index) override { doubleClicked.push_back(index); }
  void OnSelectchanged() override { ++selectionChanges; }
};

SCROLLINFO BarInfo(CScrollBar* bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  bar->GetScrollInfo(&info);
  return info;
}

class ListWndTest : public ::testing::Test {
 protected:
  OwnerWnd owner;
};

TEST_F(ListWndTest, AFewItemsShowNoScrollBarAndDownMakesTheFirstCurrent) {
  NumberList list;
  ASSERT_TRUE(list.Make(&owner, 3, 200));
  // A page of 10 in a height of 200 means items 20 high, the figure behind the pixel positions in
  // the tests below.
  EXPECT_EQ(list.PageSize(), 10);
  EXPECT_TRUE(list.Bar() == nullptr || !list.Bar()->IsWindowVisible());
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  list.SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_EQ(list.selectionChanges, 1);
  // All three items fit on the page, so the largest top index is 0 and the request is clamped.
  list.SetTopIndex(2);
  EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListWndTest, TheIndexArithmetic) {
  NumberList list;
  ASSERT_TRUE(list.Make(&owner, 50, 200));
  ASSERT_EQ(list.PageSize(), 10);
  // With 50 items and a page of 10 the largest top is 40. EnsureVisible puts a hidden item half a
  // page down: 30 - 5 = 25, while 48 - 5 = 43 is cut to 40. Down past the page makes the new
  // current item the top, but up above it scrolls by a single item.
  const struct {
    const char* name;
    int top, current;
    void (*act)(NumberList&);
    int topAfter, currentAfter;
  } cases[] = {
      {"SetTopIndex past the last page", 0, -1, [](NumberList& l) { l.SetTopIndex(45); }, 40, -1},
      {"SetTopIndex before the first", 20, -1, [](NumberList& l) { l.SetTopIndex(-3); }, 0, -1},
      {"EnsureVisible below the page centres it", 0, -1, [](NumberList& l) { l.EnsureVisible(30); }, 25, -1},
      {"EnsureVisible near the end", 0, -1, [](NumberList& l) { l.EnsureVisible(48); }, 40, -1},
      {"EnsureVisible of a shown item", 5, -1, [](NumberList& l) { l.EnsureVisible(14); }, 5, -1},
      {"EnsureVisible out of range", 5, -1, [](NumberList& l) { l.EnsureVisible(50); }, 5, -1},
      {"down from the last shown item jumps", 0, 9, [](NumberList&) { Key(VK_DOWN); }, 10, 10},
      {"down inside the page", 0, 3, [](NumberList&) { Key(VK_DOWN); }, 0, 4},
      {"up above the top", 10, 10, [](NumberList&) { Key(VK_UP); }, 9, 9},
      {"up from the first stays", 0, 0, [](NumberList&) { Key(VK_UP); }, 0, 0},
      {"down from the last stays", 40, 49, [](NumberList&) { Key(VK_DOWN); }, 40, 49},
      {"a key for a current item out of view shows it", 0, 30, [](NumberList&) { Key(VK_DOWN); }, 25, 30},
      {"an index out of range makes none current", 0, 3, [](NumberList& l) { l.SetCurrentIndex(50); }, 0, -1},
  };
  list.SetFocus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both are set afresh, so no case depends on the one before. SetCurrentIndex must not scroll:
    // the case with top 0 and current 30 needs the item to be out of view when the key arrives,
    // and that key then scrolls without moving the current item.
    list.SetTopIndex(c.top);
    list.SetCurrentIndex(c.current);
    c.act(list);
    EXPECT_EQ(list.GetTopIndex(), c.topAfter);
    EXPECT_EQ(list.GetCurrentIndex(), c.currentAfter);
    EXPECT_EQ(BarInfo(list.Bar()).nPos, c.topAfter);
  }
  // The last case leaves the top at 0, so item 9 is the last one on the page and 10 the first past
  // it.
  EXPECT_TRUE(list.IsItemVisible(list.GetTopIndex() + 9));
  EXPECT_FALSE(list.IsItemVisible(list.GetTopIndex() + 10));
}

TEST_F(ListWndTest, TheScrollBarShowsWhileTheItemsOverflowAndItsRequestsMoveTheTop) {
  NumberList list;
  ASSERT_TRUE(list.Make(&owner, 50, 200));
  ASSERT_NE(list.Bar(), nullptr);
  EXPECT_TRUE(list.Bar()->IsWindowVisible());
  EXPECT_EQ(list.Bar()->GetDlgCtrlID(), static_cast<int>(OwnerDrawListWnd::kScrollBarId));
  CRect bar;
  list.Bar()->GetWindowRect(&bar);
  list.ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(184, 0, 200, 200));
  const SCROLLINFO info = BarInfo(list.Bar());
  EXPECT_EQ(info.nMin, 0);
  // nMax is the last index, not the count; the largest position is then 49 - 10 + 1 = 40, the same
  // as the largest top.
  EXPECT_EQ(info.nMax, 49);
  EXPECT_EQ(info.nPage, 10u);

  // Each step starts where the one before left the top: 0, 1, 11, 33, 23, 22, 40, 0, 7, so the
  // order of the rows matters. A position is filled in for the two thumb codes alone.
  const struct {
    const char* name;
    WORD code;
    WORD position;
    int top;
  } cases[] = {
      {"line down", SB_LINEDOWN, 0, 1},    {"page down", SB_PAGEDOWN, 0, 11}, {"thumb", SB_THUMBTRACK, 33, 33},
      {"page up", SB_PAGEUP, 0, 23},       {"line up", SB_LINEUP, 0, 22},    {"bottom", SB_BOTTOM, 0, 40},
      {"top", SB_TOP, 0, 0},               {"thumb released", SB_THUMBPOSITION, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.position), reinterpret_cast<LPARAM>(list.Bar()->m_hWnd));
    EXPECT_EQ(list.GetTopIndex(), c.top);
    EXPECT_EQ(BarInfo(list.Bar()).nPos, c.top);
  }
  // The focus is moved away first, so that the end of a scroll can be seen to bring it back to the
  // list.
  owner.SetFocus();
  list.SendMessage(WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(list.Bar()->m_hWnd));
  EXPECT_TRUE(CWnd::GetFocus() == &list);

  InjectMouse(WM_MOUSEWHEEL, pumptest::ScreenPoint(list, 50, 50), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(list.GetTopIndex(), 8);

  list.count = 5;  // the data shrank: the owner resizes, and the bar goes
  // The list asks for the count again on a size message; five items fit on the page, so the top
  // falls from 8 to 0.
  list.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 200));
  EXPECT_FALSE(list.Bar()->IsWindowVisible());
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.count = 0;
  // An empty list has no top item, which reads as -1 and not 0.
  list.SetTopIndex(3);
  EXPECT_EQ(list.GetTopIndex(), -1);
}

TEST_F(ListWndTest, ClicksPickTheItemUnderThePointer) {
  NumberList list;
  ASSERT_TRUE(list.Make(&owner, 50, 200));
  list.SetTopIndex(20);
  const struct {
    const char* name;
    UINT message;
    int y;
  } clicks[] = {{"a click", WM_LBUTTONDOWN, 45}, {"a double-click", WM_LBUTTONDBLCLK, 199}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    // 45 / 20 = 2 rows below top 20 is item 22, and 199 / 20 = 9 gives 29. The double-click
    // reports its item but isn't recorded as a click, and it leaves the current item at 22.
    list.SendMessage(c.message, MK_LBUTTON, MAKELPARAM(30, c.y));
  }
  EXPECT_EQ(list.clicked, std::vector<int>{22});
  EXPECT_EQ(list.GetCurrentIndex(), 22);
  EXPECT_EQ(list.doubleClicked, std::vector<int>{29});
  EXPECT_TRUE(CWnd::GetFocus() == &list);
  list.SetTopIndex(40);
  // At the largest top the bottom row of the page is the last item, 40 + 9 = 49.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 199));
  EXPECT_EQ(list.GetCurrentIndex(), 49);
}

TEST_F(ListWndTest, PaintingTakesTheCacheAndDrawsOnlyTheCurrentItemAgain) {
  NumberList list;
  ASSERT_TRUE(list.Make(&owner, 50, 205));  // ten whole items and five rows of an eleventh
  list.SetCurrentIndex(2);
  list.UpdateWindow();
  Image image = CaptureClient(list.m_hWnd);
  EXPECT_EQ(image.At(10, 5), kItem);
  EXPECT_EQ(image.At(10, 45), kCurrent);
  EXPECT_EQ(image.At(10, 202), kItem);  // the item cut by the bottom edge
  EXPECT_EQ(image.At(180, 45), kCurrent);
  EXPECT_NE(image.At(190, 45), kCurrent);  // the scroll bar's strip

  list.drawn.clear();
  list.SetCurrentIndex(3);
  list.UpdateWindow();
  // Only item 3 is drawn, so item 2 must come back from the cache in its ordinary colour: the
  // cache can't hold the look of the current item.
  EXPECT_EQ(list.drawn, std::vector<int>{3});
  image = CaptureClient(list.m_hWnd);
  EXPECT_EQ(image.At(10, 45), kItem);
  EXPECT_EQ(image.At(10, 65), kCurrent);

  list.drawn.clear();
  list.SetTopIndex(10);  // a new top redraws the cache: the visible items and the cut one
  list.UpdateWindow();
  // Ten whole items and the cut one make eleven. The current item 3 is above the new top, so no
  // twelfth call follows for it.
  EXPECT_EQ(list.drawn.size(), 11u);
  EXPECT_EQ(list.drawn.front(), 10);
  EXPECT_EQ(CaptureClient(list.m_hWnd).At(10, 45), kItem);  // item 3 went out of view
}

}  // namespace
