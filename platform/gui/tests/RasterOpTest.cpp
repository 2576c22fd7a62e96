// Raster operations, block transfers, stretching, blending and gradients on
// memory bitmaps.
#include <gtest/gtest.h>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/RasterOp.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

// Checks raster arithmetic first as bare functions on pixel values, then through whole drawing
// calls. The first two tests compare operation codes and their results with written-out
// expressions; the later ones draw into small MemoryBitmap objects and read single pixels back.
// Each test builds its own bitmaps, so none depends on another's drawing.
TEST(RasterOpTest, TernaryOperationsFollowTheirTruthTables) {
  // The low bytes F0, CC and AA run through all eight combinations of pattern, source and
  // destination bits, so a result byte equals the operation's code: 0x00E20746 yields E2.
  const uint32_t p = 0x00F0F0F0, s = 0x00CCCCCC, d = 0x00AAAAAA;
  const struct {
    DWORD rop;
    uint32_t expected;
  } cases[] = {
      {SRCCOPY, s},         {SRCPAINT, s | d},       {SRCAND, s & d},      {SRCINVERT, s ^ d},
      {SRCERASE, s & ~d},   {NOTSRCCOPY, ~s},        {NOTSRCERASE, ~(s | d)}, {MERGECOPY, p & s},
      {MERGEPAINT, ~s | d}, {PATCOPY, p},            {PATPAINT, p | ~s | d}, {PATINVERT, p ^ d},
      {DSTINVERT, ~d},      {BLACKNESS, 0},          {WHITENESS, 0xFFFFFFFF}, {0x00E20746, ((p ^ d) & s) ^ d},
  };
  for (const auto& c : cases) {
    const uint8_t code = RopCode(c.rop);
    // The inverting expressions also set the top byte, which the results leave clear, hence the
    // mask. Rop3 and the function from RopOp must agree.
    EXPECT_EQ(Rop3(code, p, s, d), c.expected & 0x00FFFFFF) << std::hex << c.rop;
    EXPECT_EQ(RopOp(code)(p, s, d), c.expected & 0x00FFFFFF) << std::hex << c.rop;
  }
}

TEST(RasterOpTest, BinaryOperationsBecomeTernaryCodes) {
  // Codes follow from pen F0 and destination AA: R2_XORPEN is F0 ^ AA = 5A, and R2_NOT is ~AA =
  // 55.
  const struct {
    int rop2;
    uint8_t code;
  } cases[] = {{R2_BLACK, 0x00}, {R2_COPYPEN, 0xF0}, {R2_NOT, 0x55}, {R2_XORPEN, 0x5A},
               {R2_MASKPEN, 0xA0}, {R2_MERGEPEN, 0xFA}, {R2_NOP, 0xAA}, {R2_WHITE, 0xFF}};
  for (const auto& c : cases) EXPECT_EQ(Rop3OfRop2(c.rop2), c.code) << c.rop2;
}

TEST(RasterOpTest, BitBltAppliesTheOperationWithTheDestinationBrush) {
  const struct {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, RGB(0x30, 0x60, 0x90)},  {SRCINVERT, RGB(0x30 ^ 0x0F, 0x60 ^ 0xF0, 0x90 ^ 0x55)},
      {SRCAND, RGB(0x00, 0x60, 0x10)},   {MERGECOPY, RGB(0x30 & 0xFF, 0x60 & 0x00, 0x90 & 0xFF)},
      {PATCOPY, RGB(0xFF, 0x00, 0xFF)},  {DSTINVERT, RGB(0xF0, 0x0F, 0xAA)},
  };
  for (const auto& c : cases) {
    MemoryBitmap src(4, 4, RGB(0x30, 0x60, 0x90));
    MemoryBitmap dst(4, 4, RGB(0x0F, 0xF0, 0x55));
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    HGDIOBJ old = SelectObject(dst, brush);
    // Covers only (1, 1) to (2, 2), so (0, 0) must keep the destination's colour.
    EXPECT_TRUE(BitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop));
    // The brush has to leave the DC before it is deleted.
    SelectObject(dst, old);
    DeleteObject(brush);
    EXPECT_EQ(dst.At(1, 1), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.At(0, 0), RGB(0x0F, 0xF0, 0x55)) << std::hex << c.rop;
  }
}

