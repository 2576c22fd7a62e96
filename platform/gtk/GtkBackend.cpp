#include "platform/gtk/GtkBackend.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkKeys.h"
#include "platform/gui/Backend.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

// Runs a function on the GTK thread.
void Post(std::function<void()> fn) {
  auto* task = new std::function<void()>(std::move(fn));
  g_main_context_invoke(
      nullptr,
      [](gpointer data) -> gboolean {
        auto* f = static_cast<std::function<void()>*>(data);
        (*f)();
        delete f;
        return G_SOURCE_REMOVE;
      },
      task);
}

// Runs a function on the GTK thread and waits for it.
void Call(const std::function<void()>& fn) {
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  Post([&] {
    fn();
    std::lock_guard<std::mutex> guard(lock);
    done = true;
    ready.notify_one();
  });
  std::unique_lock<std::mutex> guard(lock);
  ready.wait(guard, [&] { return done; });
}

// Input goes to the window system from a thread of its own: routing it may
// wait for the windows' threads, which may be waiting for the toolkit.
void Forward(std::function<void()> input) {
  struct Queue {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::function<void()>> inputs;
  };
  // Never destroyed: its thread waits on it until the process ends.
  static Queue* queue = [] {
    auto* q = new Queue;
    std::thread([q] {
      for (;;) {
        std::function<void()> next;
        {
          std::unique_lock<std::mutex> guard(q->lock);
          q->ready.wait(guard, [q] { return !q->inputs.empty(); });
          next = std::move(q->inputs.front());
          q->inputs.pop_front();
        }
        next();
      }
    }).detach();
    return q;
  }();
  std::lock_guard<std::mutex> guard(queue->lock);
  queue->inputs.push_back(std::move(input));
  queue->ready.notify_one();
}

// Typed text, as characters.
void InjectText(const std::string& utf8) {
  glong count = 0;
  gunichar2* units = g_utf8_to_utf16(utf8.c_str(), -1, nullptr, &count, nullptr);
  for (glong i = 0; units && i < count; ++i) {
    const auto unit = static_cast<WCHAR>(units[i]);
    Forward([unit] { InjectChar(unit); });
  }
  g_free(units);
}

// What the input method commits while it looks at one key (GTK thread only).
struct KeyCommit {
  bool filtering = false;
  std::string text;  // UTF-8
};
KeyCommit g_keyCommit;

struct TopLevel {
  GtkWidget* window = nullptr;
  GtkIMContext* im = nullptr;
  cairo_surface_t* pixels = nullptr;  // the last presented frame
  bool focusWhenShown = false;        // activated before it was shown
  bool presenting = false;            // the focus we asked for has not come yet
  bool minimized = false;             // as our window system has it
};

