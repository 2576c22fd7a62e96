// The stacked panel bar: shared heights, rectangles, splitter drags, opening
// and closing, reordering, and the bar inside its host window.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestSupport.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageBox.h"
#include "widgets/layout/OutlookBar.h"

// A hosted window of the kind whose panels toggle from their sign's place.
class UserTaskPanel : public layouttest::PaneWnd {
  DECLARE_DYNAMIC(UserTaskPanel)

 public:
  using PaneWnd::PaneWnd;
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return PaneWnd::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNAMIC(UserTaskPanel, CWnd)

namespace {

using layouttest::PaneWnd;

struct PanelBar : OutlookBar {
  using OutlookBar::m_current;
  using OutlookBar::m_items;
  using OutlookBar::m_openItems;
  // Panels named "A", "B", ... with the given heights below their captions.
  explicit PanelBar(std::vector<int> heights, std::vector<bool> closed = {}) {
    for (size_t i = 0; i < heights.size(); ++i) {
      AddBar(CString(static_cast<char16_t>(u'A' + i)));
      m_items[i]->height = heights[i];
      m_items[i]->closed = i < closed.size() && closed[i];
    }
  }
  std::vector<int> Heights() const {
    std::vector<int> out;
    for (const OutlookBarItem* item : m_items) out.push_back(item->height);
    return out;
  }
  std::vector<bool> Closed() const {
    std::vector<bool> out;
    for (const OutlookBarItem* item : m_items) out.push_back(item->closed);
    return out;
  }
  CString Order() const {
    CString out;
    for (const OutlookBarItem* item : m_items) out += item->caption;
    return out;
  }
  int Current() const {
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] == m_current) return static_cast<int>(i);
    return -1;
  }
};

