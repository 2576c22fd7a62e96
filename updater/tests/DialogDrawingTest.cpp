/*
 * Checks the dialog's drawing helpers by drawing into memory bitmaps and reading single pixels
 * back. The framed gradient is tested at the borders between its parts, where an error of one row
 * or column shows, and the shadowed text against a plain DrawText of the same string. The device
 * context must also come back as it was: the gradient keeps the selected pen, the text keeps the
 * text colour.
 */
#include "updater/ui/DialogDrawing.h"

#include <gtest/gtest.h>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace Qn::Updater {
namespace {

constexpr COLORREF kDrawingPaper = RGB(255, 255, 255);

TEST(DialogDrawingTest, FramedGradientPutsTheLinesOnTheEdgeAndSplitsTheBody) {
  // Rectangle (2, 3)-(32, 28): the body inside the lines is (4, 5)-(30, 26),
  // 21 rows high, so with the split 0.5 the lower part starts at row
  // 5 + int(21 * 0.5) = 15. A gradient's first row or column is its first colour.
  const RECT rect = {2, 3, 32, 28};
  // Six different colours, none of them the paper's, so a pixel tells which part drew it.
  const COLORREF outline = RGB(200, 0, 0), inner = RGB(0, 200, 0), upperTop = RGB(0, 0, 200),
                 upperBottom = RGB(0, 0, 100), lowerTop = RGB(100, 100, 0), lowerBottom = RGB(50, 50, 0);
  const struct {
    bool vertical;
    int x, y;
    COLORREF expected;
    const char* what;
  } cases[] = {
      {true, 1, 3, kDrawingPaper, "left of the outline"},
      {true, 2, 3, outline, "outline, top left"},
      {true, 31, 27, outline, "outline, bottom right"},
      {true, 32, 15, kDrawingPaper, "right of the outline"},
      {true, 10, 28, kDrawingPaper, "below the outline"},
      {true, 3, 4, inner, "inner line, top left"},
      {true, 30, 26, inner, "inner line, bottom right"},
      {true, 29, 5, upperTop, "first body row"},
      {true, 4, 15, lowerTop, "split row"},
      {true, 31, 15, outline, "split row at the outline"},
      {true, 30, 15, inner, "split row at the inner line"},
      {false, 4, 14, upperTop, "across: last upper row, first column"},
      {false, 4, 15, lowerTop, "across: split row, first column"},
  };
  for (const bool vertical : {true, false}) {
    // Larger than the rectangle, whose right and bottom are 32 and 28, so column 32 and row 28 can
    // be read as untouched paper.
    MemoryBitmap bmp(40, 32, kDrawingPaper);
    EXPECT_TRUE(DrawFramedGradient(bmp, rect, outline, inner, upperTop, upperBottom, lowerTop, lowerBottom, vertical,
                                   0.5f));
    for (const auto& c : cases) {
      if (c.vertical != vertical) continue;
      EXPECT_EQ(bmp.At(c.x, c.y), c.expected) << c.what;
    }
  }
}

TEST(DialogDrawingTest, FramedGradientKeepsThePen) {
  MemoryBitmap bmp(20, 20, kDrawingPaper);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(bmp, pen);
  DrawFramedGradient(bmp, RECT{0, 0, 20, 20}, kContentPanelColors);
  // SelectObject returns the pen that was selected until now, and putting the old one back frees
  // this one for DeleteObject.
  EXPECT_EQ(SelectObject(bmp, old), pen);
  DeleteObject(pen);
}

TEST(DialogDrawingTest, TextWithShadowIsThePlainTextInItsColour) {
  const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  MemoryBitmap plain(120, 30, kDrawingPaper);
  SetBkMode(plain, TRANSPARENT);
  SetTextColor(plain, RGB(200, 0, 0));
  RECT plainRect = {0, 0, 120, 30};
  const int plainResult = DrawText(plain, u"青禾更新", -1, &plainRect, format);

  MemoryBitmap shadowed(120, 30, kDrawingPaper);
  SetBkMode(shadowed, TRANSPARENT);
  SetTextColor(shadowed, RGB(0, 0, 0));
  RECT rect = {0, 0, 120, 30};
  // The last colour and the 2 and 1 after it must leave no trace in the pixels compared below.
  EXPECT_EQ(DrawTextWithShadow(shadowed, u"青禾更新", -1, &rect, format, RGB(200, 0, 0), RGB(0, 0, 255), 2, 1),
            plainResult);
  EXPECT_EQ(GetTextColor(shadowed), RGB(0, 0, 0));
  int inked = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      ASSERT_EQ(shadowed.At(x, y), plain.At(x, y)) << x << "," << y;
      inked += plain.At(x, y) != kDrawingPaper;
    }
  // Two empty bitmaps would be equal too.
  EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace Qn::Updater
