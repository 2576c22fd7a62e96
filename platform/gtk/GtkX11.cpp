#include "platform/gtk/GtkX11.h"

#include <gdk/gdkx.h>
#include <X11/Xatom.h>

// Never popped: the toolkit's traps opened later take the errors of their
// own requests first, this one every other.
void KeepXErrorsFromEndingTheProgram() { gdk_x11_display_error_trap_push(gdk_display_get_default()); }

namespace {

// Whether the window manager names another application's window as the
// active one. It may still name a window of ours that went a moment ago.
bool OthersActive(GdkWindow* shown) {
  GdkDisplay* display = gdk_window_get_display(shown);
  if (!gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(shown),
                                           gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")))
    return false;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window active = None;
  if (XGetWindowProperty(x, GDK_WINDOW_XID(gdk_screen_get_root_window(gdk_window_get_screen(shown))),
                         gdk_x11_get_xatom_by_name_for_display(display, "_NET_ACTIVE_WINDOW"), 0, 1, False,
                         XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
      items == 1 && format == 32)
    active = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  if (active == None) return false;
  if (GdkWindow* known = gdk_x11_window_lookup_for_display(display, active))
    return gdk_window_get_window_type(known) == GDK_WINDOW_FOREIGN;
  XWindowAttributes attributes;
  return XGetWindowAttributes(x, active, &attributes) != 0;
}

}  // namespace

guint32 FocusRequestTime(GtkWindow* window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
  if (!shown) return GDK_CURRENT_TIME;
  if (OthersActive(shown)) return gdk_x11_display_get_user_time(gdk_window_get_display(shown));
  return gdk_x11_get_server_time(shown);
}

bool HoldsXFocus(GtkWindow* window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
  if (!shown) return false;
  Display* display = GDK_WINDOW_XDISPLAY(shown);
  const Window ours = GDK_WINDOW_XID(shown);
  Window at = None;
  int revert = 0;
  XGetInputFocus(display, &at, &revert);
  while (at != None && at != PointerRoot && at != ours) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) parent = None;
    if (children) XFree(children);
    at = parent == root ? None : parent;
  }
  return at == ours;
}
