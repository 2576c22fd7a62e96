// Bitmaps loaded from BMP files: every depth and row order read, the colour
// table and channel masks, stretching, and the files that are refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/gdi/BmpDecode.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/LoadImage.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

// Writes the low bytes of the value, lowest first, as BMP fields are stored: the value 1 in two
// bytes becomes 01 00. The vector must already reach past the last byte written, since nothing
// here makes it grow.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file: header, info header, extra (masks or colour table), then rows
// of packed pixel bytes, each padded to 32 bits. A 108-byte header holds the
// masks at byte 40 of itself.
std::vector<uint8_t> Bmp(int width, int height, int bits, uint32_t compression, const std::vector<uint32_t>& extra,
                         const std::vector<std::vector<uint8_t>>& rows, uint32_t headerSize = 40,
                         uint32_t colorsUsed = 0) {
  // Rounds a row up to whole 32-bit units. Two pixels of 24 bits are 48 bits, which gives 8 bytes,
  // 6 of them used; nine pixels of 1 bit give 4 bytes.
  const size_t stride = ((width * bits + 31) / 32) * 4;
  // In the 108-byte header the masks lie inside the header, so they must not push the pixels
  // further back.
  const size_t extraAt = headerSize == 108 ? 40 : headerSize;
  // 14 is the size of the file header. Four table entries after a 40-byte header put the pixels at
  // 14 + 56 = 70; three masks within a 108-byte header end at 52, so the pixels start at 14 + 108
  // = 122.
  const size_t offset = 14 + std::max<size_t>(headerSize, extraAt + 4 * extra.size());
  // The vector starts as zeros, which supplies the row padding and the header fields that are not
  // set below.
  std::vector<uint8_t> b(offset + stride * rows.size());
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  Put(b, 10, static_cast<uint32_t>(offset), 4);
  Put(b, 14, headerSize, 4);
  Put(b, 18, static_cast<uint32_t>(width), 4);
  // A negative height keeps its two's complement bits in the cast, and that is how a file says its
  // rows run from the top.
  Put(b, 22, static_cast<uint32_t>(height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<uint32_t>(bits), 2);
  Put(b, 30, compression, 4);
  Put(b, 46, colorsUsed, 4);
  for (size_t i = 0; i < extra.size(); ++i) Put(b, 14 + extraAt + 4 * i, extra[i], 4);
  // Rows are stored in the order given and never flipped, so for a positive height the caller
  // lists the bottom row first.
  for (size_t r = 0; r < rows.size(); ++r) std::copy(rows[r].begin(), rows[r].end(), b.begin() + offset + stride * r);
  return b;
}

// Gives the pixel values as decimal numbers in a line, so a failed comparison prints both
// pictures. Width and height are not part of the text.
std::string Pixels(const DecodedBmp& p) {
  std::string s;
  for (const uint32_t c : p.pixels) s += (s.empty() ? "" : " ") + std::to_string(c);
  return s;
}

// These are decoded pixels, with red in the high byte. COLORREF has red in the low byte, which is
// why the LoadImage tests compare with RGB instead.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

TEST(BmpDecodeTest, EveryDepthAndRowOrderGivesTheSamePicture) {
  // The picture is two rows: red green / blue white (top row first).
  const std::string want = Pixels({2, 2, {kRed, kGreen, kBlue, kWhite}});
  // Written lowest byte first, an entry becomes blue, green, red and a zero, the order of a BMP
  // colour table. The indices 0 to 3 follow the picture from its top left.
  const std::vector<uint32_t> table = {kRed, kGreen, kBlue, kWhite};
  // Pixel bytes in 24 and 32 bits run blue, green, red. At 4 bits the high half comes first, so
  // 0x23 is entries 2 and 3. In 5-5-5 the bytes 00 7C make 0x7C00, a red of 31 that must widen to
  // the full 255. In the longer header red has the top byte, so the bytes 0, 0, 0, 0xFF are a red
  // pixel.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"24 bits, bottom-up", Bmp(2, 2, 24, 0, {}, {{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}})},
      {"24 bits, top-down", Bmp(2, -2, 24, 0, {}, {{0, 0, 0xFF, 0, 0xFF, 0}, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF}})},
      {"32 bits, alpha dropped",
       Bmp(2, 2, 32, 0, {}, {{0xFF, 0, 0, 9, 0xFF, 0xFF, 0xFF, 9}, {0, 0, 0xFF, 9, 0, 0xFF, 0, 9}})},
      {"8 bits through the table", Bmp(2, 2, 8, 0, table, {{2, 3}, {0, 1}}, 40, 4)},
      {"4 bits", Bmp(2, 2, 4, 0, table, {{0x23}, {0x01}}, 40, 4)},
      {"16 bits 5-5-5", Bmp(2, 2, 16, 0, {}, {{0x1F, 0x00, 0xFF, 0x7F}, {0x00, 0x7C, 0xE0, 0x03}})},
      {"16 bits 5-6-5 by masks", Bmp(2, 2, 16, 3, {0xF800, 0x07E0, 0x001F}, {{0x1F, 0x00, 0xFF, 0xFF}, {0x00, 0xF8, 0xE0, 0x07}})},
      {"32 bits by masks in a longer header",
       Bmp(2, 2, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00},
           {{0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0xFF, 0, 0, 0xFF, 0}}, 108)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = DecodeBmp(c.file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(Pixels(*picture), want);
  }
}

