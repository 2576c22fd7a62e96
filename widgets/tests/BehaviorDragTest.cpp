// Dragging a picture of a window's rectangle.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/BehaviorDrag.h"

namespace {

// A window whose client area is painted olive.
class OliveWnd : public menutest::RecorderWnd {
 public:
  using RecorderWnd::RecorderWnd;

 protected:
  // The olive fill gives the drag picture a colour that tells the window's content from the blue
  // frame. CPaintDC also validates the painted area, so WM_PAINT does not keep coming.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return RecorderWnd::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(128, 128, 0));
    return 0;
  }
};

// The place keeps (-1, -1) when the call fills nothing in.
CPoint DragPlace() {
  POINT place{-1, -1};
  ImageList_GetDragImage(&place, nullptr);
  return place;
}

TEST(BehaviorDragTest, TheConstraintHoldsOneAxisAtTheAnchor) {
  OliveWnd source{CRect(100, 100, 400, 300)};
  source.UpdateWindow();
  // The window stands at (100, 100), so the rectangle's corner (10, 10) is (110, 110) on the
  // screen. Moving from the anchor (20, 15) to (60, 80) shifts it by (40, 65) to (150, 175); a
  // held axis stays at 110.
  const struct {
    const char* name;
    int constraint;
    CPoint moveTo;
    CPoint placed;  // screen top-left of the picture
  } cases[] = {{"free", 0, CPoint(60, 80), CPoint(150, 175)},
               {"x held", 1, CPoint(60, 80), CPoint(110, 175)},
               {"y held", 2, CPoint(60, 80), CPoint(150, 110)}};
  for (const auto& c : cases) {
    Qn::UI::BehaviorDrag drag(&source, nullptr);
    drag.BeginDrag(CRect(10, 10, 50, 30), CPoint(20, 15), false, c.constraint);
    ASSERT_TRUE(drag.IsDragging()) << c.name;
    EXPECT_EQ(::GetCapture(), source.m_hWnd) << c.name;
    // The picture starts over the rectangle it shows, whatever the anchor.
    EXPECT_EQ(DragPlace(), CPoint(110, 110)) << c.name;
    drag.DragMove(c.moveTo);
    EXPECT_EQ(DragPlace(), c.placed) << c.name;
    menutest::Pump();
    const Image screen = CaptureScreen();
    EXPECT_EQ(screen.At(c.placed.x, c.placed.y), RGB(0, 0, 255)) << c.name;  // the frame
    // Five pixels in from the corner the picture shows the source's own content.
    EXPECT_EQ(screen.At(c.placed.x + 5, c.placed.y + 5), RGB(128, 128, 0)) << c.name;
    // A copy takes no picture with it, and its end leaves the drag alone.
    { Qn::UI::BehaviorDrag copy(drag); }
    EXPECT_NE(ImageList_GetDragImage(nullptr, nullptr), nullptr) << c.name;
    // The next case begins a drag of its own, so this one has to give up both the capture and the
    // picture.
    drag.EndDrag();
    EXPECT_FALSE(drag.IsDragging()) << c.name;
    EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr) << c.name;
  }
}

TEST(BehaviorDragTest, OverATargetWindowThePlaceIsRelativeToIt) {
  OliveWnd source{CRect(100, 100, 400, 300)};
  menutest::RecorderWnd target{CRect(500, 400, 700, 600)};
  Qn::UI::BehaviorDrag drag(&source, &target);
  drag.BeginDrag(CRect(0, 0, 20, 20), CPoint(5, 5), true, 0);
  EXPECT_EQ(DragPlace(), CPoint(100, 100));
  // In screen terms the cursor is at (505, 405); less the anchor (5, 5) that puts the picture on
  // the target's top-left corner.
  drag.DragMove(CPoint(405, 305));
  EXPECT_EQ(DragPlace(), CPoint(500, 400));
}

TEST(BehaviorDragTest, WithoutASourceOrPictureNothingHappens) {
  Qn::UI::BehaviorDrag drag;
  drag.BeginDrag(CRect(0, 0, 20, 20), CPoint(5, 5), false, 0);
  EXPECT_FALSE(drag.IsDragging());
  // A move with no drag under way must not bring up a picture either.
  drag.DragMove(CPoint(1, 1));
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
}

}  // namespace
