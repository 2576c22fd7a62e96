// The font cache, the fixed object sets and AutoPen.
#include <gtest/gtest.h>

#include <set>

#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/GDIResource.h"

namespace {

// Reads the attributes back from the GDI object itself, so the tests check the font that was made
// and not the key it was asked for by.
LOGFONT Describe(CFont* font) {
  LOGFONT lf{};
  font->GetLogFont(&lf);
  return lf;
}

TEST(GDIResourceTest, FontKeysMaskTheirIndicesAndShareOneFont) {
  GDIResource* cache = GDIResource::GetInstance();
  CFont* plain = cache->GetFont(0, 0, false, false, false);
  EXPECT_EQ(cache->GetFont(0, 0, false, false, false), plain);
  EXPECT_EQ(GDIResource::Font(), plain);
  const LOGFONT lf = Describe(plain);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"宋体");
  // A negative height asks for the height of the characters, not of the whole line cell.
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  // Face 9 and size 5 are face 1 and size 1.
  EXPECT_EQ(cache->GetFont(9, 5, false, false, false), cache->GetFont(1, 1, false, false, false));
  EXPECT_EQ(std::u16string(Describe(cache->GetFont(9, 5, false, false, false)).lfFaceName), u"Fixedsys");
  // The face keeps its low three bits and the size its low two: 9 & 7 is 1 and 5 & 3 is 1.
  EXPECT_EQ(Describe(cache->GetFont(9, 5, false, false, false)).lfHeight, -14);
  const struct {
    const char* name;
    bool bold, italic, underline;
    uint16_t key;
  } styles[] = {{"bold", true, false, false, 0x20}, {"italic", false, true, false, 0x40},
                {"underline", false, false, true, 0x80}};
  for (const auto& s : styles) {
    // Face 0 and size 0 add nothing to the key, so what remains is the single bit of the style.
    EXPECT_EQ(GDIResource::FontKey(0, 0, s.bold, s.italic, s.underline), s.key) << s.name;
    CFont* styled = cache->GetFont(0, 0, s.bold, s.italic, s.underline);
    EXPECT_NE(styled, plain) << s.name;
    const LOGFONT d = Describe(styled);
    EXPECT_EQ(d.lfWeight, s.bold ? FW_BOLD : FW_NORMAL) << s.name;
    EXPECT_EQ(d.lfItalic, s.italic ? 1 : 0) << s.name;
    EXPECT_EQ(d.lfUnderline, s.underline ? 1 : 0) << s.name;
  }
  std::set<CFont*> all;
  // Takes each key apart by its bits: 0-2 face, 3-4 size, then bold, italic and underline. Key
  // 0x29, for example, is face 1, size 1, bold. 256 different pointers mean that no two keys share
  // a font.
  for (int key = 0; key < 256; ++key)
    all.insert(cache->GetFont(key & 7, (key >> 3) & 3, key & 0x20, key & 0x40, key & 0x80));
  EXPECT_EQ(all.size(), 256u);
  EXPECT_EQ(Describe(cache->GetFont(3, 3, false, false, false)).lfHeight, -20);
  EXPECT_EQ(std::u16string(Describe(cache->GetFont(3, 3, false, false, false)).lfFaceName), u"楷体_GB2312");
}

