// Icon strips, bitmap copies, DIBs and DIB files, the clipboard, overlays and
// regions of non-key pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/BmpList.h"
#include "widgets/draw/BmpTool.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using drawtest::Cdc;
using drawtest::kPaper;

// Strips whose pixel (x, y) is RGB(x % 256, y, 50).
HBITMAP Strip(int width, int height) {
  // A 32-bit pixel is 0x00RRGGBB, so x shifted by 16 lands in red, whereas a COLORREF keeps red in
  // its lowest byte. Each colour thus tells which source pixel a drawn one came from, as long as x
  // is below 256.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = ((x % 256) << 16) | (y << 8) | 50;
  return CreateBitmap(width, height, 1, 32, pixels.data());
}
// The resources are registered as functions without arguments, so each size needs one of its own.
HBITMAP Strip1080() { return Strip(1080, 22); }
HBITMAP Strip100() { return Strip(100, 22); }
HBITMAP Cell30() { return Strip(30, 22); }
HBITMAP BlackCell() {
  const uint32_t pixels[4] = {0, 0, 0, 0};
  return CreateBitmap(2, 2, 1, 32, pixels);
}

// Only these ids are registered; a test that needs a missing bitmap uses another number.
constexpr UINT kStrip1080 = 51080;
constexpr UINT kStrip100 = 51100;
constexpr UINT kCell30 = 51030;
constexpr UINT kBlack = 51002;

class BmpListTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since the registered resources serve all of its
  // tests.
  static void SetUpTestSuite() {
    HINSTANCE module = RegisterResourceModule("WidgetsTest");
    RegisterBitmapResource(module, kStrip1080, Strip1080);
    RegisterBitmapResource(module, kStrip100, Strip100);
    RegisterBitmapResource(module, kCell30, Cell30);
    RegisterBitmapResource(module, kBlack, BlackCell);
  }
};

