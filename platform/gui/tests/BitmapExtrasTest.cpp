// TransparentBlt, monochrome DIB sections, bitmap dimensions, palettes,
// region data and the "DISPLAY" DC.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Paint.h"
#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

// Pixels of this colour are the ones TransparentBlt must leave out.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kDarkInk = RGB(10, 20, 30);

// The source row is key, ink, key, near-key. Drawn 8 wide, each source pixel covers two target
// pixels, so the ink at x 1 lands on 2 and 3 and the near-key at x 3 on 6 and 7, while the key
// pixels leave paper: "..ii..nn".
TEST(TransparentBltTest, SkipsTheKeyColourAndStretches) {
  MemoryBitmap source(4, 1, kKey);
  SetPixel(source, 1, 0, kDarkInk);
  SetPixel(source, 3, 0, RGB(255, 0, 254));  // next to the key, not the key
  const struct {
    const char* name;
    int width;
    const char* row;  // 'i' ink, 'n' near-key, '.' paper
  } cases[] = {{"same size", 4, ".i.n...."}, {"doubled", 8, "..ii..nn"}};
  for (const auto& c : cases) {
    // Each case needs a fresh target, since key pixels leave what was there and an earlier row
    // would show through.
    MemoryBitmap target(8, 1, kPaper);
    ASSERT_TRUE(TransparentBlt(target, 0, 0, c.width, 1, source, 0, 0, 4, 1, kKey)) << c.name;
    std::string row;
    for (int x = 0; x < 8; ++x)
      row += target.At(x, 0) == kDarkInk ? 'i' : target.At(x, 0) == RGB(255, 0, 254) ? 'n' : '.';
    EXPECT_EQ(row, c.row) << c.name;
  }
  MemoryBitmap target(8, 1, kPaper);
  // Source x 2 plus width 4 reaches 6 in a source 4 wide. The call must fail, not clip.
  EXPECT_FALSE(TransparentBlt(target, 0, 0, 4, 1, source, 2, 0, 4, 1, kKey));  // past the source
  EXPECT_FALSE(TransparentBlt(target, 0, 0, 0, 1, source, 0, 0, 4, 1, kKey));
}

// The result points into storage, so it holds only until storage is assigned again or destroyed.
BITMAPINFO* MonoInfo(std::vector<char>& storage, int width, int height, RGBQUAD first, RGBQUAD second) {
  // BITMAPINFO declares room for a single colour, so the bytes are counted by hand: a 40-byte
  // header and two 4-byte entries make 48.
  storage.assign(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  info->bmiColors[0] = first;
  reinterpret_cast<RGBQUAD*>(&info->bmiColors[0])[1] = second;
  return info;
}

TEST(MonochromeSectionTest, TakesBlackAndWhiteAndRoundsWhatIsCopiedIn) {
  std::vector<char> storage;
  // Starts as a non-null value, so the null check below proves that the refused call wrote to it.
  void* bits = reinterpret_cast<void*>(1);
  HBITMAP white = CreateDIBSection(nullptr, MonoInfo(storage, 3, 1, {255, 255, 255, 0}, {0, 0, 0, 0}),
                                   DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_EQ(white, nullptr);  // another colour table
  EXPECT_EQ(bits, nullptr);
  // Index 0 is black and index 1 white, the order that is accepted. Reusing storage overwrites the
  // first header, which is no longer needed.
  HBITMAP mono = CreateDIBSection(nullptr, MonoInfo(storage, 3, 1, {0, 0, 0, 0}, {255, 255, 255, 0}),
                                  DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(mono, nullptr);
  BITMAP bm{};
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // A colour source: its background colour becomes white, the rest black.
  MemoryBitmap source(3, 1, kPaper);
  SetPixel(source, 1, 0, kDarkInk);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  BitBlt(dc, 0, 0, 3, 1, source, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(dc, 0, 0), kPaper);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  // The bitmap has to leave the DC before it is deleted, because GDI does not delete a bitmap that
  // is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(mono);
}

TEST(BitmapDimensionTest, KeepsWhatTheProgramSets) {
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  // The sevens show that the call writes the size: a bitmap whose dimension was never set reports
  // 0, not its 4 pixels.
  SIZE size{7, 7};
  ASSERT_TRUE(GetBitmapDimensionEx(bitmap, &size));
  EXPECT_EQ(size.cx, 0);
  SIZE old{};
  ASSERT_TRUE(SetBitmapDimensionEx(bitmap, 40, 30, &old));
  EXPECT_EQ(old.cx, 0);
  GetBitmapDimensionEx(bitmap, &size);
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 30);
  EXPECT_FALSE(SetBitmapDimensionEx(nullptr, 1, 1, nullptr));
  DeleteObject(bitmap);
}

TEST(PaletteTest, SelectingAndRealisingChangeNoPixel) {
  HDC screen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
  EXPECT_EQ(CreateDC(u"PRINTER", nullptr, nullptr, nullptr), nullptr);
  const HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(GetObjectType(stock), OBJ_PAL);
  // LOGPALETTE ends in an array of one entry; the two in more follow it directly, so CreatePalette
  // reads three in a row.
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[2];
  } logical = {{0x300, 3, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}, {7, 8, 9, 0}}};
  HPALETTE palette = CreatePalette(&logical.head);
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[3];
  // Five entries are asked for from index 1 of a palette of three, so only entries 1 and 2 come
  // back. entries[1] is then palette entry 2, whose blue is 9.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 5, entries), 2u);
  EXPECT_EQ(entries[1].peBlue, 9);
  MemoryBitmap dc(2, 1, kDarkInk);
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), stock);
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_EQ(dc.At(1, 0), kDarkInk);
  // Putting the stock palette back also frees the test's palette from the DC before it is deleted.
  EXPECT_EQ(SelectPalette(dc, stock, FALSE), palette);
  DeleteObject(palette);
  DeleteDC(screen);
}

TEST(RegionDataTest, RoundTripsRectanglesAndRefusesBadHeaders) {
  // The union is an L-like shape of two bands: rows 0 to 1 are 10 wide, rows 2 to 4 are 2 wide. It
  // is stored as two rectangles with a bound ending at row 5.
  HRGN region = CreateRectRgn(0, 0, 10, 2);
  HRGN more = CreateRectRgn(4, 2, 6, 5);
  CombineRgn(region, region, more, RGN_OR);
  // Without a buffer the call answers the size needed: a 32-byte header and two 16-byte
  // rectangles, 64 bytes.
  const DWORD size = GetRegionData(region, 0, nullptr);
  ASSERT_EQ(size, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  std::vector<char> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  EXPECT_EQ(GetRegionData(region, size - 1, data), 0u);
  ASSERT_EQ(GetRegionData(region, size, data), size);
  EXPECT_EQ(data->rdh.nCount, 2u);
  EXPECT_EQ(data->rdh.rcBound.bottom, 5);
  HRGN copy = ExtCreateRegion(nullptr, size, data);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(EqualRgn(copy, region));
  const struct {
    const char* name;
    DWORD size;
    DWORD count;
  } bad[] = {{"more rectangles than bytes", size, 3}, {"short of the header", 16, 2}};
  for (const auto& c : bad) {
    // The count is set in each case so that one thing is wrong at a time. Three rectangles would
    // need 80 bytes of the 64 given; in the second case the count is right again and only the size
    // is short.
    data->rdh.nCount = c.count;
    EXPECT_EQ(ExtCreateRegion(nullptr, c.size, data), nullptr) << c.name;
  }
  for (HRGN r : {region, more, copy}) DeleteObject(r);
}

}  // namespace
