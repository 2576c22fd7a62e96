#pragma once
// The web engine of the GTK backend: a WebKitGTK view laid over the host
// window inside its top-level toolkit window (a fixed container added to
// that window on first use). The view lives on the GTK thread; the
// engine's members hand their work there and wait where they answer.
// Before every navigation (and every window a page asks for) the question
// goes to the host window's thread without blocking the toolkit, and the
// view goes on or stops when it is answered; windows a page opens itself
// are never opened (scripts may ask for them without a click, so that the
// owner hears of every one). The engine's reports go to the host window's
// thread the same way. A top-level answer with an HTTP error status is
// refused and reported instead of shown; the engine's own error pages and
// context menus never show. The view has the toolkit's focus while its host
// has our keyboard focus, and a click that gives the page the toolkit's
// focus gives the host ours; keys then go through our windows first and on
// to the page unless one of them takes the key (GtkInput.h).
#include <gtk/gtk.h>

#include <memory>

#include "platform/gui/WebEngine.h"

std::unique_ptr<WebEngine> MakeWebKitEngine(HWND host);

// The toolkit window that shows the top-level window; GTK thread only.
GtkWidget* ToolkitWindowOf(HWND topLevel);
