// The drag list on the headless backend: MoveItem's answers, a drag with
// the mouse from an entry's button (where the red line shows, where the
// entry lands, what the parent hears), drops reported to the parent when the
// list does not move inside, the movement modes of the picture, the header
// title and the right press's message box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "parampanel/drag/DragListBoxBase.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace {

using pumptest::Pump;

constexpr UINT kDragListId = 4300;
// Pointer positions in the tests are built from this: `3 * kDragListRow + 9` is 63, the middle of
// row 3, which spans 54 to 71 when the list is scrolled to the top.
constexpr int kDragListRow = 18;
constexpr COLORREF kDragListPanel = RGB(212, 208, 200);

// The designer's window: records what the list tells it.
class DragListHost : public CWnd {
 public:
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LIST_MOVE_ITEM || message == WM_PARAM_DATA_CHANGED) notices.emplace_back(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Opens up the protected drag helper so that tests can look at the line and the picture as
// windows.
class DragListProbe : public DragListBoxBase {
 public:
  PosWnd& Mark() { return m_drag.Mark(); }
  DragWnd& Picture() { return m_drag.Image(); }
};

// One host serves the whole test, while Make builds a new list; tests that loop over cases drop
// theirs with list.reset() before the next case, so no order, selection or scroll position carries
// over. Positions are worked out in the list's client coordinates and go through Screen for
// injected mouse input.
class DragListWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"UI Generate", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr);
  }
  void TearDown() override {
    list.reset();
    host.DestroyWindow();
    Pump();
  }
  // A list of `count` entries "0", "1", ... with item data 100, 101, ...
  void Make(int count) {
    list = std::make_unique<DragListProbe>();
    // LBS_HASSTRINGS matters: an owner-drawn list without it keeps no text, and Order reads the
    // text back. ASSERT_TRUE returns from the function when it fails, which is why Make returns
    // void and fills a member.
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 210, 190), &host, kDragListId));
    for (int i = 0; i < count; ++i) {
      CString text;
      text.Format(u"%d", i);
      list->SetItemData(list->AddString(text), 100 + static_cast<DWORD_PTR>(i));
    }
    Pump();  // the deferred initialisation makes the line and the picture
  }
  // Derives the order from the item data minus 100 and checks along the way that text and data
  // travelled together: the entry reading "3" must still carry 103.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      EXPECT_EQ(list->GetItemData(i), 100 + static_cast<DWORD_PTR>(std::stoi(ToUtf8(text.View()))));
      order.push_back(static_cast<int>(list->GetItemData(i)) - 100);
    }
    return order;
  }
  CPoint Screen(int x, int y) const { return pumptest::ScreenPoint(*list, x, y); }
  // The middle of entry `index`'s drag button, in client coordinates.
  CPoint ButtonOf(int index) const {
    CRect item;
    list->GetItemRect(index, &item);
    return CPoint(item.right - 10, item.CenterPoint().y);
  }
  CRect MarkRect() {
    CRect mark;
    list->Mark().GetWindowRect(&mark);
    list->ScreenToClient(&mark);
    return mark;
  }

  DragListHost host;
  std::unique_ptr<DragListProbe> list;
};

