// Numbers composed from single glyphs must measure and draw exactly as the
// same texts laid out in full: each case draws through two fonts of one
// description, one made while faces shape everything in full, and compares
// every pixel and every measurement.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/gdi/NumberShaping.h"
#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

constexpr int kBitmapWidth = 260;
constexpr int kBitmapHeight = 64;

// A font whose face shapes numbers as told (a face is made on its font's first use).
HFONT FontShaping(const LOGFONT& lf, NumberShaping shaping) {
  SetNumberShaping(shaping);
  HFONT font = CreateFontIndirect(&lf);
  MemoryBitmap scratch(1, 1, kPaper);
  HGDIOBJ old = SelectObject(scratch, font);
  SIZE size;
  GetTextExtentPoint32(scratch, u"0", 1, &size);
  SelectObject(scratch, old);
  SetNumberShaping(NumberShaping::Composed);
  return font;
}

// Two fonts of one description: one whose face lays every text out in
// full, one whose face composes numbers.
struct FontPair {
  explicit FontPair(const LOGFONT& lf)
      : full(FontShaping(lf, NumberShaping::Full)), composed(FontShaping(lf, NumberShaping::Composed)) {}
  ~FontPair() {
    DeleteObject(full);
    DeleteObject(composed);
  }
  FontPair(const FontPair&) = delete;
  FontPair& operator=(const FontPair&) = delete;
  HFONT full;
  HFONT composed;
};

struct Drawing {
  std::vector<COLORREF> pixels;
  std::array<LONG, 4> sizes{};  // GetTextExtentPoint32's, then DT_CALCRECT's width and height
  bool operator==(const Drawing&) const = default;
};

// The text drawn in the ways a grid and a dialog draw it: plain; right
// aligned on an opaque background; cut with an ellipsis; clipped by a region
// of two bands (glyphs through a coverage mask); then measured.
Drawing Draw(HFONT font, const std::u16string& text) {
  MemoryBitmap bmp(kBitmapWidth, kBitmapHeight, kPaper);
  HGDIOBJ old = SelectObject(bmp, font);
  const int length = static_cast<int>(text.size());
  SetBkMode(bmp, TRANSPARENT);
  RECT plain = {2, 2, kBitmapWidth - 2, 18};
  DrawText(bmp, text.c_str(), length, &plain, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  SetBkMode(bmp, OPAQUE);
  SetBkColor(bmp, RGB(250, 240, 200));
  SetTextColor(bmp, RGB(20, 40, 200));
  RECT right = {2, 18, kBitmapWidth - 2, 34};
  DrawText(bmp, text.c_str(), length, &right, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
  SetBkMode(bmp, TRANSPARENT);
  RECT narrow = {2, 34, 44, 50};
  DrawText(bmp, text.c_str(), length, &narrow, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  HRGN bands = CreateRectRgn(60, 34, 200, 42);
  HRGN lower = CreateRectRgn(60, 42, 150, kBitmapHeight);
  CombineRgn(bands, bands, lower, RGN_OR);
  SelectClipRgn(bmp, bands);
  SetTextColor(bmp, RGB(200, 30, 90));
  TextOut(bmp, 62, 36, text.c_str(), length);
  SelectClipRgn(bmp, nullptr);
  DeleteObject(bands);
  DeleteObject(lower);
  Drawing d;
  for (int y = 0; y < kBitmapHeight; ++y)
    for (int x = 0; x < kBitmapWidth; ++x) d.pixels.push_back(bmp.At(x, y));
  SIZE extent{};
  GetTextExtentPoint32(bmp, text.c_str(), length, &extent);
  RECT calculated = {0, 0, 1, 1};
  DrawText(bmp, text.c_str(), length, &calculated, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  d.sizes = {extent.cx, extent.cy, calculated.right, calculated.bottom};
  SelectObject(bmp, old);
  return d;
}

LOGFONT Font(int height, LONG weight, const char16_t* face, BYTE italic = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  std::char_traits<char16_t>::copy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face));
  return lf;
}

// The three families faces map to, in sizes, weights and a slant a grid uses.
const LOGFONT kFonts[] = {
    Font(-12, FW_NORMAL, u"宋体"),        Font(-14, FW_BOLD, u"黑体"),          Font(16, FW_NORMAL, u"Arial"),
    Font(-13, FW_NORMAL, u"Courier New"), Font(-11, FW_NORMAL, u"Tahoma", 1), Font(-20, FW_NORMAL, u"微软雅黑"),
};

TEST(NumberShapingTest, ComposedTextsDrawAndMeasureAsTextsLaidOutInFull) {
  const std::u16string cases[] = {
      u"0",          u"1234.567", u"-98765", u"+3.25%", u"-0.01%",   u"1,234,567.89",      u"2024-01-05",
      u"10:30:15",   u"1/2",      u" 42  ",  u" ",      u"",         u"--",                u"%",
      u"11111",      u"7.0",      u"1e-5",   u"１２３", u"华夏成长", u"华夏成长 1234.567", u"基金-12.5%",
      u"12345678901234567890.1234567890",
  };
  for (const LOGFONT& lf : kFonts) {
    const FontPair fonts(lf);
    for (const std::u16string& text : cases) {
      const Drawing expected = Draw(fonts.full, text);
      // Twice: as first composed, then as the face remembers it.
      EXPECT_TRUE(Draw(fonts.composed, text) == expected) << "font " << lf.lfHeight << ", text row " << &text - cases;
      EXPECT_TRUE(Draw(fonts.composed, text) == expected) << "again, font " << lf.lfHeight << ", row " << &text - cases;
    }
  }
}

// Composing relies on shaping acting on neighbouring pairs at most; longer
// runs of the characters, in any order, must still come out as in full.
TEST(NumberShapingTest, AnyRunOfNumberCharactersComposesAsLaidOutInFull) {
  const std::u16string chars = u"0123456789+-.,%:/ ";
  uint32_t seed = 2024;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (const LOGFONT& lf : {kFonts[0], kFonts[1], kFonts[3]}) {
    const FontPair fonts(lf);
    for (int n = 0; n < 60; ++n) {
      std::u16string text;
      for (uint32_t length = 2 + next() % 10; text.size() < length;) text += chars[next() % chars.size()];
      EXPECT_TRUE(Draw(fonts.composed, text) == Draw(fonts.full, text)) << "font " << lf.lfHeight << ", row " << n;
    }
  }
}

// An underlined or struck-out face draws its lines with the layout, so it
// never composes; its numbers still draw as in full.
TEST(NumberShapingTest, UnderlinedAndStruckOutNumbersDrawAsInFull) {
  for (const bool underline : {true, false}) {
    LOGFONT lf = Font(-12, FW_NORMAL, u"宋体");
    lf.lfUnderline = underline;
    lf.lfStrikeOut = !underline;
    const FontPair fonts(lf);
    for (const char16_t* text : {u"1234.567", u"-12.5%"})
      EXPECT_TRUE(Draw(fonts.composed, text) == Draw(fonts.full, text)) << (underline ? "underlined" : "struck out");
  }
}

}  // namespace
