// Our top-level windows as GTK windows: their pixels, place, title, state
// and focus, and the desktop's requests to them.
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkFileIcon.h"
#include "platform/gtk/GtkFileDialog.h"
#include "platform/gtk/GtkMessageBox.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkClipboard.h"
#include "platform/gtk/GtkCursor.h"
#include "platform/gtk/GtkInput.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gtk/GtkWebView.h"
#include "platform/gtk/GtkWindowIcon.h"
#include "platform/gtk/GtkX11.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

struct TopLevel {
  GtkWidget* window = nullptr;
  GtkIMContext* im = nullptr;
  cairo_surface_t* pixels = nullptr;  // the last presented frame
  bool focusWhenShown = false;        // activated before it was shown
  bool minimized = false;             // as our window system has it
};

class GtkBackend final : public Backend {
 public:
  explicit GtkBackend(std::vector<MonitorDesc> monitors) : m_monitors(std::move(monitors)) {}
  const char* Name() const override { return "gtk"; }
  std::vector<MonitorDesc> Monitors() const override { return m_monitors; }

  // A window that never activates is a pop-up the window manager leaves
  // alone: placed exactly where we put it, above its owner, never focused.
  void CreateTopLevel(HWND hwnd) override {
    const bool activates = !(GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    HWND owner = GetWindow(hwnd, GW_OWNER);
    RunOnGtk([this, hwnd, activates, owner] {
      TopLevel& t = m_windows[hwnd];
      t.window = gtk_window_new(activates ? GTK_WINDOW_TOPLEVEL : GTK_WINDOW_POPUP);
      GtkWindow* window = GTK_WINDOW(t.window);
      gtk_window_set_decorated(window, FALSE);
      gtk_window_set_accept_focus(window, activates);
      // An owned window stays above its owner, as a dialog does: a window
      // manager keeps a dialog above a full-screen owner, but may leave an
      // owned normal window under it.
      if (const auto o = m_windows.find(owner); o != m_windows.end()) {
        gtk_window_set_transient_for(window, GTK_WINDOW(o->second.window));
        if (activates) gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
      }
      gtk_widget_set_app_paintable(t.window, TRUE);
      t.im = gtk_im_multicontext_new();
      g_signal_connect(t.window, "key-press-event", G_CALLBACK(KeyWithoutFocus), this);
      ConnectInput(t.window, t.im);
      g_signal_connect(t.window, "draw", G_CALLBACK(Draw), this);
      g_signal_connect(t.window, "delete-event", G_CALLBACK(CloseAsked), this);
      g_signal_connect(t.window, "destroy", G_CALLBACK(Destroyed), this);
      g_signal_connect(t.window, "window-state-event", G_CALLBACK(StateChanged), this);
      g_signal_connect(t.window, "focus-in-event", G_CALLBACK(FocusGained), this);
      g_signal_connect(t.window, "focus-out-event", G_CALLBACK(FocusLost), this);
      g_signal_connect(t.window, "set-focus", G_CALLBACK(FocusWidgetChanged), this);
      g_signal_connect(t.window, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer self) {
                         auto* backend = static_cast<GtkBackend*>(self);
                         if (Entry* e = backend->Showing(w))
                           gtk_im_context_set_client_window(e->second.im, gtk_widget_get_window(w));
                         gdk_window_set_cursor(gtk_widget_get_window(w), backend->m_cursor);
                       }),
                       this);
    });
  }

  void DestroyTopLevel(HWND hwnd) override {
    RunOnGtk([this, hwnd] {
      GtkWidget* window = WindowOf(hwnd);
      if (!window) return;
      Forget(hwnd);
      gtk_widget_destroy(window);
    });
  }

  void Present(HWND hwnd, const PresentFrame& frame) override {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    cairo_surface_flush(copy);
    auto* dst = cairo_image_surface_get_data(copy);
    const int dstStride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.pixels + y * frame.stride, frame.width, reinterpret_cast<uint32_t*>(dst + y * dstStride));
    cairo_surface_mark_dirty(copy);
    const RECT r = frame.screenRect;
    const bool visible = frame.visible;
    const bool minimized = frame.minimized;
    const double opacity = (frame.layeredFlags & LWA_ALPHA) ? frame.alpha / 255.0 : 1.0;
    cairo_region_t* shape = (frame.layeredFlags & LWA_COLORKEY) ? KeyedShape(frame) : nullptr;
    RunOnGtk([this, hwnd, copy, r, visible, minimized, opacity, shape] {
      const auto it = m_windows.find(hwnd);
      if (it == m_windows.end()) {
        cairo_surface_destroy(copy);
        if (shape) cairo_region_destroy(shape);
        return;
      }
      TopLevel& t = it->second;
      if (t.pixels) cairo_surface_destroy(t.pixels);
      t.pixels = copy;
      GtkWindow* window = GTK_WINDOW(t.window);
      if (!minimized) {
        gtk_window_move(window, r.left, r.top);
        gtk_window_resize(window, std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1));
      }
      gtk_widget_set_opacity(t.window, opacity);
      // Null takes a former shape away.
      gtk_widget_shape_combine_region(t.window, shape);
      if (shape) cairo_region_destroy(shape);
      if (minimized != t.minimized) {
        t.minimized = minimized;
        if (minimized) gtk_window_iconify(window);
        else gtk_window_deiconify(window);
      }
      if (visible && !gtk_widget_get_visible(t.window)) {
        // Only a window we activate takes the focus as the window manager maps
        // it: one shown without activation would pull our activation after it.
        gtk_window_set_focus_on_map(window, t.focusWhenShown);
        gtk_widget_show(t.window);
        if (t.focusWhenShown) Focus(hwnd, t);
      }
      if (!visible && gtk_widget_get_visible(t.window)) gtk_widget_hide(t.window);
      gtk_widget_queue_draw(t.window);
    });
  }

  void SetTitle(HWND hwnd, const CString& text) override {
    RunOnGtk([this, hwnd, title = ToUtf8(text.GetString())] {
      const auto it = m_windows.find(hwnd);
      if (it != m_windows.end()) gtk_window_set_title(GTK_WINDOW(it->second.window), title.c_str());
    });
  }

  void SetIcon(HWND hwnd, const IconPixels* icon) override {
    GdkPixbuf* pixbuf = icon ? PixbufOfIcon(*icon) : nullptr;
    RunOnGtk([this, hwnd, pixbuf] {
      const auto it = m_windows.find(hwnd);
      if (it != m_windows.end()) gtk_window_set_icon(GTK_WINDOW(it->second.window), pixbuf);
      if (pixbuf) g_object_unref(pixbuf);
    });
  }

  void ShowCursor(HCURSOR cursor) override {
    RunOnGtk([this, shape = CursorShapeOf(cursor)] {
      if (m_cursor) g_object_unref(m_cursor);
      m_cursor = gdk_cursor_new_for_display(gdk_display_get_default(), shape);
      for (const auto& [hwnd, t] : m_windows)
        if (GdkWindow* w = gtk_widget_get_window(t.window)) gdk_window_set_cursor(w, m_cursor);
    });
  }

  void ActivateTopLevel(HWND hwnd) override {
    const uint64_t asked = ++m_activationsAsked;
    RunOnGtk([this, hwnd, asked] {
      m_activationsDone = asked;
      const auto it = m_windows.find(hwnd);
      if (it == m_windows.end()) return;
      if (gtk_widget_get_visible(it->second.window)) Focus(hwnd, it->second);
      else it->second.focusWhenShown = true;
    });
  }

  void PlaceInputMethod(HWND hwnd, const RECT& caret) override {
    const GdkRectangle area{caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top};
    RunOnGtk([this, hwnd, area] {
      const auto it = m_windows.find(hwnd);
      if (it != m_windows.end()) gtk_im_context_set_cursor_location(it->second.im, &area);
    });
  }

  void OfferClipboardText(const CString* text) override { OfferDesktopClipboard(text); }
  void OfferClipboardImage(const ClipboardImage& image) override { OfferDesktopImage(image); }
  bool ClipboardOfOthers(CString& text) override { return DesktopClipboardOfOthers(text); }
  std::optional<bool> OthersClipboardHasText() override { return OthersDesktopClipboardHasText(); }
  std::unique_ptr<WebEngine> CreateWebEngine(HWND host) override { return MakeWebKitEngine(host); }
  std::optional<FileTypeIcon> IconOfFileType(const CString& path, int size) override {
    return ThemeIconOfFileType(path, size);
  }

  // GTK thread only.
  GtkWidget* WindowOf(HWND hwnd) const {
    const auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.window;
  }

 private:
  using Entry = std::map<HWND, TopLevel>::value_type;

  // The window goes from the backend (GTK thread); its toolkit window is
  // destroyed by the caller, or is being destroyed.
  void Forget(HWND hwnd) {
    const auto it = m_windows.find(hwnd);
    if (m_awaited == hwnd) StopAwaiting();
    g_object_unref(it->second.im);
    if (it->second.pixels) cairo_surface_destroy(it->second.pixels);
    m_windows.erase(it);
  }

  // Our window that a toolkit window shows; null for none.
  Entry* Showing(GtkWidget* widget) {
    for (Entry& e : m_windows)
      if (e.second.window == widget) return &e;
    return nullptr;
  }

  // Our window the desktop's focus is on; null for none.
  HWND Focused() const {
    for (const auto& [hwnd, t] : m_windows)
      if (gtk_window_is_active(GTK_WINDOW(t.window))) return hwnd;
    return nullptr;
  }

  // A toolkit dialog run modally (a message box, a file chooser) is shown.
  bool ModalDialogShown() {
    GList* all = gtk_window_list_toplevels();
    bool shown = false;
    for (GList* l = all; l && !shown; l = l->next)
      shown = gtk_window_get_modal(GTK_WINDOW(l->data)) && gtk_widget_get_visible(GTK_WIDGET(l->data)) &&
              !Showing(GTK_WIDGET(l->data));
    g_list_free(all);
    return shown;
  }

  // The focus asked for is awaited a second at most: the window manager may
  // refuse it. While one of our requests is on its way, the toolkit's idea
  // of the focus is out of date: a window it counts as focused asks again,
  // and waits for the focus to come back. A window the toolkit counts as
  // focused only for the pointer over it asks too, and hears of nothing.
  // A modal toolkit dialog keeps the keyboard: our windows take no input
  // while it runs, and one brought up would cover it.
  void Focus(HWND hwnd, TopLevel& t) {
    t.focusWhenShown = false;
    if (ModalDialogShown()) return;
    GtkWindow* window = GTK_WINDOW(t.window);
    if (m_awaited ? m_awaited == hwnd : HoldsXFocus(window)) return;
    if (m_awaited || !gtk_window_is_active(window)) Await(hwnd);
    gtk_window_present_with_time(window, FocusRequestTime(window));
  }

  // A focus that does not come in time was refused: our activation follows
  // the focus where it stayed.
  void Await(HWND hwnd) {
    StopAwaiting();
    m_awaited = hwnd;
    m_awaitTimer = g_timeout_add(
        1000,
        [](gpointer self) -> gboolean {
          auto* backend = static_cast<GtkBackend*>(self);
          backend->m_awaitTimer = 0;
          backend->m_awaited = nullptr;
          backend->FollowDesktop(backend->Focused());
          return G_SOURCE_REMOVE;
        },
        this);
  }

  void StopAwaiting() {
    if (m_awaitTimer) g_source_remove(m_awaitTimer);
    m_awaitTimer = 0;
    m_awaited = nullptr;
  }

  // Our activation follows the desktop's focus to the window (null: to
  // another application), unless the program has asked for an activation
  // that the toolkit had not carried out when it heard of this focus: the
  // desktop carries that request out later, and it decides.
  void FollowDesktop(HWND hwnd) {
    ForwardInput([this, hwnd, done = m_activationsDone] {
      InjectActivation(hwnd, [this, done] { return m_activationsAsked.load() == done; });
    });
  }

  // The desktop's requests (its task bar, its keys) come as the system menu's commands.
  static gboolean CloseAsked(GtkWidget* widget, GdkEvent*, gpointer self) {
    if (const Entry* e = static_cast<GtkBackend*>(self)->Showing(widget))
      ForwardInput([hwnd = e->first] { PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
    return TRUE;  // the window goes only when ours does
  }

  // The toolkit destroys a window whose X window another client destroyed
  // (not the desktop's close, which asks): ours goes too, on its own thread,
  // as its destruction has it there (a main window ends the program as its
  // close does). A window we destroy ourselves is forgotten first.
  static void Destroyed(GtkWidget* widget, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    const Entry* e = backend->Showing(widget);
    if (!e) return;
    const HWND hwnd = e->first;
    backend->Forget(hwnd);
    ForwardInput([hwnd] { InjectDestroyed(hwnd); });
  }

  static gboolean StateChanged(GtkWidget* widget, GdkEventWindowState* state, gpointer self) {
    if (!(state->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    const bool iconified = (state->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    const Entry* e = static_cast<GtkBackend*>(self)->Showing(widget);
    if (e && iconified != e->second.minimized)
      ForwardInput([hwnd = e->first, command = iconified ? SC_MINIMIZE : SC_RESTORE] {
        PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
      });
    return FALSE;
  }

  // The desktop's focus moves our activation, except where it follows our own.
  // While the focus we asked for is on its way, the desktop's focus elsewhere
  // is its own choice of a moment before (a window it mapped or fell back to).
  static gboolean FocusGained(GtkWidget* widget, GdkEvent*, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    Entry* e = backend->Showing(widget);
    if (!e) return FALSE;
    if (!gtk_window_get_focus(GTK_WINDOW(widget))) gtk_im_context_focus_in(e->second.im);
    if (!backend->m_awaited) backend->FollowDesktop(e->first);
    else if (backend->m_awaited == e->first) backend->StopAwaiting();
    return FALSE;
  }

  // A widget inside the window (a web page) with the toolkit's focus reads
  // keys with its own input method; ours reads them again once it gives up
  // the focus.
  static void FocusWidgetChanged(GtkWindow* window, GtkWidget* focus, gpointer self) {
    const Entry* e = static_cast<GtkBackend*>(self)->Showing(GTK_WIDGET(window));
    if (!e) return;
    if (focus) gtk_im_context_focus_out(e->second.im);
    else if (gtk_window_is_active(window)) gtk_im_context_focus_in(e->second.im);
  }

  // Without a window manager the focus falls back to the root window when
  // another application's window goes, and the X server then gives keys to
  // the window under the pointer without a focus event: the keys take our
  // activation there, and the window asks for the focus, as a click would.
  // Runs before the key is forwarded.
  static gboolean KeyWithoutFocus(GtkWidget* widget, GdkEvent*, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    Entry* e = backend->Showing(widget);
    if (!e || gtk_window_is_active(GTK_WINDOW(widget)) || backend->m_awaited) return FALSE;
    backend->FollowDesktop(e->first);
    backend->Focus(e->first, e->second);
    return FALSE;
  }

  // The focus may be going to another of our windows: look once the toolkit
  // has seen where it went. While one of ours awaits the focus asked for, the
  // focus is on its way to us.
  static gboolean FocusLost(GtkWidget* widget, GdkEvent*, gpointer self) {
    if (const Entry* e = static_cast<GtkBackend*>(self)->Showing(widget)) gtk_im_context_focus_out(e->second.im);
    g_timeout_add(
        100,
        [](gpointer self) -> gboolean {
          auto* backend = static_cast<GtkBackend*>(self);
          if (!backend->m_awaited && !backend->Focused()) backend->FollowDesktop(nullptr);
          return G_SOURCE_REMOVE;
        },
        self);
    return FALSE;
  }

  // The pixels not of the colour key, as runs along each row: the window's
  // shape, so that the desktop shows through the keyed pixels.
  static cairo_region_t* KeyedShape(const PresentFrame& frame) {
    const uint32_t key = (GetRValue(frame.colorKey) << 16) | (GetGValue(frame.colorKey) << 8) | GetBValue(frame.colorKey);
    cairo_region_t* shape = cairo_region_create();
    for (int y = 0; y < frame.height; ++y) {
      const uint32_t* row = frame.pixels + y * frame.stride;
      for (int x = 0; x < frame.width;) {
        if ((row[x] & 0xFFFFFF) == key) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < frame.width && (row[x] & 0xFFFFFF) != key) ++x;
        const cairo_rectangle_int_t run = {start, y, x - start, 1};
        cairo_region_union_rectangle(shape, &run);
      }
    }
    return shape;
  }

  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    const Entry* e = static_cast<GtkBackend*>(self)->Showing(widget);
    if (!e || !e->second.pixels) return TRUE;
    cairo_set_source_surface(cr, e->second.pixels, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // Web views over the window are toolkit children, drawn by the default handler after our pixels.
    return gtk_bin_get_child(GTK_BIN(widget)) == nullptr;
  }

  std::vector<MonitorDesc> m_monitors;
  // The activations the windows' threads asked of the toolkit, counted as
  // they ask.
  std::atomic<uint64_t> m_activationsAsked{0};
  // Touched on the GTK thread only.
  std::map<HWND, TopLevel> m_windows;
  GdkCursor* m_cursor = nullptr;  // shown over every window; null: the default
  uint64_t m_activationsDone = 0;  // the asked activations carried out
  HWND m_awaited = nullptr;        // the window whose focus we asked for and have not seen come
  guint m_awaitTimer = 0;          // the end of that wait
};

GtkBackend* g_gtkBackend = nullptr;  // set once, when the backend is made

RECT ToRect(const GdkRectangle& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

std::unique_ptr<Backend> MakeGtkBackend() {
  setenv("GDK_BACKEND", "x11", 1);
  std::vector<MonitorDesc> monitors;
  bool started = false;
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  std::thread([&] {
    const bool ok = gtk_init_check(nullptr, nullptr);
    if (ok) {
      KeepXErrorsFromEndingTheProgram();
      GdkDisplay* display = gdk_display_get_default();
      GdkMonitor* primary = gdk_display_get_primary_monitor(display);
      for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* m = gdk_display_get_monitor(display, i);
        GdkRectangle area;
        GdkRectangle work;
        gdk_monitor_get_geometry(m, &area);
        gdk_monitor_get_workarea(m, &work);
        const MonitorDesc desc{ToRect(area), ToRect(work)};
        if (m == primary) monitors.insert(monitors.begin(), desc);
        else monitors.push_back(desc);
      }
    }
    {
      std::lock_guard<std::mutex> guard(lock);
      started = ok && !monitors.empty();
      done = true;
      ready.notify_one();
    }
    if (ok) gtk_main();
  }).detach();
  std::unique_lock<std::mutex> guard(lock);
  ready.wait(guard, [&] { return done; });
  if (!started) {
    std::fprintf(stderr, "QN_BACKEND=gtk: no X display; using the headless backend\n");
    return MakeHeadlessBackend();
  }
  InstallGtkFileDialog();
  InstallGtkMessageBox();
  auto backend = std::make_unique<GtkBackend>(std::move(monitors));
  g_gtkBackend = backend.get();
  return backend;
}

const bool g_registered = (RegisterGtkBackend(), true);

}  // namespace

void RegisterGtkBackend() { RegisterBackend("gtk", MakeGtkBackend); }

bool StartAskedBackend(const char* program) {
  RegisterGtkBackend();
  const char* asked = std::getenv("QN_BACKEND");
  if (!asked || !*asked || std::strcmp(asked, GetBackend().Name()) == 0)
    return true;
  std::fprintf(stderr, "%s: QN_BACKEND=%s cannot show the program here; it ends.\n", program, asked);
  return false;
}

GtkWidget* ToolkitWindowOf(HWND topLevel) { return g_gtkBackend ? g_gtkBackend->WindowOf(topLevel) : nullptr; }
