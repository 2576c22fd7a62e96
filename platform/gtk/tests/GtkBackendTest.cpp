// End to end on an X display: a window shown where it belongs with its
// pixels, title, cursor and icon, a click and typed text delivered as the window
// system's messages, pop-ups that never take the focus, the activation
// following the desktop's focus, a modal dialog taking the keyboard from the
// X server, the desktop's clipboard, and a tab control and an up-down
// control drawn and clicked.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gtk/GtkWebView.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Icon.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Window.h"
#include "platform/gui/Shell.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/controls/ListView.h"
#include "platform/gui/controls/TabControl.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/gui/gdi/Gdi.h"

namespace {

using namespace gtktest;

// Synthetic X events are core events, which the toolkit reads only when it
// is told to leave XInput2 aside; the toolkit's own input method composes.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1),
     setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1), RegisterGtkBackend(), true);

std::vector<MSG> g_received;

LRESULT CALLBACK RedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCOMMAND)
    g_received.push_back({hwnd, message, wParam, lParam, 0, {}});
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

CString ClipboardText(UINT format) {
  CString text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE block = GetClipboardData(format)) {
    if (format == CF_TEXT) text = FromAnsi(static_cast<const char*>(GlobalLock(block)));
    else text = static_cast<const char16_t*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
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
    // A window manager may show it before the toolkit has its final place.
    ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(200, 150) != nullptr; }));
  }
  void TearDown() override {
    for (const auto& [window, at] : aside)
      if (IsWindow(window)) DestroyWindow(window);
    DestroyWindow(hwnd);
    // The next test's windows come at the same places.
    EXPECT_TRUE(PumpUntil([this] {
      return ToolkitWindowAt(200, 150) == nullptr &&
             std::all_of(aside.begin(), aside.end(), [](const auto& w) { return !ToolkitWindowAt(w.second.x, w.second.y); });
    }));
  }

  // An activating window of ours beside the fixture's, 120 by 90 pixels at a
  // screen point, shown without taking the activation; its toolkit window
  // once the screen shows it there (a window manager maps it a moment after
  // the toolkit asks). It goes when the test ends.
  HWND ShownAside(int x, int y, GtkWidget** shown) {
    HWND window = CreateWindowEx(0, u"QnRed", u"", WS_POPUP, x, y, 120, 90, nullptr, nullptr, nullptr, nullptr);
    aside.emplace_back(window, POINT{x, y});
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(x + 60, y + 45) == 0xFF0000 && (*shown = ToolkitWindowAt(x, y)); }));
    return window;
  }

  HWND hwnd = nullptr;
  std::vector<std::pair<HWND, POINT>> aside;
};

TEST_F(GtkBackendTest, AWindowShowsItsPixelsTitleAndCursorWhereItIs) {
  EXPECT_EQ(ScreenPixel(201, 151), 0xFF0000u);
  EXPECT_NE(ScreenPixel(198, 148), 0xFF0000u);  // nothing outside it
  EXPECT_EQ(GetBackend().Monitors().front().monitor.right, 1280);
  SetWindowText(hwnd, u"基金终端");  // the desktop's title for it
  GtkWidget* shown = ToolkitWindowAt(200, 150);
  ASSERT_NE(shown, nullptr);
  std::string title;
  OnGtk([&] { title = gtk_window_get_title(GTK_WINDOW(shown)) ? gtk_window_get_title(GTK_WINDOW(shown)) : ""; });
  EXPECT_EQ(title, "基金终端");

  SetCursor(LoadCursor(nullptr, IDC_HAND));  // the pointer's shape over our windows
  auto shape = [&] {
    GdkCursorType type = GDK_CURSOR_IS_PIXMAP;
    OnGtk([&] {
      if (GdkCursor* c = gdk_window_get_cursor(gtk_widget_get_window(shown))) type = gdk_cursor_get_cursor_type(c);
    });
    return type;
  };
  EXPECT_TRUE(PumpUntil([&] { return shape() == GDK_HAND2; }));
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_TRUE(PumpUntil([&] { return shape() == GDK_LEFT_PTR; }));

  // Minimised it stays in the task bar (the window manager's part); restored, it is back in place.
  ShowWindow(hwnd, SW_MINIMIZE);
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(201, 151) == 0xFF0000; }));
  EXPECT_EQ(ToolkitWindowAt(200, 150), shown);
}