TEST(BmpDecodeTest, OneBitPixelsTakeTheFirstOrSecondColour) {
  // Rows of 9 pixels need two bytes, padded to four.
  const auto picture = DecodeBmp(Bmp(9, 1, 1, 0, {kRed, kGreen}, {{0x41, 0x80}}));
  ASSERT_TRUE(picture);
  // The highest bit is the leftmost pixel. 0x41 is 0100 0001, which sets pixels 1 and 7, and the
  // top bit of 0x80 sets pixel 8; the other bits of that byte lie past the width.
  EXPECT_EQ(Pixels(*picture), Pixels({9, 1, {kRed, kGreen, kRed, kRed, kRed, kRed, kRed, kGreen, kGreen}}));
}

TEST(BmpDecodeTest, FilesThatAreNotWholePicturesAreRefused) {
  const auto good = Bmp(2, 2, 24, 0, {}, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
  // The unchanged file must decode, or the refusals below could come from something other than the
  // one field altered in them.
  ASSERT_TRUE(DecodeBmp(good));
  // Alters one field in a copy, so the cases do not affect each other.
  const auto with = [&](size_t at, uint32_t value, int bytes) {
    auto b = good;
    Put(b, at, value, bytes);
    return b;
  };
  // The offsets are those Bmp writes to: 10 for the start of the pixels, 14 the header size, 18
  // the width, 22 the height, 28 the depth and 30 the compression. 0xFFFFFFFE is a width of -2.
  // The table said to have 200 colours would need 800 bytes in a file of 62. The mask 0x06E0 lacks
  // bit 8, so its bits are not one unbroken run.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"no signature", with(0, 'X', 1)},
      {"cut in the info header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"the last row cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"pixels said to start past the end", with(10, 4096, 4)},
      {"a core header", with(14, 12, 4)},
      {"width 0", with(18, 0, 4)},
      {"a negative width", with(18, 0xFFFFFFFE, 4)},
      {"too tall to be real", with(22, kMaxBmpSide + 1, 4)},
      {"run-length coded", with(30, 1, 4)},
      {"masks on 24 bits", with(30, 3, 4)},
      {"2 bits a pixel", with(28, 2, 2)},
      {"a colour table longer than the file", Bmp(2, 1, 8, 0, {kRed}, {{0, 0}}, 40, 200)},
      // Regression: two runs of red (0x0005) scaled a pixel's 5 as a 2-bit value, to 425.
      {"a mask of two runs", Bmp(1, 1, 16, 3, {0x0005, 0, 0}, {{0x05, 0x00}})},
      {"a mask with a hole", Bmp(1, 1, 16, 3, {0xF800, 0x06E0, 0x001F}, {{0, 0}})},
      {"a blue mask of two runs in a longer header",
       Bmp(1, 1, 32, 3, {0xFF000000, 0x00FF0000, 0x0000F00F}, {{0, 0, 0, 0}}, 108)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeBmp(c.file)) << c.name;
}

TEST(BmpDecodeTest, AZeroMaskLeavesItsChannelOut) {
  const auto picture = DecodeBmp(Bmp(1, 1, 16, 3, {0, 0x07E0, 0x001F}, {{0xFF, 0xFF}}));
  ASSERT_TRUE(picture);
  // All 16 bits of the pixel are set, yet red stays 0 because no bits belong to it, while green
  // and blue reach 255. An empty mask is thus accepted, unlike a broken one.
  EXPECT_EQ(Pixels(*picture), Pixels({1, 1, {0x00FFFF}}));
}

TEST(BmpDecodeTest, AnIndexPastTheTableIsBlack) {
  const auto picture = DecodeBmp(Bmp(2, 1, 8, 0, {kRed, kGreen}, {{1, 7}}, 40, 2));
  ASSERT_TRUE(picture);
  // The table has two entries, so index 1 is green and index 7 has none. The file is still
  // accepted, and just that pixel turns black.
  EXPECT_EQ(Pixels(*picture), Pixels({2, 1, {kGreen, 0}}));
}

// Each test gets a folder that is created before it and removed with its contents after it. The
// process id in the name keeps test processes running at the same time out of each other's files.
class LoadImageTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(m_folder); }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  CString Write(const char* name, const std::vector<uint8_t>& bytes) {
    const auto path = m_folder / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return CString(path.u16string());
  }

  std::filesystem::path m_folder = std::filesystem::temp_directory_path() / ("load-image-" + std::to_string(getpid()));
};

COLORREF Pixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  // The old bitmap is selected back before the context goes, because GDI does not delete a bitmap
  // that is still selected and the tests delete theirs afterwards.
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

TEST_F(LoadImageTest, AFileBecomesABitmapOfItsSizeOrTheSizeAsked) {
  const CString path =
      Write("skin.bmp", Bmp(2, 2, 24, 0, {}, {{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}}));
  // Zero for both sizes, without a default-size flag, means the size found in the file.
  auto* bitmap = static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(Pixel(bitmap, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(bitmap, 1, 1), RGB(255, 255, 255));
  DeleteObject(bitmap);

  // Each size is settled by itself: the width is stretched to 4 and the zero height stays at the
  // file's 2. Each source pixel then covers two columns, so in the top row columns 0 and 1 are red
  // and 2 and 3 green.
  bitmap = static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 4, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  GetObject(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(Pixel(bitmap, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(bitmap, 2, 0), RGB(0, 255, 0));
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, WhatIsNoBitmapFileGivesNothing) {
  const CString text = Write("note.bmp", {'n', 'o', 't', 'e'});
  EXPECT_EQ(LoadImage(nullptr, text, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImage(nullptr, CString(u"/no/such/skin.bmp"), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  // This file is a valid bitmap, so the refusal that follows comes from asking for an icon and not
  // from the contents.
  const CString bmp = Write("icon.bmp", Bmp(1, 1, 24, 0, {}, {{0, 0, 0}}));
  EXPECT_EQ(LoadImage(nullptr, bmp, IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImage(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
