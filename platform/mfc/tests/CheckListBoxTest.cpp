// The check list box: its squares, the click and the space bar that toggle
// them, the item data beside the states, and the parent's CLBN_CHKCHANGE.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MfcTestSupport.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CCheckListBox.h"

namespace {

constexpr int kHeight = 18;
constexpr UINT kListId = 4097;

// Keeps the check-change notifications it is sent: (control id, list window).
class CheckParent : public CWnd {
 public:
  std::vector<std::pair<UINT, HWND>> changes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == CLBN_CHKCHANGE)
      changes.emplace_back(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct Checks {
  Checks() {
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &parent, kListId);
    list.SetItemHeight(0, kHeight);
    for (int i = 0; i < 4; ++i) list.SetItemData(list.AddString(u"代码"), static_cast<DWORD_PTR>(10 + i));
  }
  ~Checks() { parent.DestroyWindow(); }
  void Click(int x, int item, UINT message = WM_LBUTTONDOWN) {
    list.SendMessage(message, 0, MAKELPARAM(x, item * kHeight + kHeight / 2));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, item * kHeight + kHeight / 2));
  }
  std::vector<int> States() const {
    std::vector<int> states;
    for (int i = 0; i < list.GetCount(); ++i) states.push_back(list.GetCheck(i));
    return states;
  }
  CheckParent parent;
  CCheckListBox list;
};

TEST(CheckListBoxTest, AClickInTheSquareTogglesAndTellsTheParent) {
  Checks c;
  c.Click(kHeight - 1, 1);
  EXPECT_EQ(c.States(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(c.list.GetCurSel(), 1);
  ASSERT_EQ(c.parent.changes.size(), 1u);
  EXPECT_EQ(c.parent.changes[0], std::make_pair(kListId, c.list.m_hWnd));
  c.Click(kHeight, 2);  // just right of the square: selects only
  EXPECT_EQ(c.States(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(c.list.GetCurSel(), 2);
  c.Click(2, 1, WM_LBUTTONDBLCLK);  // the second click of a double click toggles again
  EXPECT_EQ(c.States(), (std::vector<int>{0, 0, 0, 0}));
  c.Click(2, 6);  // below the items
  EXPECT_EQ(c.parent.changes.size(), 2u);
}

TEST(CheckListBoxTest, SpaceTogglesTheSelectedItem) {
  Checks c;
  c.list.SendMessage(WM_KEYDOWN, VK_SPACE);  // nothing selected
  EXPECT_TRUE(c.parent.changes.empty());
  c.list.SetCurSel(3);
  c.list.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(c.States(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(c.parent.changes.size(), 1u);
}

TEST(CheckListBoxTest, StatesFollowTheirItemsAndLeaveTheDataAlone) {
  Checks c;
  c.list.SetCheck(1, 1);
  c.list.SetCheck(3, 5);  // any non-zero ticks
  c.list.SetCheck(4, 1);  // out of range: ignored
  EXPECT_EQ(c.list.GetCheck(-1), 0);
  c.list.InsertString(1, u"新");
  c.list.DeleteString(0);
  EXPECT_EQ(c.States(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(c.list.GetItemData(1), 11u);
  EXPECT_EQ(c.list.GetItemData(3), 13u);
  EXPECT_TRUE(c.parent.changes.empty());  // SetCheck tells nobody
  c.list.ResetContent();
  c.list.AddString(u"新");
  EXPECT_EQ(c.States(), (std::vector<int>{0}));
}

TEST(CheckListBoxTest, EachItemDrawsItsSquareAtItsLeft) {
  Checks c;
  c.list.SetCheck(1, 1);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 150);
  HGDIOBJ old = SelectObject(memory, bitmap);
  c.list.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
  // Ink in the square's middle only where ticked; the square's edge on every item.
  const auto inked = [memory](int x, int y) { return GetPixel(memory, x, y) == GetSysColor(COLOR_BTNTEXT); };
  int ticked = 0;
  int unticked = 0;
  for (int x = 2; x < kHeight - 2; ++x)
    for (int y = 2; y < kHeight - 2; ++y) {
      ticked += inked(x, kHeight + y);
      unticked += inked(x, y);
    }
  EXPECT_GT(ticked, 10);
  EXPECT_EQ(unticked, 0);
  for (int item = 0; item < 4; ++item) {
    EXPECT_NE(GetPixel(memory, 2, item * kHeight + kHeight / 2), GetSysColor(COLOR_WINDOW)) << item;
    EXPECT_EQ(GetPixel(memory, kHeight / 2, item * kHeight + 1), GetSysColor(COLOR_WINDOW)) << item;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
