// The drag list box: pressing a row's handle lifts its picture and shows the
// insertion line, the release moves the row where the line was (after any
// veto), and MoveItem's own refusals, past-the-end targets included.
#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "ListBoxTestSupport.h"
#include "PumpSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/controls/DragListBox.h"

namespace {

using pumptest::Pump;
using pumptest::ScreenPoint;
using dialogtest::OwnerWnd;
using listtest::kListStyle;

// Drives a drag list box with injected mouse input and also calls MoveItem directly. The fixture
// fills a list whose item data records the starting order, so a later reading of the data shows
// where each row went. TestList exposes the insertion line and the lifted picture, and answers the
// drop check itself, so a test can veto a move. The queue has to be pumped after creation and
// after each injected event before the windows or the order are looked at. Row positions are
// worked out from this row height.
constexpr int kRow = 16;
const char16_t* const kNames[] = {u"甲", u"乙", u"丙", u"丁", u"戊"};

class TestList : public DragListBox {
 public:
  // The answer given to the drop check. It is read at the moment of the check, so a test can
  // change it in the middle of a drag.
  bool allowDrop = true;
  std::vector<std::pair<int, int>> drops;
  PosWnd& Marker() { return m_drag.Mark(); }
  DragWnd& Picture() { return m_drag.Image(); }

 protected:
  bool _CheckDropPoint(CPoint, int from, int to) override {
    drops.emplace_back(from, to);
    return allowDrop;
  }
};

class DragListBoxTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE returns from Make alone and the test body goes on. There are five names,
  // so items must not exceed 5.
  void Make(TestList& list, DWORD style = kListStyle, int items = 5) {
    ASSERT_TRUE(list.Create(style, CRect(10, 10, 210, 170), &owner, 4096));
    for (int i = 0; i < items; ++i) {
      const int at = list.AddString(kNames[i]);
      // Data is 100 plus the starting index, so data - 100 finds a row's original name after it
      // has moved.
      list.SetItemData(at, 100 + static_cast<DWORD_PTR>(i));
    }
    Pump();  // the helper windows are made on a posted message
  }
  // The items' data, top to bottom.
  static std::vector<DWORD_PTR> Order(const CListBox& list) {
    std::vector<DWORD_PTR> order;
    for (int i = 0; i < list.GetCount(); ++i) order.push_back(list.GetItemData(i));
    return order;
  }
  OwnerWnd owner;
};

