// The memory DC's coverage and copy-back, and its static drawing routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"
#include "widgets/draw/MemDC.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using drawtest::Cdc;
using drawtest::InkBox;
using drawtest::kPaper;
using drawtest::Picture;
using Qn::UI::MemDC;

// Drawn pixels are found by comparing with kPaper, so the ink must be a different colour.
constexpr COLORREF kInk = RGB(200, 0, 0);

TEST(MemDCTest, AnEmptyRectangleCoversTheClipBox) {
  MemoryBitmap target(40, 30, kPaper);
  // The clip box is what the memory DC should take as its area: 30 - 10 = 20 wide and 15 - 5 = 10
  // high.
  IntersectClipRect(target, 10, 5, 30, 15);
  {
    // The copy back to the target happens when the memory DC is destroyed, so it lives in a block
    // that ends before the target is examined.
    MemDC memory(Cdc(target), CRect(), kInk);
    BITMAP bm{};
    memory.GetBitmap()->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 20);
    EXPECT_EQ(bm.bmHeight, 10);
  }
  // Lifts the clip before the pixels are read, since GDI's GetPixel answers CLR_INVALID outside a
  // clip region.
  SelectClipRgn(target, nullptr);
  const RECT box = InkBox(target, 40, 30, kPaper);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 30);
  EXPECT_EQ(box.bottom, 15);
}

