// Colour icons: loading their pictures from the modules' factories,
// drawing them, and what GetIconInfo tells of them and of cursors.
#include "platform/gui/Icon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/IconTable.h"
#include "platform/gui/Resource.h"

namespace {

// The negative height makes the rows run top-down, the order IconPixels keeps, so pixels pass in
// and out without flipping.
BITMAPINFO TopDownIconInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return info;
}

// Reads the bitmap's pixels into a picture of the same size. Null for anything GetObject cannot
// describe as a bitmap, or for an empty one. The bitmap stays the caller's to delete.
std::shared_ptr<const IconPixels> IconPictureOfBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  auto picture = std::make_shared<IconPixels>();
  picture->width = bm.bmWidth;
  picture->height = bm.bmHeight;
  picture->pixels.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  BITMAPINFO info = TopDownIconInfo(bm.bmWidth, bm.bmHeight);
  // GetDIBits answers the number of rows it copied; a count other than the full height counts as
  // failure, so no half-filled picture gets out.
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), picture->pixels.data(), &info, DIB_RGB_COLORS) !=
      bm.bmHeight)
    return nullptr;
  // Alpha 0 in every pixel is taken as a bitmap without an alpha channel, which would otherwise
  // draw as nothing. Such a picture is made opaque: 0x00FF0000 becomes 0xFFFF0000. One pixel with
  // any alpha is enough to leave the whole picture as it is.
  const auto transparent = [](uint32_t p) { return (p >> 24) == 0; };
  if (std::all_of(picture->pixels.begin(), picture->pixels.end(), transparent))
    for (uint32_t& p : picture->pixels) p |= 0xFF000000u;
  return picture;
}

// The module's picture of that id, read from a fresh bitmap of its factory.
std::shared_ptr<const IconPixels> LoadIconPicture(HINSTANCE module, UINT id) {
  const IconFactory factory = FindIconFactory(module, id);
  if (!factory) return nullptr;
  HBITMAP bitmap = factory();
  if (!bitmap) return nullptr;
  auto picture = IconPictureOfBitmap(bitmap);
  // The pixels have been copied by now, so the factory's bitmap is freed whether or not reading it
  // succeeded.
  DeleteObject(bitmap);
  return picture;
}

// Each target pixel takes the source pixel under its centre.
std::shared_ptr<const IconPixels> ScaledIconPicture(const IconPixels& from, int width, int height) {
  auto to = std::make_shared<IconPixels>();
  to->width = width;
  to->height = height;
  to->pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // The centre of row y is (y + 1/2) * from.height / height, doubled to stay in integers. From
    // 32 rows to 16, row 0 reads row 1 and row 15 reads row 31; as 2y + 1 is less than 2 * height,
    // the result stays inside the source. 64 bits keep the product from overflowing.
    const int64_t sy = (int64_t{2} * y + 1) * from.height / (int64_t{2} * height);
    for (int x = 0; x < width; ++x) {
      const int64_t sx = (int64_t{2} * x + 1) * from.width / (int64_t{2} * width);
      to->pixels[static_cast<size_t>(y) * width + x] = from.pixels[static_cast<size_t>(sy * from.width + sx)];
    }
  }
  return to;
}

// The AND mask of a colour icon: white (keep what is below) where the
// picture is fully transparent; rows padded to 16 bits as CreateBitmap reads them.
HBITMAP TransparencyMask(const IconPixels& picture) {
  // A width of 16 gives 2 bytes a row, 17 gives 4.
  const int rowBytes = (picture.width + 15) / 16 * 2;
  // The bits start at 0, black, which marks a pixel as covered by the icon. The leftmost pixel is
  // the highest bit of its byte: x = 10 sets 0x20 in byte 1 of the row.
  std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] >> 24) == 0)
        bits[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  return CreateBitmap(picture.width, picture.height, 1, 1, bits.data());
}

}  // namespace

HBITMAP CreateIconBitmap(const IconPixels& picture) {
  // The count must match the size because the copy below takes its length from the vector, while
  // the section is sized by width and height.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
    return nullptr;
  const BITMAPINFO info = TopDownIconInfo(picture.width, picture.height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return nullptr;
  // Rows of 32-bit pixels need no padding, so one copy fills the whole section.
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
  return bitmap;
}

HICON LoadIcon(HINSTANCE module, LPCTSTR name) {
  if (!module || !IS_INTRESOURCE(name)) return nullptr;
  // A MAKEINTRESOURCE name is no string: the pointer's value itself is the id.
  const auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
  // The loader runs only while no handle is kept for this id. A failed load gives an entry with no
  // picture, which is not kept, so a later call tries again.
  return KeptIconHandle(IconResourceKind::kIcon, module, id,
                        [module, id] { return IconEntry{nullptr, LoadIconPicture(module, id)}; });
}

HICON LoadIconImage(HINSTANCE module, LPCTSTR name, int width, int height) {
  if (!module || !IS_INTRESOURCE(name) || width < 0 || height < 0) return nullptr;
  // Loaded anew on each call, apart from the handle LoadIcon keeps, so freeing this icon does not
  // touch that one.
  std::shared_ptr<const IconPixels> picture =
      LoadIconPicture(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
  if (!picture) return nullptr;
  // Each zero side is settled on its own before the sizes are compared: a 48 by 48 picture asked
  // for as 16 by 0 comes out 16 by 48.
  if (width == 0) width = picture->width;
  if (height == 0) height = picture->height;
  if (width != picture->width || height != picture->height) picture = ScaledIconPicture(*picture, width, height);
  return AddOwnedIcon(std::move(picture));
}

BOOL DestroyIcon(HICON icon) { return ReleaseIconHandle(icon) ? TRUE : FALSE; }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
  // The entry is a copy that shares ownership of the picture, so the pixels outlive a DestroyIcon
  // on another thread while this draws.
  const std::optional<IconEntry> entry = FindIconEntry(icon);
  if (!entry || !entry->picture || (flags & DI_NORMAL) != DI_NORMAL) return FALSE;
  const IconPixels& picture = *entry->picture;
  HBITMAP bitmap = CreateIconBitmap(picture);
  if (!bitmap) return FALSE;
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  // AC_SRC_ALPHA expects colours premultiplied by alpha, as IconPixels holds them; the constant
  // 255 adds no further fading.
  const BOOL drawn = AlphaBlend(hdc, x, y, width ? width : picture.width, height ? height : picture.height, source, 0,
                                0, picture.width, picture.height, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap that is
  // still selected.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  return drawn;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const std::optional<IconEntry> entry = FindIconEntry(icon);
  if (!entry || !info) return FALSE;
  // A cursor brings its own hot spot and masks, and has no colour bitmap.
  if (entry->cursor) {
    const CursorImage image = entry->cursor();
    *info = {FALSE, static_cast<DWORD>(image.hotSpot.x), static_cast<DWORD>(image.hotSpot.y), image.masks, nullptr};
    return TRUE;
  }
  // An entry without a cursor factory has a picture. Its hot spot is the centre, (16, 16) for 32
  // by 32, and both bitmaps are made new for this call.
  const IconPixels& picture = *entry->picture;
  *info = {TRUE, static_cast<DWORD>(picture.width / 2), static_cast<DWORD>(picture.height / 2),
           TransparencyMask(picture), CreateIconBitmap(picture)};
  return TRUE;
}
