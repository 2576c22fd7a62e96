// End to end on an X display: stand-in pages loaded into WebKitGTK inside
// the web view with toolbar, whose control is made by class id: a command
// link clicked on the display, the control's error page for a 404, values
// both ways with a page of the server list's host, a link to a new window
// asked through event 101 and never opened, and keys typed into a page's
// field past the control's own copy keys. With QN_SCREENSHOT_DIR
// set, the window is saved as a PNG after each of the control's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "core/tests/ExportDialogAnswer.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/mfc/CWinApp.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/BrowserPages.h"
#include "services/StandInServer.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The program folder, set before anything reads it; a test writes its server list.
const TempFolder g_home;
const bool g_homeSet = (setenv("QN_HOME", g_home.Linux("").c_str(), 1), true);

std::vector<std::string> g_opened;

// The toolkit's web view inside the toolkit window, and a point inside its page at (x, y).
void ClickPage(GtkWidget* window, int x, int y) {
  OnGtk([&] {
    GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(window));
    if (!fixed) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    GtkWidget* view = children ? GTK_WIDGET(children->data) : nullptr;
    g_list_free(children);
    if (!view) return;
    GtkAllocation place;
    gtk_widget_get_allocation(view, &place);
    GdkWindow* target = gtk_widget_get_window(view);
    if (!gtk_widget_get_has_window(view)) {
      x += place.x;
      y += place.y;
    }
    gdk_test_simulate_button(target, x, y, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(target, x, y, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
  });
}

// Our messages pumped through a second of the page's life.
void PumpASecond() {
  for (int i = 0; i < 20; ++i) {
    PumpUntil([] { return true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(WebViewGtkTest, AStandInPageLoadsAndItsCommandLinkExportsThePageOnce) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  Qn::Services::StandInServer server;
  ASSERT_NE(server.Start(), 0);
  const Qn::Core::DocumentOpener old = Qn::Core::SetDocumentOpener(
      {[](const char*) { return true; },
       [](const std::string& path, const char*) {
         g_opened.push_back(path);
         return Qn::Core::OpenResult::Opened;
       }});
  const FileDialogHook chooser = SetFileDialogHook(Qn::Core::SaveUnderTempFolder());
  ASSERT_EQ(QNWebBrowserULib::DllRegisterServer(), S_OK);
  CWinApp app(u"Vantor");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"web", WS_POPUP | WS_VISIBLE, CRect(100, 80, 700, 480), nullptr, 0));
  app.m_pMainWnd = &main;
  WebCtrlWithToolbar view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &main, 1));
  const CString page = FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/web/commands.htm");
  view.Navigate2(page);
  ASSERT_TRUE(PumpUntil([&] { return view.Get_Source().Find(u"id=\"export\"") >= 0; }));
  GtkWidget* window = ToolkitWindowAt(100, 80);
  ASSERT_NE(window, nullptr);

  for (int attempt = 0; attempt < 5 && g_opened.empty(); ++attempt) {
    ClickPage(window, 60, 40);
    PumpUntil([] { return !g_opened.empty(); });
  }
  ASSERT_EQ(g_opened.size(), 1u);
  // No second export, and the page stays where it was.
  PumpASecond();
  EXPECT_EQ(g_opened.size(), 1u);
  EXPECT_GE(view.Get_Source().Find(u"id=\"export\""), 0);

  for (const auto& path : g_opened) std::remove(path.c_str());
  view.DestroyWindow();
  main.DestroyWindow();
  app.m_pMainWnd = nullptr;
  Qn::Core::SetDocumentOpener(old);
  SetFileDialogHook(chooser);
  server.Stop();
}

// The view with toolbar, noting each address the control puts to event 101 before the view decides on it.
class WatchedWebView : public WebCtrlWithToolbar {
 public:
  std::vector<CString> asked;

  // The page's body as it stands, scripts' changes included.
  CString Body() { return m_web->Get_Table(); }

 protected:
  void OnAsked(UINT controlId, LPCTSTR url) {
    asked.emplace_back(url);
    OnBeforeNavigate2(controlId, url);
  }
  DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(WatchedWebView, WebCtrlWithToolbar)
  ON_EVENT_RANGE(WatchedWebView, 4096, 4099, QNWebBrowserULib::kEventBeforeNavigate2, OnAsked, VTS_BSTR)
END_EVENTSINK_MAP()

// The toolkit's shown top-level windows.
size_t ToplevelCount() {
  size_t count = 0;
  OnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next) count += gtk_widget_get_visible(GTK_WIDGET(l->data)) ? 1 : 0;
    g_list_free(all);
  });
  return count;
}

