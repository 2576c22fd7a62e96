// Cell drawers: where text and marks land in a cell.
#include <gtest/gtest.h>

#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MarkDrawer.h"
#include "widgets/draw/TextDrawer.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using drawtest::Cdc;
using drawtest::InkBox;
using drawtest::Picture;

// Draws into memory bitmaps and judges the drawers by the pixels they leave. Text tests start from
// a dark bitmap, so the background has to come from the drawer, while mark tests start from white
// and look for the mark colour. Glyph shapes depend on the font, so text is checked by its ink box
// and by counting bands of rows; marks have exact shapes and are compared pixel by pixel. The
// setters' return values and their handling of odd input are checked alongside.
constexpr COLORREF kUnfilled = RGB(10, 10, 10);  // the DC's colour before a drawer fills it
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMark = RGB(170, 0, 0);

TEST(TextDrawerTest, DefaultDrawsBlackOnWhiteSixPixelsInAndCentredVertically) {
  TextDrawer drawer;
  EXPECT_EQ(drawer.GetFont(), GDIResource::Font());
  EXPECT_EQ(drawer.GetFormat(), static_cast<UINT>(DT_VCENTER | DT_SINGLELINE));
  MemoryBitmap cell(100, 40, kUnfilled);
  // Read before drawing, so the check after it can show that the drawer puts the DC's background
  // mode back.
  const int mode = GetBkMode(cell);
  drawer.Draw(Cdc(cell), CRect(0, 0, 100, 40), u"基金");
  EXPECT_EQ(cell.At(0, 0), kWhite);
  const RECT ink = InkBox(cell, 100, 40, kWhite);
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, 6);
  // The text starts 6 pixels in, and up to 2 more are allowed for the blank space at the glyph's
  // left side.
  EXPECT_LE(ink.left, 8);
  EXPECT_LE(std::abs(ink.top - (40 - ink.bottom)), 3);
  // Smoothed glyph edges are grey, so dark pixels are counted instead of asking for pure black at
  // a given spot.
  int black = 0;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x)
      black += GetRValue(cell.At(x, y)) < 128 && GetBValue(cell.At(x, y)) < 128;
  EXPECT_GT(black, 10);
  EXPECT_EQ(GetBkMode(cell), mode);
  // The first colour is the background, which is why blue is the paper colour below. A null font
  // falls back to the shared one.
  TextDrawer right(RGB(0, 0, 255), RGB(255, 255, 0), DT_RIGHT | DT_VCENTER | DT_SINGLELINE, nullptr);
  EXPECT_EQ(right.GetFont(), GDIResource::Font());
  MemoryBitmap second(100, 40, kUnfilled);
  right.Draw(Cdc(second), CRect(0, 0, 100, 40), u"基金");
  // The same 6 pixel inset applies on the right: 100 - 6 = 94, with up to 2 pixels allowed for the
  // glyph's blank side.
  EXPECT_LE(InkBox(second, 100, 40, RGB(0, 0, 255)).right, 94);
  EXPECT_GE(InkBox(second, 100, 40, RGB(0, 0, 255)).right, 92);
}

TEST(VertTextDrawerTest, StoresOnlyValidAlignmentsAndSpaces) {
  // The constructor checks its arguments as the setters do: alignment 7 becomes 1 and a space of
  // -5 becomes 0.
  VertTextDrawer drawer(kWhite, 0, 7, nullptr, -5);
  EXPECT_EQ(drawer.GetFormat(), 1u);
  EXPECT_EQ(drawer.GetSpace(), 0);
  drawer.SetSpace(-2);
  EXPECT_EQ(drawer.GetSpace(), 0);
  drawer.SetFormat(3);
  EXPECT_EQ(drawer.GetFormat(), 3u);
  drawer.SetFormat(4);
  // An invalid alignment falls back to 1; it does not keep the 3 set before.
  EXPECT_EQ(drawer.GetFormat(), 1u);
  EXPECT_EQ(VertTextDrawer().GetFormat(), 1u);
  EXPECT_EQ(VertTextDrawer().GetSpace(), 3);
}

// Bands of rows holding ink, top to bottom.
int Bands(const MemoryBitmap& cell, int width, int height, COLORREF paper) {
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < height; ++y) {
    bool inked = false;
    for (int x = 0; x < width; ++x) inked = inked || cell.At(x, y) != paper;
    if (inked && !inBand) ++bands;
    // A band is counted on its first inked row, so a run of inked rows counts once and a blank row
    // is needed before the next.
    inBand = inked;
  }
  return bands;
}

