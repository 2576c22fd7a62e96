#include "platform/gui/gdi/GdiPaint.h"

#include <algorithm>

namespace {

// 8 x 8 hatch patterns, one byte a row, the high bit leftmost.
constexpr uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

int PositiveModulo(int v, int n) {
  const int r = v % n;
  return r < 0 ? r + n : r;
}

}  // namespace

bool BrushSource::At(int sx, int sy, uint32_t* value) const {
  switch (kind) {
    case Kind::Null: return false;
    case Kind::Solid: *value = color; return true;
    case Kind::Pattern:
      *value = PatternColor(
          pattern->Row(PositiveModulo(sy - origin.y, pattern->height))[PositiveModulo(sx - origin.x, pattern->width)]);
      return true;
    case Kind::Hatch: {
      const bool line = (kHatch[hatch][PositiveModulo(sy - origin.y, 8)] >> (7 - PositiveModulo(sx - origin.x, 8))) & 1;
      if (line) {
        *value = color;
        return true;
      }
      if (!opaqueBack) return false;
      *value = back;
      return true;
    }
  }
  return false;
}

BrushSource SolidBrush(const DrawTarget& target, COLORREF color) {
  BrushSource b;
  b.kind = BrushSource::Kind::Solid;
  b.color = target.surface->Encode(color);
  return b;
}

BrushSource MakeBrush(const DrawTarget& target, HBRUSH handle) {
  const DcState& s = target.dc->state;
  const BrushData* brush = FindBrush(ResolveBrushHandle(handle ? handle : s.brush));
  BrushSource b;
  if (!brush) return b;
  // The brush origin is in device units.
  b.origin = {s.brushOrigin.x + target.origin.x, s.brushOrigin.y + target.origin.y};
  switch (brush->style) {
    case BS_SOLID:
      return SolidBrush(target, brush->dcBrush ? s.dcBrushColor : brush->color);
    case BS_HATCHED:
      b.kind = BrushSource::Kind::Hatch;
      b.hatch = std::clamp(brush->hatch, 0, 5);
      b.color = target.surface->Encode(brush->color);
      b.back = target.surface->Encode(s.bkColor);
      b.opaqueBack = s.bkMode == OPAQUE;
      return b;
    case BS_PATTERN:
      b.kind = BrushSource::Kind::Pattern;
      b.pattern = brush->pattern.get();
      b.back = target.surface->Encode(s.bkColor);
      b.fore = target.surface->Encode(s.textColor);
      return b;
  }
  return b;
}

void PaintRect(const DrawTarget& target, const RECT& device, const BrushSource& brush, const RopOp& rop) {
  if (!target) return;
  Surface& surface = *target.surface;
  const bool usesPattern = RopUsesPattern(rop.code);
  if (usesPattern && brush.kind == BrushSource::Kind::Null) return;
  const bool fill = brush.kind == BrushSource::Kind::Solid && rop.code == 0xF0;
  target.clip->ForEachIn(device, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = surface.Row(y + target.origin.y) + target.origin.x;
      if (fill) {
        std::fill(row + r.left, row + r.right, brush.color);
        continue;
      }
      // A pattern brush walks along its bitmap's row rather than finding
      // each pixel afresh: picture backgrounds cover whole windows.
      if (usesPattern && brush.kind == BrushSource::Kind::Pattern) {
        const Surface& pattern = *brush.pattern;
        const uint32_t* tile = pattern.Row(PositiveModulo(y + target.origin.y - brush.origin.y, pattern.height));
        int px = PositiveModulo(r.left + target.origin.x - brush.origin.x, pattern.width);
        for (int x = r.left; x < r.right; ++x) {
          row[x] = surface.Quantize(rop(brush.PatternColor(tile[px]), 0, row[x]));
          if (++px == pattern.width) px = 0;
        }
        continue;
      }
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = 0;
        if (usesPattern && !brush.At(x + target.origin.x, y + target.origin.y, &p)) continue;
        row[x] = surface.Quantize(rop(p, 0, row[x]));
      }
    }
  });
}

void BlendMask(const DrawTarget& target, int x0, int y0, const uint8_t* mask, int maskStride, int width, int height,
               uint32_t color) {
  if (!target) return;
  Surface& surface = *target.surface;
  const uint32_t cr = (color >> 16) & 0xFF;
  const uint32_t cg = (color >> 8) & 0xFF;
  const uint32_t cb = color & 0xFF;
  target.clip->ForEachIn(RECT{x0, y0, x0 + width, y0 + height}, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = surface.Row(y + target.origin.y) + target.origin.x;
      const uint8_t* m = mask + static_cast<ptrdiff_t>(y - y0) * maskStride - x0;
      for (int x = r.left; x < r.right; ++x) {
        const uint32_t a = m[x];
        if (!a) continue;
        if (a == 255) {
          row[x] = surface.Quantize(color);
          continue;
        }
        const uint32_t d = row[x];
        const uint32_t r8 = (cr * a + ((d >> 16) & 0xFF) * (255 - a) + 127) / 255;
        const uint32_t g8 = (cg * a + ((d >> 8) & 0xFF) * (255 - a) + 127) / 255;
        const uint32_t b8 = (cb * a + (d & 0xFF) * (255 - a) + 127) / 255;
        row[x] = surface.Quantize((r8 << 16) | (g8 << 8) | b8);
      }
    }
  });
}
