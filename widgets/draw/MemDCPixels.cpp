// Routines that rework a block of pixels in a 32-bit scratch surface.
#include <algorithm>

#include "widgets/draw/MemDC.h"
#include "widgets/draw/PixelBlock.h"

namespace Qn::UI {

namespace {

uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Copies the rectangle out, lets change rework each pixel, copies it back.
template <class Change>
void Rework(CDC* dc, const CRect& rect, Change change) {
  if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
  PixelBlock block(rect.Width(), rect.Height());
  if (!block.ReadFrom(dc, rect.left, rect.top)) return;
  for (int y = 0; y < block.Height(); ++y) {
    uint32_t* row = block.Row(y);
    for (int x = 0; x < block.Width(); ++x) row[x] = change(row[x] & 0x00FFFFFFu);
  }
  block.WriteTo(dc, rect.left, rect.top);
}

}  // namespace

void MemDC::ReplaceColor(CDC* dc, const CRect& rect, COLORREF from, COLORREF to) {
  const uint32_t a = Pixel(from);
  const uint32_t b = Pixel(to);
  Rework(dc, rect, [&](uint32_t p) { return p == a ? b : p; });
}

void MemDC::GrayRect(CDC* dc, const CRect& rect) {
  Rework(dc, rect, [](uint32_t p) {
    const uint32_t g = (6 * ((p >> 8) & 0xFF) + 3 * ((p >> 16) & 0xFF) + (p & 0xFF)) / 10;
    return (g << 16) | (g << 8) | g;
  });
}

void MemDC::Rotate90(CDC* src, const CRect& srcRect, CDC* dst, const CRect& dstRect, bool clockwise) {
  const int w = srcRect.Width();
  const int h = srcRect.Height();
  if (!src || !dst || w <= 0 || h <= 0 || w != dstRect.Height() || h != dstRect.Width()) return;
  PixelBlock from(w, h);
  PixelBlock to(h, w);
  if (!to.IsValid() || !from.ReadFrom(src, srcRect.left, srcRect.top)) return;
  // Square tiles keep both the rows read and the columns written in cache.
  constexpr int kTile = 64;
  for (int ty = 0; ty < h; ty += kTile)
    for (int tx = 0; tx < w; tx += kTile)
      for (int y = ty; y < std::min(ty + kTile, h); ++y) {
        const uint32_t* row = from.Row(y);
        for (int x = tx; x < std::min(tx + kTile, w); ++x) {
          if (clockwise) to.Row(x)[h - 1 - y] = row[x];
          else to.Row(w - 1 - x)[y] = row[x];
        }
      }
  to.WriteTo(dst, dstRect.left, dstRect.top);
}

}  // namespace Qn::UI