TEST_F(GtkBackendTest, TheBigIconIsTheDesktopsIconForTheWindow) {
  // Opaque red, then blue at half alpha (premultiplied).
  const HINSTANCE module = RegisterResourceModule("GtkIconTestModule");
  RegisterIconResource(module, 1, [] { return CreateIconBitmap({2, 1, {0xFFFF0000, 0x80000080}}); });
  GtkWidget* shown = ToolkitWindowAt(200, 150);
  ASSERT_NE(shown, nullptr);
  // RGBA of each pixel, straight alpha; empty without an icon.
  const auto icon = [&] {
    std::vector<int> channels;
    OnGtk([&] {
      GdkPixbuf* pixbuf = gtk_window_get_icon(GTK_WINDOW(shown));
      if (!pixbuf || gdk_pixbuf_get_n_channels(pixbuf) != 4) return;
      const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
      channels.assign(p, p + 4 * gdk_pixbuf_get_width(pixbuf));
    });
    return channels;
  };
  SendMessage(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIcon(module, MAKEINTRESOURCE(1))));
  EXPECT_TRUE(PumpUntil([&] { return icon() == std::vector<int>{255, 0, 0, 255, 0, 0, 255, 128}; }));
  SendMessage(hwnd, WM_SETICON, ICON_BIG, 0);
  EXPECT_TRUE(PumpUntil([&] { return icon().empty(); }));
}

TEST_F(GtkBackendTest, AClickAndTypedTextArrive) {
  GtkWidget* shown = ToolkitWindowAt(200, 150);
  ASSERT_NE(shown, nullptr);
  GdkWindow* window = gtk_widget_get_window(shown);
  Click(shown, 30, 40);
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
  // A plain key comes as the key, and its character from it.
  ASSERT_TRUE(PumpUntil([] { return g_received.size() >= 2; }));
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>('Q'));
  EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(g_received[1].wParam, static_cast<WPARAM>(u'q'));

  // What the input method composes comes as characters only: 吀 typed by its code.
  g_received.clear();
  const auto ctrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  OnGtk([&] {
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_U, ctrlShift, GDK_KEY_PRESS);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_U, ctrlShift, GDK_KEY_RELEASE);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_Shift_L, ctrlShift, GDK_KEY_RELEASE);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_Control_L, GDK_CONTROL_MASK, GDK_KEY_RELEASE);
    for (const guint key : {GDK_KEY_5, GDK_KEY_4, GDK_KEY_0, GDK_KEY_0, GDK_KEY_Home, GDK_KEY_space}) {
      gdk_test_simulate_key(window, 5, 5, key, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
      gdk_test_simulate_key(window, 5, 5, key, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
    }
  });
  ASSERT_TRUE(PumpUntil([] {
    return std::any_of(g_received.begin(), g_received.end(), [](const MSG& m) { return m.message == WM_CHAR; });
  }));
  std::vector<MSG> chars;
  std::copy_if(g_received.begin(), g_received.end(), std::back_inserter(chars),
               [](const MSG& m) { return m.message == WM_CHAR; });
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(u'吀'));
  // Keys the input method took while composing never came as keys.
  EXPECT_TRUE(std::none_of(g_received.begin(), g_received.end(), [](const MSG& m) {
    return m.message == WM_KEYDOWN && (m.wParam == VK_HOME || m.wParam == '5');
  }));
}

// A widget of ours inside the window (a web page) passes on the clicks it
// leaves: the window gets them naming the widget's own window, 40 and 30
// pixels in, and they arrive where they were made.
TEST_F(GtkBackendTest, AClickPassedOnByAWidgetInsideTheWindowArrivesWhereItWasMade) {
  GtkWidget* shown = ToolkitWindowAt(200, 150);
  ASSERT_NE(shown, nullptr);
  OnGtk([&] {
    GdkWindowAttr attributes{};
    attributes.x = 40;
    attributes.y = 30;
    attributes.width = 60;
    attributes.height = 50;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.window_type = GDK_WINDOW_CHILD;
    GdkWindow* inner = gdk_window_new(gtk_widget_get_window(shown), &attributes, GDK_WA_X | GDK_WA_Y);
    gdk_window_show(inner);
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    press->button.window = static_cast<GdkWindow*>(g_object_ref(inner));
    press->button.x = 5;
    press->button.y = 6;
    press->button.button = 1;
    gdk_event_set_device(press, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(shown, press);
    gdk_event_free(press);
    gdk_window_destroy(inner);
  });
  ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }));
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(g_received[0].lParam), 45);
  EXPECT_EQ(GET_Y_LPARAM(g_received[0].lParam), 36);
}

