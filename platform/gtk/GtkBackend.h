#pragma once
// The GTK 3 backend on X11: every top-level window a real undecorated window
// showing its surface at its screen place; mouse, wheel and keys become
// injected input, typed text arrives through the toolkit's input method.
// GTK runs on a thread of its own. Selected by QN_BACKEND=gtk.

// Registers the backend under "gtk" (loading the library does it too).
void RegisterGtkBackend();
// A program's start: registers the backend and checks that the one QN_BACKEND
// names could start. When it could not (no X display for gtk), says so on the
// standard error under the program's name and answers false: a program no one
// can see would wait for input no one can give.
bool StartAskedBackend(const char* program);
