#pragma once
// The real pointer of the X display: moved to a screen point, and its first
// button pressed or released over a shown window (at window coordinates).
#include "platform/gtk/tests/GtkTestSupport.h"

namespace gtktest {

inline void PointerTo(int x, int y) {
  OnGtk([&] {
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    gdk_device_warp(pointer, gdk_screen_get_default(), x, y);
    gdk_display_flush(display);
  });
}

inline void Button(GtkWidget* window, int x, int y, bool press) {
  OnGtk([&] {
    gdk_test_simulate_button(gtk_widget_get_window(window), x, y, 1,
                             press ? static_cast<GdkModifierType>(0) : GDK_BUTTON1_MASK,
                             press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE);
  });
}

}  // namespace gtktest
