#include "platform/gtk/GtkWindowIcon.h"

#include <algorithm>
#include <cstddef>

GdkPixbuf* PixbufOfIcon(const IconPixels& icon) {
  if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height)
    return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height);
  if (!pixbuf) return nullptr;
  guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t p = icon.pixels[static_cast<size_t>(y) * icon.width + x];
      const uint32_t alpha = p >> 24;
      // Back from premultiplied, rounding to the nearest level.
      const auto channel = [&](int shift) {
        const uint32_t c = (p >> shift) & 0xFF;
        return static_cast<guchar>(alpha ? std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha) : 0);
      };
      guchar* out = rows + static_cast<ptrdiff_t>(y) * stride + x * 4;
      out[0] = channel(16);
      out[1] = channel(8);
      out[2] = channel(0);
      out[3] = static_cast<guchar>(alpha);
    }
  return pixbuf;
}
