/*
 * Loads a picture by resource id or from a BMP file and hands the caller a bitmap of the wanted
 * size; icon requests go straight to LoadIconImage. A bitmap passes from its source through
 * Stretched, which either returns it untouched or replaces it, so there is one bitmap to delete in
 * the end.
 */
#include "platform/gui/LoadImage.h"

#include "platform/base/FileContent.h"
#include "platform/gui/gdi/BmpDecode.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Icon.h"
#include "platform/gui/Resource.h"

namespace {

HBITMAP BitmapOfFile(LPCTSTR path) {
  std::vector<BYTE> content;
  if (!path || !ReadFileContent(path, content)) return nullptr;
  const auto picture = DecodeBmp(content);
  if (!picture) return nullptr;
  HBITMAP bitmap = CreateBitmap(picture->width, picture->height, 1, 32, nullptr);
  BITMAPINFO info{};
  // The negative height marks the rows as running from the top down, the order in which the
  // decoded pixels are handed over.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture->width, -picture->height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(picture->height), picture->pixels.data(), &info, DIB_RGB_COLORS);
  return bitmap;
}

// The picture at the size (0 keeps a side's own), stretched into a new
// bitmap when that differs; a replaced picture is deleted.
HBITMAP Stretched(HBITMAP picture, int width, int height) {
  BITMAP bm{};
  GetObject(picture, sizeof bm, &bm);
  // Each side is settled by itself, without keeping the proportions: a 32x16 picture asked for as
  // 64x0 becomes 64x16.
  if (width == 0) width = bm.bmWidth;
  if (height == 0) height = bm.bmHeight;
  if (bm.bmWidth == width && bm.bmHeight == height) return picture;
  HDC src = CreateCompatibleDC(nullptr);
  HDC dst = CreateCompatibleDC(nullptr);
  HBITMAP result = CreateBitmap(width, height, 1, 32, nullptr);
  HGDIOBJ oldSrc = SelectObject(src, picture);
  HGDIOBJ oldDst = SelectObject(dst, result);
  StretchBlt(dst, 0, 0, width, height, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  // The bitmaps leave their contexts before these are deleted: GDI does not delete a bitmap that
  // is still selected, and the result must be free for the caller.
  SelectObject(src, oldSrc);
  SelectObject(dst, oldDst);
  DeleteDC(src);
  DeleteDC(dst);
  DeleteObject(picture);
  return result;
}

}  // namespace

HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int width, int height, UINT flags) {
  if (type == IMAGE_ICON) return LoadIconImage(module, name, width, height);
  if (type != IMAGE_BITMAP || width < 0 || height < 0) return nullptr;
  HBITMAP picture = (flags & LR_LOADFROMFILE) ? BitmapOfFile(name) : LoadBitmap(module, name);
  return picture ? Stretched(picture, width, height) : nullptr;
}
