// Caption buttons drawn by DrawFrameControl.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MemoryBitmap.h"
#include "platform/gui/SystemMetrics.h"

namespace {

struct Ink {
  RECT box{100, 100, 0, 0};
  std::string shape;  // the glyph's pixels, row by row, relative to its box
};

// Where the glyph colour lies on a 21 x 18 button.
Ink GlyphOf(UINT state) {
  MemoryBitmap bmp(21, 18, RGB(1, 2, 3));
  RECT r{0, 0, 21, 18};
  EXPECT_TRUE(DrawFrameControl(bmp, &r, DFC_CAPTION, state));
  const COLORREF ink = GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  Ink out;
  for (int y = 2; y < 16; ++y)
    for (int x = 2; x < 19; ++x)
      if (bmp.At(x, y) == ink) {
        out.box = {std::min<LONG>(out.box.left, x), std::min<LONG>(out.box.top, y),
                   std::max<LONG>(out.box.right, x + 1), std::max<LONG>(out.box.bottom, y + 1)};
      }
  for (int y = out.box.top; y < out.box.bottom; ++y)
    for (int x = out.box.left; x < out.box.right; ++x) out.shape += bmp.At(x, y) == ink ? '#' : '.';
  return out;
}

TEST(FrameControlTest, CaptionButtonsHaveTheirOwnGlyphAndSinkWhenPushed) {
  const struct {
    const char* name;
    UINT kind;
  } cases[] = {{"close", DFCS_CAPTIONCLOSE},
               {"minimise", DFCS_CAPTIONMIN},
               {"maximise", DFCS_CAPTIONMAX},
               {"restore", DFCS_CAPTIONRESTORE}};
  std::set<std::string> shapes;
  for (const auto& c : cases) {
    const Ink up = GlyphOf(c.kind);
    const Ink down = GlyphOf(c.kind | DFCS_PUSHED);
    ASSERT_FALSE(up.shape.empty()) << c.name;
    EXPECT_EQ(down.shape, up.shape) << c.name;
    EXPECT_EQ(down.box.left, up.box.left + 1) << c.name;
    EXPECT_EQ(down.box.top, up.box.top + 1) << c.name;
    EXPECT_EQ(GlyphOf(c.kind | DFCS_INACTIVE).shape, up.shape) << c.name;
    shapes.insert(up.shape);
  }
  EXPECT_EQ(shapes.size(), 4u);
  // Raised: light top-left corner; pushed: the dark shadow there.
  for (const UINT state : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONCLOSE | DFCS_PUSHED}) {
    MemoryBitmap bmp(21, 18, RGB(1, 2, 3));
    RECT r{0, 0, 21, 18};
    DrawFrameControl(bmp, &r, DFC_CAPTION, state);
    EXPECT_EQ(bmp.At(0, 0), GetSysColor(state & DFCS_PUSHED ? COLOR_BTNSHADOW : COLOR_3DLIGHT)) << state;
    EXPECT_EQ(bmp.At(10, 1), GetSysColor(state & DFCS_PUSHED ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT)) << state;
  }
}

TEST(FrameControlTest, OtherTypesDrawNothing) {
  MemoryBitmap bmp(10, 10, RGB(1, 2, 3));
  RECT r{0, 0, 10, 10};
  EXPECT_FALSE(DrawFrameControl(bmp, &r, 2, 0));
  EXPECT_FALSE(DrawFrameControl(bmp, &r, DFC_CAPTION, 4));
  EXPECT_EQ(bmp.At(0, 0), RGB(1, 2, 3));
}

}  // namespace
