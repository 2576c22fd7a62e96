// The list box: items and their data, selection by message, keys and mouse,
// notifications, item heights, scrolling and owner drawing.
#include "ControlTestSupport.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ListBoxTest = GuiTest;

// Control id of the list; notifications and the owner-draw data carry it.
constexpr UINT kListBoxId = 4098;

// A parent at screen position 100, 100 with a list at its client origin, 200 wide. Tests that
// inject the mouse rely on this: client y 17 is screen y 117.
struct TestListBox {
  explicit TestListBox(DWORD style, int height = 100)
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400}),
        list(CreateWindowEx(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, height, parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListBoxId)), nullptr, nullptr)) {
    Pump();
  }
  // Appends lines "line A", "line B" and so on, with data 1000, 1001 and so on. A second call
  // starts again at A and 1000, behind the lines already there.
  void Fill(int count, int height = 14) {
    for (int i = 0; i < count; ++i) {
      const CString line = CString(u"line ") + static_cast<char16_t>(u'A' + i % 26);
      // The returned index is where the line landed, and data and height are set at that index
      // rather than at the loop counter.
      const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(line)));
      SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), 1000 + i);
      SendMessage(list, LB_SETITEMHEIGHT, static_cast<WPARAM>(at), height);
    }
  }
  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) const { return SendMessage(list, message, w, l); }
  Window parent;
  HWND list;
};

// Follows one list through insertion, deletion and reset. After the insertion the order is line A,
// the new text, line B, line C.
TEST_F(ListBoxTest, ItemsTextDataAndErrors) {
  TestListBox l(LBS_NOTIFY | WS_VSCROLL);
  l.Fill(3);
  EXPECT_EQ(l.Send(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"基金")), 1);
  EXPECT_EQ(l.Send(LB_GETCOUNT), 4);
  WCHAR text[16];
  // Returns the length without the terminator, here two characters.
  EXPECT_EQ(l.Send(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 2);
  EXPECT_EQ(CString(text), CString(u"基金"));
  EXPECT_EQ(l.Send(LB_GETTEXTLEN, 2), 6);
  EXPECT_EQ(l.Send(LB_GETITEMDATA, 2), 1001);  // data moves with its line
  EXPECT_EQ(l.Send(LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(l.Send(LB_SETCURSEL, 3), 3);
  // Answers with the number of lines left. Line C was selected at index 3 and moves to 2.
  EXPECT_EQ(l.Send(LB_DELETESTRING, 0), 3);
  EXPECT_EQ(l.Send(LB_GETCURSEL), 2);  // the selection follows its line
  // Three lines are left, so 7 is out of range for each message. LB_SETCURSEL fails as well, but
  // still has an effect, which the check after the loop relies on.
  for (UINT message : {LB_GETITEMDATA, LB_GETTEXTLEN, LB_DELETESTRING, LB_SETCURSEL})
    EXPECT_EQ(l.Send(message, 7), LB_ERR) << message;
  EXPECT_EQ(l.Send(LB_GETCURSEL), LB_ERR);  // an invalid index clears the selection
  l.Send(LB_RESETCONTENT);
  EXPECT_EQ(l.Send(LB_GETCOUNT), 0);
  EXPECT_EQ(l.Send(LB_SETITEMHEIGHT, 0, 0), LB_ERR);
}

// The steps are cumulative, from item 0 selected at the top. Twenty lines with five visible make
// 15 the largest top index.
TEST_F(ListBoxTest, KeysMoveTheSelectionAndScroll) {
  TestListBox l(LBS_NOTIFY, 70);  // five lines of 14 pixels
  l.Fill(20);
  EXPECT_EQ(l.Send(LB_GETITEMHEIGHT), 14);
  SetFocus(l.list);
  l.Send(LB_SETCURSEL, 0);
  // Page down moves by four, one less than the visible lines: from 1 to 5, and the top becomes 1
  // so that 5 is the last line shown. Page up from 18 gives 14, which becomes the top line.
  const struct {
    UINT vk;
    LRESULT selected;
    LRESULT top;
  } steps[] = {{VK_DOWN, 1, 0}, {VK_NEXT, 5, 1}, {VK_END, 19, 15}, {VK_UP, 18, 15},
               {VK_PRIOR, 14, 14}, {VK_HOME, 0, 0}, {VK_UP, 0, 0}};
  for (const auto& s : steps) {
    Log().clear();
    InjectKey(WM_KEYDOWN, s.vk);
    InjectKey(WM_KEYUP, s.vk);
    Pump();
    EXPECT_EQ(l.Send(LB_GETCURSEL), s.selected) << s.vk;
    EXPECT_EQ(l.Send(LB_GETTOPINDEX), s.top) << s.vk;
    // The final Up finds item 0 already selected; nothing changes, so nothing is notified. The
    // other keys each notify once.
    EXPECT_EQ(Notifications(kListBoxId).size(), s.vk == VK_UP && s.selected == 0 ? 0u : 1u) << s.vk;
  }
  // LB_SETCURSEL scrolls too but does not notify.
  Log().clear();
  l.Send(LB_SETCURSEL, 12);
  EXPECT_EQ(l.Send(LB_GETTOPINDEX), 8);
  EXPECT_TRUE(Notifications(kListBoxId).empty());
  SendMessage(l.list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(l.Send(LB_GETTOPINDEX), 15);
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksNotify) {
  TestListBox l(LBS_NOTIFY);
  l.Fill(3);
  Log().clear();
  InjectMouse(WM_LBUTTONDOWN, {150, 100 + 14 + 3});  // the second line
  InjectMouse(WM_LBUTTONUP, {150, 100 + 14 + 3});
  Pump();
  EXPECT_EQ(l.Send(LB_GETCURSEL), 1);
  InjectMouse(WM_LBUTTONDOWN, {150, 100 + 14 + 3});
  InjectMouse(WM_LBUTTONUP, {150, 100 + 14 + 3});
  Pump();
  // The first press brings the focus and the selection. The second press at the same place counts
  // as a double click and does not report a selection change again.
  EXPECT_EQ(Notifications(kListBoxId), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
  // Below the last line nothing changes.
  InjectMouse(WM_LBUTTONDOWN, {150, 190});
  InjectMouse(WM_LBUTTONUP, {150, 190});
  Pump();
  EXPECT_EQ(l.Send(LB_GETCURSEL), 1);
  // A high word of 1 tells that the point is on no item: three lines of 14 end at 42, and y is 90.
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(l.Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 90)))), 1);
}

