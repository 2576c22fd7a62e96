#pragma once
// The toolkit's mouse, wheel, keyboard and input-method events of a
// top-level window become the window system's input.
#include <gtk/gtk.h>

// Asks for the window's input events and hands them on; im is the window's
// input method, which sees every key first unless a widget inside the
// window (a web page) has the toolkit's focus: that widget's key goes to our
// windows, then, unless they take it, back to the widget.
void ConnectInput(GtkWidget* window, GtkIMContext* im);
