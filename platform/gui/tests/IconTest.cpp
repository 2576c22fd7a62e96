// Colour icons registered by a module: loading, sizes, drawing with their
// alpha, what GetIconInfo tells of them, and windows keeping their icons.
#include "GuiTestSupport.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Icon.h"
#include "platform/gui/LoadImage.h"
#include "platform/gui/Resource.h"
#include "platform/gui/tests/MemoryBitmap.h"

namespace guitest {
namespace {

constexpr UINT kIconId = 301;
constexpr UINT kPlainIconId = 302;
constexpr UINT kMissingIconId = 303;
constexpr uint32_t kOpaqueRed = 0xFFFF0000;
constexpr uint32_t kHalfBlue = 0x80000080;  // alpha 128, blue 128 premultiplied

// 4 x 4: the left half opaque red, the right half clear, but for a
// half-transparent blue pixel at (3, 3).
HBITMAP FourByFour() {
  IconPixels picture{4, 4, std::vector<uint32_t>(16, 0)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) picture.pixels[y * 4 + x] = kOpaqueRed;
  // Rows follow one another from the top, so (3, 3) is 3 * 4 + 3 = 15.
  picture.pixels[15] = kHalfBlue;
  return CreateIconBitmap(picture);
}

// As GDI draws: no alpha anywhere.
HBITMAP PlainGreen() {
  const uint32_t green[4] = {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
  return CreateBitmap(2, 2, 1, 32, green);
}

// Every test here calls this, so within one process the same name and ids are registered
// repeatedly. The module is given functions that make the bitmaps, not the bitmaps themselves.
HINSTANCE IconModule() {
  HINSTANCE module = RegisterResourceModule("IconTestModule");
  RegisterIconResource(module, kIconId, &FourByFour);
  RegisterIconResource(module, kPlainIconId, &PlainGreen);
  return module;
}

using IconTest = GuiTest;

// LoadIcon has to return the same kept handle each time, while LoadImage with no flags gives a
// separate icon that the caller destroys.
TEST_F(IconTest, LoadsKeptOrOwnedIconsByIdOnly) {
  HINSTANCE module = IconModule();
  const HICON icon = LoadIcon(module, MAKEINTRESOURCE(kIconId));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(kIconId)), icon);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(kMissingIconId)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(kIconId)), nullptr);  // no system icons
  // The text "301" is a name, not the number that MAKEINTRESOURCE packs into the pointer, so it
  // must not find the icon.
  EXPECT_EQ(LoadIcon(module, u"301"), nullptr);
  EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(kMissingIconId), IMAGE_ICON, 0, 0, 0), nullptr);
  // A cursor of the same id is another resource.
  EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(kIconId)), nullptr);

  const auto sized = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(kIconId), IMAGE_ICON, 8, 8, 0));
  ASSERT_NE(sized, nullptr);
  EXPECT_NE(sized, icon);
  EXPECT_TRUE(DestroyIcon(sized));
  // The first call ended the handle, so destroying it again or drawing with it has to fail.
  EXPECT_FALSE(DestroyIcon(sized));
  MemoryBitmap canvas(4, 4, RGB(0, 0, 0));
  EXPECT_FALSE(DrawIcon(canvas, 0, 0, sized));
  // A kept icon outlives DestroyIcon.
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(DrawIcon(canvas, 0, 0, icon));
}

// The icon is drawn at (2, 2), so canvas (5, 5) shows its pixel (3, 3), the half-transparent one.
// At size 8 each source pixel covers 2 x 2: canvas (9, 9) is 7 pixels in, and 7 / 2 gives 3, the
// same pixel. Canvas (6, 6) lies just past the 4 x 4 picture and keeps the background.
TEST_F(IconTest, DrawsBlendedByAlphaAtItsOwnOrAGivenSize) {
  HINSTANCE module = IconModule();
  const HICON icon = LoadIcon(module, MAKEINTRESOURCE(kIconId));
  const HICON large = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(kIconId), IMAGE_ICON, 8, 8, 0));
  const COLORREF green = RGB(0, 200, 0);
  // Half blue over green: 128 + 0 blue, 200 * 127 / 255 green.
  const COLORREF mixed = RGB(0, 100, 128);
  const struct {
    const char* how;
    HICON icon;
    int size;  // 0 for DrawIcon
    POINT at;
    COLORREF expected;
  } cases[] = {
      {"opaque", icon, 0, {2, 2}, RGB(255, 0, 0)},
      {"clear", icon, 0, {4, 2}, green},
      {"half", icon, 0, {5, 5}, mixed},
      {"past the icon", icon, 0, {6, 6}, green},
      {"stretched opaque", icon, 8, {5, 9}, RGB(255, 0, 0)},
      {"stretched clear", icon, 8, {6, 2}, green},
      {"stretched half", icon, 8, {9, 9}, mixed},
      {"loaded at 8, own size", large, 0, {9, 8}, mixed},
  };
  for (const auto& c : cases) {
    // A fresh canvas for each case, as blending over an earlier drawing would change the result.
    MemoryBitmap canvas(12, 12, green);
    const BOOL drawn = c.size ? DrawIconEx(canvas, 2, 2, c.icon, c.size, c.size, 0, nullptr, DI_NORMAL)
                              : DrawIcon(canvas, 2, 2, c.icon);
    EXPECT_TRUE(drawn) << c.how;
    EXPECT_EQ(canvas.At(c.at.x, c.at.y), c.expected) << c.how;
  }
  DestroyIcon(large);
}

