// Block transfers: BitBlt and StretchBlt with raster operations, AlphaBlend,
// GradientFill.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiPaint.h"
#include "platform/gui/gdi/WorldTransform.h"

namespace {

// Reads source pixels as the destination sees them: a monochrome source
// gives the destination's text colour (0) and background colour (1); a colour
// source into a monochrome destination gives white where it matches the
// source's background colour.
struct SourceReader {
  // Held by reference, so the source target must outlive the reader. The colours below are encoded
  // once, when the reader is built.
  const DrawTarget& src;
  uint32_t monoFore;
  uint32_t monoBack;
  bool toMono;
  uint32_t srcBack;

  SourceReader(const DrawTarget& s, const DrawTarget& d)
      : src(s),
        monoFore(d.surface->Encode(d.dc->state.textColor)),
        monoBack(d.surface->Encode(d.dc->state.bkColor)),
        toMono(d.surface->IsMonochrome() && !s.surface->IsMonochrome()),
        srcBack(s.surface->Encode(s.dc->state.bkColor)) {}

  uint32_t Convert(uint32_t p) const {
    // Tested first, so two monochrome surfaces also map through the text and background colours.
    // Any nonzero colour bit counts as 1.
    if (src.surface->IsMonochrome()) return (p & 0xFFFFFF) ? monoBack : monoFore;
    if (toMono) return (p & 0xFFFFFF) == srcBack ? 0x00FFFFFFu : 0u;
    return p & 0x00FFFFFF;
  }
};

// Copies the source block first when it shares the destination's pixels,
// so that overlapping moves read the old pixels.
struct SourceBlock {
  // Empty when the source is another surface, which is then read in place. Otherwise it holds the
  // area row by row, with left and top as the surface position of its first pixel.
  std::vector<uint32_t> copy;
  int left = 0;
  int top = 0;
  int width = 0;
  const Surface* surface = nullptr;

