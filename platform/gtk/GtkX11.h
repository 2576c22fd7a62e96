#pragma once
// What the backend settles with the X server below the toolkit. GTK thread
// only.
#include <gtk/gtk.h>

// The toolkit ends the program on an X error outside the traps of its own
// calls. Another client may destroy the X window of one of our top-level
// windows while requests naming it are on their way (a move, a frame drawn);
// the X server answers them with errors that can come at any time after,
// while the toolkit's handler is in place. The program keeps a trap of its
// own open for good, so that no X error ends it: it ends as its windows'
// destruction has it. Once the toolkit has started.
void KeepXErrorsFromEndingTheProgram();

// The time a request for the focus of the window bears. The X server
// ignores a request older than the focus's last move, which a window
// manager, another client, or a focused window going makes at any time. So
// the program, while no other application's window is active (a window of
// ours, none, or no window manager to say), asks with the server's own time,
// which is never older: moving the focus among its own windows steals it
// from no one. Otherwise the window manager weighs the request against the
// user's last key or click (its prevention of focus stealing): it bears the
// toolkit's time of that.
guint32 FocusRequestTime(GtkWindow* window);

// Whether the X focus is on the window, or on a window inside it (the
// toolkit's own focus window, which a window manager focuses). The toolkit
// counts the window under the pointer as focused too while the X focus is
// on the root window; keys then follow the pointer out of it.
bool HoldsXFocus(GtkWindow* window);