TEST(OutlookBarTest, OneOrTwoPanelsShareTheFreeHeight) {
  const struct {
    const char* name;
    std::vector<int> heights;
    std::vector<bool> closed;
    std::vector<int> hostHeights;  // the bar is resized to each in turn
    std::vector<int> expected;
    std::vector<bool> closedAfter;
    int current;
  } cases[] = {
      {"a pair keeps its shares", {100, 300}, {}, {448}, {100, 300}, {false, false}, 1},
      {"and grows in proportion", {100, 300}, {}, {448, 548}, {125, 375}, {false, false}, 1},
      {"new panels share by their fit heights", {0, 0}, {}, {448}, {200, 200}, {false, false}, 1},
      {"a single panel takes everything", {0}, {}, {300}, {276}, {false}, 0},
      {"the open one of two takes everything", {100, 300}, {true, false}, {448}, {100, 400}, {true, false}, 1},
      {"too short closes every panel", {100, 300}, {}, {448, 48}, {100, 300}, {true, true}, -1},
      {"three panels are left as they were", {10, 20, 30}, {}, {500}, {10, 20, 30}, {false, false, false}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelBar bar(c.heights, c.closed);
    for (int height : c.hostHeights) bar.SetRect(CRect(0, 0, 200, height));
    EXPECT_EQ(bar.Heights(), c.expected);
    EXPECT_EQ(bar.Closed(), c.closedAfter);
    EXPECT_EQ(bar.Current(), c.current);
  }
}

TEST(OutlookBarTest, RectanglesStackCaptionsWindowsAndSplitters) {
  PanelBar bar({100, 300});
  bar.SetRect(CRect(0, 0, 200, 448));
  const auto* a = bar.m_items[0];
  const auto* b = bar.m_items[1];
  EXPECT_EQ(a->captionRect, CRect(0, 0, 200, 24));
  EXPECT_EQ(a->buttonRect, CRect(180, 6, 191, 17));
  EXPECT_EQ(a->wndRect, CRect(0, 24, 200, 120));
  EXPECT_EQ(a->splitterRect, CRect(0, 120, 200, 124));
  EXPECT_EQ(b->top, 124);
  EXPECT_EQ(b->wndRect, CRect(0, 148, 200, 448));  // the last open panel has no splitter
  EXPECT_TRUE(b->splitterRect.IsRectEmpty());
  int part = 0;
  EXPECT_EQ(bar.HitTest(CPoint(185, 10), part), 0);
  EXPECT_EQ(part, OutlookBar::kPartCaption);  // an ordinary panel's sign counts as its caption
  EXPECT_EQ(bar.HitTest(CPoint(5, 122), part), 0);
  EXPECT_EQ(part, OutlookBar::kPartSplitter);
  EXPECT_EQ(bar.HitTest(CPoint(5, 130), part), 1);
  EXPECT_EQ(part, OutlookBar::kPartCaption);
  EXPECT_EQ(bar.HitTest(CPoint(5, 200), part), -1);
}

TEST(OutlookBarTest, ASplitterTakesHeightFromItsNeighbours) {
  const struct {
    const char* name;
    std::vector<int> heights;
    unsigned index;
    int delta;
    bool result;
    std::vector<int> expected;
  } cases[] = {
      {"down within the lower panel", {100, 300}, 0, 30, true, {130, 270}},
      {"up past the floor of the topmost", {100, 300}, 0, -80, true, {50, 350}},
      {"down through two panels", {100, 60, 200}, 0, 100, true, {200, 50, 110}},
      {"up through two panels", {60, 100, 200}, 1, -70, true, {50, 50, 260}},
      {"up with nothing above the floor", {50, 300}, 0, -20, false, {50, 300}},
      {"the last open panel has no splitter", {100, 300}, 1, 10, false, {100, 300}},
      {"no movement", {100, 300}, 0, 0, false, {100, 300}},
      {"no such panel", {100, 300}, 5, 10, false, {100, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelBar bar(c.heights);
    bar.ResetOpenItems();
    EXPECT_EQ(bar.ChangeHeight(c.index, c.delta), c.result);
    EXPECT_EQ(bar.Heights(), c.expected);
  }
}

TEST(OutlookBarTest, OpeningClosingAndMoving) {
  PanelBar bar({100, 300});
  bar.SetRect(CRect(0, 0, 200, 448));
  EXPECT_TRUE(bar.CloseBar(1));
  EXPECT_EQ(bar.Current(), 0);  // the next open panel, after the last the first
  EXPECT_FALSE(bar.CloseBar(0));  // the only open panel
  EXPECT_FALSE(bar.CloseBar(1));  // already closed
  EXPECT_EQ(bar.Heights(), (std::vector<int>{400, 300}));
  bar.SetCurrent(1);
  EXPECT_EQ(bar.Current(), 0);  // a closed panel cannot be current
  bar.SetCurrent(7);
  EXPECT_EQ(bar.Current(), -1);
  EXPECT_TRUE(bar.ExpandBar(1, true));
  EXPECT_EQ(bar.Closed(), (std::vector<bool>{true, false}));
  EXPECT_EQ(bar.Current(), 1);
  EXPECT_FALSE(bar.ExpandBar(2, false));
  EXPECT_FALSE(bar.SetHeight(5, 10));

  // SetHeight on a pair gives the rest to the other panel.
  EXPECT_TRUE(bar.ExpandBar(0, false));
  EXPECT_TRUE(bar.SetHeight(0, 10));  // raised to the minimum 50
  EXPECT_EQ(bar.Heights(), (std::vector<int>{50, 350}));
  EXPECT_FALSE(bar.SetHeight(0, 50));
  PanelBar single({100});
  EXPECT_FALSE(single.SetHeight(0, 80));

  PanelBar abc({10, 20, 30});
  EXPECT_TRUE(abc.MoveBar(0, 2));
  EXPECT_EQ(abc.Order(), u"BCA");
  EXPECT_TRUE(abc.MoveBarTop(2));
  EXPECT_EQ(abc.Order(), u"ABC");
  EXPECT_FALSE(abc.MoveBarUp(0));
  EXPECT_FALSE(abc.MoveBarDown(2));
  EXPECT_FALSE(abc.MoveBar(1, 1));
  EXPECT_FALSE(abc.MoveBar(3, 0));
  EXPECT_TRUE(abc.MoveBarBottom(0));
  EXPECT_EQ(abc.Order(), u"BCA");
  EXPECT_EQ(abc.DeleteBar(3), nullptr);
  EXPECT_EQ(abc.GetBarCaption(3), u"");
  abc.SetBarCaption(3, u"X");
  EXPECT_EQ(abc.Order(), u"BCA");
  EXPECT_EQ(abc.InsertBar(9, u"D"), 3u);
  EXPECT_EQ(abc.Order(), u"BCAD");
}

// The bar in its own host window, with windows in its panels.
struct PanelBarHost : OutlookBarWnd {
  using OutlookBarWnd::m_bar;
  std::vector<WPARAM> singleSizes;
  PanelBar& bar() { return static_cast<PanelBar&>(*m_bar); }
  PanelBarHost(std::vector<int> heights, int height) {
    m_bar = std::make_unique<PanelBar>(heights);
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 200, height, nullptr,
             nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_OUTLOOKBAR_SINGLE_SIZE) singleSizes.push_back(wParam);
    return OutlookBarWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(OutlookBarTest, TheHostPassesMouseAndSizeToTheBar) {
  PanelBarHost host({100, 300}, 448);
  PaneWnd top(&host, RGB(255, 0, 0));
  UserTaskPanel task(&host, RGB(0, 0, 255));
  host.bar().SetHwnd(0, top.m_hWnd);
  host.bar().SetHwnd(1, task.m_hWnd);
  EXPECT_EQ(top.Place(), CRect(0, 24, 200, 120));
  EXPECT_EQ(task.Place(), CRect(0, 148, 200, 448));

  // The splitter follows the mouse while the button is held.
  layouttest::Press(host, CPoint(50, 122));
  EXPECT_EQ(::GetCapture(), host.m_hWnd);
  layouttest::MoveTo(host, CPoint(50, 142));
  layouttest::MoveTo(host, CPoint(50, 152));
  layouttest::Release(host, CPoint(50, 152));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(host.bar().Heights(), (std::vector<int>{130, 270}));
  EXPECT_EQ(top.Place(), CRect(0, 24, 200, 150));
  EXPECT_EQ(task.Place(), CRect(0, 178, 200, 448));

  // The drawn caption bands: gradient, bottom line, sign.
  const Image shown = layouttest::Settled(host);
  EXPECT_EQ(shown.At(100, 0), RGB(246, 246, 241));
  EXPECT_EQ(shown.At(100, 23), RGB(113, 111, 100));
  EXPECT_EQ(shown.At(180, 6), RGB(0, 0, 96));    // sign frame
  EXPECT_EQ(shown.At(182, 11), RGB(0, 0, 0));    // minus of an open panel
  EXPECT_EQ(shown.At(185, 8), RGB(220, 220, 220));
  EXPECT_NE(shown.At(180, 160), RGB(0, 0, 96));  // a task panel shows no sign

  // A click on an ordinary sign only makes the panel current; on a task
  // panel's sign place it toggles the panel and tells its window.
  host.bar().SetCurrent(1);
  layouttest::Press(host, CPoint(185, 11));
  layouttest::Release(host, CPoint(185, 11));
  EXPECT_EQ(host.bar().Current(), 0);
  EXPECT_EQ(host.bar().Closed(), (std::vector<bool>{false, false}));
  layouttest::Press(host, CPoint(185, 161));
  EXPECT_EQ(host.bar().Closed(), (std::vector<bool>{false, true}));
  layouttest::Release(host, CPoint(185, 161));
  host.bar().ToggleBar(1);  // a second press here would be a double click
  layouttest::Pump();
  EXPECT_EQ(task.commands, (std::vector<WPARAM>{IDOK, IDCANCEL}));
  EXPECT_EQ(host.bar().Current(), 1);

  // Double clicks and right presses do not reach the bar inside this host.
  const auto before = host.bar().Closed();
  host.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 130));
  host.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 10));
  EXPECT_EQ(host.bar().Closed(), before);
}