// With QN_SCREENSHOT_DIR set, what the screen shows of the test window, for a person to look at.
void SaveShot(const RECT& area, const std::string& name) {
  const char* folder = std::getenv("QN_SCREENSHOT_DIR");
  if (!folder || !*folder) return;
  Image shot{area.right - area.left, area.bottom - area.top, {}};
  for (const std::uint32_t p : ScreenPixels(area))
    shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(WritePng(shot, std::string(folder) + "/" + name + ".png"));
}

TEST(WebViewGtkTest, TheControlByClassIdShowsTheErrorPageTheScriptValuesAndNoNewWindow) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  Qn::Services::StandInServer server;
  ASSERT_NE(server.Start(), 0);
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.Port());
  // The server list's file service is the stand-in, so its pages are trusted with window.external.
  g_home.WriteFile("ServerList0.ini", Utf16File((u"[File]\r\nPIEFile=" + FromUtf8(origin) + u"/\r\n").View()));
  Qn::Core::UserInfo::SysInfo()->Load();
  ASSERT_EQ(QNWebBrowserULib::DllRegisterServer(), S_OK);
  CWinApp app(u"Vantor");
  CWnd main;
  const CRect place(100, 80, 700, 480);
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"web", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
  app.m_pMainWnd = &main;
  WatchedWebView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, place.Width(), place.Height()), &main, 1));
  ASSERT_TRUE(::IsWindow(::GetDlgItem(view.m_hWnd, WebCtrlWithToolbar::kWebControlId)));
  const auto go = [&](const char* path) { view.Navigate2(FromUtf8(origin + path)); };
  // The error page's text is drawn at the top, on white down to the far corner.
  const auto errorPageShown = [&] {
    return view.Body().Find(u"没有相关数据！") >= 0 &&
           ScreenPixel(place.right - 20, place.bottom - 20) == 0xFFFFFF &&
           ScreenInk(RECT{place.left, place.top, place.right, place.top + 40}) > 0;
  };

  go(Qn::Services::kStatus404PagePath);
  EXPECT_TRUE(PumpUntil(errorPageShown));
  EXPECT_LT(view.Body().Find(u"the page is missing"), 0);
  SaveShot(place, "1-status404");

  const CString pageIn = u"容器写入";
  view.Set_String(FromUtf8(Qn::Services::kExternalReadKey), pageIn);
  go(Qn::Services::kExternalPagePath);
  EXPECT_TRUE(PumpUntil([&] {
    return view.Get_String(FromUtf8(Qn::Services::kExternalWriteKey)) ==
           FromUtf8(Qn::Services::kExternalWriteValue);
  }));
  EXPECT_TRUE(PumpUntil([&] { return view.Body().Find(u"<span id=\"get\">" + pageIn + u"</span>") >= 0; }));
  // Its lines are drawn at the left, where the error page has none.
  EXPECT_TRUE(PumpUntil([&] { return ScreenInk(RECT{place.left, place.top, place.left + 200, place.top + 160}) > 0; }));
  SaveShot(place, "2-external");

  go(Qn::Services::kNewWindowPagePath);
  // The link's blue block is drawn.
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(place.left + 200, place.top + 100) == 0x3060C0; }));
  GtkWidget* window = ToolkitWindowAt(place.left, place.top);
  ASSERT_NE(window, nullptr);
  const size_t windows = ToplevelCount();
  const CString opened = FromUtf8(origin + Qn::Services::kPlainPagePath);
  const auto wasAsked = [&] { return std::find(view.asked.begin(), view.asked.end(), opened) != view.asked.end(); };
  for (int attempt = 0; attempt < 5 && !wasAsked(); ++attempt) {
    ClickPage(window, 100, 60);
    PumpUntil(wasAsked);
  }
  EXPECT_TRUE(wasAsked());
  PumpASecond();
  EXPECT_EQ(ToplevelCount(), windows);
  EXPECT_GE(view.Get_Source().Find(u"id=\"open\""), 0);
  for (const auto& request : server.Requests()) EXPECT_NE(request.target, Qn::Services::kPlainPagePath);
  SaveShot(place, "3-newwindow");

  view.DestroyWindow();
  main.DestroyWindow();
  app.m_pMainWnd = nullptr;
  server.Stop();
}

// A key given to the toolkit window, pressed and released with the modifiers held.
void SimulateKey(GtkWidget* window, guint keyval, GdkModifierType held = static_cast<GdkModifierType>(0)) {
  OnGtk([&] {
    GdkWindow* target = gtk_widget_get_window(window);
    gdk_test_simulate_key(target, -1, -1, keyval, held, GDK_KEY_PRESS);
    gdk_test_simulate_key(target, -1, -1, keyval, held, GDK_KEY_RELEASE);
  });
}

