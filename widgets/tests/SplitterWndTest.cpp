// The splitter window: its tree of bars, painting, hide-button clicks and
// dragging a bar with the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "LayoutTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/layout/SplitterWnd.h"

namespace {

using layouttest::PaneWnd;

constexpr COLORREF kLeft = RGB(255, 0, 0);
constexpr COLORREF kTop = RGB(0, 160, 0);
constexpr COLORREF kBottom = RGB(0, 0, 200);

// A vertical root bar (id 1) with the left pane a window and the right pane a
// horizontal bar (id 2) holding two windows, the way module windows build it.
class TreeSplitter : public SplitterWnd {
 public:
  TreeSplitter() {
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr,
             nullptr);
    SendMessage(WM_SIZE, 0, MAKELPARAM(600, 400));
    UpdateWindow();
  }
  std::unique_ptr<PaneWnd> left, top, bottom;
  int layouts = 0;

  void InitBars() override {
    left = std::make_unique<PaneWnd>(this, kLeft);
    top = std::make_unique<PaneWnd>(this, kTop);
    bottom = std::make_unique<PaneWnd>(this, kBottom);
    m_root = AddBar(1, SplitterBar::DIRECTION_VERT);
    m_root->SetPosition(200);
    m_root->SetMinWidth(100);
    m_root->SetMaxWidth(400);
    m_root->SetShowHideButton(1);
    m_root->SetWnd1(left.get());
    SplitterBar* right = AddBar(1, SplitterBar::AREA_SECOND, 2, SplitterBar::DIRECTION_HORI);
    right->SetWnd1(top.get());
    right->SetWnd2(bottom.get());
  }
  void ChangeLayout(const CRect&) override { ++layouts; }
};