TEST_F(GtkBackendTest, ClosingFromTheDesktopAsksTheWindow) {
  GtkWidget* shown = ToolkitWindowAt(200, 150);
  ASSERT_NE(shown, nullptr);
  OnGtk([&] {
    GdkEvent* close = gdk_event_new(GDK_DELETE);
    close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(shown)));
    gtk_main_do_event(close);
    gdk_event_free(close);
  });
  ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }));
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(g_received[0].wParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(hwnd));  // closed by our own default handling, and only then
  EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(200, 150) == nullptr; }));
}

TEST_F(GtkBackendTest, APopUpThatNeverActivatesTakesClicksButNotTheFocus) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetActiveWindow(), hwnd);
  ASSERT_TRUE(PumpUntil([&] { return HasFocus(main); }));  // activation focused it
  HWND popup = CreateWindowEx(WS_EX_NOACTIVATE, u"QnRed", u"", WS_POPUP, 420, 300, 60, 40, hwnd, nullptr, nullptr,
                              nullptr);
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(440, 320) == 0xFF0000; }));
  GtkWidget* shown = ToolkitWindowAt(420, 300);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(gdk_window_get_window_type(gtk_widget_get_window(shown)), GDK_WINDOW_TEMP);  // the manager leaves it be
  Click(shown, 5, 6);
  ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }));
  EXPECT_EQ(g_received[0].hwnd, popup);
  EXPECT_EQ(GetActiveWindow(), hwnd);
  // The X server's focus events trail the simulated click, more so on a busy
  // machine; what counts is that the toolkit's focus stays with (or comes back
  // to) the main window rather than moving to the pop-up.
  EXPECT_TRUE(PumpUntil([&] { return HasFocus(main); }));
  DestroyWindow(popup);
}

// A window manager may take a window that fills the screen without a frame
// for a full-screen one and stack it over the program's other windows, as
// the maximised main window over its keyboard search: an owned window that
// shows activated stays above its owner there.
TEST_F(GtkBackendTest, AnOwnedWindowShowsAboveItsOwnerFillingTheScreen) {
  const RECT screen = GetMonitorWorkArea(hwnd);
  HWND owner = CreateWindowEx(0, u"QnRed", u"", WS_POPUP | WS_VISIBLE, screen.left, screen.top,
                              screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr, nullptr,
                              nullptr);
  const POINT inside{screen.right - 100, screen.bottom - 100};
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(inside.x, inside.y) == 0xFF0000; }));
  // An edit's ground is white.
  HWND owned = CreateWindowEx(0, u"Edit", u"", WS_POPUP, inside.x - 150, inside.y - 100, 200, 150, owner, nullptr,
                              nullptr, nullptr);
  ShowWindow(owned, SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(inside.x, inside.y) == 0xFFFFFF; })) << "the owned window is hidden";
  DestroyWindow(owned);
  DestroyWindow(owner);
}

TEST_F(GtkBackendTest, AnotherApplicationTakingTheKeyboardDeactivatesUs) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return HasFocus(main); }));
  HWND combo = CreateWindowEx(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 120, 24, hwnd,
                              nullptr, nullptr, nullptr);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"一"));
  SetFocus(combo);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));

  GdkDisplay* other = nullptr;
  GtkWidget* theirs = nullptr;
  OnGtk([&] {
    other = gdk_display_open(gdk_display_get_name(gdk_display_get_default()));
    theirs = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_screen(GTK_WINDOW(theirs), gdk_display_get_default_screen(other));
    gtk_window_move(GTK_WINDOW(theirs), 600, 500);
    gtk_widget_show(theirs);
    gtk_window_present(GTK_WINDOW(theirs));
  });
  ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == nullptr; }));
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));  // the open list closed with the focus
  EXPECT_EQ(GetFocus(), nullptr);

  // The user comes back, after the other application's focus.
  OnGtk([&] { gtk_window_present_with_time(GTK_WINDOW(main), gdk_x11_get_server_time(gtk_widget_get_window(main))); });
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == hwnd; }));
  OnGtk([&] {
    gtk_widget_destroy(theirs);
    gdk_display_close(other);
  });
}

