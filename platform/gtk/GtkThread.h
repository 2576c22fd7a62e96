#pragma once
// The GTK thread and the thread that hands input to the window system.
#include <functional>

typedef struct _GtkDialog GtkDialog;

// Runs a function on the GTK thread.
void RunOnGtk(std::function<void()> fn);
// Runs a function on the GTK thread and waits for it.
void CallOnGtk(const std::function<void()>& fn);
// Runs a toolkit dialog's function on the GTK thread; the caller's thread
// handles its own messages until it returns, as the loop of a modal box
// does on Windows: timers run, and other threads' sent messages are answered.
// A quit request that comes meanwhile ends the dialog the function runs
// with RunDialogModally, and is posted again for the caller's own loop.
void CallOnGtkModally(const std::function<void()>& fn);
// GTK thread, in CallOnGtkModally's function: runs the dialog as
// gtk_dialog_run does. A quit request of the caller's thread ends it with
// GTK_RESPONSE_DELETE_EVENT; one that came before it ran, at once.
int RunDialogModally(GtkDialog* dialog);
// Input goes to the window system from a thread of its own: routing it may
// wait for the windows' threads, which may be waiting for the toolkit.
void ForwardInput(std::function<void()> input);
