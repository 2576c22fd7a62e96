// End to end on an X display: WebKitGTK decides what the web engine reports.
// Pages come from the loopback stand-in server: a top-level 404 and a 404
// inside a frame, a refused connection, window.external in a page of the
// offered host and of another name of the same loopback address, windows a
// page asks for, right-clicks, and the charset of GBK and UTF-8 pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/WebEngine.h"
#include "platform/gui/Window.h"
#include "platform/gui/backend/Backend.h"
#include "services/StandInServer.h"

namespace {

using namespace gtktest;

// Synthetic clicks are core events, which the toolkit reads only when it is told to leave XInput2 aside.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

Qn::Services::ScriptedAnswer Page(int status, std::string body, const char* type = "text/html; charset=utf-8") {
  Qn::Services::ScriptedAnswer answer;
  answer.status = status;
  answer.headers = {{"Content-Type", type}};
  answer.body = std::move(body);
  return answer;
}

class GtkWebEngineTest : public ::testing::Test {
 protected:
  Qn::Services::StandInServer server;
  HWND top = nullptr;
  std::unique_ptr<WebEngine> engine;
  std::vector<std::string> errors;
  std::vector<CString> ends;
  std::vector<CString> asked;

  void SetUp() override {
    ASSERT_STREQ(GetBackend().Name(), "gtk");
    ASSERT_NE(server.Start(), 0);
    static const bool registered = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = u"QnWebHost";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    top = CreateWindowEx(0, u"QnWebHost", u"", WS_POPUP, 100, 80, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND host =
        CreateWindowEx(0, u"QnWebHost", u"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, top, nullptr, nullptr, nullptr);
    engine = CreateWebEngine(host);
    engine->SetBeforeNavigate([this](const CString& url) {
      asked.push_back(url);
      return true;
    });
    engine->SetNavigationError([this](const CString& url, int status) {
      errors.push_back(ToUtf8(url.View()) + " " + std::to_string(status));
    });
    engine->SetLoadEnd([this](const CString& url) { ends.push_back(url); });
    ShowWindow(top, SW_SHOW);
  }
  void TearDown() override {
    engine.reset();
    DestroyWindow(top);
    server.Stop();
  }

  std::string Address(const std::string& path, const char* host = "127.0.0.1") {
    return "http://" + std::string(host) + ":" + std::to_string(server.Port()) + path;
  }
  // Navigates and waits for the end of that load.
  bool Load(const std::string& url) {
    const size_t before = ends.size();
    engine->Navigate(FromUtf8(url));
    return PumpUntil([&] { return ends.size() > before; });
  }
};

TEST_F(GtkWebEngineTest, OnlyTheTopFramesFailuresAreReported) {
  server.Answer("/top404.htm", Page(404, "<p>missing</p>"));
  server.Answer("/top500.htm", Page(500, "<p>broken</p>"));
  server.Answer("/inner404.htm", Page(404, "<p>missing</p>"));
  server.Answer("/frame.htm", Page(200, "<p>outer</p><iframe src=\"/inner404.htm\"></iframe>"));
  // A port nothing listens on any more.
  Qn::Services::StandInServer gone;
  const std::string refused = "http://127.0.0.1:" + std::to_string(gone.Start()) + "/";
  gone.Stop();
  const struct {
    std::string url;
    std::vector<std::string> errors;
  } cases[] = {
      {Address("/frame.htm"), {}},
      {Address("/top404.htm"), {Address("/top404.htm") + " 404"}},
      {Address("/top500.htm"), {Address("/top500.htm") + " 500"}},
      {refused, {refused + " -1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    errors.clear();
    ASSERT_TRUE(Load(c.url));
    EXPECT_EQ(errors, c.errors);
  }
  const auto requests = server.Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.target == "/inner404.htm"; }));
}

// A right-click at a point of the view's own coordinates, which are the host's.
void RightClick(GtkWidget* window, int x, int y) {
  OnGtk([&] {
    GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(window));
    GList* children = fixed ? gtk_container_get_children(GTK_CONTAINER(fixed)) : nullptr;
    GtkWidget* view = children ? GTK_WIDGET(children->data) : nullptr;
    g_list_free(children);
    if (!view) return;
    if (!gtk_widget_get_has_window(view)) {
      GtkAllocation place;
      gtk_widget_get_allocation(view, &place);
      x += place.x;
      y += place.y;
    }
    gdk_test_simulate_button(gtk_widget_get_window(view), x, y, 3, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(gtk_widget_get_window(view), x, y, 3, GDK_BUTTON3_MASK, GDK_BUTTON_RELEASE);
  });
}

TEST_F(GtkWebEngineTest, ASelectionEnablesCopyAndARightClickAsksTheOwnerForItsMenu) {
  server.Answer("/selected.htm",
                Page(200,
                     "<body style=\"margin:0\"><p id=\"p\" style=\"margin:0;font-size:40px\">"
                     "selected</p><input style=\"position:absolute;left:0;top:200px\"><script>"
                     "var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
                     " getSelection().addRange(r);</script></body>"));
  std::vector<WebContextMenu> menus;
  engine->SetContextMenu([&](const WebContextMenu& menu) { menus.push_back(menu); });
  ASSERT_TRUE(Load(Address("/selected.htm")));
  EXPECT_TRUE(engine->CanRun(WebCommand::Copy));
  EXPECT_FALSE(engine->CanRun(WebCommand::Paste));
  GtkWidget* window = ToolkitWindowAt(100, 80);
  ASSERT_NE(window, nullptr);
  const struct {
    POINT point;
    bool selection;
    bool editable;
  } cases[] = {{{30, 20}, true, false}, {{20, 210}, false, true}, {{300, 120}, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.y);
    menus.clear();
    // The view may take a moment before it answers clicks.
    for (int attempt = 0; attempt < 5 && menus.empty(); ++attempt) {
      RightClick(window, c.point.x, c.point.y);
      PumpUntil([&] { return !menus.empty(); });
    }
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus[0].point.x, c.point.x);
    EXPECT_EQ(menus[0].point.y, c.point.y);
    EXPECT_EQ(menus[0].selection, c.selection);
    EXPECT_EQ(menus[0].editable, c.editable);
  }
}

TEST_F(GtkWebEngineTest, WindowsThePageAsksForAreAskedAndNeverOpened) {
  server.Answer("/opener.htm", Page(200,
                                    "<a id=\"blank\" target=\"_blank\" href=\"/blank.htm\">new</a><script>"
                                    "window.onload = function () { document.getElementById('blank').click();"
                                    " window.open('/opened.htm'); };</script>"));
  ASSERT_TRUE(Load(Address("/opener.htm")));
  const CString blank = FromUtf8(Address("/blank.htm"));
  const CString opened = FromUtf8(Address("/opened.htm"));
  auto wasAsked = [&](const CString& url) { return std::find(asked.begin(), asked.end(), url) != asked.end(); };
  ASSERT_TRUE(PumpUntil([&] { return wasAsked(blank) && wasAsked(opened); }));
  EXPECT_EQ(engine->Url(), FromUtf8(Address("/opener.htm")));
  for (const auto& request : server.Requests()) EXPECT_EQ(request.target.find("opened"), std::string::npos);
}

TEST_F(GtkWebEngineTest, ExternalValuesGoBothWaysOnlyForTheOfferedHost) {
  // The page reads, writes and asks the time at once, then shows what the owner changes later; it also posts
  // on the engine's channel itself, which no page's own script can do for the object.
  server.Answer(
      "/external.htm",
      Page(200,
           "<script>var e = window.external, shown;"
           "try { window.webkit.messageHandlers.qnExternal.postMessage(['forged', 'k', 'v']); } catch (x) {}"
           "try { var t = e.QN_Test('x'); shown = e.QN_GetString('owner') + '|' + e.QN_GetString('none') +"
           " '|' + e.QN_SetString('page', 'p') + '|' + e.QN_GetString('page') + '|' + (t >= 0 && t <= 235959);"
           "} catch (x) { shown = 'no object'; }"
           "document.title = shown;"
           "setInterval(function () { if (e.QN_GetString && e.QN_GetString('owner') !== 'first')"
           " document.title = 'now ' + e.QN_GetString('owner'); }, 20);</script>"));
  std::vector<std::pair<CString, CString>> sets;
  engine->SetExternal({{u"127.0.0.1"}, {{u"owner", u"first"}}, u"QN_GetString", u"QN_SetString", u"QN_Test"},
                      [&](const CString& key, const CString& value) { sets.emplace_back(key, value); });

  ASSERT_TRUE(Load(Address("/external.htm", "localhost")));
  EXPECT_EQ(engine->Title(), u"no object");
  ASSERT_TRUE(Load(Address("/external.htm")));
  EXPECT_EQ(engine->Title(), u"first||1|p|true");
  ASSERT_TRUE(PumpUntil([&] { return !sets.empty(); }));
  EXPECT_EQ(sets, (std::vector<std::pair<CString, CString>>{{u"page", u"p"}}));
  engine->SetExternalValue(u"owner", u"second");
  EXPECT_TRUE(PumpUntil([&] { return engine->Title() == u"now second"; }));
}

TEST_F(GtkWebEngineTest, TheSourceIsDecodedWithTheDocumentsCharset) {
  const struct {
    const char* path;
    const char* type;
    std::string bytes;
    const char16_t* charset;
  } cases[] = {
      {"/gbk.htm", "text/html; charset=GBK", "<html><body>\xBB\xF9\xBD\xF0</body></html>", u"GBK"},
      {"/utf8.htm", "text/html; charset=utf-8", "<html><body>\xE5\x9F\xBA\xE9\x87\x91</body></html>", u"UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.Answer(c.path, Page(200, c.bytes, c.type));
    ASSERT_TRUE(Load(Address(c.path)));
    EXPECT_EQ(engine->Charset(), c.charset);
    EXPECT_EQ(engine->Source(), u"<html><body>基金</body></html>");
  }
  // Text shown as the page is its own document.
  const size_t before = ends.size();
  engine->ShowHtml(u"<p>净值</p>");
  ASSERT_TRUE(PumpUntil([&] { return ends.size() > before; }));
  EXPECT_EQ(engine->Charset(), u"UTF-8");
  EXPECT_EQ(engine->Source(), u"<p>净值</p>");
}

}  // namespace