TEST_F(DragListBoxTest, ARowIsDraggedByItsHandleToWhereTheLineShows) {
  const struct {
    const char* name;
    int item;
    // The list is 200 pixels wide: 190 lies on the handle and 20 lies outside it.
    int pressX;
    std::vector<int> moveYs;  // client y of the mouse, one move each
    // A target is the gap below the row under the mouse, counted before the dragged row is taken
    // out. Item 2 released over item 4 goes to gap 5 and, once its old place closes up, ends at
    // index 4.
    std::vector<DWORD_PTR> order;
    int selected;
  } cases[] = {
      {"left of the handle the selection only follows the mouse", 1, 20, {1 * kRow + 8, 4 * kRow + 8},
       {100, 101, 102, 103, 104}, 4},
      {"item 2 released over item 4 lands after it", 2, 190, {3 * kRow + 8, 4 * kRow + 8},
       {100, 101, 103, 104, 102}, 4},
      {"item 3 above the top edge goes to the top", 3, 190, {-30}, {103, 100, 101, 102, 104}, 0},
      {"a release without a move leaves it", 2, 190, {}, {100, 101, 102, 103, 104}, 2},
      {"below the last item means the end", 1, 190, {150}, {100, 102, 103, 104, 101}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestList list;
    Make(list);
    const int pressY = c.item * kRow + 8;
    InjectMouse(WM_LBUTTONDOWN, ScreenPoint(list, c.pressX, pressY));
    Pump();
    // This is the test's own dividing line between the two press positions in the table, 20 and
    // 190.
    const bool dragging = c.pressX >= 170;
    EXPECT_EQ(list.Picture().IsWindowVisible() != FALSE, dragging);
    EXPECT_EQ(list.Marker().IsWindowVisible() != FALSE, dragging);
    EXPECT_TRUE(CWnd::GetCapture() == &list);  // the list's own while the button is held
    for (int y : c.moveYs) {
      InjectMouse(WM_MOUSEMOVE, ScreenPoint(list, c.pressX, y));
      Pump();
    }
    // The release repeats the last move's point, or the press point when there was none, so it
    // adds no movement of its own.
    InjectMouse(WM_LBUTTONUP, ScreenPoint(list, c.pressX, c.moveYs.empty() ? pressY : c.moveYs.back()));
    Pump();
    EXPECT_FALSE(list.Picture().IsWindowVisible());
    EXPECT_FALSE(list.Marker().IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(Order(list), c.order);
    EXPECT_EQ(list.GetCurSel(), c.selected);
    CString text;
    list.GetText(c.selected, text);
    EXPECT_EQ(text, CString(kNames[list.GetItemData(c.selected) - 100]));  // the text went with the data
  }
}

TEST_F(DragListBoxTest, TheLineAndThePictureFollowTheMouse) {
  TestList list;
  Make(list);
  InjectMouse(WM_LBUTTONDOWN, ScreenPoint(list, 190, 1 * kRow + 8));
  Pump();
  CRect line;
  list.Marker().GetWindowRect(&line);
  list.ScreenToClient(&line);
  // The line is 3 pixels high and centred on the lower edge of the pressed row: row 1 ends at 32,
  // so it covers 31 up to but not including 34.
  EXPECT_EQ(line, CRect(0, 2 * kRow - 1, 200, 2 * kRow + 2));
  CRect picture;
  list.Picture().GetWindowRect(&picture);
  // The picture starts exactly over the pressed row, in screen coordinates.
  EXPECT_EQ(picture, CRect(ScreenPoint(list, 0, kRow), CSize(200, kRow)));
  list.Picture().UpdateWindow();
  const Image image = CaptureWindow(list.Picture().m_hWnd);
  EXPECT_EQ(image.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(image.At(199, 15), RGB(0, 0, 255));
  EXPECT_EQ(image.At(100, 8), GetSysColor(COLOR_HIGHLIGHT));  // the row, selected by the press
  BYTE alpha = 0;
  ::GetLayeredWindowAttributes(list.Picture().m_hWnd, nullptr, &alpha, nullptr);
  // An alpha of 128 out of 255 leaves the picture about half transparent, so the rows below stay
  // visible.
  EXPECT_EQ(alpha, 128);

  InjectMouse(WM_MOUSEMOVE, ScreenPoint(list, 60, 3 * kRow + 8));  // sideways too: only the height counts
  Pump();
  list.Picture().GetWindowRect(&picture);
  // The picture snaps to whole rows: a mouse at y = 56 lies in row 3, so its top goes to 48 and
  // not to the mouse height.
  EXPECT_EQ(picture.TopLeft(), ScreenPoint(list, 0, 3 * kRow));
  list.Marker().GetWindowRect(&line);
  list.ScreenToClient(&line);
  EXPECT_EQ(line, CRect(0, 4 * kRow - 1, 200, 4 * kRow + 2));
  list.Marker().UpdateWindow();
  EXPECT_EQ(CaptureClient(list.Marker().m_hWnd).At(100, 1), RGB(255, 0, 0));

  InjectMouse(WM_MOUSEMOVE, ScreenPoint(list, 60, -40));
  Pump();
  list.Marker().GetWindowRect(&line);
  list.ScreenToClient(&line);
  // Centred on 0 the line would start at -1. That part is cut off at the list's edge, leaving 2 of
  // the 3 pixels.
  EXPECT_EQ(line, CRect(0, 0, 200, 2));  // across the top of the top item

  // The veto is set after the moves, just before the release.
  list.allowDrop = false;
  InjectMouse(WM_LBUTTONUP, ScreenPoint(list, 60, -40));
  Pump();
  // One entry proves that the check is asked once, at the release, and not during the moves. The
  // pair is row 1 going to gap 0.
  EXPECT_EQ(list.drops, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(Order(list), (std::vector<DWORD_PTR>{100, 101, 102, 103, 104}));  // vetoed
}

TEST_F(DragListBoxTest, MoveItemRefusesWhatItCannotDo) {
  const struct {
    const char* name;
    int items;
    // The target is a gap from 0 to the item count, counted before the item is removed. With 5
    // items, 5 is the end and 6 is refused; moving 1 to 5 leaves the item at index 4.
    int from, to;
    bool moved;
    std::vector<DWORD_PTR> order;
  } cases[] = {
      {"onto itself", 5, 0, 0, false, {100, 101, 102, 103, 104}},
      {"from past the end", 5, 5, 1, false, {100, 101, 102, 103, 104}},
      {"from before the start", 5, -1, 1, false, {100, 101, 102, 103, 104}},
      {"to before the start", 5, 2, -1, false, {100, 101, 102, 103, 104}},
      // Mended: a target past the end was taken, the insert failed and the item was deleted all the same.
      {"to past the end", 5, 1, 6, false, {100, 101, 102, 103, 104}},
      {"to the end", 5, 1, 5, true, {100, 102, 103, 104, 101}},
      {"up", 5, 3, 1, true, {100, 103, 101, 102, 104}},
      {"a one-item list", 1, 0, 1, false, {100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestList list;
    Make(list, kListStyle, c.items);
    EXPECT_EQ(list.MoveItem(c.from, c.to), c.moved);
    EXPECT_EQ(Order(list), c.order);
  }
}

TEST_F(DragListBoxTest, MovesInListsWithoutStringsOrWithMultipleSelection) {
  TestList plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(10, 10, 210, 170), &owner, 4096));
  // Without strings an owner-drawn list keeps the pointer value itself as the item's data. These
  // are plain numbers with no text behind them, so a move has to carry the data and must not read
  // it as a string.
  for (DWORD_PTR data : {7, 8, 9}) plain.AddString(reinterpret_cast<LPCTSTR>(data));
  EXPECT_TRUE(plain.MoveItem(0, 3));
  EXPECT_EQ(Order(plain), (std::vector<DWORD_PTR>{8, 9, 7}));
  EXPECT_EQ(plain.GetCurSel(), 2);

  TestList multiple;
  Make(multiple, kListStyle | LBS_MULTIPLESEL);
  multiple.SetSel(0);
  // The moved item is selected at its new index 2, while item 0 keeps the selection it had.
  EXPECT_TRUE(multiple.MoveItem(4, 2));
  EXPECT_EQ(Order(multiple), (std::vector<DWORD_PTR>{100, 101, 104, 102, 103}));
  std::vector<int> selected(5);
  // GetSelItems returns how many entries it filled, and the unused rest is cut off before
  // comparing.
  selected.resize(static_cast<size_t>(multiple.GetSelItems(5, selected.data())));
  EXPECT_EQ(selected, (std::vector<int>{0, 2}));
}

}  // namespace