TEST_F(GtkBackendTest, TheClipboardIsTheDesktops) {
  // Another client of the same display stands for another application.
  GdkDisplay* other = nullptr;
  OnGtk([&] { other = gdk_display_open(gdk_display_get_name(gdk_display_get_default())); });
  ASSERT_NE(other, nullptr);
  auto othersText = [&] {
    CString text;
    OnGtk([&] {
      gchar* utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD));
      text = utf8 ? FromUtf8(utf8) : CString(u"(none)");
      g_free(utf8);
    });
    return text;
  };

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const CString ours(u"基金 fund");
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (ours.GetLength() + 1) * sizeof(char16_t));
  std::copy_n(ours.GetString(), ours.GetLength() + 1, static_cast<char16_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  EXPECT_EQ(othersText(), ours);
  // Other code of our process (the web engine's copy) takes it with a window of ours: not ours either.
  OnGtk([] { gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "份额 200", -1); });
  EXPECT_EQ(ClipboardText(CF_UNICODETEXT), CString(u"份额 200"));

  OnGtk([&] {
    gtk_clipboard_set_text(gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD), "净值 1.05", -1);
    gdk_display_sync(other);
  });
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ClipboardText(CF_UNICODETEXT), CString(u"净值 1.05"));
  EXPECT_EQ(ClipboardText(CF_TEXT), CString(u"净值 1.05"));

  // A bitmap or DIB without text is offered as a picture: its size and its top-left pixel.
  struct Seen {
    int width = 0;
    int height = 0;
    guchar rgb[3] = {};
  };
  auto othersImage = [&] {
    Seen seen;
    OnGtk([&] {
      GdkPixbuf* image = gtk_clipboard_wait_for_image(gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD));
      if (!image) return;
      seen.width = gdk_pixbuf_get_width(image);
      seen.height = gdk_pixbuf_get_height(image);
      std::copy_n(gdk_pixbuf_get_pixels(image), 3, seen.rgb);
      g_object_unref(image);
    });
    return seen;
  };
  auto put = [](UINT format, HANDLE data) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, data);
    CloseClipboard();
  };
  const uint32_t pixels[2] = {0x00FF0000, 0x000000FF};
  put(CF_BITMAP, CreateBitmap(2, 1, 1, 32, pixels));
  Seen seen = othersImage();
  EXPECT_EQ(seen.width, 2);
  EXPECT_EQ(seen.rgb[0], 255);
  EXPECT_EQ(seen.rgb[2], 0);
  // A 1 x 2 bottom-up 24-bit DIB: blue below, green on top (rows of 4 bytes).
  const BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), 1, 2, 1, 24, BI_RGB, 8, 0, 0, 0, 0};
  const BYTE rows[8] = {255, 0, 0, 0, 0, 255, 0, 0};
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, sizeof header + sizeof rows);
  auto* bytes = static_cast<BYTE*>(GlobalLock(dib));
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, rows, sizeof rows);
  GlobalUnlock(dib);
  put(CF_DIB, dib);
  seen = othersImage();
  EXPECT_EQ(seen.height, 2);
  EXPECT_EQ(seen.rgb[1], 255);
  EXPECT_EQ(seen.rgb[2], 0);
  // A DIB shorter than its rows offers nothing.
  HGLOBAL cut = GlobalAlloc(GMEM_MOVEABLE, sizeof header + 4);
  std::memcpy(GlobalLock(cut), &header, sizeof header);
  GlobalUnlock(cut);
  put(CF_DIB, cut);
  EXPECT_EQ(othersImage().width, 0);

  // Emptied by us, it offers nothing to paste, and ours stays ours.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(othersText(), CString(u"(none)"));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  OnGtk([&] { gdk_display_close(other); });
}

}  // namespace

namespace {

// The icons of file types come from the desktop's theme, one image per type.
TEST_F(GtkBackendTest, FileTypeIconsComeFromTheTheme) {
  const std::optional<FileTypeIcon> text = GetBackend().IconOfFileType(u"/nowhere/说明.txt", 32);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->type, "text/plain");
  ASSERT_EQ(text->pixels.size(), 32u * 32u);
  EXPECT_TRUE(std::any_of(text->pixels.begin(), text->pixels.end(), [](uint32_t p) { return p != 0xFFFFFF; }));
  SHFILEINFOW a, b, c;
  const DWORD_PTR list = SHGetFileInfoW(u"a.txt", 0, &a, sizeof a, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
  SHGetFileInfoW(u"b.txt", 0, &b, sizeof b, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
  SHGetFileInfoW(u"c.png", 0, &c, sizeof c, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
  EXPECT_EQ(a.iIcon, b.iIcon);
  EXPECT_NE(a.iIcon, c.iIcon);
  EXPECT_GE(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list)), 2);
}

}  // namespace

namespace {

HIMAGELIST SolidImages(int size, COLORREF color) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32, 1, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP image = CreateBitmap(size, size, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, image);
  const RECT all{0, 0, size, size};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_Add(list, image, nullptr);
  DeleteObject(image);
  return list;
}

