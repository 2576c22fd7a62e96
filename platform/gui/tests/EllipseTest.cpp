// Ellipses and pie slices with the selected pen and brush.
#include <gtest/gtest.h>

#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr COLORREF kFill = RGB(0, 0, 255);

struct Tools {
  explicit Tools(HDC dc) : dc(dc) {
    oldPen = SelectObject(dc, pen);
    oldBrush = SelectObject(dc, brush);
  }
  ~Tools() {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  HDC dc;
  HPEN pen = CreatePen(PS_SOLID, 1, kPen);
  HBRUSH brush = CreateSolidBrush(kFill);
  HGDIOBJ oldPen, oldBrush;
};

TEST(EllipseTest, StaysInsideItsBoxTouchingEachEdgeWithTheFillInside) {
  MemoryBitmap bmp(20, 20, kPaper);
  Tools tools(bmp);
  ASSERT_TRUE(Ellipse(bmp, 2, 3, 13, 12));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (x < 2 || x >= 13 || y < 3 || y >= 12) ASSERT_EQ(bmp.At(x, y), kPaper) << x << "," << y;
    }
  }
  EXPECT_EQ(bmp.At(2, 7), kPen);   // left edge at mid height
  EXPECT_EQ(bmp.At(12, 7), kPen);  // right edge
  EXPECT_EQ(bmp.At(7, 3), kPen);   // top
  EXPECT_EQ(bmp.At(7, 11), kPen);  // bottom
  EXPECT_EQ(bmp.At(7, 7), kFill);
  EXPECT_EQ(bmp.At(2, 3), kPaper);  // the box's corner is outside
}

TEST(EllipseTest, PieFillsOnlyTheCounterClockwiseSliceBetweenItsRadials) {
  const struct {
    const char* name;
    POINT from, to;
    POINT in, out;
  } cases[] = {
      // From the top counter-clockwise to the bottom: the left half.
      {"left half", {10, 0}, {10, 20}, {5, 10}, {15, 10}},
      // From the right to the top: the upper-right quarter.
      {"upper right", {20, 10}, {10, 0}, {14, 6}, {6, 14}},
      // Equal radials: the whole ellipse.
      {"whole", {20, 10}, {20, 10}, {5, 14}, {0, 0}},
  };
  for (const auto& c : cases) {
    MemoryBitmap bmp(21, 21, kPaper);
    Tools tools(bmp);
    ASSERT_TRUE(Pie(bmp, 0, 0, 21, 21, c.from.x, c.from.y, c.to.x, c.to.y)) << c.name;
    EXPECT_EQ(bmp.At(c.in.x, c.in.y), kFill) << c.name;
    EXPECT_EQ(bmp.At(c.out.x, c.out.y), kPaper) << c.name;
  }
}

TEST(EllipseTest, PieOutlinesItsStraightEdges) {
  MemoryBitmap bmp(21, 21, kPaper);
  Tools tools(bmp);
  Pie(bmp, 0, 0, 21, 21, 10, 0, 10, 20);
  for (int y = 2; y < 19; ++y) EXPECT_EQ(bmp.At(10, y), kPen) << y;  // the vertical diameter
}

TEST(EllipseTest, WithoutAPenOnlyTheFillIsDrawn) {
  MemoryBitmap bmp(12, 12, kPaper);
  HGDIOBJ old = SelectObject(bmp, GetStockObject(NULL_PEN));
  HBRUSH brush = CreateSolidBrush(kFill);
  HGDIOBJ oldBrush = SelectObject(bmp, brush);
  Ellipse(bmp, 0, 0, 12, 12);
  EXPECT_EQ(bmp.At(0, 6), kFill);
  EXPECT_EQ(bmp.At(6, 6), kFill);
  SelectObject(bmp, old);
  SelectObject(bmp, oldBrush);
  DeleteObject(brush);
}

}  // namespace
