#include "platform/gtk/GtkWebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gtk/GtkWebCommands.h"
#include "platform/gtk/GtkWebExternal.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/Window.h"

namespace {

// Text zoom of the levels 0 (smallest) to 4 (largest).
constexpr double kZoom[] = {0.7, 0.85, 1.0, 1.2, 1.5};
// How long a question to the page may take before it counts as unanswered.
constexpr auto kScriptWait = std::chrono::seconds(10);

constexpr char kBodyScript[] = "document.body ? document.body.outerHTML : ''";
constexpr char kCharsetScript[] = "document.documentElement ? document.characterSet : ''";
constexpr char kNoScrollBars[] = "::-webkit-scrollbar { display: none; } html, body { overflow: hidden; }";

class WebKitEngine;

// While the GTK thread gives a view the focus for its host (GTK thread only).
bool g_focusing = false;

// The engine's context for every view, made on the GTK thread at first use
// and never freed: the default context would be freed at exit on the main
// thread, which the engine does not allow of its objects.
WebKitWebContext* Context() {
  static WebKitWebContext* context = webkit_web_context_new();
  return context;
}

// What the toolkit's handlers know of the engine: its host's thread, which
// never changes, and the engine itself, read and cleared only on that
// thread (null once the engine is gone).
struct EngineLink {
  WebKitEngine* engine;
  DWORD thread;
};

// Each handler's data: the link, which the handler may outlive.
using LinkData = std::weak_ptr<EngineLink>;

// A fresh token of 32 hexadecimal digits.
std::string NewToken() {
  std::random_device random;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    token += part;
  }
  return token;
}

// What the GTK thread answers through the callback start is handed, now or
// later; the fallback when no answer comes in time.
template <class T>
T AwaitGtk(std::function<void(std::function<void(T)>)> start, T fallback) {
  auto answer = std::make_shared<std::promise<T>>();
  std::future<T> result = answer->get_future();
  RunOnGtk([start = std::move(start), answer] { start([answer](T value) { answer->set_value(std::move(value)); }); });
  if (result.wait_for(kScriptWait) != std::future_status::ready) return fallback;
  return result.get();
}