// The list view's icon and list views show their images on the screen, also
// after the view changes at run time.
TEST_F(GtkBackendTest, AListViewShowsItsIconsInEachView) {
  HWND frame = CreateWindowEx(0, u"QnRed", u"", WS_POPUP | WS_VISIBLE, 500, 300, 240, 160, nullptr, nullptr, nullptr,
                              nullptr);
  HWND list = CreateWindowEx(0, u"SysListView32", nullptr, WS_CHILD | WS_VISIBLE | LVS_ICON, 0, 0, 240, 160, frame,
                             nullptr, nullptr, nullptr);
  HIMAGELIST large = SolidImages(32, RGB(0, 160, 0));
  HIMAGELIST small = SolidImages(16, RGB(0, 0, 160));
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large));
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
  for (const char16_t* name : {u"甲委托", u"乙委托", u"丙委托"}) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = 9;
    item.pszText = const_cast<LPTSTR>(name);
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  auto iconMiddle = [list](int index) {
    RECT r{LVIR_ICON, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &middle);
    return middle;
  };
  const POINT third = iconMiddle(2);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(third.x, third.y) == 0x00A000; }));
  SetWindowLongPtr(list, GWL_STYLE, (GetWindowLongPtr(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_LIST);
  const POINT listed = iconMiddle(2);
  EXPECT_NE(listed.y, third.y);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(listed.x, listed.y) == 0x0000A0; }));
  DestroyWindow(frame);
  ImageList_Destroy(large);
  ImageList_Destroy(small);
  EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(500, 300) == nullptr; }));
}

}  // namespace

namespace {

constexpr WORD kFieldDialogEditId = 100;

// A dialog centred on its owner with one edit, its first field.
std::vector<BYTE> FieldDialogTemplate() {
  std::vector<BYTE> bytes;
  const auto put = [&bytes](const auto& part) {
    const auto* p = reinterpret_cast<const BYTE*>(&part);
    bytes.insert(bytes.end(), p, p + sizeof part);
  };
  put(DLGTEMPLATE{WS_POPUP | WS_CAPTION | DS_CENTER, 0, 1, 0, 0, 160, 60});
  put(std::array<WORD, 3>{0, 0, 0});  // no menu, the dialog class, no caption
  while (bytes.size() % 4) bytes.push_back(0);
  put(DLGITEMTEMPLATE{WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 10, 10, 120, 14, kFieldDialogEditId});
  put(std::array<WORD, 4>{0xFFFF, 0x0081, 0, 0});  // an edit without text or data
  return bytes;
}

INT_PTR CALLBACK FieldDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

guint32 ScreenColourOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// As the program starts: a picture shown without activation, then a modal
// dialog over it (with or without an owner beneath). The dialog comes up
// above both, active, and the keys typed on the keyboard reach its first
// field, also where a window manager focuses the windows it maps; the window
// shown once it closed takes the keyboard.
TEST_F(GtkBackendTest, AModalDialogTakesTheKeyboardAboveItsOwnerAndHandsItOn) {
  const std::vector<BYTE> dialogTemplate = FieldDialogTemplate();
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned by our window" : "without an owner");
    HWND picture =
        CreateWindowEx(0, u"QnRed", u"", WS_POPUP, 100, 100, 1000, 600, nullptr, nullptr, nullptr, nullptr);
    SetWindowPos(picture, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(picture);
    HWND owner = owned ? hwnd : nullptr;
    if (owner) EnableWindow(owner, FALSE);
    HWND dialog = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(dialogTemplate.data()), owner,
                                            FieldDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    HWND field = GetDlgItem(dialog, kFieldDialogEditId);
    RECT client;
    GetClientRect(dialog, &client);
    POINT below{client.right / 2, client.bottom * 3 / 4};  // under the field, over the owner and the picture
    ClientToScreen(dialog, &below);
    RECT beneath;
    GetWindowRect(owned ? hwnd : picture, &beneath);
    EXPECT_TRUE(PtInRect(&beneath, below));
    const guint32 face = ScreenColourOf(GetSysColor(COLOR_3DFACE));
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(below.x, below.y) == face; }));
    TypeOnServer({XK_q, XK_7});
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(field) == u"q7"; }));
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), field);

    // Closed as a modal run ends: the owner enabled first, so that it takes the activation back.
    if (owner) EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    ShowWindow(picture, SW_HIDE);
    HWND main = CreateWindowEx(0, u"QnRed", u"", WS_POPUP, 600, 400, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(main, SW_SHOW);
    SetFocus(main);
    g_received.clear();
    const auto charTo = [](HWND target, WPARAM ch) {
      return std::any_of(g_received.begin(), g_received.end(), [&](const MSG& m) {
        return m.hwnd == target && m.message == WM_CHAR && m.wParam == ch;
      });
    };
    EXPECT_TRUE(PumpUntil([&] {
      GtkWidget* shown = nullptr;
      OnGtk([&] { shown = ToolkitWindowOf(main); });  // the backend's table is the GTK thread's
      return shown && HasFocus(shown);
    }));
    TypeOnServer({XK_k});
    EXPECT_TRUE(PumpUntil([&] { return charTo(main, u'k'); }));
    EXPECT_EQ(GetActiveWindow(), main);

    DestroyWindow(main);
    DestroyWindow(picture);
    EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(600, 400) == nullptr && ToolkitWindowAt(100, 100) == nullptr; }));
    SetActiveWindow(hwnd);
  }
}

