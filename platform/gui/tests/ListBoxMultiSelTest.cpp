// The list box's multiple selection: clicks and the space bar toggle, the
// arrows move only the caret, LB_SETSEL and its refusals; and a list
// painted into a DC given with WM_PAINT.
#include <algorithm>
#include <functional>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ListBoxMultiSelTest = GuiTest;

// Control id of the list, by which its notifications are found in the log.
constexpr UINT kMultiSelListId = 4098;

// A parent window with a list of five items of kItemHeight, indices 0 to 4. The style given
// chooses the selection mode, so the same helper serves single-selection lists too.
struct MultiSelList {
  explicit MultiSelList(DWORD style)
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400}),
        list(CreateWindowEx(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | style, 0, 0, 200, 160, parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kMultiSelListId)), nullptr, nullptr)) {
    for (const char16_t* text : {u"华夏", u"嘉实", u"南方", u"易方达", u"博时"}) {
      const auto at = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(at), kItemHeight);
    }
    Pump();
  }
  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) const { return SendMessage(list, message, w, l); }
  std::vector<int> Selected() const {
    // Room for eight is more than the five items need. The message returns how many indices it
    // wrote, and the vector is cut to that. Call this on multiple-selection lists only: LB_ERR
    // cast to size_t would ask for an impossible size.
    std::vector<int> items(8);
    items.resize(static_cast<size_t>(Send(LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()))));
    return items;
  }
  // Aims at the middle of the item, assuming that the list is not scrolled and that its items are
  // equally high.
  void Click(int item) const {
    POINT pt{20, item * kItemHeight + kItemHeight / 2};
    ClientToScreen(list, &pt);
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
    Pump();
  }
  // Must stay declared before the list, whose creation in the initializer list already uses it.
  Window parent;
  HWND list;
};

// The steps form one running session: each starts from the marks and caret that the one before
// left. After each, the marks, their count, the caret and the number of LBN_SELCHANGE
// notifications are checked.
TEST_F(ListBoxMultiSelTest, ClicksAndSpaceToggleAndArrowsMoveTheCaret) {
  MultiSelList l(LBS_MULTIPLESEL);
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<int> selected;
    int caret;
    size_t notified;
  } steps[] = {
      {"a click selects", [&] { l.Click(1); }, {1}, 1, 1},
      {"another click adds", [&] { l.Click(3); }, {1, 3}, 3, 1},
      {"a click on a selected item drops it", [&] { l.Click(1); }, {3}, 1, 1},
      {"down moves only the caret", [] { Key(VK_DOWN); }, {3}, 2, 0},
      {"space toggles the caret's item", [] { Key(VK_SPACE); }, {2, 3}, 2, 1},
      {"all at once", [&] { l.Send(LB_SETSEL, TRUE, -1); }, {0, 1, 2, 3, 4}, 2, 0},
      {"one dropped", [&] { l.Send(LB_SETSEL, FALSE, 0); }, {1, 2, 3, 4}, 2, 0},
      {"an index past the end changes nothing", [&] { EXPECT_EQ(l.Send(LB_SETSEL, FALSE, 5), LB_ERR); },
       {1, 2, 3, 4}, 2, 0},
      {"deleting an item keeps the others' marks", [&] { l.Send(LB_DELETESTRING, 1); }, {1, 2, 3}, 1, 0},
  };
  // The last step shows how indices shift: with 1, 2, 3 and 4 marked and the caret on 2, deleting
  // item 1 turns the old 2, 3 and 4 into 1, 2 and 3, and the caret becomes 1.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // Cleared for each step, so the count covers that step alone. Clicks and the space bar notify
    // once, while LB_SETSEL changes the marks silently.
    Log().clear();
    s.act();
    EXPECT_EQ(l.Selected(), s.selected);
    EXPECT_EQ(l.Send(LB_GETSELCOUNT), static_cast<LRESULT>(s.selected.size()));
    EXPECT_EQ(l.Send(LB_GETCURSEL), s.caret);
    const std::vector<WORD> codes = Notifications(kMultiSelListId);
    EXPECT_EQ(static_cast<size_t>(std::count(codes.begin(), codes.end(), LBN_SELCHANGE)), s.notified);
  }
  // Four items are left with 1, 2 and 3 marked: item 2 answers 1, item 0 answers 0, and index 9
  // does not exist.
  EXPECT_EQ(l.Send(LB_GETSEL, 2), 1);
  EXPECT_EQ(l.Send(LB_GETSEL, 0), 0);
  EXPECT_EQ(l.Send(LB_GETSEL, 9), LB_ERR);
}

// LB_SETSEL and LB_GETSELCOUNT are refused without a multiple-selection style, whereas LB_GETSEL
// works in both modes and reports the one selected item.
TEST_F(ListBoxMultiSelTest, SingleSelectionListsRefuseTheMultipleSelectionMessages) {
  MultiSelList l(0);
  l.Send(LB_SETCURSEL, 2);
  EXPECT_EQ(l.Send(LB_SETSEL, TRUE, 1), LB_ERR);
  EXPECT_EQ(l.Send(LB_GETSELCOUNT), LB_ERR);
  EXPECT_EQ(l.Send(LB_GETSEL, 2), 1);
  EXPECT_EQ(l.Send(LB_GETSEL, 1), 0);
}

TEST_F(ListBoxMultiSelTest, WmPaintDrawsIntoTheGivenDc) {
  MultiSelList l(LBS_MULTIPLESEL);
  l.Send(LB_SETSEL, TRUE, 1);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 160);
  // A new memory DC holds just a one-pixel monochrome bitmap, so one of the list's size has to be
  // selected before anything painted can be read back.
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The DC travels in wParam; the pixels read below come from the bitmap, not from the screen.
  SendMessage(l.list, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
  // Two pixels into item 1, which is marked; the next check reads the same column in the unmarked
  // item 0.
  EXPECT_EQ(GetPixel(memory, 150, kItemHeight + 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(memory, 150, 2), GetSysColor(COLOR_WINDOW));
  // The bitmap has to leave the DC before it can be deleted, hence this order.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace guitest