TEST(VertTextDrawerTest, ASplitStringCutsAtNewlinesAndDropsEmptyParts) {
  // The character used is a single horizontal stroke, so each one drawn on its own line gives
  // exactly one band.
  const struct {
    const char* name;
    const char16_t* text;
    const char16_t* split;
    int bands;
  } cases[] = {{"one newline", u"一\n一", u";", 2},
               {"two newlines", u"一\n\n一", u"anything", 2},
               {"no split string: one character a line", u"一一", u"", 2}};
  for (const auto& c : cases) {
    VertTextDrawer drawer(kWhite, 0, 0, nullptr, 4);
    drawer.SetSplitString(c.split);
    MemoryBitmap cell(40, 100, kUnfilled);
    drawer.Draw(Cdc(cell), CRect(0, 0, 40, 100), c.text);
    EXPECT_EQ(Bands(cell, 40, 100, kWhite), c.bands) << c.name;
  }
}

TEST(CornerMarkDrawerTest, EachCornerIsItsTriangle) {
  const struct {
    const char* name;
    unsigned long corner;
    // For the right and bottom corners the mark stays one pixel clear of the cell's edge: with
    // width 7 in a 40 by 20 cell it covers columns 32 to 38 and starts at row 18.
    POINT first;  // the row of width w starts here
    int down;     // +1: rows go down, -1: up
    bool right;
  } cases[] = {{"top left", 0, {0, 0}, 1, false},
               {"top right", 1, {40 - 1 - 7, 0}, 1, true},
               {"bottom right", 2, {40 - 1 - 7, 20 - 2}, -1, true},
               {"bottom left", 3, {0, 20 - 2}, -1, false}};
  for (const auto& c : cases) {
    CornerMarkDrawer drawer;
    EXPECT_EQ(drawer.GetWidth(), 7);
    MemoryBitmap cell(40, 20, kWhite);
    drawer.Draw(Cdc(cell), CRect(0, 0, 40, 20), c.corner);
    int inked = 0;
    for (int k = 0; k < 7; ++k) {
      const int y = c.first.y + c.down * k;
      // On the right side a row loses pixels from its left end, so row k runs from 32 + k to 38.
      // On the left side rows start at 0 and lose them from the right.
      const int from = c.right ? c.first.x + k : 0;
      for (int x = from; x < from + 7 - k; ++x) EXPECT_EQ(cell.At(x, y), kMark) << c.name << " row " << k;
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) inked += cell.At(x, y) == kMark;
    // The loop above proves that the triangle is filled, and this total of 28 proves that nothing
    // was drawn outside it.
    EXPECT_EQ(inked, 7 + 6 + 5 + 4 + 3 + 2 + 1) << c.name;
  }
  CornerMarkDrawer drawer;
  MemoryBitmap cell(40, 20, kWhite);
  // Corners are numbered 0 to 3, and 4 draws nothing. The empty ink box comes back as all zeros,
  // so its right edge is 0.
  drawer.Draw(Cdc(cell), CRect(0, 0, 40, 20), 4);
  EXPECT_EQ(InkBox(cell, 40, 20, kWhite).right, 0);
  // The setter returns the previous width and stores a negative one as it is.
  EXPECT_EQ(drawer.SetWidth(-3), 7);
  EXPECT_EQ(drawer.GetWidth(), -3);
}

TEST(SortMarkDrawerTest, StepsEveryOtherRowFromTheMiddle) {
  SortMarkDrawer drawer;
  drawer.SetWidth(5);
  const struct {
    const char* name;
    unsigned long direction;
    std::vector<std::string> rows;  // rows 5 to 15 of columns 12 to 16 (x0 = 20 - 5 - 3)
  } cases[] = {{"widening", 1, {".....", "#....", ".....", "##...", ".....", "###..", ".....", "####.", ".....",
                                "#####", "....."}},
               {"narrowing", 0, {".....", "#####", ".....", "####.", ".....", "###..", ".....", "##...", ".....",
                                 "#....", "....."}}};
  for (const auto& c : cases) {
    MemoryBitmap cell(20, 20, kWhite);
    drawer.Draw(Cdc(cell), CRect(0, 0, 20, 20), c.direction);
    std::vector<std::string> rows;
    for (int y = 5; y <= 15; ++y) {
      std::string row;
      for (int x = 12; x < 17; ++x) row += cell.At(x, y) == kMark ? '#' : '.';
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    // Both directions begin at row 6, whichever end of the mark is the wide one.
    EXPECT_EQ(InkBox(cell, 20, 20, kWhite).top, 6) << c.name;
  }
  drawer.SetWidth(0);
  MemoryBitmap cell(20, 20, kWhite);
  drawer.Draw(Cdc(cell), CRect(0, 0, 20, 20), 1);
  EXPECT_EQ(InkBox(cell, 20, 20, kWhite).right, 0);
  MarkDrawer plain;
  EXPECT_EQ(plain.SetMarkColor(RGB(1, 2, 3)), kMark);
  // The plain drawer fills its rectangle with the mark colour. The right and bottom edges are
  // exclusive, so (3, 3) is the last pixel inside.
  plain.Draw(Cdc(cell), CRect(2, 2, 4, 4), 0);
  EXPECT_EQ(cell.At(3, 3), RGB(1, 2, 3));
}

}  // namespace