// The tab control, drawn by our own code, shows its selected tab raised on
// the screen, and a click of the desktop's pointer on another tab selects it.
TEST_F(GtkBackendTest, ATabControlShowsItsSelectedTabAndAClickSelectsAnother) {
  HWND frame = CreateWindowEx(0, u"QnRed", u"", WS_POPUP | WS_VISIBLE, 500, 300, 240, 160, nullptr, nullptr, nullptr,
                              nullptr);
  HWND tabs = CreateWindowEx(0, WC_TABCONTROL, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 240, 160, frame,
                             reinterpret_cast<HMENU>(110), nullptr, nullptr);
  for (const char16_t* text : {u"资产变化", u"盈利变化", u"资产分布"}) {
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>(text);
    SendMessage(tabs, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
  }
  // A point of a tab on the screen, dy below its top.
  const auto onTab = [tabs](int index, int dy) {
    RECT r{};
    SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, r.top + dy};
    ClientToScreen(tabs, &pt);
    return pt;
  };
  // The selected tab's raised top edge lies two pixels above the others'.
  const guint32 light = ScreenColourOf(GetSysColor(COLOR_3DLIGHT));
  const auto raised = [&](int index) {
    const POINT above = onTab(index, -2);
    return ScreenPixel(above.x, above.y) == light;
  };
  EXPECT_TRUE(PumpUntil([&] { return raised(0) && !raised(2); }));
  const POINT third = onTab(2, 6);
  ClickOnServer(third.x, third.y);
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(tabs, TCM_GETCURSEL, 0, 0) == 2; }));
  EXPECT_TRUE(PumpUntil([&] { return raised(2) && !raised(0); }));
  DestroyWindow(frame);
  EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(500, 300) == nullptr; }));
}

// A double click lost to a busy program: the hit tests before each press
// wait for the window's thread, and the indicator tree's double clicks under
// load reached it 1.2 s and more apart though the X server took both presses
// at once. Here each hit test takes 400 ms of simulated time, so the second
// press is injected 800 ms after the first; the server's times still make it
// a double click.
SimulatedClock* g_slowHitTests = nullptr;
std::vector<UINT> g_presses;

LRESULT CALLBACK SlowHitTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST && g_slowHitTests) g_slowHitTests->Advance(400);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) g_presses.push_back(message);
  return RedProc(hwnd, message, wParam, lParam);
}

TEST_F(GtkBackendTest, QuickClicksStayADoubleClickWhileTheProgramIsBusy) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = SlowHitTestProc;
  wc.lpszClassName = u"QnSlowHitTest";
  static const bool registered = RegisterClassEx(&wc) != 0;
  ASSERT_TRUE(registered);
  HWND slow = CreateWindowEx(0, u"QnSlowHitTest", u"", WS_POPUP | WS_VISIBLE, 500, 300, 160, 120, nullptr, nullptr,
                             nullptr, nullptr);
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(580, 360) == 0xFF0000; }));
  {
    SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0});
    g_presses.clear();
    g_slowHitTests = &clock;
    DoubleClickOnServer(580, 360);
    EXPECT_TRUE(PumpUntil([] { return g_presses.size() == 2; }));
    g_slowHitTests = nullptr;
  }
  EXPECT_EQ(g_presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
  DestroyWindow(slow);
  EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(500, 300) == nullptr; }));
}