// The handler plays the owner: it gives item n a height of 10 + 5n and keeps a copy of every draw
// request for checking.
TEST_F(ListBoxTest, OwnerDrawnListsAskTheParent) {
  std::vector<DRAWITEMSTRUCT> drawn;
  // Set before the list is made, because the heights are asked for as the items are added.
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      mis->itemHeight = 10 + mis->itemID * 5;
      *result = TRUE;
      return true;
    }
    if (message != WM_DRAWITEM) return false;
    // Copied, since the structure behind lParam is valid only while the message is handled.
    drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
  });
  TestListBox l(LBS_OWNERDRAWVARIABLE);
  for (LPARAM data : {7, 8, 9}) l.Send(LB_ADDSTRING, 0, data);  // without LBS_HASSTRINGS the value is the data
  EXPECT_EQ(l.Send(LB_GETITEMDATA, 1), 8);
  // Heights 10, 15 and 20 put item 2 at 10 + 15 = 25 to 45, which the rectangle below confirms.
  EXPECT_EQ(l.Send(LB_GETITEMHEIGHT, 2), 20);
  RECT r{};
  l.Send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.bottom, 45);
  l.Send(LB_SETCURSEL, 1);
  // Forgets earlier drawing, so that the repaint forced by UpdateWindow is the only one counted:
  // three items, three requests.
  drawn.clear();
  UpdateWindow(l.list);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].CtlType, ODT_LISTBOX);
  EXPECT_EQ(drawn[1].CtlID, kListBoxId);
  EXPECT_EQ(drawn[1].itemData, 8u);
  EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
  EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(drawn[2].rcItem.top, 25);
}

