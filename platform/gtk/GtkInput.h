#pragma once
// The toolkit's mouse, wheel, keyboard and input-method events of a
// top-level window become the window system's input.
#include <gtk/gtk.h>

// Asks for the window's input events and hands them on; im is the window's
// input method, which sees every key first.
void ConnectInput(GtkWidget* window, GtkIMContext* im);
