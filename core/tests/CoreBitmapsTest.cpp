// The library's bitmaps: registered by id, of the size, depth and look described.
#include <gtest/gtest.h>

#include "core/ui/CoreResource.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"

namespace Qn::Core {
namespace {

// Loads a library bitmap by id and selects it into a memory device context, so that single pixels
// can be read. The destructor puts the old bitmap back first, because GDI will not delete a bitmap
// that is still selected. The members are then destroyed in reverse order, the context before the
// bitmap.
class Loaded {
 public:
  explicit Loaded(UINT id) {
    bitmap.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(id)));
    dc.CreateCompatibleDC(nullptr);
    old = dc.SelectObject(&bitmap);
  }
  ~Loaded() { dc.SelectObject(old); }
  BITMAP Info() const {
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return info;
  }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

  CBitmap bitmap;
  CDC dc;
  CBitmap* old = nullptr;
};

// Integer mean of the three channels, from 0 for black to 255 for white.
int Brightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

TEST(CoreBitmapsTest, SizesAndDepths) {
  const struct {
    UINT id;
    LONG width;
    LONG height;
    WORD bits;
  } cases[] = {{IDB_START_PICTURE, 550, 350, 32}, {IDB_PROGRESS_PANEL, 352, 108, 32}, {IDB_HOURGLASS_FRAMES, 480, 32, 16}};
  for (const auto& c : cases) {
    const Loaded bitmap(c.id);
    const BITMAP info = bitmap.Info();
    EXPECT_EQ(info.bmWidth, c.width) << c.id;
    EXPECT_EQ(info.bmHeight, c.height) << c.id;
    EXPECT_EQ(info.bmBitsPixel, c.bits) << c.id;
  }
  // No bitmap is registered under 1003, so loading it must give null.
  EXPECT_EQ(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(1003)), nullptr);
  EXPECT_EQ(::FindBitmapModule(MAKEINTRESOURCE(IDB_PROGRESS_PANEL)), CoreResourceHandle());
}

TEST(CoreBitmapsTest, ProgressPanelIsALightGreyPanel) {
  const Loaded panel(IDB_PROGRESS_PANEL);
  EXPECT_EQ(panel.At(0, 50), RGB(160, 160, 160));     // border
  EXPECT_EQ(panel.At(351, 107), RGB(160, 160, 160));
  EXPECT_EQ(panel.At(100, 1), RGB(255, 255, 255));    // the title band starts white
  EXPECT_GT(Brightness(panel.At(100, 1)), Brightness(panel.At(100, 24)));  // and shades to light grey
  EXPECT_LT(Brightness(panel.At(100, 25)), Brightness(panel.At(100, 24)));  // the darker separator
  EXPECT_GE(Brightness(panel.At(100, 60)), 245);      // near-white body
}

TEST(CoreBitmapsTest, StartPictureHasAWhiteTopARedBandAndWhiteBottom) {
  const Loaded picture(IDB_START_PICTURE);
  EXPECT_EQ(picture.At(540, 5), RGB(255, 255, 255));
  const COLORREF band = picture.At(20, 170);
  // Tests for a clearly red hue, not an exact colour: red must be more than twice green.
  EXPECT_GT(GetRValue(band), 2 * GetGValue(band));
  EXPECT_EQ(picture.At(500, 320), RGB(255, 255, 255));
}

TEST(CoreBitmapsTest, HourglassFramesDiffer) {
  const Loaded frames(IDB_HOURGLASS_FRAMES);
  // The strip holds 480 / 32 = 15 frames side by side. The loop counts the pixels that differ
  // between the first and the last, which starts at x = 14 * 32 = 448.
  int differing = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) differing += frames.At(x, y) != frames.At(14 * 32 + x, y);
  EXPECT_GT(differing, 20);  // the sand has run down
  // A channel of 30 in five bits widens to 30 * 8 + 30 / 4 = 247.
  EXPECT_EQ(frames.At(0, 0), RGB(247, 247, 247));  // the button face held in 5 bits a channel
}

}  // namespace
}  // namespace Qn::Core
