#pragma once
// The pixel loops every drawing function shares: brushes as patterns,
// raster operations over clipped rectangles, and colour through a coverage
// mask (text, wide lines).
#include <cstdint>

#include "platform/gui/gdi/DcData.h"
#include "platform/gui/gdi/RasterOp.h"

struct BrushSource {
  enum class Kind { Null, Solid, Pattern, Hatch } kind = Kind::Null;
  uint32_t color = 0;        // solid colour; hatch lines
  uint32_t back = 0;         // hatch background; 1-bits of a monochrome pattern
  uint32_t fore = 0;         // 0-bits of a monochrome pattern
  bool opaqueBack = true;    // a hatch over a transparent background leaves the gaps
  int hatch = 0;
  const Surface* pattern = nullptr;
  POINT origin{};            // surface coordinates of the pattern's (0, 0)

  // The pattern pixel at surface coordinates; false where it leaves the destination.
  bool At(int sx, int sy, uint32_t* value) const;
  // The colour of a pixel of the pattern bitmap.
  uint32_t PatternColor(uint32_t pixel) const {
    return pattern->IsMonochrome() ? ((pixel & 0xFFFFFF) ? back : fore) : (pixel & 0x00FFFFFF);
  }
};

// The DC's selected brush (or the given one) as a pattern on the target.
BrushSource MakeBrush(const DrawTarget& target, HBRUSH brush);
// A solid colour as a pattern.
BrushSource SolidBrush(const DrawTarget& target, COLORREF color);

// Applies rop (pattern = brush, no source) to a rectangle in device
// coordinates, within the clip.
void PaintRect(const DrawTarget& target, const RECT& device, const BrushSource& brush, const RopOp& rop);
// Lays color over a block whose top-left is (x, y) in device coordinates,
// each pixel by its coverage (0 to 255).
void BlendMask(const DrawTarget& target, int x, int y, const uint8_t* mask, int maskStride, int width, int height,
               uint32_t color);
