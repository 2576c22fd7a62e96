#include "platform/gtk/GtkFileIcon.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/base/PathConvert.h"
#include "platform/gtk/GtkThread.h"

namespace {

// Straight alpha over white.
uint32_t OverWhite(const guchar* p, bool alpha) {
  const unsigned a = alpha ? p[3] : 255;
  auto mix = [a](guchar c) { return (c * a + 255 * (255 - a) + 127) / 255; };
  return (mix(p[0]) << 16) | (mix(p[1]) << 8) | mix(p[2]);
}

}  // namespace

std::optional<FileTypeIcon> ThemeIconOfFileType(const CString& path, int size) {
  std::optional<FileTypeIcon> icon;
  const std::string name = ToLinuxPath(path.View());
  CallOnGtk([&] {
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    if (!type) return;
    GIcon* gicon = g_content_type_get_icon(type);
    GtkIconInfo* info = gicon ? gtk_icon_theme_lookup_by_gicon(gtk_icon_theme_get_default(), gicon, size,
                                                                 GTK_ICON_LOOKUP_FORCE_SIZE)
                              : nullptr;
    GdkPixbuf* pixbuf = info ? gtk_icon_info_load_icon(info, nullptr) : nullptr;
    if (pixbuf && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
        gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
      FileTypeIcon result{type, std::vector<uint32_t>(static_cast<size_t>(size) * size, 0xFFFFFF)};
      const int width = std::min(size, gdk_pixbuf_get_width(pixbuf));
      const int height = std::min(size, gdk_pixbuf_get_height(pixbuf));
      const int channels = gdk_pixbuf_get_n_channels(pixbuf);
      const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
      const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
      const int stride = gdk_pixbuf_get_rowstride(pixbuf);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          result.pixels[static_cast<size_t>(y) * size + x] = OverWhite(rows + y * stride + x * channels, alpha);
      icon = std::move(result);
    }
    if (pixbuf) g_object_unref(pixbuf);
    if (info) g_object_unref(info);
    if (gicon) g_object_unref(gicon);
    g_free(type);
  });
  return icon;
}
