#include "app/tests/desktop/DesktopUser.h"

#include <X11/Xlib.h>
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

void DragFromTo(int fromX, int fromY, int toX, int toY) {
  MoveTo(fromX, fromY);
  Run("mousedown 1");
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step)
    MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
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