TEST(OutlookBarTest, ACtrlDragOfACaptionMovesThePanel) {
  PanelBarHost host({100, 300}, 448);
  const Image shown = layouttest::Settled(host);
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  layouttest::Press(host, CPoint(60, 10));
  // The drag image is the caption band as the host showed it.
  POINT place{}, hotspot{};
  const HIMAGELIST image = ImageList_GetDragImage(&place, &hotspot);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(hotspot.y, 10);
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CBitmap picture;
  CClientDC screen(nullptr);
  picture.CreateCompatibleBitmap(&screen, 200, 24);
  CBitmap* old = memory.SelectObject(&picture);
  memory.FillSolidRect(0, 0, 200, 24, RGB(0, 0, 0));
  ImageList_Draw(image, 0, memory.m_hDC, 0, 0, ILD_NORMAL);
  EXPECT_EQ(memory.GetPixel(100, 0), shown.At(100, 0));
  EXPECT_EQ(memory.GetPixel(100, 23), shown.At(100, 23));
  memory.SelectObject(old);
  layouttest::MoveTo(host, CPoint(60, 130));
  layouttest::Release(host, CPoint(60, 130));
  InjectKey(WM_KEYUP, VK_CONTROL);
  layouttest::Pump();
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
  EXPECT_EQ(host.bar().Order(), u"BA");
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(OutlookBarTest, ASinglePanelTellsItsHostTheWindowSize) {
  PanelBarHost host({0}, 300);
  PaneWnd pane(&host, RGB(255, 0, 0));
  host.bar().SetHwnd(0, pane.m_hWnd);
  host.SetWindowPos(nullptr, 0, 0, 150, 200, SWP_NOMOVE | SWP_NOZORDER);
  layouttest::Pump();
  EXPECT_EQ(pane.Place(), CRect(0, 24, 150, 200));
  EXPECT_EQ(host.singleSizes, (std::vector<WPARAM>{MAKELONG(150, 176)}));
  host.bar().SetFitHeight(0, 30);
  host.SendMessage(WM_OUTLOOKBAR_SET_FIT, 5, 10);  // no such panel
  host.SendMessage(WM_OUTLOOKBAR_SET_FIT, 0, 20);
  EXPECT_EQ(host.bar().m_items[0]->fitHeight, 20);
  EXPECT_EQ(host.bar().m_items[0]->minHeight, 20);
}

}  // namespace
