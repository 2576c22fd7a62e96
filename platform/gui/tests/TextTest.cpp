// Fonts and text: placement, measuring, ellipses, prefixes, colours and
// clipping. Glyph widths differ from Windows', so no case pins one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

// The box starts inside out, so the first inked pixel sets all four sides through min and max.
// Right and bottom are exclusive, as in any RECT: a single pixel at (5, 7) gives {5, 7, 6, 8}.
// With no ink the box keeps its start values, and only count tells that case apart.
struct InkExtent {
  RECT box = {10000, 10000, -1, -1};
  int count = 0;
};

// Compares each pixel exactly with the paper, so faint blended glyph edges count as ink too. The
// caller's width and height must lie within the bitmap.
InkExtent FindInk(const MemoryBitmap& bmp, int width, int height, COLORREF paper = kPaper) {
  InkExtent ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bmp.At(x, y) != paper) {
        ++ink.count;
        ink.box = {std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                   std::max<LONG>(ink.box.right, x + 1), std::max<LONG>(ink.box.bottom, y + 1)};
      }
  return ink;
}

// googletest builds a new fixture for each test, so text colour, alignment or background mode set
// on the bitmap in one test can't leak into the next. The members are initialised in declaration
// order: oldFont needs both bmp and font.
class TextTest : public ::testing::Test {
 protected:
  MemoryBitmap bmp{300, 80, kPaper};
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  HGDIOBJ oldFont = SelectObject(bmp, font);

