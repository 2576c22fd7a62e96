#pragma once
// Input through the X server, which gives it to the window that holds its
// focus, as a keyboard does; kept apart from GtkTestSupport.h so that the
// X headers' macros reach only the tests that type.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/extensions/XTest.h>

#include <vector>

#include "platform/gtk/GtkX11.h"
#include "platform/gtk/tests/GtkTestSupport.h"

namespace gtktest {

// Keys pressed and released one after another.
inline void TypeOnServer(const std::vector<KeySym>& keys) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    for (const KeySym key : keys) {
      XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
      XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    }
    XFlush(display);
  });
}

// Keys held down together, in order, then released in reverse ({Alt_L, F4}).
inline void PressChordOnServer(const std::vector<KeySym>& keys) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    for (const KeySym key : keys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
      XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    XFlush(display);
  });
}

// A click of the left button at a point of the screen.
inline void ClickOnServer(int x, int y) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
  });
}

// What the left button does where PointerOnServer moves the pointer.
enum PointerButton { kMoveOnly, kPress, kRelease };

// The pointer moved to a point of the screen, the left button pressed or
// released there: the parts of a drag, each given its own time.
inline void PointerOnServer(int x, int y, PointerButton button = kMoveOnly) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    if (button != kMoveOnly) XTestFakeButtonEvent(display, 1, button == kPress ? True : False, CurrentTime);
    XFlush(display);
  });
}

// Two quick clicks of the left button at a point of the screen.
inline void DoubleClickOnServer(int x, int y) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    for (int click = 0; click < 2; ++click) {
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XFlush(display);
  });
}

// Whether the X server gives keys to the toolkit window: its X focus is on
// the window or on a window inside it (the toolkit's own focus window, which
// a window manager focuses). The toolkit may count the window under the
// pointer as focused while the X focus is on the root window.
inline bool TakesKeys(GtkWidget* window) {
  bool takes = false;
  OnGtk([&] { takes = HoldsXFocus(GTK_WINDOW(window)); });
  return takes;
}

// The X window that has the X server's keyboard focus, for failure messages.
inline Window XFocus() {
  Window focus = None;
  OnGtk([&] {
    int revert = 0;
    XGetInputFocus(gdk_x11_display_get_xdisplay(gdk_display_get_default()), &focus, &revert);
  });
  return focus;
}

inline Window XWindowOf(GtkWidget* window) {
  Window id = None;
  OnGtk([&] { id = GDK_WINDOW_XID(gtk_widget_get_window(window)); });
  return id;
}

}  // namespace gtktest
