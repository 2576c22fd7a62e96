// CDC and the GDI object classes.
#include <gtest/gtest.h>

#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CWinApp.h"

namespace {

// Gives each test a white 10 by 10 surface of 32 bits a pixel, with valid coordinates from 0 to 9.
class MemoryDC : public ::testing::Test {
 protected:
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(10, 10, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
  }
  // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap has to be
  // selected out first.
  void TearDown() override { dc.SelectObject(old); }
};

TEST_F(MemoryDC, SelectionAnswersThePreviousObject) {
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* previous = dc.SelectObject(&red);
  ASSERT_NE(previous, nullptr);
  // A new DC starts with the stock black pen, which no CPen of the test owns.
  EXPECT_EQ(previous->m_hObject, ::GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.SelectObject(previous), &red);  // an object that owns the handle is found again
  dc.MoveTo(0, 0);
  dc.LineTo(5, 0);
  // Black and not red: the first pen is really in use again.
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
}

TEST_F(MemoryDC, FillSolidRectAndDraw3dRect) {
  dc.FillSolidRect(CRect(1, 1, 3, 3), RGB(0, 128, 0));
  // The right and bottom edges are exclusive, so the fill covers 1 to 2 and this is its last
  // pixel.
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 128, 0));
  EXPECT_EQ(dc.GetBkColor(), RGB(0, 128, 0));  // FillSolidRect leaves the background colour set
  dc.Draw3dRect(CRect(0, 0, 10, 10), RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  // The top edge stops one pixel short of the right side. The corner (9, 0) therefore takes the
  // second colour, and so does (0, 9).
  EXPECT_EQ(dc.GetPixel(8, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(9, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(0, 9), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));
}

TEST_F(MemoryDC, DragRectInvertsItsFrameAndTheLastOne) {
  CBrush yellow(RGB(255, 255, 0));
  // The brush is combined with the pixels by exclusive or: white (255, 255, 255) with yellow (255,
  // 255, 0) gives blue (0, 0, 255). Drawing the same frame twice restores the pixels.
  dc.DrawDragRect(CRect(1, 1, 8, 8), CSize(2, 2), nullptr, CSize(2, 2), &yellow);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 255));
  // The frame covers 1 to 2 and 6 to 7 in each direction, which leaves 3 to 5 untouched.
  EXPECT_EQ(dc.GetPixel(2, 5), RGB(0, 0, 255)) << "two pixels thick";
  EXPECT_EQ(dc.GetPixel(3, 5), RGB(255, 255, 255)) << "the inside stays";
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 0, 255));
  // Moving the frame: the last one is inverted back.
  dc.DrawDragRect(CRect(3, 3, 5, 5), CSize(2, 2), CRect(1, 1, 8, 8), CSize(2, 2), &yellow);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 0, 255)) << "a frame thicker than half the rectangle fills it";
  // Without a new rectangle the call only takes the last frame away, as at the end of a drag.
  dc.DrawDragRect(nullptr, CSize(), CRect(3, 3, 5, 5), CSize(2, 2), &yellow);
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 255, 255));
  dc.DrawDragRect(CRect(0, 0, 2, 2), CSize(1, 1), nullptr, CSize(), nullptr);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0)) << "without a brush the pixels are inverted";
}

TEST_F(MemoryDC, TextMeasuresAndSavesState) {
  CFont font;
  // The size is in tenths of a point: 90 is 9 points, and 9 * 96 / 72 = 12 pixels. The negative
  // height means character height, not cell height.
  font.CreatePointFont(90, u"宋体");
  LOGFONT lf;
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -12);  // 9 points at 96 pixels an inch
  // The saved state holds both the font and the text colour, so a single RestoreDC undoes the two
  // changes below.
  const int saved = dc.SaveDC();
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(1, 2, 3));
  EXPECT_GT(dc.GetTextExtent(u"基金").cx, 0);
  dc.RestoreDC(saved);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_NE(dc.GetCurrentFont()->m_hObject, font.m_hObject);
}

TEST(GdiObjectClassTest, ObjectsOwnTheirHandles) {
  HGDIOBJ handle;
  {
    CBrush brush(RGB(1, 2, 3));
    handle = brush.m_hObject;
    EXPECT_EQ(::GetObjectType(handle), OBJ_BRUSH);
  }
  // The copied handle outlives the CBrush, and type 0 shows that the destructor deleted the
  // object. Create nothing in between, as a new object might reuse the handle.
  EXPECT_EQ(::GetObjectType(handle), 0u);
  CRgn a, b, both;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 20, 20);
  // CombineRgn writes into an existing region, so the target has to be created first, even if
  // empty.
  both.CreateRectRgn(0, 0, 0, 0);
  // The overlap runs from (5, 5) to (10, 10), a single rectangle, hence SIMPLEREGION.
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  EXPECT_TRUE(both.PtInRegion(7, 7));
  CBrush face;
  face.CreateSysColorBrush(COLOR_BTNFACE);
  LOGBRUSH lb;
  face.GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, ::GetSysColor(COLOR_BTNFACE));
}

HBITMAP MakeRedSquare() {
  HBITMAP bitmap = ::CreateBitmap(3, 3, 1, 32, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const RECT r = {0, 0, 3, 3};
  HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
  ::FillRect(dc, &r, red);
  ::DeleteObject(red);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // The bitmap was selected out before its DC was deleted, and it now belongs to the caller.
  return bitmap;
}

TEST(GdiObjectClassTest, BitmapsLoadFromRegisteredResources) {
  HINSTANCE module = ::RegisterResourceModule("mfc-test");
  EXPECT_EQ(::RegisterResourceModule("mfc-test"), module);
  ::RegisterBitmapResource(module, 4711, MakeRedSquare);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(4711));
  BITMAP info;
  bitmap.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 3);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
  dc.SelectObject(old);
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(4712));
  // Ids count per module: 4711 is known to "mfc-test" but not to "other".
  EXPECT_EQ(::LoadBitmap(::RegisterResourceModule("other"), MAKEINTRESOURCE(4711)), nullptr);
}

TEST(GdiObjectClassTest, ImageListsOwnTheirList) {
  CImageList list;
  ASSERT_TRUE(list.Create(32, 32, ILC_COLOR16, 15, 1));
  // The 15 passed to Create is room for images, not a number of images.
  EXPECT_EQ(list.GetImageCount(), 0);
  EXPECT_TRUE(list.DeleteImageList());
  EXPECT_FALSE(list.DeleteImageList());
}

TEST(AfxMessageBoxTest, TheHookAnswersWithTheApplicationsName) {
  CWinApp app(u"青禾");
  // The hook below captures these two by reference, so it must be removed before they go out of
  // scope.
  CString seenCaption;
  UINT seenType = 0;
  ::SetMessageBoxHook([&](HWND, const CString&, const CString& caption, UINT type) {
    seenCaption = caption;
    seenType = type;
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox(u"确定退出吗?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(seenCaption, u"青禾");
  EXPECT_EQ(seenType, MB_YESNO | MB_ICONQUESTION);
  ::SetMessageBoxHook(nullptr);
  // With no hook set, the answer is the box's default button, so MB_DEFBUTTON2 turns Yes into No.
  const struct {
    UINT type;
    int answer;
  } defaults[] = {{MB_OK, IDOK}, {MB_YESNO, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_RETRYCANCEL, IDRETRY}};
  for (const auto& d : defaults) EXPECT_EQ(AfxMessageBox(u"?", d.type), d.answer) << d.type;
  EXPECT_EQ(AfxGetApp(), &app);
}

}  // namespace