  void SetUp() override { SetBkMode(bmp, TRANSPARENT); }
  void TearDown() override {
    // The font has to leave the device context before it is deleted; the bitmap is a member and
    // still exists here.
    SelectObject(bmp, oldFont);
    DeleteObject(font);
  }
  // Paints with the stock white brush, so the result reads as blank to FindInk only as long as
  // kPaper is that same white.
  void Clear() {
    const RECT all = {0, 0, 300, 80};
    FillRect(bmp, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // Measures in whatever font is selected into bmp at the moment, not always in the fixture's
  // font. The length passed on counts UTF-16 units, so a surrogate pair counts as two.
  SIZE Extent(const char16_t* text) {
    SIZE size;
    GetTextExtentPoint32(bmp, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
    return size;
  }
};

TEST_F(TextTest, DrawTextPlacesTheLineAsAsked) {
  const RECT r = {20, 10, 280, 70};
  const struct {
    UINT format;
    int expectX;  // -1 left edge, 0 centre, 1 right edge
    int expectY;
  } cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, -1, -1},   {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, 0},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 1, 1}, {DT_CENTER | DT_BOTTOM | DT_SINGLELINE, 0, 1},
  };
  TEXTMETRIC tm;
  GetTextMetrics(bmp, &tm);
  for (const auto& c : cases) {
    Clear();
    // DrawText takes a rectangle it may write to, so each case gets its own copy.
    RECT box = r;
    const int height = DrawText(bmp, u"基金净值ABC", -1, &box, c.format);
    const InkExtent ink = FindInk(bmp, 300, 80);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.box.left, r.left);
    EXPECT_LE(ink.box.right, r.right);
    const int cx = (ink.box.left + ink.box.right) / 2;
    // Distance of the ink from the edge or centre asked for. The centre of 20 to 280 is 150, so
    // ink from 110 to 189 has its middle at 149 and is off by 1. Two pixels are allowed for the
    // blank margins glyphs carry at their sides.
    const int offset = c.expectX < 0   ? ink.box.left - r.left
                       : c.expectX == 0 ? std::abs(cx - (r.left + r.right) / 2)
                                        : r.right - ink.box.right;
    EXPECT_LE(offset, 2) << c.format;
    // Vertically the whole line cell is placed, not the ink. With a line height of 16 the cell
    // would start at 10 for top, (10 + 70 - 16) / 2 = 32 for centre and 70 - 16 = 54 for bottom.
    const int cellTop = c.expectY < 0 ? r.top : c.expectY == 0 ? (r.top + r.bottom - tm.tmHeight) / 2 : r.bottom - tm.tmHeight;
    EXPECT_GE(ink.box.top, cellTop) << c.format;
    EXPECT_LE(ink.box.bottom, cellTop + tm.tmHeight) << c.format;
    // For top alignment DrawText returns the line height; otherwise it returns the distance from
    // the rectangle's top to the bottom of the text. With a line height of 16 that is 32 + 16 - 10
    // = 38 when centred and 60, the full rectangle, at the bottom.
    EXPECT_EQ(height, c.expectY == -1 ? tm.tmHeight : cellTop + tm.tmHeight - r.top) << c.format;
  }
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing) {
  // The bottom starts at 0, so the height checked below can only come from DT_CALCRECT writing it.
  RECT r = {0, 0, 1000, 0};
  const int height = DrawText(bmp, u"收益率", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  TEXTMETRIC tm;
  GetTextMetrics(bmp, &tm);
  EXPECT_EQ(height, tm.tmHeight);
  EXPECT_EQ(r.bottom, tm.tmHeight);
  EXPECT_EQ(r.right, Extent(u"收益率").cx);
  EXPECT_EQ(FindInk(bmp, 300, 80).count, 0);

  // Too narrow for the five words in one line. The height must then be more than one line and a
  // whole number of lines.
  RECT wrapped = {0, 0, 60, 0};
  const int lines = DrawText(bmp, u"基金 净值 增长率 排名 变化", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GT(lines, tm.tmHeight);
  EXPECT_EQ(lines % tm.tmHeight, 0);
  EXPECT_LE(wrapped.right, 60);
  // Without DT_SINGLELINE the line feed breaks the line even though the width has plenty of room.
  RECT twoLines = {0, 0, 1000, 0};
  EXPECT_EQ(DrawText(bmp, u"一\n二", -1, &twoLines, DT_CALCRECT), 2 * tm.tmHeight);
}

TEST_F(TextTest, EllipsesKeepTheTextInsideItsRectangle) {
  const char16_t* text = u"C:\\Program Files\\Vantor\\Data\\QnExFile\\12\\3456.dat";
  for (UINT ellipsis : {DT_END_ELLIPSIS, DT_PATH_ELLIPSIS}) {
    RECT r = {0, 0, 150, 20};
    DrawText(bmp, text, -1, &r, DT_SINGLELINE | DT_CALCRECT | ellipsis);
    EXPECT_LE(r.right, 150) << ellipsis;
    // The lower bound catches a shortening that throws away far more of the path than the width
    // demands.
    EXPECT_GT(r.right, 100) << ellipsis;
  }
  // A path keeps its last part: right-aligned, it ends like the last part alone.
  const RECT r = {0, 0, 200, 20};
  RECT drawn = r;
  DrawText(bmp, text, -1, &drawn, DT_SINGLELINE | DT_RIGHT | DT_PATH_ELLIPSIS);
  MemoryBitmap tail(300, 80, kPaper);
  SelectObject(tail, font);
  SetBkMode(tail, TRANSPARENT);
  RECT tailRect = r;
  // The separator is drawn here as well, so the compared strip has the same left neighbour in both
  // bitmaps. The strip itself is only as wide as the file name.
  DrawText(tail, u"\\3456.dat", -1, &tailRect, DT_SINGLELINE | DT_RIGHT);
  const int width = Extent(u"3456.dat").cx;
  int differing = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 200 - width; x < 200; ++x) differing += bmp.At(x, y) != tail.At(x, y);
  EXPECT_EQ(differing, 0);
  // Takes the shared font out of the local bitmap; TearDown deletes that font.
  SelectObject(tail, GetStockObject(SYSTEM_FONT));
}

TEST_F(TextTest, PrefixesUnderlineOrDoubleTheAmpersand) {
  // The rectangle starts at x = 0, so the right edge written by DT_CALCRECT is the text's width.
  const auto width = [&](const char16_t* text, UINT format) {
    RECT r = {0, 0, 1000, 0};
    DrawText(bmp, text, -1, &r, DT_SINGLELINE | DT_CALCRECT | format);
    return r.right;
  };
  EXPECT_EQ(width(u"&File", 0), Extent(u"File").cx);
  EXPECT_EQ(width(u"&File", DT_NOPREFIX), Extent(u"&File").cx);
  EXPECT_EQ(width(u"A&&B", 0), Extent(u"A&B").cx);
  // The underline adds ink below the letters.
  RECT r = {0, 0, 200, 40};
  DrawText(bmp, u"File", -1, &r, DT_SINGLELINE);
  const int plain = FindInk(bmp, 300, 80).count;
  Clear();
  DrawText(bmp, u"&File", -1, &r, DT_SINGLELINE);
  // The letters are the same in both drawings, so any additional ink comes from the prefix's
  // underline.
  EXPECT_GT(FindInk(bmp, 300, 80).count, plain);
}

TEST_F(TextTest, ColoursAndBackgroundModes) {
  SetTextColor(bmp, RGB(255, 0, 0));
  SetBkColor(bmp, RGB(0, 0, 255));
  SetBkMode(bmp, OPAQUE);
  TextOut(bmp, 10, 10, u"估值", 2);
  const SIZE size = Extent(u"估值");
  // The bottom left pixel of the text cell shows the background colour; the next check, one pixel
  // past the measured width, shows that the fill stops there.
  EXPECT_EQ(bmp.At(10, 10 + size.cy - 1), RGB(0, 0, 255));  // the cell is filled
  EXPECT_EQ(bmp.At(10 + size.cx, 10), kPaper);
  bool red = false;  // glyph edges blend; their cores are red
  for (int y = 10; y < 10 + size.cy; ++y)
    for (int x = 10; x < 10 + size.cx; ++x) {
      const COLORREF c = bmp.At(x, y);
      // In a linear blend of red over blue, both limits need about 61% coverage: red passes 150 at
      // 59%, and blue drops below 100 at 61%. A half-covered edge pixel, near (128, 0, 128),
      // doesn't count.
      red = red || (GetRValue(c) > 150 && GetBValue(c) < 100);
    }
  EXPECT_TRUE(red);
  Clear();
  SetBkMode(bmp, TRANSPARENT);
  TextOut(bmp, 10, 10, u"估值", 2);
  EXPECT_EQ(bmp.At(10, 10 + size.cy - 1), kPaper);
}

TEST_F(TextTest, TextIsClippedUnlessToldNotTo) {
  for (UINT noClip : {0u, DT_NOCLIP}) {
    Clear();
    // Only 20 pixels wide, far too narrow for eight full-width characters, so unclipped ink must
    // pass x = 30.
    RECT r = {10, 10, 30, 30};
    DrawText(bmp, u"基金基金基金基金", -1, &r, DT_SINGLELINE | noClip);
    const InkExtent ink = FindInk(bmp, 300, 80);
    EXPECT_EQ(ink.box.right > 30, noClip != 0);
  }
}

TEST_F(TextTest, TextOutAlignsToItsPoint) {
  // The point is now the right end of the text. The ink may stop up to three pixels short of it
  // because of the last digit's side margin.
  SetTextAlign(bmp, TA_RIGHT | TA_TOP);
  TextOut(bmp, 200, 10, u"123", 3);
  InkExtent ink = FindInk(bmp, 300, 80);
  EXPECT_LE(ink.box.right, 200);
  EXPECT_GE(ink.box.right, 197);
  Clear();
  // Here y = 40 is the baseline, so the capital lies above it, by no more than the font's ascent,
  // while the g reaches below.
  SetTextAlign(bmp, TA_LEFT | TA_BASELINE);
  TextOut(bmp, 10, 40, u"Ag", 2);
  TEXTMETRIC tm;
  GetTextMetrics(bmp, &tm);
  ink = FindInk(bmp, 300, 80);
  EXPECT_LE(ink.box.top, 40);
  EXPECT_GT(ink.box.bottom, 40);  // the descender goes below the baseline
  EXPECT_GE(ink.box.top, 40 - tm.tmAscent);
}

TEST_F(TextTest, FontHeightsAndWeights) {
  HFONT cell = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"黑体");
  SelectObject(bmp, cell);
  TEXTMETRIC tm;
  GetTextMetrics(bmp, &tm);
  EXPECT_LE(std::abs(tm.tmHeight - 20), 1);  // a positive height is the cell height
  SelectObject(bmp, font);
  GetTextMetrics(bmp, &tm);
  // Cell height less internal leading is the character height, which is 12 for the fixture's font,
  // give or take one for rounding.
  EXPECT_GE(tm.tmHeight - tm.tmInternalLeading, 11);  // a negative one the character height
  EXPECT_LE(tm.tmHeight - tm.tmInternalLeading, 13);
  TextOut(bmp, 0, 0, u"基金", 2);
  const int normal = FindInk(bmp, 300, 80).count;
  // Without this the bold count would include the ink of the normal text.
  Clear();
  HFONT bold = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  SelectObject(bmp, bold);
  TextOut(bmp, 0, 0, u"基金", 2);
  EXPECT_GT(FindInk(bmp, 300, 80).count, normal);
  SelectObject(bmp, font);
  DeleteObject(bold);
  DeleteObject(cell);
}

