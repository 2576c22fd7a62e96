// Dragging an image list's image over windows.
#include "GuiTestSupport.h"

#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace guitest {
namespace {

// Gives each test a list of two 8 x 6 images and a borderless window at (100, 100), whose client
// point (x, y) is therefore screen point (100 + x, 100 + y).
class ImageListDragTest : public GuiTest {
 protected:
  HIMAGELIST list = ImageList_Create(8, 6, ILC_COLOR24 | ILC_MASK, 2, 1);
  Window lock{WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}};

  void SetUp() override {
    GuiTest::SetUp();
    // Image 0: green with a black (transparent) left column; image 1: red.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(16, 6, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    // The order matters: the black column is painted over the green already there.
    for (const auto& [rect, color] : {std::pair{RECT{0, 0, 8, 6}, RGB(0, 200, 0)},
                                      std::pair{RECT{0, 0, 1, 6}, RGB(0, 0, 0)},
                                      std::pair{RECT{8, 0, 16, 6}, RGB(200, 0, 0)}}) {
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    }
    // The strip must be out of the DC before the list reads it, as a bitmap can be selected into
    // only one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_EQ(ImageList_AddMasked(list, strip, RGB(0, 0, 0)), 0);
    DeleteObject(strip);
  }
  void TearDown() override {
    // The drag is global, so one left running by a failed test would make the next
    // ImageList_BeginDrag fail.
    ImageList_EndDrag();
    ImageList_Destroy(list);
    GuiTest::TearDown();
  }
  static POINT Place() {
    // Starts at a position no step expects, so a call that fills in nothing shows up.
    POINT place{-1, -1};
    ImageList_GetDragImage(&place, nullptr);
    return place;
  }
};

TEST_F(ImageListDragTest, TheImageFollowsTheMouseAboveEverything) {
  ASSERT_TRUE(ImageList_BeginDrag(list, 0, 3, 4));
  ImageList_Destroy(list);  // the drag keeps its own copy
  list = nullptr;
  EXPECT_FALSE(ImageList_BeginDrag(list, 0, 0, 0));
  // The place is the mouse point less the hotspot (3, 4) given to ImageList_BeginDrag. Over the
  // lock window, (10, 20) becomes (110, 120) on the screen and so (107, 116). With a null window
  // the point is already in screen coordinates: (500, 500) gives (497, 496). Hiding and leaving
  // keep the last place.
  const struct {
    const char* step;
    std::function<BOOL()> call;
    POINT place;
    bool shown;
  } steps[] = {
      {"enter over the lock window", [&] { return ImageList_DragEnter(lock, 10, 20); }, {107, 116}, true},
      {"move", [] { return ImageList_DragMove(50, 60); }, {147, 156}, true},
      {"hide", [] { return ImageList_DragShowNolock(FALSE); }, {147, 156}, false},
      {"show", [] { return ImageList_DragShowNolock(TRUE); }, {147, 156}, true},
      {"enter over the screen", [] { return ImageList_DragEnter(nullptr, 500, 500); }, {497, 496}, true},
      {"leave", [&] { return ImageList_DragLeave(nullptr); }, {497, 496}, false},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(s.call()) << s.step;
    EXPECT_EQ(Place().x, s.place.x) << s.step;
    EXPECT_EQ(Place().y, s.place.y) << s.step;
    Pump();
    const Image screen = CaptureScreen();
    // Four columns in, well clear of the transparent column 0.
    const POINT green{s.place.x + 4, s.place.y + 3};
    EXPECT_EQ(screen.At(green.x, green.y) == RGB(0, 200, 0), s.shown) << s.step;
    // The masked column shows what lies beneath, and the mouse reaches it too.
    EXPECT_EQ(screen.At(s.place.x, s.place.y + 3), screen.At(s.place.x - 1, s.place.y + 3)) << s.step;
    // The image must not be found as a window itself, or it would take the mouse from what lies
    // below.
    HWND under = WindowFromPoint(green);
    EXPECT_TRUE(under == nullptr || under == static_cast<HWND>(lock)) << s.step;
  }
  ImageList_EndDrag();
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
  EXPECT_FALSE(ImageList_DragMove(1, 1));
}

TEST_F(ImageListDragTest, TheDragNeverTakesTheActivationOrFocus) {
  SetActiveWindow(lock);
  SetFocus(lock);
  ASSERT_TRUE(ImageList_BeginDrag(list, 1, 0, 0));
  EXPECT_FALSE(ImageList_BeginDrag(list, 1, 0, 0));  // one drag at a time
  ImageList_DragEnter(lock, 5, 5);
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(lock));
  EXPECT_EQ(GetFocus(), static_cast<HWND>(lock));
  // With hotspot (0, 0) the image starts at (105, 105), so this point is inside it.
  EXPECT_EQ(CaptureScreen().At(106, 106), RGB(200, 0, 0));
  EXPECT_FALSE(ImageList_BeginDrag(nullptr, 0, 0, 0));
  ImageList_EndDrag();
  // Tried after the drag has ended, so that the refusal comes from the index: only 0 and 1 exist.
  EXPECT_FALSE(ImageList_BeginDrag(list, 2, 0, 0));
  EXPECT_FALSE(ImageList_BeginDrag(list, -1, 0, 0));
}

}  // namespace
}  // namespace guitest
