#pragma once
// A user's hands and eyes on the X display: keys and clicks go through the
// X server (xdotool), so they reach whatever window the window manager gave
// the focus, as a user's would, and the screen is read back from the server. Called from a thread of the test's own while
// the program's thread runs its message loops.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Types the text into the focused window.
void Type(const std::string& text);
// Presses the keys one after another ("Tab", "Return", "alt+F4").
void Keys(const std::string& keys);
// Moves the mouse to a point of the screen.
void MoveTo(int x, int y);
// Clicks the left button at a point of the screen.
void ClickAt(int x, int y);
// Presses the left button at a point of the screen, and releases it at one.
void PressAt(int x, int y);
void ReleaseAt(int x, int y);
// The X windows of the process that are shown.
std::vector<std::string> ShownWindowsOf(pid_t pid);
std::string WindowName(const std::string& window);
// What the screen shows in a rectangle, as 0xRRGGBB row by row; the part
// off the screen is left out.
std::vector<std::uint32_t> ScreenPixels(int left, int top, int width, int height);
// Whether the screen shows the X window at a point of the screen: no other
// window is stacked over it there.
bool ShowsOnTop(const std::string& window, int x, int y);
// Whether a window manager manages the screen.
bool WindowManagerRuns();
// Asks the window manager to close the X window, as its close button does.
void CloseByWindowManager(const std::string& window);
// The name of the window that has the X keyboard focus: where keys go.
std::string FocusedWindowName();
// Polls the condition every 50 ms; false when it does not hold within the seconds.
bool WaitFor(const std::function<bool()>& condition, int seconds);

}  // namespace desktop