// Where the clip leaves one rectangle, glyphs are drawn straight onto a
// full-colour surface; elsewhere through a coverage mask. Both must put the
// same glyphs in the same place, at most one step apart in a channel.
TEST_F(TextTest, TextLooksTheSameWhateverTheClipShape) {
  // Draws with the same font, colour and rectangle whatever the clip, then takes the clip and the
  // font out again, so that the caller may delete its regions and the fixture its font.
  const auto draw = [&](MemoryBitmap& target, HRGN clip) {
    SelectObject(target, font);
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, RGB(200, 30, 90));
    SelectClipRgn(target, clip);
    RECT r = {10, 10, 150, 40};
    DrawText(target, u"基金净值 Fund ABC", -1, &r, DT_SINGLELINE | DT_VCENTER);
    SelectClipRgn(target, nullptr);
    SelectObject(target, GetStockObject(SYSTEM_FONT));
  };
  MemoryBitmap simple(300, 80, kPaper);
  HRGN box = CreateRectRgn(0, 0, 300, 80);
  draw(simple, box);
  // Two bands of different widths, both wider than the text.
  MemoryBitmap banded(300, 80, kPaper);
  // The widths 200 and 250 must differ: equal ones would join into a single rectangle and the
  // assertion on COMPLEXREGION would fail. The bands meet at y = 25, the middle of the text
  // rectangle from 10 to 40, so the centred line crosses the seam.
  HRGN bands = CreateRectRgn(0, 0, 200, 25);
  HRGN lower = CreateRectRgn(0, 25, 250, 80);
  ASSERT_EQ(CombineRgn(bands, bands, lower, RGN_OR), COMPLEXREGION);
  draw(banded, bands);
  int inked = 0;
  int worst = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 300; ++x) {
      const COLORREF a = simple.At(x, y);
      const COLORREF b = banded.At(x, y);
      inked += a != kPaper;
      // Keeps the largest difference of any channel in any pixel, so one bad pixel is enough to
      // fail. The ink count guards against two blank bitmaps agreeing.
      worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                        std::abs(GetBValue(a) - GetBValue(b))});
    }
  EXPECT_GT(inked, 50);
  EXPECT_LE(worst, 1);
  DeleteObject(box);
  DeleteObject(bands);
  DeleteObject(lower);
}

