#include "platform/gtk/GtkXErrors.h"

#include <gdk/gdkx.h>

// Never popped: the toolkit's traps opened later take the errors of their
// own requests first, this one every other.
void KeepXErrorsFromEndingTheProgram() { gdk_x11_display_error_trap_push(gdk_display_get_default()); }