// What our clipboard offers when it holds nothing other applications can paste.
const GtkTargetEntry kPrivateTarget{const_cast<gchar*>("application/x-qn-clipboard"), GTK_TARGET_SAME_APP, 0};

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
    Post([this, hwnd, activates, owner] {
      TopLevel& t = m_windows[hwnd];
      t.window = gtk_window_new(activates ? GTK_WINDOW_TOPLEVEL : GTK_WINDOW_POPUP);
      GtkWindow* window = GTK_WINDOW(t.window);
      gtk_window_set_decorated(window, FALSE);
      gtk_window_set_accept_focus(window, activates);
      gtk_window_set_focus_on_map(window, activates);
      if (const auto o = m_windows.find(owner); o != m_windows.end())
        gtk_window_set_transient_for(window, GTK_WINDOW(o->second.window));
      gtk_widget_set_app_paintable(t.window, TRUE);
      gtk_widget_add_events(t.window, GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                          GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                          GDK_KEY_RELEASE_MASK);
      t.im = gtk_im_multicontext_new();
      // We draw no composition: the input method shows it in its own window.
      gtk_im_context_set_use_preedit(t.im, FALSE);
      g_signal_connect(t.im, "commit", G_CALLBACK(+[](GtkIMContext*, gchar* text, gpointer) {
                         if (g_keyCommit.filtering) g_keyCommit.text += text;
                         else InjectText(text);
                       }),
                       nullptr);
      g_signal_connect(t.window, "draw", G_CALLBACK(Draw), this);
      g_signal_connect(t.window, "button-press-event", G_CALLBACK(Button), nullptr);
      g_signal_connect(t.window, "button-release-event", G_CALLBACK(Button), nullptr);
      g_signal_connect(t.window, "motion-notify-event", G_CALLBACK(Motion), nullptr);
      g_signal_connect(t.window, "leave-notify-event", G_CALLBACK(Left), nullptr);
      g_signal_connect(t.window, "scroll-event", G_CALLBACK(Scroll), nullptr);
      g_signal_connect(t.window, "key-press-event", G_CALLBACK(Key), t.im);
      g_signal_connect(t.window, "key-release-event", G_CALLBACK(Key), t.im);
      g_signal_connect(t.window, "delete-event", G_CALLBACK(CloseAsked), this);
      g_signal_connect(t.window, "window-state-event", G_CALLBACK(StateChanged), this);
      g_signal_connect(t.window, "focus-in-event", G_CALLBACK(FocusGained), this);
      g_signal_connect(t.window, "focus-out-event", G_CALLBACK(FocusLost), this);
      g_signal_connect(t.window, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer self) {
                         auto* backend = static_cast<GtkBackend*>(self);
                         for (const auto& [hwnd, t] : backend->m_windows)
                           if (t.window == w) gtk_im_context_set_client_window(t.im, gtk_widget_get_window(w));
                         gdk_window_set_cursor(gtk_widget_get_window(w), backend->m_cursor);
                       }),
                       this);
    });
  }

  void DestroyTopLevel(HWND hwnd) override {
    Post([this, hwnd] {
      const auto it = m_windows.find(hwnd);
      if (it == m_windows.end()) return;
      gtk_widget_destroy(it->second.window);
      g_object_unref(it->second.im);
      if (it->second.pixels) cairo_surface_destroy(it->second.pixels);
      m_windows.erase(it);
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
    Post([this, hwnd, copy, r, visible, minimized, opacity] {
      const auto it = m_windows.find(hwnd);
      if (it == m_windows.end()) {
        cairo_surface_destroy(copy);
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
      if (minimized != t.minimized) {
        t.minimized = minimized;
        if (minimized) gtk_window_iconify(window);
        else gtk_window_deiconify(window);
      }
      if (visible && !gtk_widget_get_visible(t.window)) {
        gtk_widget_show(t.window);
        if (t.focusWhenShown) Focus(t);
      }
      if (!visible && gtk_widget_get_visible(t.window)) gtk_widget_hide(t.window);
      gtk_widget_queue_draw(t.window);
    });
  }

  void SetTitle(HWND hwnd, const CString& text) override {
    Post([this, hwnd, title = ToUtf8(text.GetString())] {
      const auto it = m_windows.find(hwnd);
      if (it != m_windows.end()) gtk_window_set_title(GTK_WINDOW(it->second.window), title.c_str());
    });
  }

  void ShowCursor(HCURSOR cursor) override {
    const UINT id = SystemCursorId(cursor);
    Post([this, id, none = cursor == nullptr] {
      // The X cursor font's shapes, which every display has.
      GdkCursorType type = GDK_LEFT_PTR;
      switch (id) {
        case 32513: type = GDK_XTERM; break;
        case 32514: case 32650: type = GDK_WATCH; break;
        case 32515: type = GDK_CROSSHAIR; break;
        case 32642: type = GDK_BOTTOM_RIGHT_CORNER; break;
        case 32643: type = GDK_BOTTOM_LEFT_CORNER; break;
        case 32644: type = GDK_SB_H_DOUBLE_ARROW; break;
        case 32645: type = GDK_SB_V_DOUBLE_ARROW; break;
        case 32646: type = GDK_FLEUR; break;
        case 32648: type = GDK_X_CURSOR; break;
        case 32649: type = GDK_HAND2; break;
      }
      GdkDisplay* display = gdk_display_get_default();
      if (m_cursor) g_object_unref(m_cursor);
      m_cursor = gdk_cursor_new_for_display(display, none ? GDK_BLANK_CURSOR : type);
      for (const auto& [hwnd, t] : m_windows)
        if (GdkWindow* w = gtk_widget_get_window(t.window)) gdk_window_set_cursor(w, m_cursor);
    });
  }

  void ActivateTopLevel(HWND hwnd) override {
    Post([this, hwnd] {
      const auto it = m_windows.find(hwnd);
      if (it == m_windows.end()) return;
      if (gtk_widget_get_visible(it->second.window)) Focus(it->second);
      else it->second.focusWhenShown = true;
    });
  }

  void PlaceInputMethod(HWND hwnd, const RECT& caret) override {
    const GdkRectangle area{caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top};
    Post([this, hwnd, area] {
      const auto it = m_windows.find(hwnd);
      if (it != m_windows.end()) gtk_im_context_set_cursor_location(it->second.im, &area);
    });
  }

  void OfferClipboardText(const CString* text) override {
    std::optional<std::string> utf8;
    if (text) utf8 = ToUtf8(text->GetString());
    Post([utf8] {
      GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
      if (utf8) {
        gtk_clipboard_set_text(clipboard, utf8->c_str(), static_cast<gint>(utf8->size()));
        return;
      }
      gtk_clipboard_set_with_data(
          clipboard, &kPrivateTarget, 1, [](GtkClipboard*, GtkSelectionData*, guint, gpointer) {},
          [](GtkClipboard*, gpointer) {}, nullptr);
    });
  }

  // A clipboard we hold has an owner window of our own (the toolkit wraps
  // other applications' windows as foreign ones). The server is asked: the
  // toolkit's own answer can be out of date.
  bool ClipboardOfOthers(CString& text) override {
    bool others = false;
    Call([&] {
      GdkDisplay* display = gdk_display_get_default();
      const Window owner = XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display),
                                              gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD"));
      GdkWindow* known = owner != None ? gdk_x11_window_lookup_for_display(display, owner) : nullptr;
      if (known && gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN) return;
      others = true;
      gchar* utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
      text = utf8 ? FromUtf8(utf8) : CString();
      g_free(utf8);
    });
    return others;
  }

 private:
  static void Focus(TopLevel& t) {
    t.focusWhenShown = false;
    if (gtk_window_is_active(GTK_WINDOW(t.window))) return;
    t.presenting = true;
    gtk_window_present(GTK_WINDOW(t.window));
  }

  // The desktop's requests (its task bar, its keys) come as the system menu's commands.
  static gboolean CloseAsked(GtkWidget* widget, GdkEvent*, gpointer self) {
    for (const auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows)
      if (t.window == widget) Forward([h = hwnd] { PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0); });
    return TRUE;  // the window goes only when ours does
  }

  static gboolean StateChanged(GtkWidget* widget, GdkEventWindowState* e, gpointer self) {
    if (!(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    const bool iconified = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    for (const auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows)
      if (t.window == widget && iconified != t.minimized)
        Forward([h = hwnd, command = iconified ? SC_MINIMIZE : SC_RESTORE] {
          PostMessage(h, WM_SYSCOMMAND, command, 0);
        });
    return FALSE;
  }

  // The desktop's focus moves our activation, except where it follows our own.
  static gboolean FocusGained(GtkWidget* widget, GdkEvent*, gpointer self) {
    for (auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows) {
      if (t.window != widget) continue;
      gtk_im_context_focus_in(t.im);
      if (t.presenting) {
        t.presenting = false;
        continue;
      }
      Forward([h = hwnd] { InjectActivation(h); });
    }
    return FALSE;
  }

  // The focus may be going to another of our windows: look once the toolkit
  // has seen where it went.
  static gboolean FocusLost(GtkWidget* widget, GdkEvent*, gpointer self) {
    for (auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows)
      if (t.window == widget) gtk_im_context_focus_out(t.im);
    g_timeout_add(
        100,
        [](gpointer self) -> gboolean {
          for (auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows)
            if (gtk_window_is_active(GTK_WINDOW(t.window))) return G_SOURCE_REMOVE;
          Forward([] { InjectActivation(nullptr); });
          return G_SOURCE_REMOVE;
        },
        self);
    return FALSE;
  }

  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    for (const auto& [hwnd, t] : static_cast<GtkBackend*>(self)->m_windows) {
      if (t.window != widget || !t.pixels) continue;
      cairo_set_source_surface(cr, t.pixels, 0, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
    }
    return TRUE;
  }

  // Screen points from the event's window-relative point and the window's
  // origin, which holds for synthetic events too.
  static POINT Screen(GtkWidget* widget, double x, double y) {
    int left = 0;
    int top = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
    return {left + static_cast<LONG>(x), top + static_cast<LONG>(y)};
  }

  static gboolean Button(GtkWidget* widget, GdkEventButton* e, gpointer) {
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;  // we make our own double clicks
    const bool down = e->type == GDK_BUTTON_PRESS;
    UINT message = 0;
    switch (e->button) {
      case 1: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
      case 2: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
      case 3: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
      default: return TRUE;
    }
    const POINT pt = Screen(widget, e->x, e->y);
    Forward([message, pt] { InjectMouse(message, pt); });
    return TRUE;
  }

  static gboolean Motion(GtkWidget* widget, GdkEventMotion* e, gpointer) {
    const POINT pt = Screen(widget, e->x, e->y);
    Forward([pt] { InjectMouse(WM_MOUSEMOVE, pt); });
    return TRUE;
  }

  static gboolean Left(GtkWidget*, GdkEventCrossing* e, gpointer) {
    if (e->mode != GDK_CROSSING_NORMAL) return FALSE;
    const POINT pt{static_cast<LONG>(e->x_root), static_cast<LONG>(e->y_root)};
    Forward([pt] { InjectPointerLeft(pt); });
    return FALSE;
  }

  static gboolean Scroll(GtkWidget* widget, GdkEventScroll* e, gpointer) {
    int delta = 0;
    if (e->direction == GDK_SCROLL_UP) delta = WHEEL_DELTA;
    else if (e->direction == GDK_SCROLL_DOWN) delta = -WHEEL_DELTA;
    else if (e->direction == GDK_SCROLL_SMOOTH) delta = static_cast<int>(-e->delta_y * WHEEL_DELTA);
    const POINT pt = Screen(widget, e->x, e->y);
    if (delta) Forward([pt, delta] { InjectMouse(WM_MOUSEWHEEL, pt, delta); });
    return TRUE;
  }

  // Keys go through the input method. One that only gives its own
  // character is a plain key, whose character comes from the key message as
  // on Windows; what the input method makes of the others arrives as text.
  static gboolean Key(GtkWidget*, GdkEventKey* e, gpointer im) {
    g_keyCommit = {true, {}};
    const bool taken = gtk_im_context_filter_keypress(GTK_IM_CONTEXT(im), e);
    const std::string text = std::move(g_keyCommit.text);
    g_keyCommit = {};
    const UINT vk = VirtualKeyOf(e->keyval);
    const UINT message = e->type == GDK_KEY_PRESS ? WM_KEYDOWN : WM_KEYUP;
    gchar own[8] = {};
    if (const gunichar ch = gdk_keyval_to_unicode(e->keyval)) g_unichar_to_utf8(ch, own);
    if (vk && (!taken || text == own)) Forward([message, vk] { InjectKey(message, vk); });
    else InjectText(text);
    return TRUE;
  }

  std::vector<MonitorDesc> m_monitors;
  // Touched on the GTK thread only.
  std::map<HWND, TopLevel> m_windows;
  GdkCursor* m_cursor = nullptr;  // shown over every window; null: the default
};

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
  return std::make_unique<GtkBackend>(std::move(monitors));
}

const bool g_registered = (RegisterGtkBackend(), true);

}  // namespace

void RegisterGtkBackend() { RegisterBackend("gtk", MakeGtkBackend); }
