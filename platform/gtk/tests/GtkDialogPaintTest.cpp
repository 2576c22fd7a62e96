// End to end on an X display: the toolkit's dialogs that the program's thread
// waits for (the file chooser, the message box) are painted on the screen,
// over one of our windows, while that thread waits; keys answer them, and a
// quit request of that thread ends them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace dialogpainttest {

using namespace gtktest;

const bool g_paintBackendSelected = (setenv("QN_BACKEND", "gtk", 1), RegisterGtkBackend(), true);

// The toolkit dialog on the screen and its area there; null while there is none.
GtkWidget* ShownDialog(RECT& area) {
  GtkWidget* found = nullptr;
  OnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next) {
      GtkWidget* w = GTK_WIDGET(l->data);
      if (!GTK_IS_DIALOG(w) || !gtk_widget_get_mapped(w)) continue;
      found = w;
      int left = 0;
      int top = 0;
      gdk_window_get_origin(gtk_widget_get_window(w), &left, &top);
      area = {left, top, left + gtk_widget_get_allocated_width(w), top + gtk_widget_get_allocated_height(w)};
    }
    g_list_free(all);
  });
  return found;
}

// The screen as the X server has it, read on a connection of our own, so that
// the reading does not depend on the toolkit's thread.
std::vector<std::uint32_t> ServerPixels(const RECT& area) {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  const int screen = DefaultScreen(display);
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min<int>(area.right, DisplayWidth(display, screen));
  const int bottom = std::min<int>(area.bottom, DisplayHeight(display, screen));
  if (right > left && bottom > top) {
    if (XImage* image =
            XGetImage(display, RootWindow(display, screen), left, top, right - left, bottom - top, AllPlanes, ZPixmap)) {
      for (int y = 0; y < bottom - top; ++y)
        for (int x = 0; x < right - left; ++x)
          pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}

// A dialog painted on the screen: few of its pixels are black, and its
// texts and buttons give it many colours. An unpainted one shows the black
// of what lies under it, or a plain ground.
bool Painted(const RECT& area) {
  const std::vector<std::uint32_t> pixels = ServerPixels(area);
  if (pixels.empty()) return false;
  const auto black = std::count(pixels.begin(), pixels.end(), 0u);
  const size_t colours = std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
  return black * 4 < static_cast<long>(pixels.size()) && colours >= 8;
}

// Ends every toolkit dialog shown, as its close would.
void CloseShownDialogs() {
  OnGtk([] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
        gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_DELETE_EVENT);
    g_list_free(all);
  });
}

struct Seen {
  bool shown = false;
  bool painted = false;
  bool answeredByKey = false;
};

// On the user's thread: waits for the dialog, then up to ten seconds for it
// to be painted, then answers it with a key. A dialog the key does not end
// is closed through the toolkit, so that the test fails instead of waiting.
Seen WatchAndAnswer(KeySym answer) {
  Seen seen;
  RECT area{};
  GtkWidget* dialog = nullptr;
  for (int i = 0; i < 1000 && !dialog; ++i) {
    dialog = ShownDialog(area);
    if (!dialog) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!dialog) return seen;
  seen.shown = true;
  for (int i = 0; i < 200 && !seen.painted; ++i) {
    ShownDialog(area);  // a window manager may still be placing it
    seen.painted = Painted(area);
    if (!seen.painted) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Without a window manager no one gives the chooser the keyboard's focus.
  if (!HasFocus(dialog)) OnGtk([dialog] { gtk_window_present(GTK_WINDOW(dialog)); });
  for (int i = 0; i < 500 && !HasFocus(dialog); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  PressChordOnServer({answer});
  RECT gone{};
  for (int i = 0; i < 1000 && !seen.answeredByKey; ++i) {
    seen.answeredByKey = ShownDialog(gone) == nullptr;
    if (!seen.answeredByKey) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!seen.answeredByKey) CloseShownDialogs();
  return seen;
}

class GtkDialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(GetBackend().Name(), "gtk");
    static const bool registered = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = u"QnPaintTest";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner = CreateWindowEx(0, u"QnPaintTest", u"", WS_POPUP | WS_VISIBLE, 100, 100, 900, 600, nullptr, nullptr,
                           nullptr, nullptr);
    SetActiveWindow(owner);
    ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(100, 100) != nullptr; }));
  }
  void TearDown() override {
    DestroyWindow(owner);
    RECT area{};
    EXPECT_TRUE(PumpUntil([&] { return ToolkitWindowAt(100, 100) == nullptr && ShownDialog(area) == nullptr; }));
  }
  HWND owner = nullptr;
};

