// The size limit of surfaces. A bitmap of any size asked for was made: a
// pane file's sizes could ask for a gigabyte or, past the 32-bit product,
// for an allocation that aborts the program. Every path that makes pixels
// now refuses a size past Surface::kMaxPixels with its usual failure.
#include <gtest/gtest.h>

#include <climits>

#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/Surface.h"

namespace {

// The limit itself, where making a surface would take its whole gigabyte.
TEST(SurfaceLimitTest, TheLimitCountsPixelsInSixtyFourBits) {
  struct Case {
    int width;
    int height;
    bool allowed;
  };
  const int side = 16384;
  const int widest = static_cast<int>(Surface::kMaxPixels);
  const Case cases[] = {
      {side, side, true},
      {side, side + 1, false},
      {widest, 1, true},
      {widest + 1, 1, false},
      {65536, 65536, false},  // a 32-bit product of 0
      {INT_MAX, INT_MAX, false},
      {-5, INT_MAX, true},  // a negative side holds nothing
      {0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Surface::Allowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
}

enum class Made { kNothing, kStockBitmap, kBitmap };

Made Outcome(HBITMAP bitmap, int width, int height) {
  if (!bitmap) return Made::kNothing;
  BITMAP description{};
  EXPECT_EQ(GetObject(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  if (description.bmWidth == width && description.bmHeight == height) return Made::kBitmap;
  EXPECT_EQ(description.bmWidth, 1);  // the stock bitmap of an empty size
  return Made::kStockBitmap;
}

TEST(SurfaceLimitTest, BitmapsPastTheLimitAreRefused) {
  struct Case {
    const char* name;
    int width;
    int height;
    Made made;
  };
  const Case cases[] = {
      {"empty", 0, 0, Made::kStockBitmap},
      {"negative width", -1, 10, Made::kNothing},
      {"negative height", 10, -1, Made::kNothing},
      {"a long strip within the limit", 100'000, 2, Made::kBitmap},
      {"one row past the limit", 16384, 16385, Made::kNothing},
      {"a 32-bit product of 0", 65536, 65536, Made::kNothing},
      {"the largest sides", INT_MAX, INT_MAX, Made::kNothing},
  };
  HDC memory = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 32, nullptr);
    EXPECT_EQ(Outcome(bitmap, c.width, c.height), c.made);
    DeleteObject(bitmap);
    HBITMAP compatible = CreateCompatibleBitmap(memory, c.width, c.height);
    EXPECT_EQ(Outcome(compatible, c.width, c.height), c.made);
    DeleteObject(compatible);
  }
  DeleteDC(memory);
}

TEST(SurfaceLimitTest, SectionsPastTheLimitAreRefused) {
  struct Case {
    const char* name;
    LONG width;
    LONG height;  // negative: top-down
    bool made;
  };
  const Case cases[] = {
      {"top-down within the limit", 100'000, -2, true},
      {"bottom-up past the limit", 16384, 16385, false},
      {"top-down past the limit", 16384, -16385, false},
      {"a 32-bit product of 0", 65536, 65536, false},
      {"the lowest height", 1, INT_MIN, false},  // top-down, but its rows have no positive count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_EQ(section != nullptr, c.made);
    EXPECT_EQ(bits != nullptr, c.made);
    DeleteObject(section);
  }
}

}  // namespace