TEST(MemDCTest, BackgroundMinusOneStartsFromTheTargetAndDiscardCopiesNothing) {
  MemoryBitmap target(20, 20, kPaper);
  // With the rectangle's corner at 5,5, target pixel 6,7 is pixel 1,2 of the memory surface.
  SetPixel(target, 6, 7, kInk);
  {
    // No background colour is given, so the surface starts as a copy of the target. Otherwise the
    // ink at 6,7 would be lost when the surface is copied back.
    MemDC memory(Cdc(target), CRect(5, 5, 15, 15));
    EXPECT_EQ(memory.GetPixel(1, 2), kInk);
    memory.SetPixel(0, 0, RGB(0, 0, 255));
  }
  EXPECT_EQ(target.At(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(target.At(6, 7), kInk);
  {
    MemDC memory(Cdc(target), CRect(0, 0, 20, 20), RGB(0, 255, 0));
    // Cancels the copy back: the surface was filled with green, yet the target must still show
    // paper.
    memory.Discard();
  }
  EXPECT_EQ(target.At(0, 0), kPaper);
}

TEST(MemDCTest, TurnedSurfacesAreCopiedBackAQuarterTurn) {
  // Surface pixel x,y lands at left + 99 - y, top + x when turned clockwise, and at left + y, top
  // + 19 - x the other way. For pixel 1,2 in the rectangle at 10,30 that gives 107,31 and 12,48.
  const struct {
    const char* name;
    MemDC::tagEnumRotate rotation;
    POINT surfaceCorner;  // where surface pixel (1, 2) lands
  } cases[] = {{"clockwise", MemDC::ROTATE_CLOCKWISE, {10 + 100 - 1 - 2, 30 + 1}},
               {"counter-clockwise", MemDC::ROTATE_COUNTERCLOCKWISE, {10 + 2, 30 + 20 - 1 - 1}}};
  for (const auto& c : cases) {
    MemoryBitmap target(120, 60, kPaper);
    {
      // A 100 x 20 rectangle: the caller draws on a 20 x 100 surface.
      MemDC memory(Cdc(target), CRect(10, 30, 110, 50), RGB(0, 0, 255), c.rotation);
      BITMAP bm{};
      memory.GetBitmap()->GetBitmap(&bm);
      EXPECT_EQ(bm.bmWidth, 20) << c.name;
      EXPECT_EQ(bm.bmHeight, 100) << c.name;
      memory.SetPixel(1, 2, kInk);
    }
    EXPECT_EQ(target.At(c.surfaceCorner.x, c.surfaceCorner.y), kInk) << c.name;
    // The blue background must fill the rectangle exactly. A turn that is off by one would shift
    // an edge of this box or leave a line of paper.
    const RECT box = InkBox(target, 120, 60, kPaper);
    EXPECT_EQ(box.left, 10) << c.name;
    EXPECT_EQ(box.right, 110) << c.name;
    EXPECT_EQ(box.top, 30) << c.name;
    EXPECT_EQ(box.bottom, 50) << c.name;
    // The caller's DC must come back in its usual graphics mode, or its later drawing could behave
    // differently.
    EXPECT_EQ(GetGraphicsMode(target), GM_COMPATIBLE) << c.name;
  }
}

TEST(MemDCTest, ATurnedSurfaceStartsAsThePictureUnderItsRectangle) {
  for (const auto rotation : {MemDC::ROTATE_CLOCKWISE, MemDC::ROTATE_COUNTERCLOCKWISE}) {
    SCOPED_TRACE(rotation);
    MemoryBitmap target(120, 60, kPaper);
    // Two marks at unequal distances from the rectangle's edges, so a turn in the wrong direction
    // or off by one moves at least one of them.
    SetPixel(target, 12, 31, kInk);
    SetPixel(target, 100, 45, RGB(0, 0, 255));
    { MemDC memory(Cdc(target), CRect(10, 30, 110, 50), MemDC::kCopyTarget, rotation); }
    // Nothing is drawn on the surface, so the turn on the way in and the turn on the way back must
    // cancel out.
    EXPECT_EQ(target.At(12, 31), kInk);
    EXPECT_EQ(target.At(100, 45), RGB(0, 0, 255));
    // Right and bottom are exclusive: the marks at 12,31 and 100,45 give 101 and 46. A stray pixel
    // outside them would widen the box.
    const RECT box = InkBox(target, 120, 60, kPaper);
    EXPECT_EQ(box.left, 12);
    EXPECT_EQ(box.top, 31);
    EXPECT_EQ(box.right, 101);
    EXPECT_EQ(box.bottom, 46);
  }
}

TEST(MemDCTest, TrianglesAreTheirRowsOfPixels) {
  // Directions 0 to 3 point up, down, left and right; another value draws nothing. In the 11 x 9
  // case the upward triangle fills rows 3 to 6 with widths 1, 3, 5 and 7, centred on column 5.
  // Comparing whole pictures also catches pixels outside the shape.
  const struct {
    const char* name;
    CRect rect;
    int direction;
    std::vector<std::string> rows;
  } cases[] = {
      {"up, extent 1: only the apex", CRect(0, 0, 10, 3), 0, {"..........", ".....#....", ".........."}},
      {"up", CRect(0, 0, 11, 9), 0,
       {"...........", "...........", "...........", ".....#.....", "....###....", "...#####...", "..#######..",
        "...........", "..........."}},
      {"down", CRect(0, 0, 11, 9), 1,
       {"...........", "...........", "...........", "..#######..", "...#####...", "....###....", ".....#.....",
        "...........", "..........."}},
      {"left", CRect(0, 0, 9, 9), 2,
       {".........", "......#..", ".....##..", "....###..", "...####..", "....###..", ".....##..", "......#..",
        "........."}},
      {"right", CRect(0, 0, 9, 9), 3,
       {".........", "...#.....", "...##....", "...###...", "...####..", "...###...", "...##....", "...#.....",
        "........."}},
      {"unknown direction", CRect(0, 0, 5, 5), 4, {".....", ".....", ".....", ".....", "....."}},
  };
  for (const auto& c : cases) {
    MemoryBitmap target(c.rect.Width(), c.rect.Height(), kPaper);
    // Remembers the selected pen: the routine must put it back and not leave one of its own in the
    // caller's DC.
    HGDIOBJ pen = GetCurrentObject(target, OBJ_PEN);
    MemDC::DrawTriangle(Cdc(target), c.rect, c.direction, kInk);
    EXPECT_EQ(Picture(target, c.rect.Width(), c.rect.Height(), kPaper), c.rows) << c.name;
    EXPECT_EQ(GetCurrentObject(target, OBJ_PEN), pen) << c.name;
  }
}

TEST(MemDCTest, OneVerticalStringAtTheBottomLandsBottomCentre) {
  MemoryBitmap target(60, 80, kPaper);
  // With an opaque background the text cells would be painted too and count as ink; now only the
  // strokes do.
  SetBkMode(target, TRANSPARENT);
  MemDC::DrawTextVertically(Cdc(target), std::vector<CString>{u"中"}, CRect(0, 0, 60, 80), 2, 2);
  const RECT box = InkBox(target, 60, 80, kPaper);
  ASSERT_LT(box.left, box.right);
  // A lone character must lie within the lowest 20 of the 80 rows.
  EXPECT_GE(box.top, 60);
  // Compares the free space left and right of the ink. Two pixels of difference are allowed, as a
  // glyph need not fill its cell evenly.
  EXPECT_LE(std::abs((box.left - 0) - (60 - box.right)), 2);
  EXPECT_EQ(GetClipRgn(target, CreateRectRgn(0, 0, 0, 0)), 0);  // no clipping region left
}

TEST(MemDCTest, TurnedTextStaysInItsRectangleAndTheModeComesBack) {
  const struct {
    const char* name;
    MemDC::tagEnumRotate rotation;
    bool tall;  // the ink runs down the rectangle rather than across
  } cases[] = {{"top to bottom", MemDC::ROTATE_CLOCKWISE, true},
               {"bottom to top", MemDC::ROTATE_COUNTERCLOCKWISE, true},
               {"unturned", MemDC::ROTATE_NONE, false}};
  for (const auto& c : cases) {
    MemoryBitmap target(60, 90, kPaper);
    SetBkMode(target, TRANSPARENT);
    // Turned text gets a 20 x 70 rectangle and unturned text a 60 x 20 one, so the line of four
    // characters runs along the longer side.
    const CRect rect = c.tall ? CRect(20, 10, 40, 80) : CRect(0, 10, 60, 30);
    MemDC::DrawTextRotate(Cdc(target), u"基金净值", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, c.rotation);
    const RECT ink = InkBox(target, 60, 90, kPaper);
    // Stops here if nothing was drawn, because the bounds checks below say nothing about an empty
    // box.
    ASSERT_LT(ink.left, ink.right) << c.name;
    EXPECT_GE(ink.left, rect.left) << c.name;
    EXPECT_LE(ink.right, rect.right) << c.name;
    EXPECT_GE(ink.top, rect.top) << c.name;
    EXPECT_LE(ink.bottom, rect.bottom) << c.name;
    // Only the ink's proportions are compared, since exact pixels depend on the font: it must be
    // taller than wide just when the text is turned.
    EXPECT_EQ(ink.bottom - ink.top > ink.right - ink.left, c.tall) << c.name;
    EXPECT_EQ(GetGraphicsMode(target), GM_COMPATIBLE) << c.name;
  }
}

TEST(MemDCTest, VerticalTextWithAnUnknownAlignmentOrNoRoomDrawsNothing) {
  const struct {
    const char* name;
    CRect rect;
    int align;
  } cases[] = {{"align 4", CRect(0, 0, 30, 60), 4}, {"align -1", CRect(0, 0, 30, 60), -1},
               {"empty rectangle", CRect(10, 10, 10, 60), 0}};
  for (const auto& c : cases) {
    MemoryBitmap target(30, 60, kPaper);
    MemDC::DrawTextVertically(Cdc(target), CString(u"基金"), c.rect, 2, c.align);
    // A right edge of 0 is how the ink box reports a target without ink.
    EXPECT_EQ(InkBox(target, 30, 60, kPaper).right, 0) << c.name;
  }
}

TEST(MemDCTest, VerticalCharactersStackTopToBottom) {
  MemoryBitmap target(30, 120, kPaper);
  SetBkMode(target, TRANSPARENT);
  MemDC::DrawTextVertically(Cdc(target), CString(u"一二三"), CRect(0, 0, 30, 120), 0, 0);
  // Three separate bands of ink from the top.
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < 120; ++y) {
    bool inked = false;
    // A row counts as inked when at least one of its 30 pixels differs from the paper.
    for (int x = 0; x < 30; ++x) inked = inked || target.At(x, y) != kPaper;
    // Counts only the step from a blank row to an inked one, so a stroke several rows thick is one
    // band. Strokes of one character count separately when a blank row lies between them.
    if (inked && !inBand) ++bands;
    inBand = inked;
  }
  EXPECT_EQ(bands, 6);  // 一 is one stroke, 二 two, 三 three: 1 + 2 + 3 bars
}

TEST(MemDCTest, Rotate90TurnsOnlyMatchingBlocks) {
  // The colour of a source pixel holds its own coordinates, so a misplaced pixel can be told from
  // its neighbours.
  MemoryBitmap source(3, 2, kPaper);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(source, x, y, RGB(x, y, 9));
  MemoryBitmap mismatched(3, 3, kPaper);
  // A 3 x 2 block turns into 2 x 3. The 3 x 3 target does not match, so the call must leave it
  // untouched.
  MemDC::Rotate90(Cdc(source), CRect(0, 0, 3, 2), Cdc(mismatched), CRect(0, 0, 3, 3), true);
  EXPECT_EQ(InkBox(mismatched, 3, 3, kPaper).right, 0);
  const struct {
    const char* name;
    bool clockwise;
    // Where source pixel x,y should land. The top right pixel 2,0 goes to 1,2 clockwise and to 0,0
    // counter-clockwise.
    POINT (*place)(int x, int y);
  } cases[] = {{"clockwise", true, [](int x, int y) { return POINT{1 - y, x}; }},
               {"counter-clockwise", false, [](int x, int y) { return POINT{y, 2 - x}; }}};
  for (const auto& c : cases) {
    // Larger than the 2 x 3 result, so the check at 3,3 can show that nothing is written outside
    // the block.
    MemoryBitmap target(4, 4, kPaper);
    MemDC::Rotate90(Cdc(source), CRect(0, 0, 3, 2), Cdc(target), CRect(0, 0, 2, 3), c.clockwise);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const POINT p = c.place(x, y);
        EXPECT_EQ(target.At(p.x, p.y), RGB(x, y, 9)) << c.name << " " << x << "," << y;
      }
    EXPECT_EQ(target.At(3, 3), kPaper) << c.name;
  }
}

