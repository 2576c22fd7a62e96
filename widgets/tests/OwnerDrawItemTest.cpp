// Owner-drawn frame items and their group.
#include <gtest/gtest.h>

#include <functional>

#include "MenuTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/OwnerDrawItemGroup.h"

namespace {

// Pixels whose colour passes the test (text edges are smoothed, so the
// tests look for a hue rather than one exact colour).
template <class Test>
int Count(const MemoryBitmap& bmp, int w, int h, Test test) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += test(GetRValue(bmp.At(x, y)), GetGValue(bmp.At(x, y)), GetBValue(bmp.At(x, y)));
  return n;
}
bool Reddish(int r, int g, int b) { return r > g + 30 && r > b + 30; }
bool Dark(int r, int g, int b) { return r < 100 && g < 100 && b < 100 && std::abs(r - g) < 20; }

TEST(OwnerDrawItemTest, TheDropdownArrowIsTheRight13Pixels) {
  OwnerDrawDropdownButton button;
  button.m_rect = CRect(100, 10, 200, 30);
  const struct {
    int x;
    bool hit;
    UINT code;
  } cases[] = {{100, true, 1}, {187, true, 1}, {188, true, 2}, {199, true, 2}, {200, false, 0}, {99, false, 0}};
  for (const auto& c : cases) {
    UINT code = 77;
    EXPECT_EQ(button.HitTest(CPoint(c.x, 20), code), c.hit) << c.x;
    EXPECT_EQ(code, c.code) << c.x;
  }
  // The base item leaves the code alone.
  OwnerDrawItem plain;
  plain.m_rect = CRect(0, 0, 10, 10);
  UINT code = 77;
  EXPECT_TRUE(plain.HitTest(CPoint(5, 5), code));
  EXPECT_EQ(code, 77u);
}

TEST(OwnerDrawItemTest, TabLookMarksTheTradingItemsInDarkRed) {
  const struct {
    const char16_t* text;
    bool active;
    bool red;
  } cases[] = {{u"理财", false, true}, {u"下单", true, true}, {u"行情", false, false}, {u"理财 ", false, false}};
  for (const auto& c : cases) {
    OwnerDrawMenuItem_1 item;
    item.m_text = c.text;
    item.m_active = c.active;
    item.m_rect = CRect(0, 0, 60, 20);
    MemoryBitmap bmp(60, 22, RGB(200, 200, 200));
    item.Draw(CDC::FromHandle(bmp), 0);
    EXPECT_EQ(Count(bmp, 60, 22, Reddish) > 0, c.red) << c.active;
    EXPECT_EQ(Count(bmp, 60, 22, Dark) > 0, !c.red) << c.active;
    // An active tab is white inside a frame that reaches one row lower.
    EXPECT_EQ(bmp.At(1, 1), c.active ? RGB(255, 255, 255) : RGB(200, 200, 200));
    EXPECT_EQ(bmp.At(30, 20), c.active ? RGB(139, 147, 159) : RGB(200, 200, 200));
  }
}

TEST(OwnerDrawItemTest, ButtonsSinkInStateOne) {
  const COLORREF paper = RGB(1, 2, 3);
  for (const int state : {0, 1, 2}) {
    OwnerDrawButton button;
    button.m_rect = CRect(0, 0, 20, 16);
    MemoryBitmap bmp(20, 16, paper);
    button.Draw(CDC::FromHandle(bmp), state);
    EXPECT_EQ(bmp.At(0, 0), state == 1 ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNHIGHLIGHT)) << state;
    EXPECT_EQ(bmp.At(19, 15), state == 1 ? RGB(0, 0, 0) : ::GetSysColor(COLOR_3DDKSHADOW)) << state;
    EXPECT_EQ(bmp.At(1, 1), state == 1 ? ::GetSysColor(COLOR_BTNSHADOW) : ::GetSysColor(COLOR_BTNFACE)) << state;
    // The caption buttons use the frame control, pushed in state 1 only.
    OwnerDrawMaxButton max;
    max.m_rect = button.m_rect;
    max.m_maximize = false;
    max.Draw(CDC::FromHandle(bmp), state);
    MemoryBitmap expected(20, 16, paper);
    RECT r{0, 0, 20, 16};
    DrawFrameControl(expected, &r, DFC_CAPTION, DFCS_CAPTIONRESTORE | (state == 1 ? DFCS_PUSHED : 0));
    for (int y = 0; y < 16; ++y) EXPECT_EQ(bmp.Row(y, 20, 0), expected.Row(y, 20, 0)) << state << " row " << y;
  }
}

