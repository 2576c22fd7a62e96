// Bitmaps that depend on a DC, and DIB pixel transfer.
#include <algorithm>
#include <cstring>

#include "platform/gui/gdi/DcData.h"

namespace {

// The surface row that DIB scan line `line` names (scan lines count from the
// bottom for a bottom-up DIB).
int SurfaceRow(const Surface& s, const BITMAPINFOHEADER& h, int line) {
  return h.biHeight > 0 ? s.height - 1 - line : line;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  const DcData* dc = FindDc(hdc);
  if (!dc || width < 0 || height < 0) return nullptr;
  int depth = 32;
  // Only a memory DC holding a monochrome bitmap leads to depth 1; a window's DC gets 32.
  if (dc->kind == DcData::Kind::Memory)
    if (const BitmapData* selected = FindBitmap(dc->state.bitmap))
      if (selected->surface->IsMonochrome()) depth = 1;
  return CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr);
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  const BitmapData* b = FindBitmap(bitmap);
  if (!b || !info) return 0;
  const Surface& s = *b->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits) {
    // Without a buffer only the header is filled in. The sign of the incoming biHeight is read
    // before the header is overwritten, so the caller's choice of row order survives.
    const LONG height = h.biHeight < 0 ? -s.height : s.height;
    h = {sizeof(BITMAPINFOHEADER), s.width, height, 1, 32, BI_RGB, static_cast<DWORD>(DibStride(s.width, 32) * s.height),
         0, 0, 0, 0};
    return 1;
  }
  if (h.biBitCount != 24 && h.biBitCount != 32) return 0;
  const int stride = DibStride(s.width, h.biBitCount);
  // Cutting at the surface height makes a request that runs past the end copy fewer lines; the
  // return value tells how many.
  const int last = std::min<int>(static_cast<int>(start + lines), s.height);
  auto* out = static_cast<BYTE*>(bits);
  int copied = 0;
  for (int line = static_cast<int>(start); line < last; ++line, ++copied) {
    const uint32_t* row = s.Row(SurfaceRow(s, h, line));
    BYTE* dst = out + static_cast<ptrdiff_t>(copied) * stride;
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = row[x];
      if (h.biBitCount == 24) {
        dst[x * 3] = static_cast<BYTE>(p);
        dst[x * 3 + 1] = static_cast<BYTE>(p >> 8);
        dst[x * 3 + 2] = static_cast<BYTE>(p >> 16);
      } else {
        std::memcpy(dst + x * 4, &p, 4);
      }
    }
  }
  return copied;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
  const BitmapData* b = FindBitmap(bitmap);
  if (!b || !info || !bits) return 0;
  Surface& s = *b->surface;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Rows are copied pixel for pixel without scaling, so the widths must agree. Of biHeight only
  // the sign is used, to choose the row order.
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != s.width) return 0;
  const int stride = DibStride(s.width, h.biBitCount);
  const int last = std::min<int>(static_cast<int>(start + lines), s.height);
  const auto* in = static_cast<const BYTE*>(bits);
  int copied = 0;
  for (int line = static_cast<int>(start); line < last; ++line, ++copied) {
    uint32_t* row = s.Row(SurfaceRow(s, h, line));
    const BYTE* src = in + static_cast<ptrdiff_t>(copied) * stride;
    for (int x = 0; x < s.width; ++x) {
      uint32_t p;
      if (h.biBitCount == 24) p = src[x * 3] | (src[x * 3 + 1] << 8) | (src[x * 3 + 2] << 16);
      else std::memcpy(&p, src + x * 4, 4);
      // Pixels written pass through the surface's Quantize, while GetDIBits copies out what the
      // row holds.
      row[x] = s.Quantize(p);
    }
  }
  return copied;
}

// The dimension is just a pair of numbers kept with the bitmap; setting it changes neither the
// pixels nor the size of the surface.
BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, LPSIZE old) {
  BitmapData* b = FindBitmap(bitmap);
  if (!b) return FALSE;
  if (old) *old = b->dimension;
  b->dimension = {width, height};
  return TRUE;
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
  const BitmapData* b = FindBitmap(bitmap);
  if (!b || !size) return FALSE;
  *size = b->dimension;
  return TRUE;
}