TEST_F(IconTest, APictureWithoutAlphaIsOpaque) {
  const HICON plain = LoadIcon(IconModule(), MAKEINTRESOURCE(kPlainIconId));
  MemoryBitmap canvas(4, 4, RGB(0, 0, 200));
  ASSERT_TRUE(DrawIcon(canvas, 1, 1, plain));
  // The 2 x 2 icon at (1, 1) covers columns 1 and 2 of this row. With its zero alpha taken
  // literally it would have left the row blue.
  EXPECT_EQ(canvas.Row(1, 4, RGB(0, 255, 0)), ".##.");
}

TEST_F(IconTest, OnlyColourIconsDrawButGetIconInfoDescribesEither) {
  HINSTANCE module = IconModule();
  MemoryBitmap canvas(4, 4, RGB(0, 0, 0));
  const HICON icon = LoadIcon(module, MAKEINTRESOURCE(kIconId));
  // DI_IMAGE alone is refused, unlike the DI_NORMAL used above, which also includes the mask.
  EXPECT_FALSE(DrawIconEx(canvas, 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE));
  EXPECT_FALSE(DrawIcon(canvas, 0, 0, LoadCursor(nullptr, IDC_ARROW)));
  EXPECT_FALSE(DrawIcon(canvas, 0, 0, nullptr));

  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  // An icon has no hotspot of its own, so its centre is reported: 4 / 2 = 2.
  EXPECT_EQ(info.xHotspot, 2u);
  uint32_t colour[16] = {};
  BITMAPINFO header{};
  // The negative height asks for rows from the top down, so colour[0] is the top left pixel and
  // colour[15] the bottom right. A positive one would put the bottom row first.
  header.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ASSERT_EQ(GetDIBits(nullptr, info.hbmColor, 0, 4, colour, &header, DIB_RGB_COLORS), 4);
  EXPECT_EQ(colour[0], kOpaqueRed);
  EXPECT_EQ(colour[15], kHalfBlue);
  // White in the mask where the picture is clear.
  HDC maskDc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(maskDc, info.hbmMask);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(maskDc, 2, 0), RGB(255, 255, 255));
  // The half-transparent pixel counts as part of the picture, so only fully clear pixels are white
  // in the mask.
  EXPECT_EQ(GetPixel(maskDc, 3, 3), RGB(0, 0, 0));
  // The mask has to leave the DC before it is deleted, because a bitmap still selected cannot be.
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  // GetIconInfo makes both bitmaps for the caller, who must delete them; the icon does not depend
  // on them.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
}

TEST_F(IconTest, WindowsKeepABigAndASmallIcon) {
  HINSTANCE module = IconModule();
  const HICON icon = LoadIcon(module, MAKEINTRESOURCE(kIconId));
  const HICON other = LoadIcon(module, MAKEINTRESOURCE(kPlainIconId));
  Window top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  // WM_SETICON answers with the icon that was set before for the same kind, or null if there was
  // none. No handler is set, so DefWindowProc does the keeping.
  const auto set = [&](WPARAM kind, HICON i) {
    return reinterpret_cast<HICON>(SendMessage(top, WM_SETICON, kind, reinterpret_cast<LPARAM>(i)));
  };
  const auto get = [&](WPARAM kind) { return reinterpret_cast<HICON>(SendMessage(top, WM_GETICON, kind, 0)); };
  EXPECT_EQ(set(ICON_BIG, icon), nullptr);
  EXPECT_EQ(set(ICON_SMALL, other), nullptr);
  EXPECT_EQ(get(ICON_BIG), icon);
  EXPECT_EQ(get(ICON_SMALL), other);
  // Replacing the big icon returns the old one, and a null icon empties that place. The small icon
  // must stay untouched throughout.
  EXPECT_EQ(set(ICON_BIG, other), icon);
  EXPECT_EQ(get(ICON_BIG), other);
  EXPECT_EQ(set(ICON_BIG, nullptr), other);
  EXPECT_EQ(get(ICON_BIG), nullptr);
  EXPECT_EQ(get(ICON_SMALL), other);
}

}  // namespace
}  // namespace guitest
