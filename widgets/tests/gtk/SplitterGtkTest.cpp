// End to end on an X display: a splitter bar dragged with the pointer, its
// tracker shown over our window during the drag.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/layout/SplitterWnd.h"
#include "../PaneWnd.h"
#include "PointerSupport.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr COLORREF kPane = RGB(255, 255, 255);

// One vertical bar at 200 between two white panes.
class TwoPanes : public SplitterWnd {
 public:
  TwoPanes() {
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 200, 150, 400, 300, nullptr, nullptr);
    SendMessage(WM_SIZE, 0, 0);
  }
  void InitBars() override {
    left = std::make_unique<layouttest::PaneWnd>(this, kPane);
    right = std::make_unique<layouttest::PaneWnd>(this, kPane);
    m_root = AddBar(1, SplitterBar::DIRECTION_VERT);
    m_root->SetPosition(200);
    m_root->SetWnd1(left.get());
    m_root->SetWnd2(right.get());
  }
  std::unique_ptr<layouttest::PaneWnd> left, right;
};

TEST(SplitterGtkTest, ABarDraggedWithThePointerShowsItsTrackerAndMoves) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  TwoPanes wnd;
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(200, 150)) != nullptr; }));
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(200 + 300, 150 + 50) == 0xFFFFFF; }));

  PointerTo(200 + 200, 150 + 50);
  Button(shown, 200, 50, true);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == wnd.m_hWnd; }));
  // The tracker is a halftone: of two neighbouring pixels one is inverted.
  for (int x = 210; x <= 260; x += 10) PointerTo(200 + x, 150 + 50);
  ASSERT_TRUE(PumpUntil([] {
    return (ScreenPixel(200 + 258, 150 + 40) == 0xFFFFFF) != (ScreenPixel(200 + 259, 150 + 40) == 0xFFFFFF);
  }));
  Button(shown, 260, 50, false);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_EQ(wnd.GetBar(1)->GetPosition(), 260);
}

}  // namespace