// The client width tells whether the bar is there: 200 without it, 183 with its 17 pixels taken
// off.
TEST_F(ListBoxTest, ScrollBarShowsOnlyWhileTheItemsOverflow) {
  TestListBox l(WS_VSCROLL, 70);  // five lines of 14 pixels; the bar is x 283..299, y 100..169 on the screen
  const auto client = [&] {
    RECT r;
    GetClientRect(l.list, &r);
    return r.right;
  };
  // Five lines of 14 fill the 70 pixels exactly, which is not yet an overflow.
  l.Fill(5);
  EXPECT_EQ(client(), 200);
  // Adds to the first five, making twenty.
  l.Fill(15);
  ASSERT_EQ(client(), 183);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(l.list, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  // The range ends at the last index, not at the count, and the page is the number of visible
  // lines.
  EXPECT_EQ(info.nMax, 19);
  EXPECT_EQ(info.nPage, 5u);
  // Cumulative from top 0: the down arrow gives 1, the track a page of five more, so 6, and the up
  // arrow 5.
  const struct {
    int y;
    LRESULT top;
  } clicks[] = {{165, 1}, {150, 6}, {105, 5}};  // down arrow, the track below the thumb, up arrow
  for (const auto& c : clicks) {
    InjectMouse(WM_LBUTTONDOWN, {291, c.y});
    InjectMouse(WM_LBUTTONUP, {291, c.y});
    Pump();
    EXPECT_EQ(l.Send(LB_GETTOPINDEX), c.top) << c.y;
    EXPECT_EQ(GetScrollPos(l.list, SB_VERT), c.top) << c.y;
  }
  l.Send(LB_SETTOPINDEX, 12);
  EXPECT_EQ(GetScrollPos(l.list, SB_VERT), 12);
  // Five lines are left and fit again, so the bar goes and the top returns from 12 to 0.
  for (int i = 0; i < 15; ++i) l.Send(LB_DELETESTRING, 0);
  EXPECT_EQ(client(), 200);
  EXPECT_EQ(l.Send(LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, SelectedLineIsHighlighted) {
  TestListBox l(0);
  l.Fill(3);
  l.Send(LB_SETCURSEL, 1);
  Pump();
  const Image image = CaptureClient(l.list);
  EXPECT_EQ(image.At(150, 14 + 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(image.At(150, 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, SelectionStateAndExactSearch) {
  TestListBox l(LBS_NOTIFY);
  for (LPCTSTR text : {u"Alpha", u"beta", u"ALPHA", u"alphabet"}) l.Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  l.Send(LB_SETCURSEL, 1);
  EXPECT_GT(l.Send(LB_GETSEL, 1), 0);
  EXPECT_EQ(l.Send(LB_GETSEL, 0), 0);
  EXPECT_EQ(l.Send(LB_GETSEL, 9), LB_ERR);
  EXPECT_EQ(l.Send(LB_SETSEL, TRUE, 0), LB_ERR);  // a single-selection list keeps its one
  EXPECT_EQ(l.Send(LB_GETCURSEL), 1);
  // The start is the item before the first one searched. From 0 the search begins at 1 and finds
  // "ALPHA" at 2; from 2 it looks at "alphabet", which is not a whole match, and wraps round to 0.
  const struct {
    int start;
    const char16_t* text;
    LRESULT found;
  } cases[] = {{-1, u"alpha", 0}, {0, u"alpha", 2}, {2, u"alpha", 0},  // whole text, any case, wrapping round
               {-1, u"alp", LB_ERR}, {7, u"BETA", 1}};                  // no prefixes; a start past the end
  for (const auto& c : cases)
    EXPECT_EQ(l.Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
        << c.start << " " << c.found;
}

// The parent's answer to WM_VKEYTOITEM decides what a key does. The handler returns whatever the
// loop has put into answer, and keeps the last wParam for the checks after it.
TEST_F(ListBoxTest, ParentAnswersKeysOfAListThatWantsThem) {
  TestListBox l(LBS_NOTIFY | LBS_WANTKEYBOARDINPUT);
  l.Fill(10);
  l.Send(LB_SETCURSEL, 2);
  LRESULT answer = -1;
  WPARAM asked = 0;
  SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Leaves other messages, and questions from other windows, to the default.
    if (message != WM_VKEYTOITEM || reinterpret_cast<HWND>(lParam) != l.list) return false;
    asked = wParam;
    *result = answer;
    return true;
  });
  SetFocus(l.list);
  // Cumulative from item 2: -1 lets Down move to 3, -2 leaves it there, and 6 makes Down act from
  // item 6 and reach 7.
  const struct {
    LRESULT answer;
    LRESULT selected;
  } cases[] = {{-1, 3},   // the list moves down as usual
               {-2, 3},   // the parent handled it
               {6, 7}};   // the key acts from item 6
  for (const auto& c : cases) {
    answer = c.answer;
    InjectKey(WM_KEYDOWN, VK_DOWN);
    InjectKey(WM_KEYUP, VK_DOWN);
    Pump();
    EXPECT_EQ(l.Send(LB_GETCURSEL), c.selected) << c.answer;
  }
  EXPECT_EQ(LOWORD(asked), VK_DOWN);
  EXPECT_EQ(HIWORD(asked), 3);  // the caret item when the key came
  SetHandler(nullptr);  // a parent that leaves it to the default lets the list act
  InjectKey(WM_KEYDOWN, VK_DOWN);
  InjectKey(WM_KEYUP, VK_DOWN);
  Pump();
  EXPECT_EQ(l.Send(LB_GETCURSEL), 8);
}

}  // namespace
}  // namespace guitest