// `to` names a gap in the order before the move, not the final index. Going down, the entry's own
// removal shifts the rest up, so MoveItem(0, 4) on five entries ends at index 3; going up,
// MoveItem(3, 1) ends at 1. `to` may equal the count, meaning the end, so 5 is accepted and 6
// refused.
TEST_F(DragListWindows, MoveItemTakesAnEntryWithItsDataOrRefuses) {
  const struct {
    const char* name;
    int count;
    int from, to;
    bool moved;
    std::vector<int> order;
    int selected;
  } cases[] = {
      {"down: lands before `to`", 5, 0, 4, true, {1, 2, 3, 0, 4}, 3},
      {"right below itself: stays", 5, 0, 1, true, {0, 1, 2, 3, 4}, 0},
      {"to the end", 5, 1, 5, true, {0, 2, 3, 4, 1}, 4},
      {"up", 5, 3, 1, true, {0, 3, 1, 2, 4}, 1},
      // A target past the end inserted nothing and deleted the entry all the same.
      {"to past the end", 5, 1, 6, false, {0, 1, 2, 3, 4}, -1},
      {"onto itself", 5, 2, 2, false, {0, 1, 2, 3, 4}, -1},
      {"from past the end", 5, 5, 1, false, {0, 1, 2, 3, 4}, -1},
      {"from before the start", 5, -1, 1, false, {0, 1, 2, 3, 4}, -1},
      {"to before the start", 5, 2, -1, false, {0, 1, 2, 3, 4}, -1},
      {"a single entry", 1, 0, 1, false, {0}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.count);
    EXPECT_EQ(list->MoveItem(c.from, c.to), c.moved);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(list->GetCurSel(), c.selected);
    EXPECT_TRUE(host.notices.empty()) << "a direct call tells nobody";
    list.reset();
  }
  DragListBoxBase unborn;
  EXPECT_FALSE(unborn.MoveItem(0, 1));
}

