#pragma once
// What the end-to-end tests on an X display share: running code on the GTK
// thread, pumping our messages until something holds, reading the screen,
// finding the toolkit window shown at a point and clicking it.
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/gtk/GtkThread.h"
#include "platform/gui/MessageQueue.h"

// The toolkit, its bus, font and web engine libraries keep blocks for the whole process.
// The toolkit also loses a copied region of each window another client
// destroys (its stack ends in cairo, so named by the copy).
// Included by one file of each test program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         "leak:libwebkit2gtk-4.1.so\nleak:libjavascriptcoregtk-4.1.so\nleak:libsoup-3.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:cairo_region_copy\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// The toolkit's accessibility bridge looks for its bus by forking. The child
// of a sanitized process whose threads are running can wait for good on a
// lock of the allocator, and the toolkit then waits for the child: the test
// programs run without the bridge.
[[maybe_unused]] static const bool g_withoutAccessibilityBridge = (setenv("NO_AT_BRIDGE", "1", 1), true);

namespace gtktest {

// Runs fn on the GTK thread and waits for it.
inline void OnGtk(const std::function<void()>& fn) { CallOnGtk(fn); }

// Keeps the GTK thread waiting while it lives: what the program asks of the
// toolkit meanwhile is carried out together, before the toolkit hears of
// any event the first request brings.
class GtkThreadHeld {
 public:
  GtkThreadHeld() : m_state(std::make_shared<State>()) {
    RunOnGtk([state = m_state] {
      std::unique_lock<std::mutex> guard(state->lock);
      state->held = true;
      state->changed.notify_all();
      state->changed.wait(guard, [&state] { return state->released; });
    });
    std::unique_lock<std::mutex> guard(m_state->lock);
    m_state->changed.wait(guard, [this] { return m_state->held; });
  }
  ~GtkThreadHeld() {
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->released = true;
    m_state->changed.notify_all();
  }
  GtkThreadHeld(const GtkThreadHeld&) = delete;
  GtkThreadHeld& operator=(const GtkThreadHeld&) = delete;

 private:
  struct State {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
  };
  std::shared_ptr<State> m_state;  // shared with the GTK thread, which may wake after the guard goes
};

// Pumps our messages until the condition holds; false after ten seconds.
// A message the filter takes (as a program's PreTranslateMessage) goes no further.
inline bool PumpUntil(const std::function<bool()>& condition, const std::function<bool(MSG*)>& filter = {}) {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (filter && filter(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

namespace detail {
// On the GTK thread: the pixels (0xRRGGBB) of a toolkit window's area, row by row.
inline std::vector<std::uint32_t> ReadPixels(GdkWindow* from, const RECT& area) {
  std::vector<std::uint32_t> pixels;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  GdkPixbuf* shot = from ? gdk_pixbuf_get_from_window(from, area.left, area.top, width, height) : nullptr;
  if (!shot) return pixels;
  const int stride = gdk_pixbuf_get_rowstride(shot);
  const int channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* bytes = gdk_pixbuf_read_pixels(shot);
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* p = bytes + y * stride + x * channels;
      pixels.push_back(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
    }
  g_object_unref(shot);
  return pixels;
}
}  // namespace detail

// The screen's pixels (0xRRGGBB) in a rectangle, row by row; none off the screen.
inline std::vector<std::uint32_t> ScreenPixels(const RECT& area) {
  std::vector<std::uint32_t> pixels;
  OnGtk([&] { pixels = detail::ReadPixels(gdk_get_default_root_window(), area); });
  return pixels;
}

// The pixels a toolkit window shows in an area of its own coordinates.
inline std::vector<std::uint32_t> WindowPixels(GtkWidget* window, const RECT& area) {
  std::vector<std::uint32_t> pixels;
  OnGtk([&] { pixels = detail::ReadPixels(gtk_widget_get_window(window), area); });
  return pixels;
}

inline guint32 ScreenPixel(int x, int y) {
  const std::vector<std::uint32_t> pixel = ScreenPixels(RECT{x, y, x + 1, y + 1});
  return pixel.empty() ? 0 : pixel[0];
}

// How many pixels of a screen rectangle differ from its top-left one: what is drawn on a plain ground.
inline int ScreenInk(const RECT& area) {
  const std::vector<std::uint32_t> pixels = ScreenPixels(area);
  return pixels.empty() ? 0 : static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t p) {
    return p != pixels.front();
  }));
}

// How many distinct colours a screen rectangle shows.
inline size_t ScreenColours(const RECT& area) {
  const std::vector<std::uint32_t> pixels = ScreenPixels(area);
  return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

// The toolkit window shown with its origin at a screen point.
inline GtkWidget* ToolkitWindowAt(int x, int y) {
  GtkWidget* found = nullptr;
  OnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next) {
      GtkWidget* w = GTK_WIDGET(l->data);
      int left = 0;
      int top = 0;
      if (!gtk_widget_get_visible(w) || !gtk_widget_get_window(w)) continue;
      gdk_window_get_origin(gtk_widget_get_window(w), &left, &top);
      if (left == x && top == y) found = w;
    }
    g_list_free(all);
  });
  return found;
}

inline bool HasFocus(GtkWidget* window) {
  bool active = false;
  OnGtk([&] { active = gtk_window_is_active(GTK_WINDOW(window)); });
  return active;
}

inline void Click(GtkWidget* window, int x, int y) {
  OnGtk([&] {
    GdkWindow* w = gtk_widget_get_window(window);
    gdk_test_simulate_button(w, x, y, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(w, x, y, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
  });
}

}  // namespace gtktest
