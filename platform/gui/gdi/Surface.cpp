#include "platform/gui/gdi/Surface.h"

#include <algorithm>

std::shared_ptr<Surface> Surface::Create(int width, int height, int bitsPerPixel, bool bottomUp) {
  auto surface = std::make_shared<Surface>();
  surface->width = std::max(width, 0);
  surface->height = std::max(height, 0);
  surface->stride = std::max(surface->width, 1);
  surface->bitsPerPixel = bitsPerPixel;
  surface->bottomUp = bottomUp;
  const size_t count = static_cast<size_t>(surface->stride) * std::max(surface->height, 1);
  surface->storage = std::make_unique<uint32_t[]>(count);  // zeroed
  surface->bits = surface->storage.get();
  return surface;
}

uint32_t Surface::Encode(COLORREF color) const {
  uint32_t r = GetRValue(color);
  uint32_t g = GetGValue(color);
  uint32_t b = GetBValue(color);
  if (bitsPerPixel == 1) {
    // The nearer of black and white by brightness.
    return (r * 3 + g * 6 + b) >= 1280 ? 0x00FFFFFFu : 0u;
  }
  if (bitsPerPixel == 16) {
    // 5 bits a channel, widened again the way displays do (top bits repeated).
    r = ((r >> 3) << 3) | (r >> 5);
    g = ((g >> 3) << 3) | (g >> 5);
    b = ((b >> 3) << 3) | (b >> 5);
  }
  return (r << 16) | (g << 8) | b;
}

void Surface::Fill(uint32_t pixel) {
  for (int y = 0; y < height; ++y) std::fill_n(Row(y), width, pixel);
}