TEST(GDIResourceTest, InitFillsTheSetsAndReleaseEmptiesThem) {
  GDIResource* cache = GDIResource::GetInstance();
  ASSERT_TRUE(cache->Init());
  const COLORREF info = GetSysColor(COLOR_INFOBK);
  EXPECT_EQ(cache->colors[2], info);
  EXPECT_EQ(GetRValue(cache->colors[3]), GetRValue(info));
  // The cast keeps the subtraction within a byte: a blue of 225 becomes 220, and one of 2 would
  // wrap to 253.
  EXPECT_EQ(GetBValue(cache->colors[3]), static_cast<BYTE>(GetBValue(info) - 5));
  EXPECT_EQ(cache->colors[13], RGB(255, 0, 255));
  // Slots 9 to 14 hold the same pointers as 15 to 20. Each of these pens therefore has two slots
  // but may be deleted only once.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cache->pens[9 + i], cache->pens[15 + i]) << i;
  const struct {
    int slot;
    UINT style;
    int width;
    COLORREF color;
  } pens[] = {{0, PS_SOLID, 1, RGB(0, 0, 0)},    {15, PS_SOLID, 2, RGB(255, 255, 255)},
              {17, PS_DOT, 1, RGB(255, 255, 0)}, {21, PS_SOLID, 4, RGB(255, 255, 255)},
              {26, PS_DASHDOT, 1, RGB(255, 0, 255)}, {30, PS_SOLID, 1, RGB(0, 94, 0)},
              {37, PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW)}};
  for (const auto& p : pens) {
    LOGPEN lp{};
    cache->pens[p.slot]->GetLogPen(&lp);
    // Wide pens report solid.
    if (p.width == 1) {
      EXPECT_EQ(lp.lopnStyle, p.style) << p.slot;
    }
    // A LOGPEN keeps its width in the x of a POINT; the y is not used.
    EXPECT_EQ(lp.lopnWidth.x, p.width) << p.slot;
    EXPECT_EQ(lp.lopnColor, p.color) << p.slot;
  }
  LOGBRUSH pattern{};
  cache->brushes[10]->GetLogBrush(&pattern);
  EXPECT_EQ(pattern.lbStyle, BS_PATTERN);
  LOGBRUSH deep{};
  cache->brushes[14]->GetLogBrush(&deep);
  EXPECT_EQ(deep.lbColor, RGB(0, 64, 128));
  // The hand comes from the library's module: 32 x 32, hot spot top-left.
  ICONINFO hand{};
  // GetIconInfo hands out copies of the cursor's bitmaps that belong to the caller, hence the
  // DeleteObject below.
  ASSERT_TRUE(GetIconInfo(cache->cursorHand, &hand));
  EXPECT_EQ(hand.xHotspot, 0u);
  EXPECT_EQ(hand.yHotspot, 0u);
  BITMAP bm{};
  GetObject(hand.hbmMask, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  // A monochrome cursor stacks its AND mask on its XOR mask in one bitmap, so 32 rows become 64.
  // It has no colour bitmap to delete.
  EXPECT_EQ(bm.bmHeight, 64);
  DeleteObject(hand.hbmMask);
  // 32514 is the value of IDC_WAIT.
  EXPECT_EQ(SystemCursorId(cache->cursorWait), 32514u);
  // A second Init replaces the sets (the sanitizer would report the first as leaked).
  ASSERT_TRUE(cache->Init());
  EXPECT_EQ(cache->pens[9], cache->pens[15]);
  ASSERT_TRUE(cache->Release());
  // Both slots of a shared pen must be cleared, or the second would still point to a deleted
  // object.
  EXPECT_EQ(cache->pens[15], nullptr);
  EXPECT_EQ(cache->pens[9], nullptr);
  EXPECT_EQ(cache->brushes[10], nullptr);
}

TEST(AutoPenTest, ChangesInPlaceAndOnlyWhenNeeded) {
  AutoPen pen;
  EXPECT_EQ(pen.GetStyle(), PS_SOLID | PS_GEOMETRIC);
  EXPECT_EQ(pen.GetWidth(), 1);
  EXPECT_EQ(pen.GetColor(), RGB(0, 0, 0));
  CPen* wrapper = pen.AsCPen();
  for (int width : {0, -3}) {
    // The width starts at 1, so it is set to 5 first; otherwise a call that ignored 0 or -3 would
    // also pass.
    pen.SetWidth(5);
    pen.SetWidth(width);
    EXPECT_EQ(pen.GetWidth(), 1) << width;
  }
  EXPECT_EQ(pen.AsCPen(), wrapper);  // the CPen stays; its object changes
  // An unchanged handle shows that setting the present value does not make the pen again.
  HGDIOBJ before = pen.AsCPen()->GetSafeHandle();
  pen.SetColor(RGB(0, 0, 0));
  EXPECT_EQ(pen.AsCPen()->GetSafeHandle(), before);
  pen.SetStyle(PS_SOLID | PS_GEOMETRIC);
  EXPECT_EQ(pen.AsCPen()->GetSafeHandle(), before);
  pen.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(pen.GetColor(), RGB(1, 2, 3));
  pen.SetStyle(PS_DOT);
  // PS_GEOMETRIC is added even when the caller leaves it out.
  EXPECT_EQ(pen.GetStyle(), PS_DOT | PS_GEOMETRIC);
  AutoPen copy(pen);
  EXPECT_EQ(copy.GetColor(), RGB(1, 2, 3));
  // A copy has a handle of its own, so either pen can be changed or destroyed without touching the
  // other.
  EXPECT_NE(copy.AsCPen()->GetSafeHandle(), pen.AsCPen()->GetSafeHandle());
  AutoPen other(PS_DASH, 4, RGB(9, 9, 9));
  other = pen;
  EXPECT_EQ(other.GetStyle(), PS_DOT | PS_GEOMETRIC);
  AutoPen& same = other;
  other = same;  // reads before it deletes
  // The width of 1 came from pen and replaced the 4 that other was made with; the self-assignment
  // must preserve it.
  EXPECT_EQ(other.GetWidth(), 1);
}

}  // namespace