TEST_F(BmpListTest, CreateCutsTheStripIntoCells) {
  const struct {
    const char* name;
    UINT id;
    int cellWidth;
    int count;
    int itemWidth;
  } cases[] = {{"1080 by 30", kStrip1080, 30, 36, 30}, {"cell width 0", kStrip1080, 0, 1, 1080},
               {"cell width 2000", kStrip1080, 2000, 1, 1080}, {"100 by 30", kStrip100, 30, 3, 33}};
  BmpList list;
  for (const auto& c : cases) {
    ASSERT_TRUE(list.Create(c.id, c.cellWidth)) << c.name;
    EXPECT_EQ(list.GetCount(), c.count) << c.name;
    EXPECT_EQ(list.GetItemSize().cx, c.itemWidth) << c.name;
    EXPECT_EQ(list.GetItemSize().cy, 22) << c.name;
    EXPECT_EQ(list.GetFullSize().cx, c.id == kStrip100 ? 100 : 1080) << c.name;
  }
  // The list still holds the last strip here, so the count of 0 shows that a failed Create empties
  // it.
  EXPECT_FALSE(list.Create(51999, 30));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(BmpListTest, DrawCropsOrCentresPerAxis) {
  BmpList list;
  ASSERT_TRUE(list.Create(kCell30, 0));
  // A 30 x 22 cell into 20 x 40: the middle 20 columns, 9 rows down.
  MemoryBitmap target(20, 40, kPaper);
  list.Draw(0, Cdc(target), CRect(0, 0, 20, 40), BmpList::DRAW_COPY, 0);
  // Across, (30 - 20) / 2 = 5 columns are cut off each side, so the reds run from 5 to 24. Down,
  // (40 - 22) / 2 = 9 rows stay free above, the cell fills rows 9 to 30, and rows 8 and 31 keep
  // the paper.
  EXPECT_EQ(target.At(0, 9), RGB(5, 0, 50));
  EXPECT_EQ(target.At(19, 30), RGB(24, 21, 50));
  EXPECT_EQ(target.At(0, 8), kPaper);
  EXPECT_EQ(target.At(0, 31), kPaper);
  MemoryBitmap stretched(60, 44, kPaper);
  list.Draw(0, Cdc(stretched), CRect(0, 0, 60, 44), BmpList::DRAW_STRETCH, 0);
  // The target is twice the cell in both directions, so its last pixel (59, 43) comes from the
  // cell's last, (29, 21).
  EXPECT_EQ(stretched.At(59, 43), RGB(29, 21, 50));
  // The list has one cell, so these are the nearest indexes outside it on either side.
  for (int index : {-1, 1}) {
    MemoryBitmap untouched(20, 40, kPaper);
    list.Draw(index, Cdc(untouched), CRect(0, 0, 20, 40), BmpList::DRAW_COPY, 0);
    EXPECT_EQ(drawtest::InkBox(untouched, 20, 40, kPaper).right, 0) << index;
  }
}

TEST_F(BmpListTest, AlphaIsTheParameterModulo255AndTransparencySkipsTheKey) {
  BmpList list;
  ASSERT_TRUE(list.Create(kBlack, 0));
  const struct {
    const char* name;
    COLORREF alpha;
    COLORREF expected;
  } cases[] = {{"255 draws nothing", 255, kPaper}, {"128 draws half", 128, RGB(127, 127, 127)},
               {"254", 254, RGB(1, 1, 1)}};
  for (const auto& c : cases) {
    MemoryBitmap target(2, 2, kPaper);
    list.Draw(0, Cdc(target), CRect(0, 0, 2, 2), BmpList::DRAW_ALPHA, c.alpha);
    EXPECT_EQ(target.At(1, 1), c.expected) << c.name;
  }
  MemoryBitmap target(2, 2, kPaper);
  // The whole cell has the key colour, so nothing of it may reach the paper.
  list.Draw(0, Cdc(target), CRect(0, 0, 2, 2), BmpList::DRAW_TRANSPARENT, RGB(0, 0, 0));
  EXPECT_EQ(target.At(0, 0), kPaper);
}

// The rectangles of a region, in order.
std::vector<RECT> RectsOf(HRGN region) {
  // The first call has no buffer and answers the size needed; the second fills it. The rectangles
  // lie directly behind the RGNDATAHEADER, nCount of them, so an empty region gives an empty
  // vector.
  std::vector<char> bytes(GetRegionData(region, 0, nullptr));
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  GetRegionData(region, static_cast<DWORD>(bytes.size()), data);
  std::vector<RECT> rects(data->rdh.nCount);
  std::memcpy(rects.data(), bytes.data() + sizeof(RGNDATAHEADER), rects.size() * sizeof(RECT));
  return rects;
}

TEST(BitmapToRegionTest, KeepsThePixelsOutsideTheKeyRange) {
  const uint32_t onlyKey[4] = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000};
  HBITMAP key = CreateBitmap(2, 2, 1, 32, onlyKey);
  // When every pixel matches the key the result is a valid empty region, whereas a null bitmap
  // gives a null handle.
  HRGN empty = BmpTool::BitmapToRegion(key, RGB(255, 0, 0), 0);
  ASSERT_NE(empty, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_EQ(BmpTool::BitmapToRegion(nullptr, 0, 0), nullptr);
  // The key red and tolerance apply to each channel: red with red, blue
  // with blue. Comparing the key's red with the pixels' blue took pure blue
  // for the red key.
  const uint32_t row[5] = {0x00FF0000, 0x000000FF, 0x00FA0000, 0x00F00000, 0x00FF0000};
  HBITMAP mixed = CreateBitmap(5, 1, 1, 32, row);
  HRGN kept = BmpTool::BitmapToRegion(mixed, RGB(250, 0, 0), RGB(5, 0, 0));
  const std::vector<RECT> rects = RectsOf(kept);
  // Reds 255 and 250 fall in the key range, so pixels 0, 2 and 4 drop out. Pixels 1 and 3 remain
  // as two runs, because the dropped pixel 2 keeps them apart.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].left, 1);
  EXPECT_EQ(rects[0].right, 2);
  const struct {
    int x;
    bool kept;
  } pixels[] = {{0, false}, {1, true}, {2, false}, {3, true} /* 240 is below the range */, {4, false}};
  for (const auto& p : pixels) EXPECT_EQ(PtInRegion(kept, p.x, 0) != FALSE, p.kept) << p.x;
  // The regions belong to the caller, who deletes them just like the bitmaps.
  for (HGDIOBJ o : std::initializer_list<HGDIOBJ>{key, empty, mixed, kept}) DeleteObject(o);
}

TEST(BitmapToRegionTest, MoreThan2000RunsAreMergedInBatches) {
  // Alternate kept and key pixels: 2001 one-pixel runs in one row.
  std::vector<uint32_t> pixels(4002);
  // Even pixels are black and kept, odd ones are the white key. The kept ones run from 0 to 4000,
  // which makes 2001, and no two touch, so the region cannot join them into fewer rectangles.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 2 ? 0x00FFFFFF : 0x00000000;
  HBITMAP bitmap = CreateBitmap(4002, 1, 1, 32, pixels.data());
  HRGN region = BmpTool::BitmapToRegion(bitmap, RGB(255, 255, 255), 0);
  EXPECT_EQ(RectsOf(region).size(), 2001u);
  // Pixel 4000 is the 2001st run, the one left over after a batch of 2000.
  EXPECT_TRUE(PtInRegion(region, 4000, 0));
  EXPECT_FALSE(PtInRegion(region, 4001, 0));
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(DibFileTest, PackedDibGoesToAFileBehindItsHeader) {
  const drawtest::TempFolder folder("dibfile");
  const uint32_t pixels[4] = {0x00010203, 0x00040506, 0x00070809, 0x000A0B0C};
  CBitmap bitmap;
  bitmap.Attach(CreateBitmap(2, 2, 1, 32, pixels));
  BmpTool tool;
  // A compression other than BI_RGB is refused with a null handle.
  EXPECT_EQ(tool.DDBToDIB(bitmap, BI_BITFIELDS, nullptr), nullptr);
  HANDLE dib = tool.DDBToDIB(bitmap, BI_RGB, nullptr);
  ASSERT_NE(dib, nullptr);
  // A 40-byte header is followed by 2 x 2 pixels of 4 bytes each, with no colour table between
  // them.
  ASSERT_EQ(GlobalSize(dib), 40u + 16u);
  BITMAPINFOHEADER header;
  std::memcpy(&header, GlobalLock(dib), sizeof header);
  GlobalUnlock(dib);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biSizeImage, 16u);
  std::u16string path = (folder.Path() / "picture.bmp").u16string();
  EXPECT_EQ(BmpTool::WriteDIB(path.data(), dib), 1);
  std::ifstream in(folder.Path() / "picture.bmp", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // The file puts its own 14-byte header before the 56 bytes of the packed DIB.
  ASSERT_EQ(bytes.size(), 14u + 56u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[2], 70);   // file size
  EXPECT_EQ(bytes[10], 54);  // pixels after the two headers, no colour table
  EXPECT_EQ(bytes[54], 0x09);  // bottom row first: pixel (0, 1) blue
  // The folder "none" does not exist, so the file cannot be created and WriteDIB answers 0, as it
  // does for a null DIB.
  std::u16string missing = (folder.Path() / "none" / "x.bmp").u16string();
  EXPECT_EQ(BmpTool::WriteDIB(missing.data(), dib), 0);
  EXPECT_EQ(BmpTool::WriteDIB(path.data(), nullptr), 0);
  // WriteDIB leaves the memory with the caller, so it is freed here.
  GlobalFree(dib);
}

TEST(BmpToolTest, CopiesReadsAndDescribesBitmaps) {
  const uint32_t pixels[6] = {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC, 0x00DDEEFF, 0x00010101};
  CBitmap source;
  source.Attach(CreateBitmap(3, 2, 1, 32, pixels));
  CBitmap copy;
  ASSERT_TRUE(BmpTool::CopyBitmap(source, copy));
  EXPECT_EQ(BmpTool::GetColorFromBitmap(CPoint(2, 1), copy), RGB(0x01, 0x01, 0x01));
  EXPECT_EQ(BmpTool::GetColorFromBitmap(CPoint(0, 0), copy), RGB(0x11, 0x22, 0x33));
  // No dimension was set on the source, so CopyBitmap has to record the size on the copy itself.
  EXPECT_EQ(copy.GetBitmapDimension(), CSize(3, 2));
  CBitmap none;
  EXPECT_FALSE(BmpTool::CopyBitmap(none, copy));
  EXPECT_EQ(BmpTool::GetColorFromBitmap(CPoint(0, 0), none), 0u);
  const std::unique_ptr<BITMAPINFO> info(BmpTool::PrepareRGBBitmapInfo(5, 3));
  EXPECT_EQ(info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(info->bmiHeader.biSizeImage, 48u);  // 15 bytes a row padded to 16
}

TEST(BmpToolTest, TheClipboardOwnsWhatIsCopiedToIt) {
  CBitmap bitmap;
  bitmap.Attach(CreateBitmap(2, 2, 1, 32, nullptr));
  // Kept for the comparison below, because the copy takes the handle out of the CBitmap.
  const HGDIOBJ handle = bitmap.GetSafeHandle();
  const LOGPALETTE logical = {0x300, 1, {{1, 2, 3, 0}}};
  CPalette palette;
  palette.CreatePalette(&logical);
  BmpTool::CopyBitmapToClipboard(nullptr, bitmap, &palette);
  // Both wrappers must let go of their handles; otherwise their destructors would delete objects
  // the clipboard now owns.
  EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
  EXPECT_EQ(palette.GetSafeHandle(), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), handle);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
  // Emptying the clipboard frees the bitmap and the palette it was given.
  EmptyClipboard();
  CloseClipboard();
}

TEST(BmpToolTest, DitherBltEmbossesTheDarkPixels) {
  const uint32_t pixels[4] = {0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x00FFFFFF};
  HBITMAP bitmap = CreateBitmap(4, 1, 1, 32, pixels);
  MemoryBitmap target(6, 3, kPaper);
  BmpTool::DitherBlt(target, 0, 0, 4, 1, bitmap, 0, 0);
  // Only pixel 1 is dark: it appears in the shadow colour at its own place and in the highlight
  // colour one pixel right and down, at (2, 1). Light pixels take the button face, and x 5 lies
  // outside the drawn width of 4.
  EXPECT_EQ(target.At(0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(target.At(1, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(target.At(2, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(target.At(3, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(target.At(5, 0), kPaper);
  DeleteObject(bitmap);
}

TEST(BmpToolTest, SemiTransparentOverlayHalvesThenAddsTheSource) {
  MemoryBitmap source(2, 1, RGB(128, 0, 0));
  MemoryBitmap target(4, 1, kPaper);
  BmpTool::DrawSemiTransparentBitmap(Cdc(target), 1, 0, 2, 1, Cdc(source), 0, 0);
  EXPECT_EQ(target.At(0, 0), kPaper);
  // The paper's 255 halves to 127 in each channel; adding the source's red of 128 gives 255, while
  // green and blue gain nothing. Pixel 0 lies left of the overlay, which starts at x 1.
  EXPECT_EQ(target.At(1, 0), RGB(255, 127, 127));
}

}  // namespace