// Cairo sets the byte above red when it draws on a 32-bit surface; pixels
// read back raw (DIB sections, colour keys) must not see it.
TEST_F(TextTest, TextLeavesTheByteAboveRedClear) {
  for (int height : {-40, 40}) {  // top-down, bottom-up
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    HGDIOBJ oldDcFont = SelectObject(dc, font);
    const RECT all = {0, 0, 120, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Draws text both ways, with a filled background and then transparent with an ellipsis, before
    // the bits are examined.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    TextOut(dc, 2, 2, u"估值", 2);
    SetBkMode(dc, TRANSPARENT);
    RECT r = {2, 20, 60, 40};
    DrawText(dc, u"华夏成长混合", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    const auto* pixels = static_cast<const uint32_t*>(bits);
    int inked = 0;
    int marked = 0;
    for (int i = 0; i < 120 * 40; ++i) {
      // A pixel reads as 0x00RRGGBB. The mask leaves the top byte out of the ink count, while the
      // shift looks at nothing else: 0xFF0000FF would count in both, 0x000000FF as ink only. Both
      // counts cover the whole bitmap, so row order doesn't matter.
      inked += (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
      marked += (pixels[i] >> 24) != 0;
    }
    EXPECT_GT(inked, 50) << height;
    EXPECT_EQ(marked, 0) << height;
    // Font and bitmap go back out before the context and the bitmap are deleted. The bits belong
    // to the DIB section and can't be read after that.
    SelectObject(dc, oldDcFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST_F(TextTest, EndEllipsisKeepsAsMuchAsFits) {
  const auto widestCharacter = [&](std::u16string_view text) {
    int widest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      // A high surrogate and the unit after it form one character. Both are measured together and
      // the index skips the second, as for U+20000, stored as D840 DC00.
      const int units = (text[i] >= 0xD800 && text[i] < 0xDC00) ? 2 : 1;
      SIZE size;
      GetTextExtentPoint32(bmp, text.data() + i, units, &size);
      widest = std::max<int>(widest, size.cx);
      i += units - 1;
    }
    return widest;
  };
  const int dots = Extent(u"...").cx;
  const struct {
    const char16_t* text;
    int width;
  } cases[] = {
      {u"华夏成长混合型证券投资基金", 40},  {u"华夏成长混合型证券投资基金", 100},
      {u"Growth Fund Class A", 60},          {u"华夏 Growth 成长 Fund", 70},
      {u"\U00020000\U00020001\U00020002\U00020003\U00020004", 50},  // beyond the BMP
      {u"基金", 5},                           // narrower than the dots: the dots alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    RECT r = {0, 0, c.width, 20};
    DrawText(bmp, c.text, -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
    // The text must be too wide to fit whole; otherwise no ellipsis is due and the bounds below
    // would prove nothing.
    ASSERT_LT(c.width, Extent(c.text).cx);
    if (c.width < dots) {
      EXPECT_EQ(r.right, dots);
      continue;
    }
    EXPECT_LE(r.right, c.width);
    // If the widest character takes 12 pixels, a limit of 100 demands a result from 89 to 100.
    EXPECT_GT(r.right, c.width - widestCharacter(c.text));  // one more character would not fit
    Clear();
    RECT drawn = {10, 10, 10 + c.width, 30};
    // DT_NOCLIP lets text that is too long show up as ink beyond the limit instead of being cut
    // off unnoticed. One pixel is allowed for glyph edges.
    DrawText(bmp, c.text, -1, &drawn, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const InkExtent ink = FindInk(bmp, 300, 80);
    EXPECT_LE(ink.box.right, 10 + c.width + 1);
  }
}

// Widths are remembered per font: the same text in another size is measured anew.
TEST_F(TextTest, RepeatedTextsMeasureAlikeInEachFont) {
  HFONT large = CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  const SIZE small1 = Extent(u"基金净值");
  SelectObject(bmp, large);
  const SIZE big = Extent(u"基金净值");
  RECT calc = {0, 0, 1000, 0};
  // After the prefix is removed this is the same text, so it must measure the same as the plain
  // string in the large font.
  DrawText(bmp, u"&基金净值", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  SelectObject(bmp, font);
  const SIZE small2 = Extent(u"基金净值");
  // Twice the font size should give about twice the width. Half as much again is enough to show
  // that the small font's width wasn't reused, without pinning a glyph width.
  EXPECT_GT(big.cx, small1.cx * 3 / 2);
  EXPECT_EQ(calc.right, big.cx);
  EXPECT_EQ(small2.cx, small1.cx);
  EXPECT_EQ(small2.cy, small1.cy);
  DeleteObject(large);
}

// Windows live on several threads, and text goes through one engine.
TEST(TextThreadsTest, ThreadsMeasureAndDrawWithOneFont) {
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  const char16_t* texts[] = {u"华夏成长", u"嘉实增长", u"Growth Fund", u"博时价值精选"};
  // Each call draws into its own bitmap, so only the font and the text engine behind it are
  // shared. It collects 50 rounds of 4 texts, 200 widths, with a shortened drawing before each
  // measurement.
  const auto widths = [&] {
    MemoryBitmap target(200, 40, kPaper);
    HGDIOBJ old = SelectObject(target, font);
    std::vector<int> out;
    for (int round = 0; round < 50; ++round)
      for (const char16_t* text : texts) {
        RECT r = {0, 0, 40, 20};
        DrawText(target, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
        SIZE size;
        GetTextExtentPoint32(target, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
        out.push_back(size.cx);
      }
    SelectObject(target, old);
    return out;
  };
  const std::vector<int> expected = widths();
  // Sized before the threads start and not changed afterwards, so each thread's reference to its
  // own element stays valid. The elements are read, and the font deleted, only after every join.
  std::vector<std::vector<int>> seen(4);
  std::vector<std::thread> threads;
  for (auto& s : seen) threads.emplace_back([&s, &widths] { s = widths(); });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, expected);
  DeleteObject(font);
}

// Covers localised face names, a lower-case Latin name and a fixed-pitch one; a face that isn't
// known falls back to the sans family.
TEST(FontMapTest, FacesMapToInstalledFamilies) {
  const struct {
    const char16_t* face;
    const char16_t* family;
  } cases[] = {{u"宋体", u"Noto Serif CJK SC"},    {u"黑体", u"Noto Sans CJK SC"},
               {u"楷体_GB2312", u"Noto Serif CJK SC"}, {u"arial", u"Noto Sans CJK SC"},
               {u"Fixedsys", u"Noto Sans Mono CJK SC"}, {u"Unknown Face", u"Noto Sans CJK SC"}};
  for (const auto& c : cases) EXPECT_EQ(MapFontFace(c.face), c.family);
}

}  // namespace