TEST_F(GtkDialogPaintTest, TheFileChooserIsPaintedWhileTheProgramWaitsForIt) {
  Seen seen;
  std::thread user([&] { seen = WatchAndAnswer(XK_Escape); });
  FileDialogRequest request;
  request.save = true;
  request.owner = owner;
  request.fileName = u"表";
  request.defaultExt = u"xls";
  request.filter = u"Excel|*.xls||";
  CString path;
  EXPECT_FALSE(RunFileDialog(request, path));
  user.join();
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.painted);
  EXPECT_TRUE(seen.answeredByKey);
}

// The save chooser once opened in the process's working folder whatever
// folder the program proposed (an export proposes the home folder). Enter
// takes the proposed name, so the answer shows the folder the chooser was in.
TEST_F(GtkDialogPaintTest, TheSaveChooserOpensInTheProposedFolder) {
  TempFolder folder;
  Seen seen;
  std::thread user([&] { seen = WatchAndAnswer(XK_Return); });
  FileDialogRequest request;
  request.save = true;
  request.owner = owner;
  request.fileName = u"表.xlsx";
  request.initialDir = FromUtf8(folder.Linux(""));
  CString path;
  EXPECT_TRUE(RunFileDialog(request, path));
  user.join();
  EXPECT_TRUE(seen.answeredByKey);
  EXPECT_EQ(ToUtf8(path.Str()), folder.Linux("表.xlsx"));
}

TEST_F(GtkDialogPaintTest, TheMessageBoxIsPaintedWhileTheProgramWaitsForIt) {
  Seen seen;
  std::thread user([&] { seen = WatchAndAnswer(XK_Escape); });
  EXPECT_EQ(MessageBox(owner, u"正文", u"青禾", MB_OKCANCEL), IDCANCEL);
  user.join();
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.painted);
  EXPECT_TRUE(seen.answeredByKey);
}

// A quit request (a signal's, posted to the program's thread) while a
// toolkit dialog is up ends the dialog as its close does, and stays for the
// program's own loop, which a modal loop on Windows passes it on to. The
// dialog once waited for the user's answer, and the program's end with it.
TEST_F(GtkDialogPaintTest, AQuitRequestEndsTheDialogAndStaysForTheProgramsLoop) {
  const DWORD program = GetCurrentThreadId();
  for (const bool chooser : {true, false}) {
    SCOPED_TRACE(chooser ? "the file chooser" : "the message box");
    bool ended = false;
    std::thread user([&] {
      RECT area{};
      for (int i = 0; i < 1000 && !ShownDialog(area); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      PostThreadMessage(program, WM_QUIT, 130, 0);
      for (int i = 0; i < 1000 && !ended; ++i) {
        ended = ShownDialog(area) == nullptr;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!ended) CloseShownDialogs();
    });
    if (chooser) {
      FileDialogRequest request;
      request.owner = owner;
      request.filter = u"Excel|*.xls||";
      CString path;
      EXPECT_FALSE(RunFileDialog(request, path));
    } else {
      EXPECT_EQ(MessageBox(owner, u"确实要退出吗?", u"青禾", MB_YESNO | MB_ICONQUESTION), IDNO);
    }
    user.join();
    EXPECT_TRUE(ended);
    MSG msg{};
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 130u);
  }
}

}  // namespace dialogpainttest