// A wrapping up-down with its arrows side by side on its edit's left edge:
// the screen shows the arrows pointing left and right, and a click through
// the X server on the right one at the upper limit goes on from the lower.
TEST_F(GtkBackendTest, AHorizontalUpDownShowsItsArrowsAndWrapsOnAClick) {
  HWND frame = CreateWindowEx(0, u"QnRed", u"", WS_POPUP | WS_VISIBLE, 500, 300, 240, 160, nullptr, nullptr, nullptr,
                              nullptr);
  HWND edit = CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 120, 24, frame, nullptr,
                             nullptr, nullptr);
  constexpr DWORD kStyle = UDS_AUTOBUDDY | UDS_ALIGNLEFT | UDS_SETBUDDYINT | UDS_HORZ | UDS_WRAP;
  HWND updown = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE | kStyle, 0, 0, 32, 24, frame,
                               reinterpret_cast<HMENU>(111), nullptr, nullptr);
  SendMessage(updown, UDM_SETRANGE32, 0, 9);
  SendMessage(updown, UDM_SETPOS32, 0, 9);
  // The control takes 20..52 by 20..44 of the frame: the left arrow centred
  // on 28, 32 with its tip at 27, the right one on 44, 32 with its tip at 46.
  const auto onScreen = [frame](int x, int y) {
    POINT pt{x, y};
    ClientToScreen(frame, &pt);
    return pt;
  };
  const auto shows = [&](int x, int y, int sysColor) {
    const POINT pt = onScreen(x, y);
    return ScreenPixel(pt.x, pt.y) == ScreenColourOf(GetSysColor(sysColor));
  };
  EXPECT_TRUE(PumpUntil([&] {
    return shows(46, 32, COLOR_BTNTEXT) && shows(43, 29, COLOR_BTNTEXT) && shows(46, 29, COLOR_BTNFACE) &&
           shows(27, 32, COLOR_BTNTEXT) && shows(30, 29, COLOR_BTNTEXT) && shows(27, 29, COLOR_BTNFACE);
  }));
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == u"9"; }));
  const POINT right = onScreen(46, 32);
  ClickOnServer(right.x, right.y);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == u"0"; }));
  DestroyWindow(frame);
  EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(500, 300) == nullptr; }));
}

}  // namespace

namespace {

// Our activation and the desktop's focus agree on the window.
bool ActiveWithKeys(HWND window, GtkWidget* shown) { return GetActiveWindow() == window && TakesKeys(shown); }

// The keyboard search's pop-up takes the activation and, closed at once,
// gives it back to the main window; or the program activates a window and
// its first window again at once. Both requests reached the toolkit before
// it heard of the first one's focus: the main window counted itself focused
// still and asked for nothing, so the X focus stayed with the other window,
// or fell to the root window as the pop-up went (typed keys went nowhere).
// The GTK thread is held while the program asks, so that the requests come
// together.
TEST_F(GtkBackendTest, TheDesktopsFocusFollowsActivationsAskedBackToBack) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "the other window hidden" : "the first window activated again");
    GtkWidget* otherShown = nullptr;
    HWND other = ShownAside(hide ? 600 : 800, 400, &otherShown);
    ASSERT_TRUE(PumpUntil([&] { return ActiveWithKeys(hwnd, main); }));
    {
      const GtkThreadHeld held;
      SetActiveWindow(other);
      if (hide) ShowWindow(other, SW_HIDE);  // activates the first again
      else SetActiveWindow(hwnd);
    }
    EXPECT_TRUE(PumpUntil([&] { return ActiveWithKeys(hwnd, main); })) << "the X focus is on " << XFocus();
  }
}

