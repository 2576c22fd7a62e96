// GDI objects, device context state, regions, clipping and shapes.
#include <gtest/gtest.h>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

TEST(RegionTest, CombinesAndReportsItsKind) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn writes into an existing region, so one must be created first; its empty contents
  // are replaced by each case.
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  const struct {
    int mode;
    // A result that is one rectangle is simple. Two squares overlapping at a corner give an L or a
    // stepped outline for the other modes, which is complex.
    int kind;
    // The bounding box can hold points the region does not: for RGN_OR it is {0, 0, 15, 15}, yet
    // (12, 2) lies in neither square.
    RECT box;
    POINT in;
    POINT out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    RECT box;
    GetRgnBox(out, &box);
    EXPECT_TRUE(EqualRect(&box, &c.box)) << c.mode;
    EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y)) << c.mode;
  }
  // Taking a region from itself leaves nothing, which has a kind of its own.
  EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
  // This moves the region in place, so it has to come after the cases that use its old position.
  // The point (5, 5) is now found at (105, 5).
  EXPECT_EQ(OffsetRgn(a, 100, 0), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(a, 105, 5));
  for (HRGN r : {a, b, out}) DeleteObject(r);
}

TEST(GdiObjectTest, DescribesAndProtectsObjects) {
  HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
  LOGPEN lp;
  // The return value is the number of bytes written, so it must match the whole structure.
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, PS_SOLID);  // wide cosmetic pens are solid
  EXPECT_EQ(lp.lopnWidth.x, 3);
  HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  LOGFONT lf;
  GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  // Wrapping the name in a string compares the characters; comparing the two pointers would not.
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"宋体");
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  {
    MemoryBitmap bmp(2, 2, kPaper);
    EXPECT_FALSE(DeleteObject(bmp.bitmap()));  // still selected
  }
  // Deleting a stock object reports success but has no effect, as the next check shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);  // stock objects stay
  EXPECT_TRUE(DeleteObject(pen));
  // The first delete ended the pen's life, so its handle is no longer accepted.
  EXPECT_FALSE(DeleteObject(pen));
  DeleteObject(font);
}

