// World transforms: quarter turns of block transfers and text, and the
// rules for switching modes.
#include <gtest/gtest.h>

#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/tests/GdiTestColors.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace {

// A 4 x 2 source whose pixels all differ: (x, y) holds RGB(x, y, 7).
void PaintSource(HDC dc) {
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(dc, x, y, RGB(x, y, 7));
}

TEST(WorldTransformTest, QuarterTurnsMoveEachPixelOfABlockTransfer) {
  const struct {
    const char* name;
    XFORM transform;
    // Where source pixel (x, y) lands on the target.
    POINT (*place)(int x, int y);
  } cases[] = {
      // Clockwise about the block's place: eDx is the right edge (2 columns wide after the turn).
      {"clockwise", {0, 1, -1, 0, 12, 5}, [](int x, int y) { return POINT{11 - y, 5 + x}; }},
      {"counter-clockwise", {0, -1, 1, 0, 10, 9}, [](int x, int y) { return POINT{10 + y, 8 - x}; }},
      {"shift", {1, 0, 0, 1, 3, 4}, [](int x, int y) { return POINT{3 + x, 4 + y}; }},
  };
  MemoryBitmap source(4, 2, kPaper);
  PaintSource(source);
  for (const auto& c : cases) {
    MemoryBitmap target(20, 20, kPaper);
    ASSERT_EQ(SetGraphicsMode(target, GM_ADVANCED), GM_COMPATIBLE) << c.name;
    ASSERT_TRUE(SetWorldTransform(target, &c.transform)) << c.name;
    ASSERT_TRUE(BitBlt(target, 0, 0, 4, 2, source, 0, 0, SRCCOPY)) << c.name;
    int painted = 0;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        const POINT p = c.place(x, y);
        EXPECT_EQ(target.At(p.x, p.y), RGB(x, y, 7)) << c.name << " source " << x << "," << y;
      }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) painted += target.At(x, y) != kPaper;
    EXPECT_EQ(painted, 8) << c.name;
  }
}

TEST(WorldTransformTest, TextTurnsWithTheTransform) {
  // The same text drawn unturned into a 60 x 20 box, and turned a quarter
  // clockwise into a 20 x 60 box: each inked pixel (x, y) moves to (19 - y, x).
  MemoryBitmap plain(60, 20, kPaper);
  MemoryBitmap turned(20, 60, kPaper);
  RECT box = {0, 0, 60, 20};
  SetBkMode(plain, TRANSPARENT);
  DrawText(plain, u"中文", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetGraphicsMode(turned, GM_ADVANCED);
  const XFORM clockwise = {0, 1, -1, 0, 20, 0};
  SetWorldTransform(turned, &clockwise);
  SetBkMode(turned, TRANSPARENT);
  box = {0, 0, 60, 20};
  DrawText(turned, u"中文", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      inked += plain.At(x, y) != kPaper;
      ASSERT_EQ(plain.At(x, y), turned.At(19 - y, x)) << x << "," << y;
    }
  EXPECT_GT(inked, 20);
}

TEST(WorldTransformTest, ModesAndTransformsComeBackAsTheyWere) {
  MemoryBitmap dc(10, 10, kPaper);
  const XFORM turn = {0, 1, -1, 0, 10, 0};
  EXPECT_FALSE(SetWorldTransform(dc, &turn));  // only in the advanced mode
  EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
  const XFORM flat = {1, 2, 2, 4, 0, 0};
  EXPECT_FALSE(SetWorldTransform(dc, &flat));  // cannot be inverted
  const int saved = SaveDC(dc);
  ASSERT_TRUE(SetWorldTransform(dc, &turn));
  EXPECT_EQ(SetGraphicsMode(dc, GM_COMPATIBLE), 0);  // not while turned
  XFORM now{};
  GetWorldTransform(dc, &now);
  EXPECT_EQ(now.eM12, 1);
  EXPECT_EQ(now.eDx, 10);
  RestoreDC(dc, saved);
  GetWorldTransform(dc, &now);
  EXPECT_EQ(now.eM11, 1);
  EXPECT_EQ(now.eDx, 0);
  EXPECT_EQ(SetGraphicsMode(dc, GM_COMPATIBLE), GM_ADVANCED);
  EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
  // Lines ignore the transform.
  EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
  SetWorldTransform(dc, &turn);
  SetPixel(dc, 1, 2, kInk);
  EXPECT_EQ(dc.At(1, 2), kInk);
}

TEST(WorldTransformTest, ClipStillHoldsThroughATransform) {
  MemoryBitmap source(4, 4, kInk);
  MemoryBitmap target(10, 10, kPaper);
  IntersectClipRect(target, 0, 0, 8, 10);
  SetGraphicsMode(target, GM_ADVANCED);
  const XFORM shift = {1, 0, 0, 1, 6, 0};
  SetWorldTransform(target, &shift);
  BitBlt(target, 0, 0, 4, 4, source, 0, 0, SRCCOPY);
  EXPECT_EQ(target.Row(0, 10, kInk), "......##..");
}

}  // namespace