// Three 20-pixel buttons side by side in a window.
class GroupTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd owner{CRect(100, 100, 400, 200)};
  OwnerDrawItemGroup group;
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto* item = new OwnerDrawFloatButton(u"按钮");
      item->m_rect = CRect(10 + 20 * i, 10, 30 + 20 * i, 30);
      group.AddItem(item);
    }
  }
  bool Send(UINT message, int x, int y) { return group.WindowProc(&owner, message, 0, MAKELPARAM(x, y)); }
  std::vector<int> States() const {
    std::vector<int> states;
    for (const OwnerDrawItem* item : group.GetItems()) states.push_back(item->m_state);
    return states;
  }
};

TEST_F(GroupTest, TheCurrentItemFollowsClicksAndDrags) {
  // Moves before the first button-down change nothing.
  EXPECT_FALSE(Send(WM_MOUSEMOVE, 35, 20));
  EXPECT_EQ(group.GetCurrentIndex(), -1);
  EXPECT_TRUE(Send(WM_LBUTTONDOWN, 35, 20));
  EXPECT_EQ(group.GetCurrentIndex(), 1);
  EXPECT_EQ(States(), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(::GetCapture(), owner.m_hWnd);
  // A second button-down while an item holds the mouse is not taken.
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, 15, 20));
  EXPECT_FALSE(Send(WM_LBUTTONUP, 15, 20));
  EXPECT_EQ(States(), (std::vector<int>{2, 0, 0}));
  ::ReleaseCapture();
  // Tracking stays on after the button-up.
  Send(WM_MOUSEMOVE, 55, 20);
  EXPECT_EQ(group.GetCurrentIndex(), 2);
  EXPECT_FALSE(group.SetCurrentIndex(2, false));
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 2}));
  EXPECT_TRUE(group.SetCurrentIndex(0, false));
  EXPECT_EQ(States(), (std::vector<int>{1, 0, 0}));
  // A button-down outside every item clears the current one without the capture.
  EXPECT_TRUE(Send(WM_LBUTTONDOWN, 250, 80));
  EXPECT_EQ(group.GetCurrentIndex(), -1);
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(group.WindowProc(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(15, 20)));
}

TEST_F(GroupTest, DrawGivesStateOneToTheIndexOnly) {
  MemoryBitmap bmp(100, 40, RGB(255, 255, 255));
  group.Draw(CDC::FromHandle(bmp), 1);
  EXPECT_EQ(bmp.At(30, 10), RGB(230, 235, 247));  // the frame of item 1
  EXPECT_EQ(bmp.At(10, 10), RGB(255, 255, 255));
}

// The owner answers a message by running a step inside the menu's loop.
class ActingWnd : public menutest::RecorderWnd {
 public:
  using RecorderWnd::RecorderWnd;
  std::function<void()> act;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP && act) act();
    return RecorderWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(OwnerDrawDropdownTest, ItsMenuHangsRightAlignedUnderTheButton) {
  ActingWnd owner{CRect(100, 100, 500, 300)};
  OwnerDrawDropdownButton button;
  button.m_rect = CRect(200, 10, 280, 30);
  button.PopMenu(&owner);  // no entries: nothing happens
  button.m_entries = {{u"第一", 51}, {u"第二", 52}};
  RECT placed{};
  owner.act = [&] {
    HWND menu = ::WindowFromPoint({370, 140});
    ::GetWindowRect(menu, &placed);
    const POINT second{placed.left + 20, (placed.top + placed.bottom) / 2 + 5};
    InjectMouse(WM_MOUSEMOVE, second);
    InjectMouse(WM_LBUTTONDOWN, second);
    InjectMouse(WM_LBUTTONUP, second);
  };
  owner.PostMessage(WM_APP);
  button.PopMenu(&owner);
  EXPECT_EQ(placed.right, 380);
  EXPECT_EQ(placed.top, 130);
  menutest::Pump();
  EXPECT_EQ(owner.notes, (std::vector<menutest::Note>{{WM_COMMAND, 52}}));
}

}  // namespace
