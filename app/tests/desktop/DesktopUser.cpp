#include "app/tests/desktop/DesktopUser.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace desktop {

namespace {

// The words of an xdotool command line are the test's own: no quoting of outside text.
std::string Run(const std::string& arguments) {
  std::string out;
  if (FILE* pipe = popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
      out += buffer;
    pclose(pipe);
  }
  return out;
}

}  // namespace

void Type(const std::string& text) { Run("type --delay 40 '" + text + "'"); }

void Keys(const std::string& keys) { Run("key --delay 80 " + keys); }

void MoveTo(int x, int y) { Run("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)); }

void ClickAt(int x, int y) {
  MoveTo(x, y);
  Run("click 1");
}

void PressAt(int x, int y) {
  MoveTo(x, y);
  Run("mousedown 1");
}

void ReleaseAt(int x, int y) {
  MoveTo(x, y);
  Run("mouseup 1");
}

std::vector<std::string> ShownWindowsOf(pid_t pid) {
  std::vector<std::string> windows;
  const std::string out = Run("search --onlyvisible --pid " + std::to_string(pid));
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start)
      windows.push_back(out.substr(start, end - start));
  return windows;
}

std::string WindowName(const std::string& window) {
  std::string name = Run("getwindowname " + window);
  if (!name.empty() && name.back() == '\n')
    name.pop_back();
  return name;
}

std::vector<std::uint32_t> ScreenPixels(int left, int top, int width, int height) {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return pixels;
  // Kept on the screen: a request off it would be an X error, which ends the process.
  const int screen = DefaultScreen(display);
  const int right = std::min(left + width, DisplayWidth(display, screen));
  const int bottom = std::min(top + height, DisplayHeight(display, screen));
  left = std::max(left, 0);
  top = std::max(top, 0);
  if (right > left && bottom > top) {
    XImage* image = XGetImage(display, RootWindow(display, screen), left, top, right - left, bottom - top, AllPlanes,
                              ZPixmap);
    if (image) {
      pixels.reserve(static_cast<size_t>(right - left) * (bottom - top));
      // The display is 24 bits deep, red in the high byte.
      for (int y = 0; y < bottom - top; ++y)
        for (int x = 0; x < right - left; ++x)
          pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}

bool ShowsOnTop(const std::string& window, int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  const Window root = DefaultRootWindow(display);
  // The window's own top-level: under a window manager, the frame around it.
  Window top = std::strtoul(window.c_str(), nullptr, 10);
  for (Window at = top, parent = 0, unused = 0; at && at != root; at = parent) {
    top = at;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &unused, &parent, &children, &count))
      parent = 0;
    if (children)
      XFree(children);
  }
  // The root's children come bottom first: the first shown one over the point, from the top, is what shows.
  Window shown = 0;
  Window unused = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &unused, &unused, &children, &count)) {
    for (unsigned i = count; i-- > 0 && !shown;) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && x >= a.x &&
          y >= a.y && x < a.x + a.width + 2 * a.border_width && y < a.y + a.height + 2 * a.border_width)
        shown = children[i];
    }
    if (children)
      XFree(children);
  }
  XCloseDisplay(display);
  return shown != 0 && shown == top;
}

bool WindowManagerRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool runs = XGetWindowProperty(display, DefaultRootWindow(display),
                                       XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                       XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                    items == 1;
  if (data)
    XFree(data);
  XCloseDisplay(display);
  return runs;
}

void CloseByWindowManager(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[1] = 2;  // from a pager or task bar: a user's request
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XCloseDisplay(display);
}

std::string FocusedWindowName() {
  std::string window = Run("getwindowfocus");
  while (!window.empty() && window.back() == '\n')
    window.pop_back();
  return window.empty() ? std::string() : WindowName(window);
}

bool WaitFor(const std::function<bool()>& condition, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace desktop