// The user gives window B the focus at the moment the program activates C:
// the toolkit hears of B's focus before the program's request reaches it,
// and B's activation comes to the program's thread after the program's own.
// The later request is the program's, which the desktop carries out last:
// C stays active and takes the keys. The X focus moves to B, and the toolkit
// has handled that, before the program asks.
TEST_F(GtkBackendTest, TheProgramsActivationWinsOverTheDesktopsFocusOfAMomentBefore) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  GtkWidget* bShown = nullptr;
  GtkWidget* cShown = nullptr;
  ShownAside(600, 400, &bShown);
  HWND c = ShownAside(800, 400, &cShown);
  ASSERT_TRUE(PumpUntil([&] { return ActiveWithKeys(hwnd, main); }));
  bool moved = false;
  OnGtk([&] {
    GdkWindow* b = gtk_widget_get_window(bShown);
    XSetInputFocus(GDK_WINDOW_XDISPLAY(b), GDK_WINDOW_XID(b), RevertToParent, CurrentTime);
    for (int i = 0; i < 1000 && !(moved = gtk_window_is_active(GTK_WINDOW(bShown))); ++i)
      if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  ASSERT_TRUE(moved);
  SetActiveWindow(c);
  // What the input thread forwards after B's activation comes after it.
  bool forwarded = false;
  ForwardInput([&forwarded, thread = GetCurrentThreadId()] { RunInThread(thread, [&forwarded] { forwarded = true; }); });
  ASSERT_TRUE(PumpUntil([&] { return forwarded; }));
  EXPECT_EQ(GetActiveWindow(), c);
  EXPECT_TRUE(PumpUntil([&] { return ActiveWithKeys(c, cShown); })) << "the X focus is on " << XFocus();
}

// A window manager may refuse the focus a window asks for (its prevention of
// focus stealing): the window asked for never gets it, and our activation,
// which went there at once, goes back to the window that kept the focus once
// the wait for it is over. Here no desktop can give B the focus: it says it
// takes none, which window managers respect, and its X window lies under an
// unmapped window of the test's own, where the X server cannot focus it.
TEST_F(GtkBackendTest, AFocusTheDesktopRefusesLeavesTheActivationWithTheFocusedWindow) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  GtkWidget* bShown = nullptr;
  HWND b = ShownAside(600, 400, &bShown);
  ASSERT_TRUE(PumpUntil([&] { return ActiveWithKeys(hwnd, main); }));
  Window hideout = None;
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    hideout = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    gtk_window_set_accept_focus(GTK_WINDOW(bShown), FALSE);
    XReparentWindow(display, GDK_WINDOW_XID(gtk_widget_get_window(bShown)), hideout, 0, 0);
    XSync(display, False);
  });
  SetActiveWindow(b);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == hwnd; }));
  EXPECT_TRUE(TakesKeys(main));
  DestroyWindow(b);
  PumpUntil([] { return true; });
  OnGtk([&] { XDestroyWindow(gdk_x11_display_get_xdisplay(gdk_display_get_default()), hideout); });
}

// The X server ignores a focus request older than the focus's last move.
// Another client moved the focus (to the root window, where a focused window
// of another application leaves it as it goes) after the user's last key,
// whose time our requests bore: the window asked for never got the focus,
// and the keys went nowhere, or followed the pointer. No other application's
// window is active then, and the program moves the focus to its own.
TEST_F(GtkBackendTest, AFocusRequestIsNeverOlderThanTheFocusesLastMove) {
  GtkWidget* main = ToolkitWindowAt(200, 150);
  ASSERT_NE(main, nullptr);
  GtkWidget* bShown = nullptr;
  HWND b = ShownAside(600, 400, &bShown);
  ASSERT_TRUE(PumpUntil([&] { return ActiveWithKeys(hwnd, main); }));
  bool pressed = false;
  OnGtk([&] {
    GdkDisplay* display = gdk_display_get_default();
    Display* x = gdk_x11_display_get_xdisplay(display);
    const guint32 before = gdk_x11_display_get_user_time(display);
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Shift_L), True, CurrentTime);
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Shift_L), False, CurrentTime);
    XFlush(x);
    for (int i = 0; i < 1000 && !pressed; ++i)
      if (!(pressed = gdk_x11_display_get_user_time(display) != before) && !g_main_context_iteration(nullptr, FALSE))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  ASSERT_TRUE(pressed);
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XSetInputFocus(other, DefaultRootWindow(other), RevertToNone, CurrentTime);
  XCloseDisplay(other);
  SetActiveWindow(b);
  EXPECT_TRUE(PumpUntil([&] { return ActiveWithKeys(b, bShown); })) << "the X focus is on " << XFocus();
}

// Another client destroys the X window of one of our top-level windows (not
// the window manager's close, which asks): the toolkit destroys its window,
// and ours goes too, as its own destruction would have it. It once stayed,
// shown nowhere, its toolkit window freed under the backend; and the X
// errors of requests already on their way about it ended the program.
TEST_F(GtkBackendTest, ATopLevelWhoseXWindowAnotherClientDestroysIsDestroyed) {
  GtkWidget* shown = nullptr;
  HWND other = ShownAside(600, 400, &shown);
  const Window id = XWindowOf(shown);
  Display* client = XOpenDisplay(nullptr);
  ASSERT_NE(client, nullptr);
  XDestroyWindow(client, id);
  XCloseDisplay(client);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(other); }));
  // The program goes on with its other windows.
  SetWindowText(hwnd, u"仍在");
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(280, 210) == 0xFF0000; }));
}

}  // namespace
