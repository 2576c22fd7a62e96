// End to end on an X display: a stand-in page loaded into WebKitGTK inside
// the web view with toolbar, and its command link clicked on the display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/mfc/CWinApp.h"
#include "services/StandInServer.h"
#include "webcontrol/QNWebBrowserULib.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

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
  // A second of the page's life: no second export, and the page stays where it was.
  for (int i = 0; i < 20; ++i) {
    PumpUntil([] { return true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(g_opened.size(), 1u);
  EXPECT_GE(view.Get_Source().Find(u"id=\"export\""), 0);

  for (const auto& path : g_opened) std::remove(path.c_str());
  view.DestroyWindow();
  main.DestroyWindow();
  app.m_pMainWnd = nullptr;
  Qn::Core::SetDocumentOpener(old);
  server.Stop();
}

}  // namespace