// The key pressed while the control key is held.
void SimulateControlKey(GtkWidget* window, guint keyval) {
  OnGtk([&] {
    gdk_test_simulate_key(gtk_widget_get_window(window), -1, -1, GDK_KEY_Control_L, static_cast<GdkModifierType>(0),
                          GDK_KEY_PRESS);
  });
  SimulateKey(window, keyval, GDK_CONTROL_MASK);
  OnGtk([&] {
    gdk_test_simulate_key(gtk_widget_get_window(window), -1, -1, GDK_KEY_Control_L, GDK_CONTROL_MASK,
                          GDK_KEY_RELEASE);
  });
}

// Our clipboard's text, read as the program's edits paste.
CString PastedText() {
  CString text;
  ReadClipboardText(nullptr, text);
  return text;
}

// Under GTK a key once went only into our windows: a page never got one. Now a key typed while the page has the
// toolkit's focus goes through the windows' PreTranslateMessage first, where the control takes Ctrl+A (copy all)
// and Ctrl+C (copy); the page sees neither, and gets every other key.
TEST(WebViewGtkTest, KeysReachThePageAfterTheControlsOwnFilter) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  Qn::Services::StandInServer server;
  ASSERT_NE(server.Start(), 0);
  ASSERT_EQ(QNWebBrowserULib::DllRegisterServer(), S_OK);
  CWinApp app(u"Vantor");
  CWnd main;
  const CRect place(100, 80, 700, 480);
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"web", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
  app.m_pMainWnd = &main;
  WatchedWebView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, place.Width(), place.Height()), &main, 1));
  view.Navigate2(FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + Qn::Services::kKeysPagePath));
  const auto asTheProgram = [&](MSG* msg) { return app.PreTranslateMessage(msg) != FALSE; };
  const auto shows = [&](const CString& html) {
    return PumpUntil([&] { return view.Body().Find(html) >= 0; }, asTheProgram);
  };
  ASSERT_TRUE(shows(u"id=\"keys\""));
  GtkWidget* window = ToolkitWindowAt(place.left, place.top);
  ASSERT_NE(window, nullptr);

  // A click in the field gives the page the toolkit's focus, and ours follows into the control. The page may
  // take the click after a key typed at once: typing waits until the field has the focus.
  const auto focusInView = [&] { return ::IsChild(view.m_hWnd, ::GetFocus()) != FALSE; };
  const auto fieldFocused = [&] { return view.Body().Find(u"<span id=\"state\">focused</span>") >= 0; };
  for (int attempt = 0; attempt < 5 && !(focusInView() && fieldFocused()); ++attempt) {
    ClickPage(window, Qn::Services::kKeysFieldLeft + 20, Qn::Services::kKeysFieldTop + 10);
    PumpUntil([&] { return focusInView() && fieldFocused(); }, asTheProgram);
  }
  ASSERT_TRUE(focusInView());
  ASSERT_TRUE(fieldFocused());

  SimulateKey(window, GDK_KEY_a);
  SimulateKey(window, GDK_KEY_b);
  EXPECT_TRUE(shows(u"<span id=\"typed\">ab</span>")) << ToUtf8(view.Body().View());
  SimulateControlKey(window, GDK_KEY_b);
  EXPECT_TRUE(shows(u"<span id=\"keys\">b</span>")) << ToUtf8(view.Body().View());

  // Copy all selects the field's text, where the focus is, and copies it. The engine copies in our process, with
  // windows of ours: our clipboard once took that for its own and pasted its older text instead of the page's.
  for (const guint key : {GDK_KEY_a, GDK_KEY_c}) {
    ASSERT_TRUE(WriteClipboardText(nullptr, u"before"));
    SimulateControlKey(window, key);
    EXPECT_TRUE(PumpUntil([] { return PastedText() == u"ab"; }, asTheProgram)) << ToUtf8(PastedText().GetString());
  }
  // Typing goes on, and the page saw no control key but its own.
  SimulateKey(window, GDK_KEY_End);
  SimulateKey(window, GDK_KEY_x);
  EXPECT_TRUE(shows(u"<span id=\"typed\">abx</span>")) << ToUtf8(view.Body().View());
  EXPECT_TRUE(shows(u"<span id=\"keys\">b</span>")) << ToUtf8(view.Body().View());

  // Our focus moving on takes the toolkit's from the page, whose keys are then ours again.
  main.SetFocus();
  GtkWidget* toolkitFocus = window;
  OnGtk([&] { toolkitFocus = gtk_window_get_focus(GTK_WINDOW(window)); });
  EXPECT_EQ(toolkitFocus, nullptr);
  SimulateKey(window, GDK_KEY_y);
  PumpASecond();
  EXPECT_GE(view.Body().Find(u"<span id=\"typed\">abx</span>"), 0) << ToUtf8(view.Body().View());

  view.DestroyWindow();
  main.DestroyWindow();
  app.m_pMainWnd = nullptr;
  server.Stop();
}

}  // namespace