TEST(ClipTest, ClippingLimitsEveryDrawing) {
  MemoryBitmap bmp(10, 1, kPaper);
  const struct {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*clip)(HDC);
    const char* row;
  } cases[] = {
      {"none", [](HDC) {}, "##########"},
      {"intersect", [](HDC dc) { IntersectClipRect(dc, 2, 0, 5, 1); }, "..###....."},
      {"exclude", [](HDC dc) { ExcludeClipRect(dc, 2, 0, 5, 1); }, "##...#####"},
      {"both", [](HDC dc) {
         // The first call leaves 2 to 7 and the second cuts out 4 and 5, so 2, 3, 6 and 7 can
         // still be drawn on.
         IntersectClipRect(dc, 2, 0, 8, 1);
         ExcludeClipRect(dc, 4, 0, 6, 1);
       }, "..##..##.."},
      {"region", [](HDC dc) {
         // The region reaches past the bitmap's right edge at 10, so only pixels 7 to 9 show.
         HRGN r = CreateRectRgn(7, 0, 20, 1);
         SelectClipRgn(dc, r);
         DeleteObject(r);  // the DC keeps its own copy
       }, ".......###"},
      {"viewport", [](HDC dc) {
         // The origin must move before the clip is set, because the clip rectangle is converted
         // with the origin in force at that moment.
         SetViewportOrgEx(dc, 3, 0, nullptr);
         IntersectClipRect(dc, 0, 0, 2, 1);  // logical 0..2 is device 3..5
       }, "...##....."},
  };
  for (const auto& c : cases) {
    // The saved state holds the clip and the viewport origin, so restoring it keeps one case from
    // affecting the next.
    const int saved = SaveDC(bmp);
    const RECT white = {0, 0, 10, 1};
    // The row is whitened before the case's clip applies; afterwards the fill would not reach the
    // pixels left black by an earlier case.
    FillRect(bmp, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    c.clip(bmp);
    // Wider than the bitmap on both sides, so it still covers every pixel when the viewport case
    // shifts it by 3 to -2..18.
    const RECT all = {-5, 0, 15, 1};
    FillRect(bmp, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(bmp, saved);
    EXPECT_EQ(bmp.Row(0, 10, kInk), c.row) << c.name;
  }
  RECT box;
  EXPECT_EQ(GetClipBox(bmp, &box), SIMPLEREGION);  // restored: the whole bitmap
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(GetClipRgn(bmp, CreateRectRgn(0, 0, 0, 0)), 0);
}

TEST(ShapeTest, LinesLeaveOutTheirLastPointAndFollowTheirStyle) {
  const struct {
    int style;
    // A line to x = 8 colours pixels 0 to 7, and one that ends where it starts colours none.
    POINT to;
    const char* row;
  } cases[] = {
      {PS_SOLID, {8, 0}, "########...."},
      {PS_SOLID, {0, 0}, "............"},
      {PS_DOT, {12, 0}, "###...###..."},
      {PS_NULL, {12, 0}, "............"},
  };
  for (const auto& c : cases) {
    MemoryBitmap bmp(12, 1, kPaper);
    HPEN pen = CreatePen(c.style, 1, kInk);
    HGDIOBJ old = SelectObject(bmp, pen);
    // The gaps of the dotted pen are then left untouched instead of being filled with the
    // background colour.
    SetBkMode(bmp, TRANSPARENT);
    MoveToEx(bmp, 0, 0, nullptr);
    LineTo(bmp, c.to.x, c.to.y);
    POINT now;
    GetCurrentPositionEx(bmp, &now);
    // The current position moves to the end point although that pixel is not drawn, even with a
    // null pen.
    EXPECT_EQ(now.x, c.to.x);
    SelectObject(bmp, old);
    DeleteObject(pen);
    EXPECT_EQ(bmp.Row(0, 12, kInk), c.row) << c.style;
  }
}

TEST(ShapeTest, DiagonalAndXorLines) {
  MemoryBitmap bmp(4, 4, kPaper);
  SelectObject(bmp, GetStockObject(BLACK_PEN));
  MoveToEx(bmp, 0, 0, nullptr);
  // The end point lies outside the bitmap because it is left out: a line to (3, 3) would miss the
  // last diagonal pixel.
  LineTo(bmp, 4, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bmp.At(i, i), kInk) << i;
  EXPECT_EQ(bmp.At(1, 0), kPaper);
  SetROP2(bmp, R2_XORPEN);
  SelectObject(bmp, GetStockObject(WHITE_PEN));
  MoveToEx(bmp, 0, 0, nullptr);
  // Only pixel 0 of this row was blackened by the diagonal, so it is the one that turns white.
  LineTo(bmp, 4, 0);
  EXPECT_EQ(bmp.Row(0, 4, kInk), ".###");  // white xor black is white; white xor white is black
}

TEST(ShapeTest, RectanglesFramesAndFills) {
  MemoryBitmap bmp(6, 6, kPaper);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(bmp, red);
  // No pen has been selected, so the outline comes from the default black pen and the red brush
  // fills only columns and rows 1 to 4.
  Rectangle(bmp, 0, 0, 6, 6);
  EXPECT_EQ(bmp.At(0, 0), kInk);
  EXPECT_EQ(bmp.At(5, 5), kInk);
  EXPECT_EQ(bmp.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(bmp.At(4, 4), RGB(255, 0, 0));
  // Without a pen the filled area is one pixel smaller.
  SelectObject(bmp, GetStockObject(NULL_PEN));
  SelectObject(bmp, GetStockObject(WHITE_BRUSH));
  // Now only 0 to 4 are filled in each direction, so (5, 5) keeps the black outline of the first
  // rectangle.
  Rectangle(bmp, 0, 0, 6, 6);
  EXPECT_EQ(bmp.At(4, 4), kPaper);
  EXPECT_EQ(bmp.At(5, 5), kInk);
  const RECT r = {1, 1, 5, 5};
  // The frame is one pixel thick and lies inside the rectangle: row 1 is red from 1 to 4, row 2
  // only at 1 and 4.
  FrameRect(bmp, &r, red);
  EXPECT_EQ(bmp.Row(1, 6, RGB(255, 0, 0)), ".####.");
  EXPECT_EQ(bmp.Row(2, 6, RGB(255, 0, 0)), ".#..#.");
  // Each colour channel is inverted: the white middle turns black and the red frame becomes cyan.
  InvertRect(bmp, &r);
  EXPECT_EQ(bmp.At(2, 2), kInk);
  EXPECT_EQ(bmp.At(1, 1), RGB(0, 255, 255));
  SelectObject(bmp, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(ShapeTest, FillRectTakesSystemColourIndexesAndPatterns) {
  MemoryBitmap bmp(4, 2, kPaper);
  const RECT r = {0, 0, 4, 2};
  // A system colour index is passed in place of a handle with one added, so that index 0 does not
  // look like a null brush.
  FillRect(bmp, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(bmp.At(0, 0), GetSysColor(COLOR_BTNFACE));
  MemoryBitmap tile(2, 1, RGB(255, 0, 0));
  SetPixel(tile, 1, 0, RGB(0, 255, 0));
  HBRUSH pattern = CreatePatternBrush(tile.bitmap());
  // With the origin at 1, pixel x takes tile column (x - 1) mod 2: pixel 1 gets the red column and
  // pixel 2 the green one.
  SetBrushOrgEx(bmp, 1, 0, nullptr);
  FillRect(bmp, &r, pattern);
  EXPECT_EQ(bmp.At(1, 0), RGB(255, 0, 0));  // the brush origin moves the tiles
  EXPECT_EQ(bmp.At(2, 1), RGB(0, 255, 0));
  DeleteObject(pattern);
}

// Each pixel takes the tile's pixel at its distance from the brush origin,
// whatever the origin, the rectangle's start and the raster operation.
TEST(ShapeTest, PatternBrushesTileFromTheBrushOrigin) {
  constexpr int kTileWidth = 3;
  constexpr int kTileHeight = 2;
  MemoryBitmap tile(kTileWidth, kTileHeight, RGB(0, 0, 0));
  // The six tile pixels all differ, so a tile shifted in either direction gives a wrong colour.
  for (int y = 0; y < kTileHeight; ++y)
    for (int x = 0; x < kTileWidth; ++x) SetPixel(tile, x, y, RGB(40 * x, 100 * y, 7));
  HBRUSH pattern = CreatePatternBrush(tile.bitmap());
  struct Case {
    POINT origin;
    DWORD rop;
    // Turns the tile's colour into the one the raster operation should leave on the paper.
    COLORREF (*expected)(COLORREF tile);
  };
  const Case cases[] = {
      {{0, 0}, PATCOPY, [](COLORREF t) { return t; }},
      {{2, 1}, PATCOPY, [](COLORREF t) { return t; }},
      {{7, 3}, PATINVERT, [](COLORREF t) { return t ^ kPaper; }},
  };
  for (const Case& c : cases) {
    MemoryBitmap bmp(8, 5, kPaper);
    SelectObject(bmp, pattern);
    SetBrushOrgEx(bmp, c.origin.x, c.origin.y, nullptr);
    // The rectangle starts at (1, 1), which is none of the origins, so tiling from the rectangle's
    // corner would fail.
    PatBlt(bmp, 1, 1, 7, 4, c.rop);
    for (int y = 1; y < 5; ++y)
      for (int x = 1; x < 8; ++x) {
        // The remainder of a negative number is negative in C++, hence the second step. For x = 2
        // and origin 7, -5 % 3 is -2; adding 3 gives column 1.
        const int tx = ((x - c.origin.x) % kTileWidth + kTileWidth) % kTileWidth;
        const int ty = ((y - c.origin.y) % kTileHeight + kTileHeight) % kTileHeight;
        EXPECT_EQ(bmp.At(x, y), c.expected(tile.At(tx, ty))) << x << "," << y << " origin " << c.origin.x;
      }
    EXPECT_EQ(bmp.At(0, 0), kPaper);
    // Takes the pattern out of the device context, since a selected object cannot be deleted and
    // the brush is deleted after the loop.
    SelectObject(bmp, GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(pattern);
}

TEST(ShapeTest, DrawEdgeUsesTheThreeDimensionalColours) {
  MemoryBitmap bmp(6, 6, kPaper);
  RECT r = {0, 0, 6, 6};
  // BF_ADJUST shrinks the rectangle by the two edge lines on each side, from {0, 0, 6, 6} to {2,
  // 2, 4, 4}.
  DrawEdge(bmp, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(bmp.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(bmp.At(5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(bmp.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(bmp.At(4, 4), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(bmp.At(5, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // bottom-right wins the corner
  const RECT inside = {2, 2, 4, 4};
  EXPECT_TRUE(EqualRect(&r, &inside));
}

TEST(DibTest, PixelsOfADibSectionAreTheBitmap) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  // Memory holds red in the third byte, as 0x00RRGGBB, while a COLORREF holds it in the lowest;
  // the drawing calls must convert between the two.
  pixels[0] = 0x00FF0000;  // the first row in memory is the bottom row
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
  SetPixel(dc, 1, 0, RGB(0, 0, 255));
  // The top row is second in memory, so its second pixel has index 1 * 2 + 1 = 3.
  EXPECT_EQ(pixels[3], 0x000000FFu);
  // Two pixels of three bytes take 6 bytes, and each row is padded to a multiple of four, hence 8.
  BYTE rows[2 * 8];
  BITMAPINFO want{};
  // The negative height asks for the top row first, the reverse of the section's own order.
  want.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(GetDIBits(dc, dib, 0, 2, rows, &want, DIB_RGB_COLORS), 2);
  EXPECT_EQ(rows[3], 0xFF);  // top row, second pixel, blue byte
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

TEST(ImageListTest, CutsBitmapsIntoImagesAndDrawsThemWithTheirMask) {
  HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR16 | ILC_MASK, 0, 4);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  // Four pixels make two images of width 2: mask colour and green, then blue and mask colour.
  MemoryBitmap strip(4, 1, RGB(255, 0, 255));
  SetPixel(strip, 1, 0, RGB(0, 128, 0));
  SetPixel(strip, 2, 0, RGB(0, 0, 128));
  // The result is the index of the first image added, 0 in an empty list, and not the number
  // added.
  EXPECT_EQ(ImageList_AddMasked(list, strip.bitmap(), RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  MemoryBitmap target(2, 1, kPaper);
  ImageList_Draw(list, 1, target, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(target.At(0, 0), RGB(0, 0, 128));
  EXPECT_EQ(target.At(1, 0), kPaper);  // the mask colour left the paper
  // With two images the last index is 1, so 2 is just past the end and must be refused.
  EXPECT_FALSE(ImageList_Draw(list, 2, target, 0, 0, ILD_NORMAL));
  EXPECT_TRUE(ImageList_Destroy(list));
}

}  // namespace
