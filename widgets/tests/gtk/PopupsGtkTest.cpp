// End to end on an X display: the floating tab's colour key gives its
// window the slanted shape, so the window beneath shows beside the slant,
// and a click on the tab reaches its target.
#include <gtest/gtest.h>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/popups/FloatTabWnd.h"
#include "widgets/tests/PopupTestSupport.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr guint32 Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

TEST(PopupsGtkTest, TheFloatingTabShowsOnlyItsShapeAndTellsItsTargetOfAClick) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  poptest::Recorder target{{FloatTabWnd::kToggleList}};
  target.SetWindowPos(nullptr, 200, 150, 400, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
  ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(200, 150) != nullptr; }));
  FloatTabWnd tab;
  tab.AnchorTarget(CPoint(10, 10));
  tab.SetTargetWnd(&target);
  ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(210, 160) != nullptr; }));

  const guint32 beneath = Rgb(GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(212, 162) == Rgb(FloatTabWnd::kTabColor); }));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(210 + 20, 160 + 130) == beneath; }))
      << std::hex << ScreenPixel(210 + 20, 160 + 130);

  Click(ToolkitWindowAt(210, 160), 5, 5);
  EXPECT_TRUE(PumpUntil([&] { return !target.notes.empty(); }));
  EXPECT_EQ(target.notes, (std::vector<poptest::Note>{{FloatTabWnd::kToggleList, 1, 0}}));
}

}  // namespace