  const uint32_t* Pointer(int sx, int sy) const {
    // With left 10, top 5 and width 20, pixel (12, 6) is at index 1 * 20 + 2 = 22. The position
    // must lie inside the area that was read.
    if (!copy.empty()) return &copy[static_cast<size_t>(sy - top) * width + (sx - left)];
    return surface->Row(sy) + sx;
  }
  uint32_t At(int sx, int sy) const { return *Pointer(sx, sy); }
};

SourceBlock ReadSource(const Surface& source, const Surface& dest, const RECT& area) {
  SourceBlock block;
  block.surface = &source;
  // Compares surfaces, not device contexts, so two contexts drawing on one surface still get the
  // copy.
  if (&source != &dest) return block;
  block.left = area.left;
  block.top = area.top;
  block.width = area.right - area.left;
  block.copy.resize(static_cast<size_t>(block.width) * std::max<int>(area.bottom - area.top, 0));
  for (int y = area.top; y < area.bottom; ++y)
    std::copy_n(source.Row(y) + area.left, block.width, block.copy.begin() + static_cast<ptrdiff_t>(y - area.top) * block.width);
  return block;
}

// Maps destination pixel i of n onto the source extent [0, m), mirrored when
// the two have opposite signs.
int MapIndex(int i, int n, int m) {
  // Samples at the centre of the destination pixel. With n = 4 and m = 2, pixels 0 to 3 give 0, 0,
  // 1, 1, and with m = -2 they give 1, 1, 0, 0. For i in [0, |n|) the result stays below |m|. The
  // product is 64-bit so large extents do not overflow, and n must not be 0.
  const long long num = (2LL * i + 1) * std::llabs(m);
  const int v = static_cast<int>(num / (2LL * std::llabs(n)));
  return (n < 0) != (m < 0) ? std::abs(m) - 1 - v : v;
}

bool Stretch(HDC dstDc, int x, int y, int width, int height, HDC srcDc, int sx, int sy, int sw, int sh, DWORD rop) {
  const DrawTarget d = ResolveDc(dstDc);
  if (!d) return false;
  const uint8_t code = RopCode(rop);
  // A raster operation without a source is a plain rectangle fill. It returns before srcDc is
  // resolved, so the source arguments play no part in it.
  if (!RopUsesSource(code)) {
    PaintRect(d, d.ToDevice(RECT{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                                 std::max(y, y + height)}),
              MakeBrush(d, nullptr), RopOp(code));
    return true;
  }
  const DrawTarget s = ResolveDc(srcDc);
  // Zero extents must stop here because MapIndex divides by the destination extent.
  if (!s || width == 0 || height == 0 || sw == 0 || sh == 0) return false;
  // Both blocks are reduced to their top left corner and absolute size. The signs survive in
  // width, height, sw and sh, from which MapIndex works out the mirroring.
  const POINT dp = d.ToDevice(POINT{std::min(x, x + width), std::min(y, y + height)});
  const POINT sp = s.ToDevice(POINT{std::min(sx, sx + sw), std::min(sy, sy + sh)});
  const int dw = std::abs(width);
  const int dh = std::abs(height);
  const int aw = std::abs(sw);
  const int ah = std::abs(sh);
  // The source block in surface coordinates, cut to the surface. Destination pixels that map
  // outside it are left as they were.
  const RECT srcArea = {std::max<int>(sp.x + s.origin.x, 0), std::max<int>(sp.y + s.origin.y, 0),
                        std::min(sp.x + s.origin.x + aw, s.surface->width),
                        std::min(sp.y + s.origin.y + ah, s.surface->height)};
  if (srcArea.left >= srcArea.right || srcArea.top >= srcArea.bottom) return true;
  // Must come before the first write, since the destination may be the same surface.
  const SourceBlock block = ReadSource(*s.surface, *d.surface, srcArea);
  Surface& out = *d.surface;
  // A plain copy between full-colour surfaces moves whole rows.
  if (code == 0xCC && width == sw && height == sh && width > 0 && height > 0 && out.bitsPerPixel == 32 &&
      s.surface->bitsPerPixel == 32) {
    d.clip->ForEachIn(RECT{dp.x, dp.y, dp.x + dw, dp.y + dh}, [&](const RECT& r) {
      // Shifts the clip piece into source coordinates, cuts it to srcArea and shifts it back. With
      // the source starting at -5 and the destination at 100, the copy begins at source column 0
      // and destination column 105.
      RECT from = {r.left - dp.x + sp.x + s.origin.x, 0, r.right - dp.x + sp.x + s.origin.x, 0};
      from.left = std::max<LONG>(from.left, srcArea.left);
      from.right = std::min<LONG>(from.right, srcArea.right);
      if (from.left >= from.right) return;
      const int destLeft = from.left - (sp.x + s.origin.x) + dp.x;
      for (int py = r.top; py < r.bottom; ++py) {
        const int srcY = py - dp.y + sp.y + s.origin.y;
        if (srcY < srcArea.top || srcY >= srcArea.bottom) continue;
        // Whole 32-bit pixels move here, top byte included, without going through the reader.
        std::copy_n(block.Pointer(from.left, srcY), from.right - from.left, out.Row(py + d.origin.y) + d.origin.x + destLeft);
      }
    });
    return true;
  }
  const SourceReader reader(s, d);
  const BrushSource brush = MakeBrush(d, nullptr);
  const RopOp op(code);
  const bool usesPattern = RopUsesPattern(code);
  d.clip->ForEachIn(RECT{dp.x, dp.y, dp.x + dw, dp.y + dh}, [&](const RECT& r) {
    for (int py = r.top; py < r.bottom; ++py) {
      // Rows and columns are counted from the block's corner, not from the clip piece, so clipping
      // does not shift the sampling.
      const int srcY = sp.y + s.origin.y + MapIndex(py - dp.y, height, sh);
      if (srcY < srcArea.top || srcY >= srcArea.bottom) continue;
      uint32_t* row = out.Row(py + d.origin.y) + d.origin.x;
      for (int px = r.left; px < r.right; ++px) {
        const int srcX = sp.x + s.origin.x + MapIndex(px - dp.x, width, sw);
        if (srcX < srcArea.left || srcX >= srcArea.right) continue;
        uint32_t p = 0;
        // Where the brush gives no pixel, the destination keeps its own.
        if (usesPattern && !brush.At(px + d.origin.x, py + d.origin.y, &p)) continue;
        row[px] = out.Quantize(op(p, reader.Convert(block.At(srcX, srcY)), row[px]));
      }
    }
  });
  return true;
}

uint32_t ChannelValue(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// The source block in surface coordinates; false when it leaves the surface.
bool SourceArea(const DrawTarget& s, int sx, int sy, int sw, int sh, RECT* area) {
  // Unlike Stretch, nothing is cut to fit: a block that sticks out makes the caller fail. The
  // callers have already refused negative sizes.
  const POINT sp = s.ToDevice(POINT{sx, sy});
  *area = {sp.x + s.origin.x, sp.y + s.origin.y, sp.x + s.origin.x + sw, sp.y + s.origin.y + sh};
  return area->left >= 0 && area->top >= 0 && area->right <= s.surface->width && area->bottom <= s.surface->height;
}

// Calls f(destination pixel, source pixel) for each pixel of the
// destination block within the clip, the source block sampled by nearest pixel.
template <class F>
void ForEachSampled(const DrawTarget& d, POINT dp, int width, int height, const SourceBlock& block,
                    const RECT& srcArea, int sw, int sh, F f) {
  Surface& out = *d.surface;
  d.clip->ForEachIn(RECT{dp.x, dp.y, dp.x + width, dp.y + height}, [&](const RECT& r) {
    for (int py = r.top; py < r.bottom; ++py) {
      // Needs no bounds test, because MapIndex stays inside the extent and SourceArea has checked
      // that the block lies on the surface.
      const int srcY = srcArea.top + MapIndex(py - dp.y, height, sh);
      uint32_t* row = out.Row(py + d.origin.y) + d.origin.x;
      for (int px = r.left; px < r.right; ++px)
        f(row[px], block.At(srcArea.left + MapIndex(px - dp.x, width, sw), srcY));
    }
  });
}

// The world rectangle a transfer of that extent covers.
RECT Extent(int x, int y, int width, int height) {
  return {std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  // Just the destination's transform is tested here. The block is drawn with its own arguments on
  // the scratch context, through Stretch, so this test is not repeated.
  if (HasWorldTransform(dst))
    return DrawThroughTransform(dst, Extent(x, y, width, height), [&](HDC scratch) {
      return Stretch(scratch, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
    });
  return Stretch(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL AlphaBlend(HDC dstDc, int x, int y, int width, int height, HDC srcDc, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend) {
  if (HasWorldTransform(dstDc))
    return DrawThroughTransform(dstDc, Extent(x, y, width, height), [&](HDC scratch) {
      // Calls itself on the scratch context, which must not report a world transform or the
      // recursion would not end.
      return AlphaBlend(scratch, x, y, width, height, srcDc, sx, sy, sw, sh, blend);
    });
  const DrawTarget d = ResolveDc(dstDc);
  const DrawTarget s = ResolveDc(srcDc);
  // Negative sizes fail, so there is no mirroring here.
  if (!d || !s || width < 0 || height < 0 || sw < 0 || sh < 0 || blend.BlendOp != AC_SRC_OVER) return FALSE;
  const POINT dp = d.ToDevice(POINT{x, y});
  RECT srcArea;
  if (!SourceArea(s, sx, sy, sw, sh, &srcArea)) return FALSE;
  // Comes after the source check, so an empty blend still fails when its source block leaves the
  // surface.
  if (width == 0 || height == 0 || sw == 0 || sh == 0) return TRUE;
  const SourceBlock block = ReadSource(*s.surface, *d.surface, srcArea);
  const uint32_t constant = blend.SourceConstantAlpha;
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  const Surface& out = *d.surface;
  ForEachSampled(d, dp, width, height, block, srcArea, sw, sh, [&](uint32_t& dst, uint32_t src) {
    // With per-pixel alpha the source is premultiplied.
    const uint32_t srcAlpha = perPixel ? ChannelValue(src, 24) * constant / 255 : constant;
    uint32_t result = 0;
    for (int shift : {0, 8, 16, 24}) {
      // Without per-pixel alpha the source's top byte is ignored and taken as opaque.
      const uint32_t sc = shift == 24 && !perPixel ? 255 : ChannelValue(src, shift);
      // Adding 127 rounds to nearest. For a constant alpha of 128, source 200 over destination 100
      // gives (25600 + 12700 + 127) / 255 = 150.
      const uint32_t v = (sc * constant + ChannelValue(dst, shift) * (255 - srcAlpha) + 127) / 255;
      // The limit matters when a source channel is larger than its alpha: 255 with alpha 0 over
      // 255 would give 510 and run into the next channel.
      result |= std::min<uint32_t>(v, 255) << shift;
    }
    dst = out.bitsPerPixel == 32 ? result : out.Quantize(result);
  });
  return TRUE;
}

BOOL TransparentBlt(HDC dstDc, int x, int y, int width, int height, HDC srcDc, int sx, int sy, int sw, int sh,
                    UINT transparent) {
  if (HasWorldTransform(dstDc))
    return DrawThroughTransform(dstDc, Extent(x, y, width, height), [&](HDC scratch) {
      return TransparentBlt(scratch, x, y, width, height, srcDc, sx, sy, sw, sh, transparent);
    });
  const DrawTarget d = ResolveDc(dstDc);
  const DrawTarget s = ResolveDc(srcDc);
  // Zero sizes fail here, whereas AlphaBlend accepts them.
  if (!d || !s || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return FALSE;
  const POINT dp = d.ToDevice(POINT{x, y});
  RECT srcArea;
  if (!SourceArea(s, sx, sy, sw, sh, &srcArea)) return FALSE;
  const SourceBlock block = ReadSource(*s.surface, *d.surface, srcArea);
  const SourceReader reader(s, d);
  // Encoded for the source surface, because the test below looks at the raw source pixel before
  // the reader converts it. Nearest sampling never mixes neighbours, so an exact match works when
  // stretching too.
  const uint32_t key = s.surface->Encode(transparent);
  const Surface& out = *d.surface;
  ForEachSampled(d, dp, width, height, block, srcArea, sw, sh, [&](uint32_t& dst, uint32_t src) {
    if ((src & 0x00FFFFFFu) != key) dst = out.Quantize(reader.Convert(src & 0x00FFFFFFu));
  });
  return TRUE;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                  ULONG mode) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  Surface& out = *t.surface;
  for (ULONG i = 0; i < meshCount; ++i) {
    // The indices are checked one rectangle at a time, so rectangles before a bad one are already
    // painted when this returns FALSE.
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
    TRIVERTEX a = vertices[rects[i].UpperLeft];
    TRIVERTEX b = vertices[rects[i].LowerRight];
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    // Puts the start colour at the low end of the gradient's axis. The vertices are copies, so the
    // caller's array is unchanged; the other axis is put in order by the min and max below.
    if ((horizontal ? a.x > b.x : a.y > b.y)) std::swap(a, b);
    const POINT pa = t.ToDevice(POINT{a.x, a.y});
    const POINT pb = t.ToDevice(POINT{b.x, b.y});
    const RECT area = {std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y)};
    const int span = horizontal ? area.right - area.left : area.bottom - area.top;
    // Skips empty rectangles and keeps the division by span in mix from dividing by zero.
    if (span <= 0) continue;
    const auto at = [&](int k) {
      const auto mix = [&](COLOR16 c0, COLOR16 c1) {
        // Interpolates the 16-bit channel and keeps its high byte. From 0 to 0xFF00 over a span of
        // 4, k = 0 to 3 gives 0, 63, 127, 191; the end colour itself is not reached, as k stays
        // below span.
        return static_cast<BYTE>((c0 + (static_cast<long long>(c1) - c0) * k / span) >> 8);
      };
      return out.Encode(RGB(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue)));
    };
    t.clip->ForEachIn(area, [&](const RECT& r) {
      for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = out.Row(y + t.origin.y) + t.origin.x;
        if (!horizontal) {
          // A vertical gradient has one colour per row. Steps are counted from the area's edge, so
          // a clipped repaint gives the same colours as a full one.
          std::fill(row + r.left, row + r.right, at(y - area.top));
          continue;
        }
        for (int x = r.left; x < r.right; ++x) row[x] = at(x - area.left);
      }
    });
  }
  return TRUE;
}
