#pragma once
// A block of pixels that GDI draws on: 32 bits a pixel in memory
// (0x00RRGGBB), rows top-down or bottom-up. A bitmap of another depth keeps
// its depth as a property and its colours rounded to what it can hold.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gui/WinDef.h"

// Frees a surface's pixels: a large block is kept for the next surface of
// the same size (see Surface.cpp).
struct ReleasePixels {
  size_t count = 0;
  void operator()(uint32_t* pixels) const;
};

struct Surface {
  int width = 0;
  int height = 0;
  ptrdiff_t stride = 0;  // in pixels
  int bitsPerPixel = 32;
  bool bottomUp = false;
  uint32_t* bits = nullptr;
  std::unique_ptr<uint32_t[], ReleasePixels> storage;

  // The most pixels a surface holds: those of 16384 x 16384 (1 GiB), past
  // any virtual screen of several high-resolution monitors (three 8K ones
  // side by side have 100 million), so only a broken or hostile size asks
  // for more. Every bitmap, section and window surface is made through Create.
  static constexpr int64_t kMaxPixels = int64_t{16384} * 16384;
  // Whether a surface of that size may be made; a side below 0 counts as 0.
  static bool Allowed(int width, int height);
  // All pixels zero; null when the size is not allowed.
  static std::shared_ptr<Surface> Create(int width, int height, int bitsPerPixel = 32, bool bottomUp = false);

  uint32_t* Row(int y) { return bits + (bottomUp ? height - 1 - y : y) * stride; }
  const uint32_t* Row(int y) const { return bits + (bottomUp ? height - 1 - y : y) * stride; }
  bool IsMonochrome() const { return bitsPerPixel == 1; }
  RECT Bounds() const { return {0, 0, width, height}; }

  // The stored value of a colour: rounded to the depth (black or white for
  // monochrome, 5 bits a channel for 16 bits).
  uint32_t Encode(COLORREF color) const;
  // A pixel value rounded to the depth.
  uint32_t Quantize(uint32_t pixel) const {
    return bitsPerPixel >= 24 ? (pixel & 0x00FFFFFFu) : Encode(Decode(pixel));
  }
  static COLORREF Decode(uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
  }
  COLORREF Get(int x, int y) const { return Decode(Row(y)[x]); }
  void Fill(uint32_t pixel);
};