// A case is one press, its moves and one release, with a Pump after each so the list has handled
// it before the checks. The line sits below the entry under the pointer, so releasing over entry 3
// means the gap before 4, and the dragged entry 0 ends at index 3. Above the list, the gap is the
// one before the top index.
TEST_F(DragListWindows, ADragFromTheButtonLandsWhereTheLineShows) {
  const CPoint noDrop(-1, -1);
  const struct {
    const char* name;
    int count;
    int top;          // the list's top index before the press
    int pressed;      // the entry pressed
    bool onButton;    // else on the label
    bool moveInside;
    // The last y is also where the button is released; with no moves the release happens at the
    // press point. In the scrolled case entry 5 sits in row 2, and 2 * 18 + 9 - 60 gives -15,
    // above the client area.
    std::vector<int> moveYs;  // client y of the pointer, one move each
    std::vector<int> order;
    std::vector<std::tuple<UINT, WPARAM>> notices;
  } cases[] = {
      {"entry 0 over entry 3 lands at 3", 5, 0, 0, true, true, {3 * kDragListRow + 9}, {1, 2, 3, 0, 4},
       {{WM_PARAM_DATA_CHANGED, 1}}},
      {"dropped right below itself it stays, and the parent hears of it", 5, 0, 0, true, true, {}, {0, 1, 2, 3, 4},
       {{WM_PARAM_DATA_CHANGED, 1}}},
      {"below the last entry means the end", 5, 0, 1, true, true, {150}, {0, 2, 3, 4, 1},
       {{WM_PARAM_DATA_CHANGED, 1}}},
      {"above the list it lands at the top index", 12, 3, 5, true, true, {2 * kDragListRow + 9 - 60},
       {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11}, {{WM_PARAM_DATA_CHANGED, 1}}},
      {"a press on the label only selects", 5, 0, 1, false, true, {4 * kDragListRow + 9}, {0, 1, 2, 3, 4}, {}},
      {"not moving inside, the parent gets the entry", 5, 0, 2, true, false, {4 * kDragListRow + 9},
       {0, 1, 2, 3, 4}, {{WM_LIST_MOVE_ITEM, MAKEWPARAM(kDragListId, 2)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.count);
    list->SetMoveInside(c.moveInside);
    list->SetTopIndex(c.top);
    host.notices.clear();
    // Taken after SetTopIndex, because GetItemRect depends on the scroll position. x = 20 falls on
    // the label, left of the button. The point is then reused for the moves and the release.
    CPoint at = c.onButton ? ButtonOf(c.pressed) : CPoint(20, ButtonOf(c.pressed).y);
    InjectMouse(WM_LBUTTONDOWN, Screen(at.x, at.y));
    Pump();
    EXPECT_EQ(list->GetCurSel(), c.pressed);
    // The press alone brings up picture and line, before any movement, and does so even when the
    // list does not move inside.
    EXPECT_EQ(list->Picture().IsWindowVisible() != FALSE, c.onButton);
    EXPECT_EQ(list->Mark().IsWindowVisible() != FALSE, c.onButton);
    for (int y : c.moveYs) {
      at.y = y;
      InjectMouse(WM_MOUSEMOVE, Screen(at.x, at.y));
      Pump();
    }
    InjectMouse(WM_LBUTTONUP, Screen(at.x, at.y));
    Pump();
    EXPECT_FALSE(list->Picture().IsWindowVisible());
    EXPECT_FALSE(list->Mark().IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(Order(), c.order);
    std::vector<std::tuple<UINT, WPARAM>> heard;
    for (const auto& [message, wParam, lParam] : host.notices) {
      heard.emplace_back(message, wParam);
      if (message == WM_PARAM_DATA_CHANGED) EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(list->m_hWnd));
      // The point is in the list's client coordinates: for the release in row 4 the y is 4 * 18 +
      // 9 = 81.
      if (message == WM_LIST_MOVE_ITEM) EXPECT_EQ(lParam, MAKELPARAM(at.x, at.y)) << "the release point";
    }
    EXPECT_EQ(heard, c.notices);
    list.reset();
  }
}

TEST_F(DragListWindows, TheRedLineFollowsThePointerUnlessToldNotTo) {
  for (bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "following" : "staying");
    Make(5);
    list->SetFollowWithMark(follow);
    EXPECT_FALSE(list->Mark().IsWindowVisible());
    EXPECT_EQ(list->Mark().GetDlgCtrlID(), 4097);
    const CPoint press = ButtonOf(1);
    InjectMouse(WM_LBUTTONDOWN, Screen(press.x, press.y));
    Pump();
    CRect item;
    list->GetItemRect(1, &item);
    // The line is three pixels high and straddles the entry's lower edge: one row inside, two
    // beyond. For entry 1, spanning 18 to 36, that is 35 to 38.
    const CRect below(item.left, item.bottom - 1, item.right, item.bottom + 2);
    EXPECT_EQ(MarkRect(), below);
    list->Mark().UpdateWindow();
    EXPECT_EQ(CaptureClient(list->Mark().m_hWnd).At(50, 1), RGB(255, 0, 0));

    InjectMouse(WM_MOUSEMOVE, Screen(press.x, press.y + 2 * kDragListRow));
    Pump();
    list->GetItemRect(3, &item);
    EXPECT_EQ(MarkRect(), follow ? CRect(item.left, item.bottom - 1, item.right, item.bottom + 2) : below);
    // Above the list there is no entry under the pointer, so the line goes to the upper edge of
    // the top entry and is two pixels high, entirely inside it.
    InjectMouse(WM_MOUSEMOVE, Screen(press.x, -50));
    Pump();
    list->GetItemRect(0, &item);
    EXPECT_EQ(MarkRect(), follow ? CRect(item.left, item.top, item.right, item.top + 2) : below);
    InjectMouse(WM_LBUTTONUP, Screen(press.x, -50));
    Pump();
    EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 3, 4})) << "the landing place moves either way";
    list.reset();
  }
}

