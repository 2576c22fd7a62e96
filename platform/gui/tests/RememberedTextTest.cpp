// Texts a face has laid out before are drawn from the remembered layout;
// what is drawn must not depend on whether the face still remembers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 24;

// Every pixel of the text drawn alone on white paper, row by row.
std::vector<COLORREF> Picture(HFONT font, const char16_t* text, UINT format = DT_SINGLELINE) {
  MemoryBitmap bmp(kPictureWidth, kPictureHeight, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(bmp, font);
  SetBkMode(bmp, TRANSPARENT);
  RECT r = {2, 2, kPictureWidth - 2, kPictureHeight - 2};
  DrawText(bmp, text, -1, &r, format);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) pixels.push_back(bmp.At(x, y));
  SelectObject(bmp, old);
  return pixels;
}

TEST(RememberedTextTest, TheSameTextDrawsAlikeBeforeAndAfterTheFaceForgetsIt) {
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  const struct {
    const char16_t* text;
    UINT format;
  } cases[] = {
      {u"华夏成长 1234.567", DT_SINGLELINE},
      {u"-98765", DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS},
      {u"博时价值精选混合型证券投资基金", DT_SINGLELINE | DT_END_ELLIPSIS},
  };
  std::vector<COLORREF> first[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) first[i] = Picture(font, cases[i].text, cases[i].format);
  // Drawn again while remembered, then after many other texts made the face start afresh.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Picture(font, cases[i].text, cases[i].format), first[i]) << "remembered, row " << i;
  MemoryBitmap scratch(10, 10, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(scratch, font);
  for (int n = 0; n < 5000; ++n) {
    std::u16string other = u"x";
    for (int rest = n; rest > 0; rest /= 10) other += static_cast<char16_t>(u'0' + rest % 10);
    SIZE size;
    GetTextExtentPoint32(scratch, other.c_str(), static_cast<int>(other.size()), &size);
  }
  SelectObject(scratch, old);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Picture(font, cases[i].text, cases[i].format), first[i]) << "laid out anew, row " << i;
  DeleteObject(font);
}

// A prefix mark underlines one character of that drawing only: the same
// letters drawn plain afterwards carry no underline, and the other way round.
TEST(RememberedTextTest, APrefixUnderlineStaysWithItsOwnDrawing) {
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  const std::vector<COLORREF> plain = Picture(font, u"File", DT_SINGLELINE | DT_NOPREFIX);
  const std::vector<COLORREF> marked = Picture(font, u"&File");
  EXPECT_NE(marked, plain);
  EXPECT_EQ(Picture(font, u"File", DT_SINGLELINE | DT_NOPREFIX), plain);
  EXPECT_EQ(Picture(font, u"&File"), marked);
  DeleteObject(font);
}

}  // namespace
