#include "platform/gtk/GtkClipboard.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"

namespace {

enum OfferedAs : guint { kOfferedPrivate, kOfferedText, kOfferedImage };
// What our clipboard offers when it holds nothing other applications can paste.
const GtkTargetEntry kPrivateTarget{const_cast<gchar*>("application/x-qn-clipboard"), GTK_TARGET_SAME_APP,
                                    kOfferedPrivate};

// What we offered last, while we hold the clipboard. On the GTK thread.
struct DesktopOffer {
  std::string text;
  GdkPixbuf* image = nullptr;  // a reference of its own
};
DesktopOffer g_desktopOffer;

void DropDesktopOffer() {
  if (g_desktopOffer.image) g_object_unref(g_desktopOffer.image);
  g_desktopOffer = {};
}

// Every offer of ours goes with this owner. Other code of our process (the
// web engine's copy) takes the clipboard with windows of ours too, but never
// with this owner. It lives as long as the process: the toolkit's clipboard
// may name it until then.
GObject* ClipboardOwner() {
  static GObject* const owner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  return owner;
}

// Takes the clipboard over with the targets for the offer, which it keeps.
// Offering again under the same owner makes the toolkit clear nothing, so
// the previous offer is replaced here.
void TakeDesktopClipboard(GtkTargetList* targets, DesktopOffer offer) {
  int count = 0;
  GtkTargetEntry* table = gtk_target_table_new_from_list(targets, &count);
  gtk_target_list_unref(targets);
  const gboolean taken = gtk_clipboard_set_with_owner(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), table, static_cast<guint>(count),
      [](GtkClipboard*, GtkSelectionData* data, guint info, gpointer) {
        if (info == kOfferedText)
          gtk_selection_data_set_text(data, g_desktopOffer.text.c_str(), static_cast<gint>(g_desktopOffer.text.size()));
        else if (info == kOfferedImage && g_desktopOffer.image)
          gtk_selection_data_set_pixbuf(data, g_desktopOffer.image);
      },
      [](GtkClipboard*, gpointer) { DropDesktopOffer(); }, ClipboardOwner());
  gtk_target_table_free(table, count);
  DropDesktopOffer();
  if (taken) g_desktopOffer = std::move(offer);
  else if (offer.image) g_object_unref(offer.image);
}

// A clipboard manager may keep what we offer once we are gone.
void KeepAfterExit() { gtk_clipboard_set_can_store(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), nullptr, 0); }

// The clipboard is ours while it holds our last offer: the toolkit keeps
// our owner, and the server names a window of ours (the toolkit hears of
// another application's taking it only later). On the GTK thread.
bool HeldByUs() {
  if (gtk_clipboard_get_owner(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) != ClipboardOwner()) return false;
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
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    if (!utf8) {
      gtk_target_list_add_table(targets, &kPrivateTarget, 1);
      TakeDesktopClipboard(targets, {});
      return;
    }
    gtk_target_list_add_text_targets(targets, kOfferedText);
    TakeDesktopClipboard(targets, {*utf8});
    KeepAfterExit();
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
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_image_targets(targets, kOfferedImage, TRUE);
    TakeDesktopClipboard(targets, {{}, pixbuf});
    KeepAfterExit();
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
