// End to end on an X display: a window shown where it belongs with its
// pixels, a click and typed text delivered as the window system's messages.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gtk/GtkBackend.h"
#include "platform/gui/Backend.h"
#include "platform/gui/GdiDraw.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"

// The toolkit, its bus and font libraries keep blocks for the whole process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

// Synthetic X events are core events, which the toolkit reads only when it
// is told to leave XInput2 aside.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

std::vector<MSG> g_received;

LRESULT CALLBACK RedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_CHAR) g_received.push_back({hwnd, message, wParam, lParam, 0, {}});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &ps.rcPaint, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs fn on the GTK thread and waits for it.
void OnGtk(std::function<void()> fn) {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  struct Task {
    std::function<void()> fn;
    std::mutex* lock;
    std::condition_variable* done;
    bool* finished;
  } task{std::move(fn), &lock, &done, &finished};
  g_main_context_invoke(
      nullptr,
      [](gpointer data) -> gboolean {
        auto* t = static_cast<Task*>(data);
        t->fn();
        std::lock_guard<std::mutex> guard(*t->lock);
        *t->finished = true;
        t->done->notify_one();
        return G_SOURCE_REMOVE;
      },
      &task);
  std::unique_lock<std::mutex> guard(lock);
  done.wait(guard, [&] { return finished; });
}

// Pumps our messages until the condition holds; false after ten seconds.
bool PumpUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

guint32 ScreenPixel(int x, int y) {
  guint32 pixel = 0;
  OnGtk([&] {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    if (!shot) return;
    const guchar* p = gdk_pixbuf_read_pixels(shot);
    pixel = (static_cast<guint32>(p[0]) << 16) | (p[1] << 8) | p[2];
    g_object_unref(shot);
  });
  return pixel;
}

// The toolkit window that shows ours (the only one).
GdkWindow* ShownWindow() {
  GdkWindow* found = nullptr;
  OnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (gtk_widget_get_visible(GTK_WIDGET(l->data))) found = gtk_widget_get_window(GTK_WIDGET(l->data));
    g_list_free(all);
  });
  return found;
}

class GtkBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(GetBackend().Name(), "gtk");
    static const bool registered = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = RedProc;
      wc.lpszClassName = u"QnRed";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    g_received.clear();
    hwnd = CreateWindowEx(0, u"QnRed", u"", WS_POPUP | WS_VISIBLE, 200, 150, 160, 120, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_TRUE(PumpUntil([] { return ScreenPixel(280, 210) == 0xFF0000; }));
  }
  void TearDown() override { DestroyWindow(hwnd); }
  HWND hwnd = nullptr;
};

TEST_F(GtkBackendTest, AWindowShowsItsPixelsWhereItIs) {
  EXPECT_EQ(ScreenPixel(201, 151), 0xFF0000u);
  EXPECT_NE(ScreenPixel(198, 148), 0xFF0000u);  // nothing outside it
  EXPECT_EQ(GetBackend().Monitors().front().monitor.right, 1280);
}

TEST_F(GtkBackendTest, AClickAndTypedTextArrive) {
  GdkWindow* window = ShownWindow();
  ASSERT_NE(window, nullptr);
  OnGtk([&] {
    gdk_test_simulate_button(window, 30, 40, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(window, 30, 40, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
  });
  ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }));
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(g_received[0].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(g_received[0].lParam), 40);
  g_received.clear();
  OnGtk([&] {
    gdk_window_focus(window, GDK_CURRENT_TIME);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_q, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_q, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
  });
  ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }));
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>(u'q'));
}

}  // namespace
