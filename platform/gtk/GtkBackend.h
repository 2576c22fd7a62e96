#pragma once
// The GTK 3 backend on X11: every top-level window a real undecorated window
// showing its surface at its screen place; mouse, wheel and keys become
// injected input, typed text arrives through the toolkit's input method.
// GTK runs on a thread of its own. Selected by QN_BACKEND=gtk.

// Registers the backend under "gtk" (loading the library does it too).
void RegisterGtkBackend();
