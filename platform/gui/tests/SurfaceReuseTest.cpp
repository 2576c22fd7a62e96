// Pixel blocks of freed bitmaps are reused for new bitmaps of the same size;
// a new bitmap must still start black and own its pixels alone.
#include <gtest/gtest.h>

#include "platform/gui/gdi/GdiDraw.h"

namespace {

// Large enough for its pixels to be kept when freed.
constexpr int kSurfaceWidth = 400;
constexpr int kSurfaceHeight = 300;

int CountNotBlack(HDC dc) {
  int count = 0;
  for (int y = 0; y < kSurfaceHeight; y += 7)
    for (int x = 0; x < kSurfaceWidth; x += 3) count += GetPixel(dc, x, y) != RGB(0, 0, 0);
  return count;
}

TEST(SurfaceReuseTest, ABitmapAfterAFreedOneOfItsSizeStartsBlackAndAlone) {
  HDC dc = CreateCompatibleDC(nullptr);
  const RECT all = {0, 0, kSurfaceWidth, kSurfaceHeight};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  for (int round = 0; round < 3; ++round) {
    HBITMAP painted = CreateBitmap(kSurfaceWidth, kSurfaceHeight, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, painted);
    FillRect(dc, &all, white);
    SelectObject(dc, old);
    ASSERT_TRUE(DeleteObject(painted));
    // Two at once: the first may take the freed block, the second must not share it.
    HBITMAP first = CreateBitmap(kSurfaceWidth, kSurfaceHeight, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(kSurfaceWidth, kSurfaceHeight, 1, 32, nullptr);
    old = SelectObject(dc, first);
    EXPECT_EQ(CountNotBlack(dc), 0) << "round " << round;
    FillRect(dc, &all, white);
    SelectObject(dc, second);
    EXPECT_EQ(CountNotBlack(dc), 0) << "round " << round;
    SelectObject(dc, old);
    DeleteObject(first);
    DeleteObject(second);
  }
  DeleteDC(dc);
}

}  // namespace
