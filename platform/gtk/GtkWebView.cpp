#include "platform/gtk/GtkWebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/Window.h"

namespace {

// Text zoom of the levels 0 (smallest) to 4 (largest).
constexpr double kZoom[] = {0.7, 0.85, 1.0, 1.2, 1.5};
// How long a question to the page may take before it counts as unanswered.
constexpr auto kScriptWait = std::chrono::seconds(10);

constexpr char kBodyScript[] = "document.body ? document.body.outerHTML : ''";
constexpr char kSourceScript[] = "document.documentElement ? document.documentElement.outerHTML : ''";
constexpr char kNoScrollBars[] = "::-webkit-scrollbar { display: none; } html, body { overflow: hidden; }";

class WebKitEngine;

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

class WebKitEngine final : public WebEngine {
 public:
  explicit WebKitEngine(HWND host)
      : WebEngine(host),
        m_link(std::make_shared<EngineLink>(EngineLink{this, GetWindowThreadProcessId(host, nullptr)})) {
    CallOnGtk([this] {
      m_view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(Context()));
      g_object_ref_sink(m_view);
      webkit_settings_set_zoom_text_only(webkit_web_view_get_settings(m_view), TRUE);
      g_signal_connect_data(
          m_view, "decide-policy", G_CALLBACK(DecidePolicy), new std::weak_ptr<EngineLink>(m_link),
          [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<EngineLink>*>(data); }, GConnectFlags(0));
    });
  }

  ~WebKitEngine() override {
    m_link->engine = nullptr;
    WebKitWebView* view = m_view;
    RunOnGtk([view] {
      g_signal_handlers_disconnect_matched(view, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                           reinterpret_cast<gpointer>(DecidePolicy), nullptr);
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
  CString Source() override { return Evaluate(kSourceScript); }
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
    RunOnGtk([view = m_view, command, text = ToUtf8(argument.View())] { RunCommand(view, command, text); });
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
      WebKitUserStyleSheet* sheet =
          webkit_user_style_sheet_new(kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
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
    const bool shown = IsWindowVisible(host) && rect.right > rect.left && rect.bottom > rect.top;
    const GdkRectangle place{rect.left - topRect.left, rect.top - topRect.top, rect.right - rect.left,
                             rect.bottom - rect.top};
    RunOnGtk([view = m_view, top, place, shown] { Lay(GTK_WIDGET(view), top, place, shown); });
  }

  // The owner's answer to a navigation, on the host window's thread.
  bool Allows(const CString& url) const { return AllowNavigation(url); }

 private:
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

  static void RunCommand(WebKitWebView* view, WebCommand command, const std::string& text) {
    switch (command) {
      case WebCommand::Copy: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_COPY); break;
      case WebCommand::SelectAll:
        webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
        break;
      case WebCommand::Find:
        if (text.empty()) break;  // the engine has no find dialog of its own to open
        webkit_find_controller_search(webkit_web_view_get_find_controller(view), text.c_str(),
                                      WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND,
                                      G_MAXUINT);
        break;
      case WebCommand::Print: {
        WebKitPrintOperation* print = webkit_print_operation_new(view);
        webkit_print_operation_run_dialog(print, GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
        g_object_unref(print);
        break;
      }
      case WebCommand::SaveAs: SaveAs(view); break;
      case WebCommand::Back: webkit_web_view_go_back(view); break;
      case WebCommand::Forward: webkit_web_view_go_forward(view); break;
      case WebCommand::Reload: webkit_web_view_reload(view); break;
      case WebCommand::Stop: webkit_web_view_stop_loading(view); break;
    }
  }

  // The page saved as one MHTML file where the user chooses.
  static void SaveAs(WebKitWebView* view) {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        nullptr, GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "page.mht");
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
      GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser));
      webkit_web_view_save_to_file(view, file, WEBKIT_SAVE_MODE_MHTML, nullptr, nullptr, nullptr);
      g_object_unref(file);
    }
    g_object_unref(chooser);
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
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> result = answer->get_future();
    RunOnGtk([view = m_view, script, answer] {
      webkit_web_view_evaluate_javascript(
          view, script, -1, nullptr, nullptr, nullptr,
          [](GObject* source, GAsyncResult* done, gpointer data) {
            auto* promise = static_cast<std::shared_ptr<std::promise<std::string>>*>(data);
            std::string text;
            if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), done, nullptr)) {
              if (jsc_value_is_string(value)) {
                char* utf8 = jsc_value_to_string(value);
                text = utf8;
                g_free(utf8);
              }
              g_object_unref(value);
            }
            (*promise)->set_value(text);
            delete promise;
          },
          new std::shared_ptr<std::promise<std::string>>(answer));
    });
    if (result.wait_for(kScriptWait) != std::future_status::ready) return {};
    return FromUtf8(result.get());
  }

  // Asks the host's thread and decides once it answers; the toolkit does not wait meanwhile.
  static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::weak_ptr<EngineLink> link = *static_cast<std::weak_ptr<EngineLink>*>(data);
    const auto linked = link.lock();
    if (!linked) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    g_object_ref(decision);
    const bool queued = RunInThread(linked->thread, [link, decision, newWindow, url = FromUtf8(uri ? uri : "")] {
      const auto alive = link.lock();
      const bool allowed = alive && alive->engine && alive->engine->Allows(url) && !newWindow;
      RunOnGtk([decision, allowed] {
        if (allowed) webkit_policy_decision_use(decision);
        else webkit_policy_decision_ignore(decision);
        g_object_unref(decision);
      });
    });
    if (!queued) {
      webkit_policy_decision_ignore(decision);
      g_object_unref(decision);
    }
    return TRUE;
  }

  std::shared_ptr<EngineLink> m_link;
  WebKitWebView* m_view = nullptr;
};

}  // namespace

std::unique_ptr<WebEngine> MakeWebKitEngine(HWND host) { return std::make_unique<WebKitEngine>(host); }