TEST(SplitterWndTest, TheTreeLaysItsPanesOutOnEveryResize) {
  TreeSplitter wnd;
  EXPECT_EQ(wnd.left->Place(), CRect(0, 0, 196, 400));
  EXPECT_EQ(wnd.top->Place(), CRect(204, 0, 600, 196));
  EXPECT_EQ(wnd.bottom->Place(), CRect(204, 204, 600, 400));
  wnd.SetWindowPos(nullptr, 0, 0, 800, 300, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(wnd.left->Place(), CRect(0, 0, 196, 300));   // the primary pane keeps its size
  EXPECT_EQ(wnd.top->Place(), CRect(204, 0, 800, 196));
  EXPECT_GE(wnd.layouts, 2);

  // The bars are drawn in the bar colour, with the hide button on the root.
  const Image shot = layouttest::Settled(wnd);
  EXPECT_EQ(shot.At(200, 20), ::GetSysColor(COLOR_BTNFACE));  // the root keeps the colour it was made with
  EXPECT_EQ(shot.At(400, 200), RGB(32, 32, 32));
  EXPECT_EQ(shot.At(196, 136), RGB(44, 81, 122));  // hide button
  EXPECT_EQ(shot.At(197, 150), RGB(255, 255, 0));  // its arrow's tip
  EXPECT_EQ(shot.At(50, 50), kLeft);
}

TEST(SplitterWndTest, BarsThatNameNothingAreRefused) {
  TreeSplitter wnd;
  SplitterBar foreign(2, &wnd);
  const struct {
    const char* name;
    SplitterBar* added;
  } cases[] = {
      {"taken root id", wnd.AddBar(1, SplitterBar::DIRECTION_VERT)},
      {"taken nested id", wnd.AddBar(1, SplitterBar::AREA_FIRST, 2, SplitterBar::DIRECTION_VERT)},
      {"absent parent", wnd.AddBar(9, SplitterBar::AREA_FIRST, 3, SplitterBar::DIRECTION_VERT)},
      {"null parent", wnd.AddBar(nullptr, SplitterBar::AREA_FIRST, 3, SplitterBar::DIRECTION_VERT)},
      {"another window's bar", wnd.AddBar(&foreign, SplitterBar::AREA_FIRST, 3, SplitterBar::DIRECTION_VERT)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.added, nullptr) << c.name;
  EXPECT_EQ(wnd.GetBar(3), nullptr);
  EXPECT_EQ(wnd.GetBar(2)->GetWnd1(), wnd.top.get());

  wnd.ClearAllBars();
  EXPECT_EQ(wnd.GetBar(1), nullptr);
  wnd.SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
  wnd.Invalidate();
  EXPECT_EQ(layouttest::Settled(wnd).At(200, 20), ::GetSysColor(COLOR_WINDOW));
}

TEST(SplitterWndTest, AClickOnTheHideButtonCollapsesAndRestoresThePane) {
  TreeSplitter wnd;
  layouttest::Press(wnd, CPoint(200, 200));
  layouttest::Release(wnd, CPoint(200, 200));
  SplitterBar* root = wnd.GetBar(1);
  EXPECT_EQ(root->GetForceHide(), 1);
  EXPECT_FALSE(wnd.left->IsWindowVisible());
  EXPECT_EQ(wnd.top->Place(), CRect(8, 0, 600, 196));
  CString tip;
  root->GetTipText(1, tip);
  EXPECT_EQ(tip, CString(u"展开"));
  EXPECT_EQ(layouttest::Settled(wnd).At(4, 200), RGB(255, 255, 0));  // the collapsed mark
  EXPECT_EQ(layouttest::Settled(wnd).At(2, 200), RGB(44, 81, 122));

  // A press on the collapsed bar's body starts no drag.
  layouttest::Press(wnd, CPoint(4, 20));
  EXPECT_EQ(::GetCapture(), nullptr);
  layouttest::Release(wnd, CPoint(4, 20));

  layouttest::Press(wnd, CPoint(4, 200));
  layouttest::Release(wnd, CPoint(4, 200));
  EXPECT_EQ(root->GetForceHide(), 0);
  EXPECT_EQ(wnd.left->Place(), CRect(0, 0, 196, 400));
}

TEST(SplitterWndTest, ADragMovesOnlyTheTrackerUntilTheRelease) {
  TreeSplitter wnd;
  const Image before = layouttest::Settled(wnd);
  layouttest::Press(wnd, CPoint(200, 50));
  EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
  // The tracker inverts a halftone of the bar; the panes stay where they are.
  layouttest::MoveTo(wnd, CPoint(260, 50));
  const Image during = CaptureClient(wnd);
  int inverted = 0;
  for (int x = 256; x < 264; ++x)
    for (int y = 40; y < 42; ++y) inverted += during.At(x, y) != before.At(x, y);
  EXPECT_EQ(inverted, 8);  // half of the strip's 16 pixels
  EXPECT_EQ(during.At(250, 41), before.At(250, 41));
  EXPECT_EQ(wnd.left->Place(), CRect(0, 0, 196, 400));

  // Beyond the maximum the tracker stays at the last place inside the limit.
  layouttest::MoveTo(wnd, CPoint(500, 50));
  layouttest::MoveTo(wnd, CPoint(380, 50));
  layouttest::MoveTo(wnd, CPoint(560, 50));
  layouttest::Release(wnd, CPoint(560, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(wnd.GetBar(1)->GetPosition(), 380);
  EXPECT_EQ(wnd.left->Place(), CRect(0, 0, 376, 400));
  EXPECT_EQ(wnd.top->Place(), CRect(384, 0, 600, 196));

  // Dragged back to the start, the window is drawn as before: no tracker pixel is left.
  layouttest::Press(wnd, CPoint(380, 50));
  layouttest::MoveTo(wnd, CPoint(200, 50));
  layouttest::Release(wnd, CPoint(200, 50));
  EXPECT_TRUE(layouttest::SameClient(layouttest::Settled(wnd), before));
}

TEST(SplitterWndTest, ADragNeverPassesTheMinimum) {
  TreeSplitter wnd;
  layouttest::Press(wnd, CPoint(200, 50));
  for (int x = 190; x >= 0; x -= 10) layouttest::MoveTo(wnd, CPoint(x, 50));
  layouttest::Release(wnd, CPoint(0, 50));
  EXPECT_GE(wnd.GetBar(1)->GetPosition(), 100);
  EXPECT_LE(wnd.GetBar(1)->GetPosition(), 110);

  // A bar that is not draggable takes no capture.
  wnd.GetBar(1)->SetDragable(false);
  const int at = wnd.GetBar(1)->GetPosition();
  layouttest::Press(wnd, CPoint(at, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  layouttest::Release(wnd, CPoint(at, 50));
}

}  // namespace