class WebKitEngine final : public WebEngine {
 public:
  explicit WebKitEngine(HWND host)
      : WebEngine(host),
        m_link(std::make_shared<EngineLink>(EngineLink{this, GetWindowThreadProcessId(host, nullptr)})),
        m_token(NewToken()) {
    CallOnGtk([this] {
      m_view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(Context()));
      g_object_ref_sink(m_view);
      WebKitSettings* settings = webkit_web_view_get_settings(m_view);
      webkit_settings_set_zoom_text_only(settings, TRUE);
      webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
      Connect(m_view, "decide-policy", G_CALLBACK(DecidePolicy));
      Connect(m_view, "create", G_CALLBACK(WindowAsked));
      Connect(m_view, "load-changed", G_CALLBACK(LoadChanged));
      Connect(m_view, "load-failed", G_CALLBACK(LoadFailed));
      Connect(m_view, "context-menu", G_CALLBACK(ContextMenuAsked));
      Connect(m_view, "focus-in-event", G_CALLBACK(Focused));
      WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(m_view);
      Connect(content, (std::string("script-message-received::") + kWebExternalChannel).c_str(),
              G_CALLBACK(ExternalMessage));
      webkit_user_content_manager_register_script_message_handler(content, kWebExternalChannel);
    });
  }

  ~WebKitEngine() override {
    m_link->engine = nullptr;
    RunOnGtk([view = m_view, handlers = std::move(m_handlers)] {
      for (const auto& [instance, id] : handlers) g_signal_handler_disconnect(instance, id);
      if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(view)))
        gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(view));
      gtk_widget_destroy(GTK_WIDGET(view));
      g_object_unref(view);
    });
  }

  void Navigate(const CString& url) override {
    RunOnGtk([view = m_view, uri = ToUtf8(url.View())] { webkit_web_view_load_uri(view, uri.c_str()); });
  }
  void ShowHtml(const CString& html) override {
    RunOnGtk([view = m_view, text = ToUtf8(html.View())] { webkit_web_view_load_html(view, text.c_str(), nullptr); });
  }
  CString BodyHtml() override { return Evaluate(kBodyScript); }
  CString Source() override {
    const CString charset = Charset();
    const std::string bytes = AwaitGtk<std::string>(
        [view = m_view](std::function<void(std::string)> done) {
          WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
          if (!resource) return done({});
          webkit_web_resource_get_data(
              resource, nullptr,
              [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(std::string)>> answer(
                    static_cast<std::function<void(std::string)>*>(data));
                gsize length = 0;
                guchar* bytes =
                    webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(source), result, &length, nullptr);
                (*answer)(bytes ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string());
                g_free(bytes);
              },
              new std::function<void(std::string)>(std::move(done)));
        },
        {});
    return FromCharset(bytes, ToUtf8(charset.View()));
  }
  CString Charset() override { return Evaluate(kCharsetScript); }
  CString Url() override {
    return Ask([view = m_view] {
      const char* uri = webkit_web_view_get_uri(view);
      return std::string(uri ? uri : "");
    });
  }
  CString Title() override {
    return Ask([view = m_view] {
      const char* title = webkit_web_view_get_title(view);
      return std::string(title ? title : "");
    });
  }
  bool Busy() override {
    bool loading = false;
    CallOnGtk([&] { loading = webkit_web_view_is_loading(m_view); });
    return loading;
  }
  void Run(WebCommand command, const CString& argument) override {
    RunOnGtk([view = m_view, command, text = ToUtf8(argument.View())] { RunWebCommand(view, command, text); });
  }
  bool CanRun(WebCommand command) override {
    return AwaitGtk<bool>([view = m_view, command](
                              std::function<void(bool)> done) { AskCanRunWebCommand(view, command, std::move(done)); },
                          false);
  }
  void SetZoom(int level) override {
    if (level < 0 || level > 4) return;
    RunOnGtk([view = m_view, zoom = kZoom[level]] { webkit_web_view_set_zoom_level(view, zoom); });
  }
  void SetScrollBars(bool shown) override {
    RunOnGtk([view = m_view, shown] {
      WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
      webkit_user_content_manager_remove_all_style_sheets(content);
      if (shown) return;
      WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                                WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
      webkit_user_content_manager_add_style_sheet(content, sheet);
      webkit_user_style_sheet_unref(sheet);
    });
  }

  // The host's rectangle in its top-level window, and whether it shows.
  void Place() override {
    HWND host = Host();
    HWND top = GetAncestor(host, GA_ROOT);
    RECT rect{};
    RECT topRect{};
    GetWindowRect(host, &rect);
    GetWindowRect(top, &topRect);
    const bool shown = WebHostShows(host);
    const GdkRectangle place{rect.left - topRect.left, rect.top - topRect.top, rect.right - rect.left,
                             rect.bottom - rect.top};
    RunOnGtk([view = m_view, top, place, shown] { Lay(GTK_WIDGET(view), top, place, shown); });
  }

  void HostFocusChanged(bool focused) override {
    RunOnGtk([view = GTK_WIDGET(m_view), focused] {
      if (focused) {
        g_focusing = true;
        gtk_widget_grab_focus(view);
        g_focusing = false;
        return;
      }
      GtkWidget* top = gtk_widget_get_toplevel(view);
      if (GTK_IS_WINDOW(top) && gtk_window_get_focus(GTK_WINDOW(top)) == view)
        gtk_window_set_focus(GTK_WINDOW(top), nullptr);
    });
  }

 private:
  void ExternalChanged() override { InstallExternal(); }
  void ExternalValueChanged(const CString& key, const CString& value) override {
    InstallExternal();
    RunOnGtk([view = m_view, script = WebExternalValueScript(External(), m_token, key, value)] {
      webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
  }

  // The page script of window.external, for the pages loaded from now on.
  void InstallExternal() {
    RunOnGtk(
        [view = m_view, script = WebExternalScript(External(), m_token), patterns = WebExternalPatterns(External())] {
          WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
          webkit_user_content_manager_remove_all_scripts(content);
          if (patterns.empty()) return;
          std::vector<const char*> allowed;
          for (const std::string& pattern : patterns) allowed.push_back(pattern.c_str());
          allowed.push_back(nullptr);
          WebKitUserScript* user =
              webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed.data(), nullptr);
          webkit_user_content_manager_add_script(content, user);
          webkit_user_script_unref(user);
        });
  }

  // On the GTK thread: the handler gets its own hold of the link, dropped with the connection.
  void Connect(gpointer instance, const char* signal, GCallback handler) {
    const gulong id = g_signal_connect_data(
        instance, signal, handler, new LinkData(m_link),
        [](gpointer data, GClosure*) { delete static_cast<LinkData*>(data); }, GConnectFlags(0));
    m_handlers.emplace_back(instance, id);
  }

  // Runs fn with the engine on its host's thread, unless the engine is gone by then.
  template <class Fn>
  static void OnHost(gpointer data, Fn fn) {
    const LinkData link = *static_cast<LinkData*>(data);
    const auto linked = link.lock();
    if (!linked) return;
    RunInThread(linked->thread, [link, fn = std::move(fn)] {
      const auto alive = link.lock();
      if (alive && alive->engine) fn(*alive->engine);
    });
  }

  static void Lay(GtkWidget* view, HWND top, const GdkRectangle& place, bool shown) {
    GtkWidget* window = ToolkitWindowOf(top);
    if (!window) return;
    GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(window));
    if (!fixed) {
      fixed = gtk_fixed_new();
      gtk_container_add(GTK_CONTAINER(window), fixed);
      gtk_widget_show(fixed);
    }
    if (gtk_widget_get_parent(view) != fixed) {
      g_object_ref(view);
      if (GtkWidget* old = gtk_widget_get_parent(view)) gtk_container_remove(GTK_CONTAINER(old), view);
      gtk_fixed_put(GTK_FIXED(fixed), view, place.x, place.y);
      g_object_unref(view);
    } else {
      gtk_fixed_move(GTK_FIXED(fixed), view, place.x, place.y);
    }
    gtk_widget_set_size_request(view, std::max(place.width, 1), std::max(place.height, 1));
    gtk_widget_set_visible(view, shown);
  }

  // A text the toolkit thread computes.
  template <class Fn>
  CString Ask(Fn fn) {
    std::string result;
    CallOnGtk([&] { result = fn(); });
    return FromUtf8(result);
  }

  // The page's answer to the script as text; empty when it gives none in time.
  CString Evaluate(const char* script) {
    return FromUtf8(AwaitGtk<std::string>(
        [view = m_view, script](std::function<void(std::string)> done) {
          webkit_web_view_evaluate_javascript(
              view, script, -1, nullptr, nullptr, nullptr,
              [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(std::string)>> answer(
                    static_cast<std::function<void(std::string)>*>(data));
                std::string text;
                if (JSCValue* value =
                        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr)) {
                  if (jsc_value_is_string(value)) {
                    char* utf8 = jsc_value_to_string(value);
                    text = utf8;
                    g_free(utf8);
                  }
                  g_object_unref(value);
                }
                (*answer)(std::move(text));
              },
              new std::function<void(std::string)>(std::move(done)));
        },
        {}));
  }

  // Asks the host's thread and decides once it answers; the toolkit does not wait meanwhile.
  // A top-level answer with an error status is refused and reported.
  static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return DecideResponse(decision, data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const LinkData link = *static_cast<LinkData*>(data);
    const auto linked = link.lock();
    if (!linked) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    g_object_ref(decision);
    const bool queued = RunInThread(linked->thread, [link, decision, newWindow, url = FromUtf8(uri ? uri : "")] {
      const auto alive = link.lock();
      const bool allowed = alive && alive->engine && alive->engine->AllowNavigation(url) && !newWindow;
      RunOnGtk([decision, allowed] {
        if (allowed)
          webkit_policy_decision_use(decision);
        else
          webkit_policy_decision_ignore(decision);
        g_object_unref(decision);
      });
    });
    if (!queued) {
      webkit_policy_decision_ignore(decision);
      g_object_unref(decision);
    }
    return TRUE;
  }

  static gboolean DecideResponse(WebKitPolicyDecision* decision, gpointer data) {
    WebKitResponsePolicyDecision* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
    const int status = static_cast<int>(webkit_uri_response_get_status_code(answer));
    if (status < 400) return FALSE;
    // Refused, the load fails with a policy error, which is not reported again.
    webkit_policy_decision_ignore(decision);
    const char* uri = webkit_uri_response_get_uri(answer);
    OnHost(data, [url = FromUtf8(uri ? uri : ""), status](WebKitEngine& engine) {
      engine.ReportNavigationError(url, status);
    });
    return TRUE;
  }

  // A window the page asks for by script: asked, never made.
  static GtkWidget* WindowAsked(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    OnHost(data, [url = FromUtf8(uri ? uri : "")](WebKitEngine& engine) { engine.AllowNavigation(url); });
    return nullptr;
  }

  static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    const char* uri = webkit_web_view_get_uri(view);
    OnHost(data, [url = FromUtf8(uri ? uri : "")](WebKitEngine& engine) { engine.ReportLoadEnd(url); });
  }

  // Failures of the top frame. Cancelled loads, those refused here and answers that are no page (a download)
  // are none.
  static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer data) {
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE))
      return FALSE;
    OnHost(data, [url = FromUtf8(uri ? uri : "")](WebKitEngine& engine) {
      engine.ReportNavigationError(url, kNetworkFailure);
    });
    return TRUE;
  }

  static gboolean ContextMenuAsked(WebKitWebView* view, WebKitContextMenu*, GdkEvent* event, WebKitHitTestResult* hit,
                                   gpointer data) {
    WebContextMenu menu{{0, 0},
                        webkit_hit_test_result_context_is_selection(hit) != FALSE,
                        webkit_hit_test_result_context_is_editable(hit) != FALSE};
    double x = 0;
    double y = 0;
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
    if (event && window && gdk_event_get_root_coords(event, &x, &y)) {
      // The view lies exactly over the host, so a point of the view is one of the host's client area.
      int left = 0;
      int top = 0;
      gdk_window_get_origin(window, &left, &top);
      if (!gtk_widget_get_has_window(GTK_WIDGET(view))) {
        GtkAllocation place;
        gtk_widget_get_allocation(GTK_WIDGET(view), &place);
        left += place.x;
        top += place.y;
      }
      menu.point = {static_cast<LONG>(x) - left, static_cast<LONG>(y) - top};
    }
    OnHost(data, [menu](WebKitEngine& engine) { engine.RequestContextMenu(menu); });
    return TRUE;
  }

  // The user gave the page the toolkit's focus (a click, or coming back to
  // the window): our focus follows into the host, unless our own focus
  // moving there gave it (that focus may have moved on since). A page in a
  // disabled window (a modal dialog's owner) gives the focus back instead.
  static gboolean Focused(GtkWidget*, GdkEvent*, gpointer data) {
    if (g_focusing) return FALSE;
    OnHost(data, [](WebKitEngine& engine) {
      HWND host = engine.Host();
      if (GetFocus() == host) return;
      if (IsWindowEnabled(host) && IsWindowEnabled(GetAncestor(host, GA_ROOT))) SetFocus(host);
      else engine.HostFocusChanged(false);
    });
    return FALSE;
  }

  // [token, key, value] from the setter of window.external; the token tells the injected script's calls.
  static void ExternalMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_array(message)) return;
    std::string parts[3];
    for (guint i = 0; i < 3; ++i) {
      JSCValue* part = jsc_value_object_get_property_at_index(message, i);
      if (jsc_value_is_string(part)) {
        char* text = jsc_value_to_string(part);
        parts[i] = text;
        g_free(text);
      }
      g_object_unref(part);
    }
    OnHost(data, [token = parts[0], key = FromUtf8(parts[1]), value = FromUtf8(parts[2])](WebKitEngine& engine) {
      if (token == engine.m_token) engine.ReportExternalSet(key, value);
    });
  }

  std::shared_ptr<EngineLink> m_link;
  const std::string m_token;
  WebKitWebView* m_view = nullptr;
  // The toolkit's connections of the view's signals, undone before the view goes.
  std::vector<std::pair<gpointer, gulong>> m_handlers;
};

}  // namespace

std::unique_ptr<WebEngine> MakeWebKitEngine(HWND host) { return std::make_unique<WebKitEngine>(host); }