TEST_F(DragListWindows, ThePictureMovesAsItsModeSays) {
  const struct {
    const char* name;
    int mode;
    CSize moved;
  } cases[] = {
      {"vertical only", 1, CSize(0, 30)},
      {"horizontal only", 2, CSize(40, 0)},
      {"free", 0, CSize(40, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(5);
    list->SetDragMode(c.mode);
    const CPoint press = ButtonOf(0);
    InjectMouse(WM_LBUTTONDOWN, Screen(press.x, press.y));
    Pump();
    CRect item;
    list->GetItemRect(0, &item);
    CRect picture;
    list->Picture().GetWindowRect(&picture);
    EXPECT_EQ(picture, CRect(Screen(item.left, item.top), item.Size()));
    BYTE alpha = 0;
    ::GetLayeredWindowAttributes(list->Picture().m_hWnd, nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 128);
    list->Picture().UpdateWindow();
    // The corner comes back as pure blue in spite of the alpha of 128, so the capture reads the
    // window's own pixels and not the blend with what lies behind.
    EXPECT_EQ(CaptureWindow(list->Picture().m_hWnd).At(0, 0), RGB(0, 0, 255));

    InjectMouse(WM_MOUSEMOVE, Screen(press.x + 40, press.y + 30));
    Pump();
    list->Picture().GetWindowRect(&picture);
    EXPECT_EQ(picture.TopLeft(), Screen(item.left + c.moved.cx, item.top + c.moved.cy));
    InjectMouse(WM_LBUTTONUP, Screen(press.x + 40, press.y + 30));
    Pump();
    list.reset();
  }
}

TEST_F(DragListWindows, TheFocusedEntryCarriesTheButtonAndTheHeaderItsTitle) {
  Make(3);
  list->SetHeaderTitle(u"可选控件列表");
  list->SetButtonCaption(u"添加");
  list->SetCurSel(1);
  list->SetFocus();
  list->Invalidate();
  list->UpdateWindow();
  const Image client = CaptureClient(list->m_hWnd);
  CRect item;
  list->GetItemRect(1, &item);
  EXPECT_EQ(client.At(item.right - 29, item.top + 2), GetSysColor(COLOR_BTNFACE)) << "the button's face";
  EXPECT_EQ(client.At(item.right - 40, item.top + 1), GetSysColor(COLOR_HIGHLIGHT)) << "the selected label";
  list->GetItemRect(2, &item);
  // Entry 2 is not the focused one, so the place where its button would be shows plain background.
  EXPECT_EQ(client.At(item.right - 10, item.top + 1), GetSysColor(COLOR_WINDOW));

  const Image window = CaptureWindow(list->m_hWnd);
  int ink = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 4; x < 100; ++x) ink += window.At(x, y) != kDragListPanel;
  EXPECT_GT(ink, 0) << "可选控件列表";
  // The new colour must appear without a Pump or Invalidate in between; x = 150 lies to the right
  // of the area counted above.
  list->SetHeaderBKColor(RGB(0, 128, 0));
  EXPECT_EQ(CaptureWindow(list->m_hWnd).At(150, 2), RGB(0, 128, 0));
}

TEST_F(DragListWindows, ARightPressShowsTheSelectedEntrysText) {
  std::vector<std::tuple<std::string, UINT>> asked;
  // Takes the place of the real box, so nothing waits for a user. The hook holds `asked` by
  // reference and must be taken out before the test returns, which SetMessageBoxHook(previous)
  // does below.
  const MessageBoxHook previous = SetMessageBoxHook([&asked](HWND, const CString& text, const CString&, UINT type) {
    asked.emplace_back(ToUtf8(text.View()), type);
    return IDOK;
  });
  Make(3);
  const CPoint at = ButtonOf(2);
  InjectMouse(WM_RBUTTONDOWN, Screen(at.x, at.y));
  InjectMouse(WM_RBUTTONUP, Screen(at.x, at.y));
  Pump();
  EXPECT_TRUE(asked.empty()) << "nothing selected";
  list->SetCurSel(1);
  // The pointer is on entry 0 while entry 1 is selected, so the expected "1" shows that the
  // selection decides, not the position, and that a right press does not select.
  const CPoint elsewhere = ButtonOf(0);  // not a double click
  InjectMouse(WM_RBUTTONDOWN, Screen(elsewhere.x, elsewhere.y));
  InjectMouse(WM_RBUTTONUP, Screen(elsewhere.x, elsewhere.y));
  Pump();
  SetMessageBoxHook(previous);
  EXPECT_EQ(asked, (std::vector<std::tuple<std::string, UINT>>{{"1", MB_OK}}));
}

}  // namespace