TEST(MemDCTest, ReplaceColorAndGrayRectReworkOnlyTheRectangle) {
  MemoryBitmap target(4, 1, RGB(10, 20, 30));
  // The right edge is exclusive: pixel 1 is the last one replaced, and pixel 2 keeps the old
  // colour although it matches too.
  MemDC::ReplaceColor(Cdc(target), CRect(0, 0, 2, 1), RGB(10, 20, 30), kInk);
  EXPECT_EQ(target.At(1, 0), kInk);
  EXPECT_EQ(target.At(2, 0), RGB(10, 20, 30));
  MemDC::GrayRect(Cdc(target), CRect(2, 0, 4, 1));
  // (6 x 20 + 3 x 10 + 30) / 10 = 18.
  EXPECT_EQ(target.At(3, 0), RGB(18, 18, 18));
  // A rectangle without width must change nothing. Graying pixel 0 would turn its red 200 into 3 x
  // 200 / 10 = 60 in the three channels.
  MemDC::GrayRect(Cdc(target), CRect(0, 0, 0, 1));
  EXPECT_EQ(target.At(0, 0), kInk);
}

TEST(MemDCTest, GradientsRunFromEdgeToEdge) {
  MemoryBitmap target(256, 4, kPaper);
  // The last argument, 0, runs the gradient from left to right; the first column must have exactly
  // the first colour.
  MemDC::FillRect(Cdc(target), CRect(0, 0, 256, 4), RGB(0, 0, 0), RGB(255, 255, 255), 0);
  EXPECT_EQ(target.At(0, 0), RGB(0, 0, 0));
  EXPECT_LT(GetRValue(target.At(100, 0)), GetRValue(target.At(200, 0)));
  // Paints over the gradient with a bar that is darker towards both ends and brighter in the
  // middle, so column 128 must beat columns 10 and 245.
  MemDC::Draw_vert_bar(Cdc(target), CRect(0, 0, 256, 4), RGB(0, 0, 0), RGB(254, 254, 254));
  EXPECT_GT(GetRValue(target.At(128, 2)), GetRValue(target.At(10, 2)));
  EXPECT_GT(GetRValue(target.At(128, 2)), GetRValue(target.At(245, 2)));
}

