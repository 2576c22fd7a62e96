// The toolkit's own bitmaps, drawn by our code and found by id in its module.
#include <gtest/gtest.h>

#include "platform/gui/Resource.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "widgets/draw/WidgetsResource.h"

namespace {

TEST(WidgetsResourceTest, TheBranchGlyphsAreABoxWithAPlusOrAMinus) {
  // Both glyphs share the grey box and the horizontal stroke, black at (5, 7). Only the pixel
  // above the centre, (7, 5), differs: black for the plus, white for the minus.
  const struct {
    UINT id;
    COLORREF upright;  // the middle of the plus's upright stroke
  } cases[] = {{IDB_WIDGETS_EXPAND, RGB(0, 0, 0)}, {IDB_WIDGETS_COLLAPSE, RGB(255, 255, 255)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const LPCTSTR name = MAKEINTRESOURCE(c.id);
    // The search by id alone must end in the toolkit's own module.
    ASSERT_EQ(FindBitmapModule(name), WidgetsResourceHandle());
    HBITMAP bitmap = LoadBitmap(WidgetsResourceHandle(), name);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, 11, 7), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, 5, 7), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 7, 5), c.upright);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back in first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

}  // namespace
