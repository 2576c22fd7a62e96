// Caption buttons, scroll arrows, size grips and check boxes drawn by
// DrawFrameControl.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MemoryBitmap.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/gdi/FrameControl.h"

namespace {

// What GlyphOf finds on one button. The shape is stored relative to its box, so two glyphs compare
// equal wherever they lie, while the box tells how far one has moved.
struct GlyphInk {
  // Starts inside out, with left and top beyond any pixel of the 21 x 18 button, so the first ink
  // pixel replaces all four sides. Right and bottom are exclusive.
  RECT box{100, 100, 0, 0};
  std::string shape;  // the glyph's pixels, row by row, relative to its box
};

// Where the glyph colour lies on a 21 x 18 button.
GlyphInk GlyphOf(UINT state) {
  MemoryBitmap bmp(21, 18, RGB(1, 2, 3));
  RECT r{0, 0, 21, 18};
  EXPECT_TRUE(DrawFrameControl(bmp, &r, DFC_CAPTION, state));
  // An inactive button draws its glyph in the grey text colour, so the colour searched for has to
  // follow the state.
  const COLORREF ink = GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  GlyphInk out;
  // The scan leaves out two pixels on each side, where the button's edges lie, so that an edge
  // pixel of the same colour is not taken for the glyph.
  for (int y = 2; y < 16; ++y)
    for (int x = 2; x < 19; ++x)
      if (bmp.At(x, y) == ink) {
        // A single ink pixel at (5, 6) gives the box {5, 6, 6, 7}; each further one can only widen
        // it.
        out.box = {std::min<LONG>(out.box.left, x), std::min<LONG>(out.box.top, y),
                   std::max<LONG>(out.box.right, x + 1), std::max<LONG>(out.box.bottom, y + 1)};
      }
  // If no ink was found the box is still inside out, neither loop runs and the shape stays empty,
  // which callers can test for.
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
  // A set drops duplicates, so a size of four at the end proves that no two kinds share a glyph.
  std::set<std::string> shapes;
  for (const auto& c : cases) {
    const GlyphInk up = GlyphOf(c.kind);
    const GlyphInk down = GlyphOf(c.kind | DFCS_PUSHED);
    // Two missing glyphs would compare as equal empty shapes, so the test stops here if nothing
    // was drawn.
    ASSERT_FALSE(up.shape.empty()) << c.name;
    EXPECT_EQ(down.shape, up.shape) << c.name;
    // Sinking moves the whole glyph by one pixel each way without changing it: the shapes match
    // and only the boxes differ.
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
    // (0, 0) lies on the outer edge line and (10, 1) on the inner one below it, so the two checks
    // cover both lines of the edge.
    EXPECT_EQ(bmp.At(0, 0), GetSysColor(state & DFCS_PUSHED ? COLOR_BTNSHADOW : COLOR_3DLIGHT)) << state;
    EXPECT_EQ(bmp.At(10, 1), GetSysColor(state & DFCS_PUSHED ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT)) << state;
  }
}

// The pixels of one colour inside a bitmap as rows of '#' and '.'.
std::string InkOf(const MemoryBitmap& bmp, int width, int height, COLORREF ink) {
  std::string out;
  // Unlike GlyphOf this keeps the whole bitmap, so equal strings mean the same pixels at the same
  // places.
  for (int y = 0; y < height; ++y) out += bmp.Row(y, width, ink) + "\n";
  return out;
}

TEST(FrameControlTest, ScrollArrowsPointTheirWayAndShowPressAndGreyState) {
  const struct {
    const char* name;
    UINT kind;
  } cases[] = {{"up", DFCS_SCROLLUP}, {"down", DFCS_SCROLLDOWN}, {"left", DFCS_SCROLLLEFT}, {"right", DFCS_SCROLLRIGHT}};
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  std::set<std::string> shapes;
  for (const auto& c : cases) {
    MemoryBitmap up(17, 17, RGB(1, 2, 3));
    MemoryBitmap pushed(17, 17, RGB(1, 2, 3));
    MemoryBitmap grey(17, 17, RGB(1, 2, 3));
    RECT r{0, 0, 17, 17};
    ASSERT_TRUE(DrawFrameControl(up, &r, DFC_SCROLL, c.kind)) << c.name;
    // The flat style is combined with the pushed state here; the frame checks at the end of the
    // loop rely on it.
    DrawFrameControl(pushed, &r, DFC_SCROLL, c.kind | DFCS_PUSHED | DFCS_FLAT);
    DrawFrameControl(grey, &r, DFC_SCROLL, c.kind | DFCS_INACTIVE);
    const std::string glyph = InkOf(up, 17, 17, text);
    ASSERT_NE(glyph.find('#'), std::string::npos) << c.name;
    shapes.insert(glyph);
    // Pushed, the glyph moves one pixel right and down (inside the edges).
    for (int y = 3; y < 15; ++y)
      for (int x = 3; x < 15; ++x)
        EXPECT_EQ(up.At(x - 1, y - 1) == text, pushed.At(x, y) == text) << c.name << " at " << x << "," << y;
    // No text colour may remain on the grey arrow; the next check then finds the same arrow,
    // unmoved, in the grey colour.
    EXPECT_EQ(InkOf(grey, 17, 17, text).find('#'), std::string::npos) << c.name;
    EXPECT_EQ(InkOf(grey, 17, 17, GetSysColor(COLOR_GRAYTEXT)), glyph) << c.name;
    // Flat: a one-pixel shadow frame around the face.
    EXPECT_EQ(pushed.At(0, 8), GetSysColor(COLOR_BTNSHADOW)) << c.name;
    EXPECT_EQ(pushed.At(1, 1), GetSysColor(COLOR_BTNFACE)) << c.name;
  }
  EXPECT_EQ(shapes.size(), 4u);
}

TEST(FrameControlTest, SizeGripRidgesLieInItsCornerAndMirrorForTheLeftBar) {
  MemoryBitmap right(16, 16, RGB(1, 2, 3));
  MemoryBitmap left(16, 16, RGB(1, 2, 3));
  RECT r{0, 0, 16, 16};
  ASSERT_TRUE(DrawFrameControl(right, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
  // The second grip is the one for the left corner. The loop below compares it with the first by
  // reflecting x: pixel (15, 15) on one must equal (0, 15) on the other.
  ASSERT_TRUE(DrawFrameControl(left, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIPRIGHT));
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(right.At(0, 0), GetSysColor(COLOR_BTNFACE));
  // The ridges start at the bottom right corner with a light pixel and a dark one above it, while
  // the opposite bottom corner keeps the plain face.
  EXPECT_EQ(right.At(15, 15), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(right.At(15, 14), dark);
  EXPECT_EQ(right.At(0, 15), GetSysColor(COLOR_BTNFACE));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(right.At(x, y), left.At(15 - x, y)) << x << "," << y;
}

TEST(FrameControlTest, CheckBoxStatesOfTheCheckBoxTree) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  const struct {
    const char* name;
    UINT state;
    COLORREF inside;  // the box's fill
    // Giving the fill here makes the check at (6, 8) prove that no tick was drawn.
    COLORREF tick;    // the tick's colour; the fill when there is none
  } cases[] = {
      {"unchecked", 0x4000, window, window},
      {"checked", 0x4400, window, text},
      {"partly checked", 0x4408, face, grey},
      {"unchecked, disabled", 0x4100, face, face},
      {"checked, disabled", 0x4500, face, grey},
      {"partly checked, disabled", 0x4508, face, grey},
  };
  for (const auto& c : cases) {
    MemoryBitmap bmp(14, 14, RGB(1, 2, 3));
    RECT r{0, 0, 14, 14};
    ASSERT_TRUE(DrawFrameControl(bmp, &r, DFC_BUTTON, c.state)) << c.name;
    EXPECT_EQ(bmp.At(0, 7), GetSysColor(COLOR_BTNSHADOW)) << c.name;  // the flat frame
    // (1, 1) is the first pixel inside the one-pixel frame and clear of the tick, so it shows the
    // fill.
    EXPECT_EQ(bmp.At(1, 1), c.inside) << c.name;
    EXPECT_EQ(bmp.At(6, 8), c.tick) << c.name;  // the tick's lowest column
  }
  // Without DFCS_FLAT the box is sunken: the shadow runs along its top.
  MemoryBitmap sunken(14, 14, RGB(1, 2, 3));
  RECT r{0, 0, 14, 14};
  DrawFrameControl(sunken, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(sunken.At(5, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(sunken.At(13, 13), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(sunken.At(6, 8), text);
}

TEST(FrameControlTest, OtherTypesDrawNothing) {
  MemoryBitmap bmp(10, 10, RGB(1, 2, 3));
  RECT r{0, 0, 10, 10};
  // An unsupported type is refused, and so is an unsupported kind within each of the three
  // supported types.
  EXPECT_FALSE(DrawFrameControl(bmp, &r, 2, 0));
  EXPECT_FALSE(DrawFrameControl(bmp, &r, DFC_CAPTION, 4));
  EXPECT_FALSE(DrawFrameControl(bmp, &r, DFC_SCROLL, 5));
  EXPECT_FALSE(DrawFrameControl(bmp, &r, DFC_BUTTON, 0x10));
  // All four calls share one bitmap, so the background colour left here shows that none of them
  // painted this corner.
  EXPECT_EQ(bmp.At(0, 0), RGB(1, 2, 3));
}

}  // namespace
