#include "platform/gtk/GtkClipboard.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"

namespace {

// What our clipboard offers when it holds nothing other applications can paste.
const GtkTargetEntry kPrivateTarget{const_cast<gchar*>("application/x-qn-clipboard"), GTK_TARGET_SAME_APP, 0};

// A clipboard we hold has an owner window of our own (the toolkit wraps
// other applications' windows as foreign ones). The server is asked: the
// toolkit's own answer can be out of date. On the GTK thread.
bool HeldByUs() {
  GdkDisplay* display = gdk_display_get_default();
  const Window owner =
      XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display), gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD"));
  GdkWindow* known = owner != None ? gdk_x11_window_lookup_for_display(display, owner) : nullptr;
  return known && gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN;
}

}  // namespace

void OfferDesktopClipboard(const CString* text) {
  std::optional<std::string> utf8;
  if (text) utf8 = ToUtf8(text->GetString());
  RunOnGtk([utf8] {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (utf8) {
      gtk_clipboard_set_text(clipboard, utf8->c_str(), static_cast<gint>(utf8->size()));
      return;
    }
    gtk_clipboard_set_with_data(
        clipboard, &kPrivateTarget, 1, [](GtkClipboard*, GtkSelectionData*, guint, gpointer) {},
        [](GtkClipboard*, gpointer) {}, nullptr);
  });
}

void OfferDesktopImage(const ClipboardImage& image) {
  RunOnGtk([image] {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width, image.height);
    if (!pixbuf) return;
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
        guchar* out = rows + static_cast<ptrdiff_t>(y) * stride + x * 3;
        out[0] = static_cast<guchar>(p >> 16);
        out[1] = static_cast<guchar>(p >> 8);
        out[2] = static_cast<guchar>(p);
      }
    gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pixbuf);
    g_object_unref(pixbuf);
  });
}

bool DesktopClipboardOfOthers(CString& text) {
  bool others = false;
  CallOnGtk([&] {
    if (HeldByUs()) return;
    others = true;
    gchar* utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    text = utf8 ? FromUtf8(utf8) : CString();
    g_free(utf8);
  });
  return others;
}

std::optional<bool> OthersDesktopClipboardHasText() {
  std::optional<bool> answer;
  CallOnGtk([&] {
    if (!HeldByUs()) answer = gtk_clipboard_wait_is_text_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) != FALSE;
  });
  return answer;
}

// Xlib (through gdkx.h) defines Below as a macro, which would rewrite the
// same name in the files compiled after this one in a unity build.
#undef Below