TEST(MemDCTest, PressedButtonIsAShadowOutline) {
  MemoryBitmap target(10, 10, kPaper);
  // The last argument draws the button pressed. The left edge and the bottom right corner then
  // share the shadow colour, and the inside is plain face colour.
  MemDC::Draw3DButton(Cdc(target), CRect(0, 0, 10, 10), true);
  EXPECT_EQ(target.At(0, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(target.At(9, 9), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(target.At(5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST(SaveBmpTest, WritesTheHeaderBytesAndBottomUpRows) {
  const drawtest::TempFolder folder("savebmp");
  MemoryBitmap picture(3, 2, kPaper);
  // A bitmap file stores its bottom row first, so this pixel must come out right after the 54
  // header bytes.
  SetPixel(picture, 0, 1, RGB(1, 2, 3));  // bottom row, first pixel
  ASSERT_TRUE(MemDC::SaveBmp(picture.bitmap(), folder.File("picture.bmp")));
  std::ifstream in(folder.Path() / "picture.bmp", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // 24 bits: rows of 12 bytes, d = 24, file size d + 54.
  const std::vector<unsigned char> head = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                           40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0};
  // Three pixels take 9 bytes, padded to 12 so that a row is a multiple of 4. Two rows make 24,
  // and 24 + 54 = 78. The check must stop the test on failure, as the lines below index into the
  // bytes.
  ASSERT_EQ(bytes.size(), 78u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + head.size()), head);
  // The rest of the header, resolution and colour counts, is zero; the array above covers bytes 0
  // to 37.
  for (size_t i = 38; i < 54; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[54], 3);  // blue, green, red
  EXPECT_EQ(bytes[55], 2);
  EXPECT_EQ(bytes[56], 1);
  // The second row in the file starts at 54 + 12 = 66.
  EXPECT_EQ(bytes[66], 255);  // the top row follows
}

TEST(SaveBmpTest, WindowsSaveTheirClientRectangleOrTheWholeWindow) {
  const drawtest::TempFolder folder("savebmp");
  // A popup without a border, so the whole window is just its 40 x 30 area.
  HWND hwnd = CreateWindowEx(0, u"Button", u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr,
                             nullptr);
  HDC dc = GetWindowDC(hwnd);
  const RECT all = {0, 0, 40, 30};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Paints the window itself red, so the saved bytes show whether its pixels were really read.
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(hwnd, dc);
  CWnd* wnd = CWnd::FromHandle(hwnd);
  const struct {
    const char* name;
    std::optional<CRect> rect;
    // Expected file size: 4 pixels take 12 bytes a row without padding, so 54 + 3 * 12 = 90. The
    // whole window has 40 * 3 = 120 bytes a row and 30 rows, 3654 in all.
    size_t size;
  } cases[] = {{"client rectangle", CRect(0, 0, 4, 3), 54 + 3 * 12}, {"whole window", std::nullopt, 54 + 30 * 120}};
  for (const auto& c : cases) {
    CRect area = c.rect.value_or(CRect());
    // A null rectangle asks for the whole window. The area is a local copy because the call takes
    // a pointer and the case table is const.
    ASSERT_TRUE(MemDC::SaveBmp(wnd, folder.File("window.bmp"), c.rect ? &area : nullptr)) << c.name;
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "window.bmp"), c.size) << c.name;
    std::ifstream in(folder.Path() / "window.bmp", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Pixels are stored as blue, green, red, so the red of the first pixel is the third byte after
    // the header, 54 + 2.
    EXPECT_EQ(bytes[56], 255) << c.name;  // red
    EXPECT_EQ(bytes[54], 0) << c.name;
  }
  DestroyWindow(hwnd);
  // The wrapper still exists but its window is gone; saving must answer false.
  EXPECT_FALSE(MemDC::SaveBmp(wnd, folder.File("gone.bmp")));
}

TEST(SaveBmpTest, FailuresAnswerFalseAndLeaveNoFile) {
  const drawtest::TempFolder folder("savebmp");
  MemoryBitmap picture(3, 2, kPaper);
  EXPECT_FALSE(MemDC::SaveBmp(picture.bitmap(), folder.File("no-such-folder/picture.bmp")));
  // The cast picks the overload: a bare nullptr would fit both the bitmap and the window version.
  EXPECT_FALSE(MemDC::SaveBmp(static_cast<HBITMAP>(nullptr), folder.File("null.bmp")));
  EXPECT_FALSE(MemDC::SaveBmp(static_cast<CWnd*>(nullptr), folder.File("window.bmp")));
  // Checked after the three failures together, so a file left behind by one of them in the folder
  // fails the test.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
