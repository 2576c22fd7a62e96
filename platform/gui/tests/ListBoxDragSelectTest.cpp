// A held button in a list box: the selection of a single-selection list
// follows the mouse over the items, with a notification for each change,
// and the release gives the capture back.
#include <algorithm>

#include "ControlTestSupport.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/Input.h"

namespace guitest {
namespace {

using ListBoxDragSelectTest = GuiTest;

// Given as the menu argument at creation, which for a child window is its control id.
// Notifications are looked up by it.
constexpr UINT kDragListId = 4099;

// Builds a list of eight equal items at the parent's client origin. The caller's style decides
// between single and multiple selection.
HWND MakeList(const Window& parent, DWORD style) {
  HWND list = CreateWindowEx(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | style, 0, 0, 200, 80, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(kDragListId)), nullptr, nullptr);
  for (int i = 0; i < 8; ++i) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"项目"));
    SendMessage(list, LB_SETITEMHEIGHT, 0, kItemHeight);
  }
  Pump();
  return list;
}

// InjectMouse wants screen coordinates, so a height within the list is converted here. Multiples
// of kItemHeight plus 4 land four pixels inside the item of that index.
POINT ScreenPointAt(HWND list, int y) {
  POINT pt{30, y};
  ClientToScreen(list, &pt);
  return pt;
}

TEST_F(ListBoxDragSelectTest, TheSelectionFollowsAHeldButton) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400});
  HWND list = MakeList(parent, 0);
  InjectMouse(WM_LBUTTONDOWN, ScreenPointAt(list, 1 * kItemHeight + 4));
  Pump();
  EXPECT_EQ(GetCapture(), list);
  // The rows build on one another. At y -10 there is no item, so the selection stays at 4 from the
  // row before, and the held button still lets the next move select item 0.
  const struct {
    const char* name;
    int y;
    LRESULT selected;
  } moves[] = {{"onto the next item", 2 * kItemHeight + 4, 2},
               {"further down", 4 * kItemHeight + 4, 4},
               {"above the list: no item", -10, 4},
               {"back up", 0 * kItemHeight + 4, 0}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    InjectMouse(WM_MOUSEMOVE, ScreenPointAt(list, m.y));
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), m.selected);
  }
  // Drops the notifications of the earlier moves. The jump from item 0 straight to item 3 must
  // then give one change, not one for each item between.
  Log().clear();
  InjectMouse(WM_MOUSEMOVE, ScreenPointAt(list, 3 * kItemHeight + 4));
  Pump();
  const std::vector<WORD> codes = Notifications(kDragListId);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 1);
  InjectMouse(WM_LBUTTONUP, ScreenPointAt(list, 3 * kItemHeight + 4));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  // Moves over item 5 with the button up and the capture gone; the selection must stay at 3.
  InjectMouse(WM_MOUSEMOVE, ScreenPointAt(list, 5 * kItemHeight + 4));
  Pump();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);  // released: the mouse alone selects nothing
}

// The press on item 1 toggles it and the drag to item 3 adds nothing, so the count is 1 and the
// marked item is the pressed one.
TEST_F(ListBoxDragSelectTest, AMultipleSelectionListTogglesOnlyOnThePress) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400});
  HWND list = MakeList(parent, LBS_MULTIPLESEL);
  InjectMouse(WM_LBUTTONDOWN, ScreenPointAt(list, 1 * kItemHeight + 4));
  InjectMouse(WM_MOUSEMOVE, ScreenPointAt(list, 3 * kItemHeight + 4));
  InjectMouse(WM_LBUTTONUP, ScreenPointAt(list, 3 * kItemHeight + 4));
  Pump();
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), 1);
}

}  // namespace
}  // namespace guitest
