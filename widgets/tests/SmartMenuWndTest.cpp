// The grid's smart-menu marker.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/menu/SmartMenuWnd.h"

namespace {

// Creates the marker as a child of a recording window, checks its background and ink colours, and
// requires a click on it, but not one beside it, to reach the parent as WM_SMARTMENU_CLICKED.
TEST(SmartMenuWndTest, AClickPostsTheMarkerMessageToTheParent) {
  menutest::RecorderWnd grid{CRect(100, 100, 400, 300), nullptr, WM_SMARTMENU_CLICKED};
  SmartMenuWnd marker;
  ASSERT_TRUE(marker.Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 40, 57, 47),
                            &grid, 0));
  marker.UpdateWindow();
  const Image shot = CaptureClient(marker);
  EXPECT_EQ(shot.At(0, 0), RGB(170, 170, 170));
  int ink = 0;
  for (const COLORREF pixel : shot.pixels) ink += pixel == RGB(0, 0, 85);
  EXPECT_GT(ink, 0);
  // Clicks use screen points: the marker covers 150 to 157 across and 140 to 147 down.
  menutest::Click({155, 145});
  EXPECT_EQ(grid.notes, (std::vector<menutest::Note>{{WM_SMARTMENU_CLICKED, 0}}));
  grid.notes.clear();
  menutest::Click({170, 160});  // beside the marker
  EXPECT_TRUE(grid.notes.empty());
}

}  // namespace
