#pragma once
// The GTK thread and the thread that hands input to the window system.
#include <functional>

// Runs a function on the GTK thread.
void RunOnGtk(std::function<void()> fn);
// Runs a function on the GTK thread and waits for it.
void CallOnGtk(const std::function<void()>& fn);
// Runs a toolkit dialog's function on the GTK thread; the caller's thread
// handles its own messages until it returns, as the loop of a modal box
// does on Windows: timers run, and other threads' sent messages are answered.
void CallOnGtkModally(const std::function<void()>& fn);
// Input goes to the window system from a thread of its own: routing it may
// wait for the windows' threads, which may be waiting for the toolkit.
void ForwardInput(std::function<void()> input);