TEST(RasterOpTest, MonochromeBitmapsTakeTheDestinationsColours) {
  MemoryBitmap mask(2, 1, RGB(255, 255, 255), 1);
  SetPixel(mask, 1, 0, RGB(0, 0, 0));
  MemoryBitmap dst(2, 1, RGB(0, 0, 0));
  SetTextColor(dst, RGB(200, 0, 0));
  SetBkColor(dst, RGB(0, 0, 200));
  BitBlt(dst, 0, 0, 2, 1, mask, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 200));  // white bits: background colour
  EXPECT_EQ(dst.At(1, 0), RGB(200, 0, 0));  // black bits: text colour

  // Colour to monochrome: the source's background colour becomes white.
  MemoryBitmap colour(2, 1, RGB(10, 20, 30));
  // Differs from the background colour set below, so it must turn black.
  SetPixel(colour, 1, 0, RGB(1, 2, 3));
  SetBkColor(colour, RGB(10, 20, 30));
  MemoryBitmap mono(2, 1, RGB(0, 0, 0), 1);
  BitBlt(mono, 0, 0, 2, 1, colour, 0, 0, SRCCOPY);
  EXPECT_EQ(mono.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(mono.At(1, 0), RGB(0, 0, 0));
  // A memory DC holding a monochrome bitmap makes monochrome compatible bitmaps.
  HBITMAP compatible = CreateCompatibleBitmap(mono, 4, 4);
  BITMAP info;
  GetObject(compatible, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(compatible);
}

TEST(RasterOpTest, OverlappingCopiesReadTheOldPixels) {
  MemoryBitmap bmp(4, 1, RGB(0, 0, 0));
  for (int x = 0; x < 4; ++x) SetPixel(bmp, x, 0, RGB(x * 10, 0, 0));
  // Source and destination overlap by two pixels. Copying in place from the left would smear pixel
  // 0 over the row; reading the old values turns 0, 10, 20, 30 into 0, 0, 10, 20.
  BitBlt(bmp, 1, 0, 3, 1, bmp, 0, 0, SRCCOPY);
  EXPECT_EQ(bmp.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(bmp.At(2, 0), RGB(10, 0, 0));
  EXPECT_EQ(bmp.At(3, 0), RGB(20, 0, 0));
}

TEST(RasterOpTest, StretchBltSamplesNearestPixelsAndMirrors) {
  MemoryBitmap src(2, 1, RGB(255, 0, 0));
  SetPixel(src, 1, 0, RGB(0, 0, 255));
  MemoryBitmap dst(4, 1, RGB(0, 0, 0));
  StretchBlt(dst, 0, 0, 4, 1, src, 0, 0, 2, 1, SRCCOPY);
  const COLORREF stretched[] = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, 0), stretched[x]) << x;
  // A negative width runs leftwards from x = 4, filling pixels 3 down to 0, so the picture comes
  // out mirrored.
  StretchBlt(dst, 4, 0, -4, 1, src, 0, 0, 2, 1, SRCCOPY);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, 0), stretched[3 - x]) << x;
}

TEST(RasterOpTest, AlphaBlendMixesByConstantOrPremultipliedAlpha) {
  MemoryBitmap dst(2, 1, RGB(0, 0, 200));
  MemoryBitmap src(2, 1, RGB(200, 0, 0));
  // Constant alpha 128 of 255 gives red 200 * 128 / 255 and blue 200 * 127 / 255, both rounding to
  // 100.
  AlphaBlend(dst, 0, 0, 2, 1, src, 0, 0, 2, 1, {AC_SRC_OVER, 0, 128, 0});
  EXPECT_EQ(dst.At(0, 0), RGB(100, 0, 100));

  BITMAPINFO info{};
  // The height of -1 makes the single row top-down.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  *static_cast<uint32_t*>(bits) = 0x40400000;  // 25% red, premultiplied
  HDC dibDc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dibDc, dib);
  MemoryBitmap under(1, 1, RGB(0, 0, 200));
  // The source is already multiplied by its alpha, so its red 0x40 is added as it is, while the
  // blue below keeps 191 / 255 of 200, which rounds to 150.
  AlphaBlend(under, 0, 0, 1, 1, dibDc, 0, 0, 1, 1, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  EXPECT_EQ(under.At(0, 0), RGB(64, 0, 150));
  // A source rectangle outside the source fails.
  EXPECT_FALSE(AlphaBlend(under, 0, 0, 1, 1, dibDc, 1, 0, 1, 1, {AC_SRC_OVER, 0, 255, 0}));
  // Puts the old bitmap back so that dib is no longer selected when it is deleted.
  SelectObject(dibDc, old);
  DeleteDC(dibDc);
  DeleteObject(dib);
}

TEST(RasterOpTest, GradientFillRunsFromTheFirstColourToTheSecond) {
  MemoryBitmap dst(101, 2, RGB(0, 0, 0));
  // Vertex colours have 16 bits per channel: 0xFF00 stands for 255.
  TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {100, 2, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT mesh = {0, 1};
  ASSERT_TRUE(GradientFill(dst, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(50, 1), RGB(127, 0, 127));
  // At 99 of 100 steps red is 2.55 and blue 252.45, both cut down, not rounded.
  EXPECT_EQ(dst.At(99, 0), RGB(2, 0, 252));
  EXPECT_EQ(dst.At(100, 0), RGB(0, 0, 0));  // the right edge is outside
  ASSERT_TRUE(GradientFill(dst, v, 2, &mesh, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(dst.At(70, 0), RGB(255, 0, 0));
  // Vertically there are only two rows, so the second lies halfway, at 127.5 cut to 127.
  EXPECT_EQ(dst.At(70, 1), RGB(127, 0, 127));
}

TEST(RasterOpTest, SixteenBitBitmapsRoundTheirColours) {
  MemoryBitmap strip(1, 1, RGB(0, 0, 0), 16);
  SetPixel(strip, 0, 0, RGB(0x13, 0x8F, 0xFF));
  // The values match five bits per channel with the top three repeated below: 0x8F keeps 10001 and
  // reads back as 10001100, 0x8C, while 0xFF stays whole.
  EXPECT_EQ(strip.At(0, 0), RGB(0x10, 0x8C, 0xFF));
}

}  // namespace
