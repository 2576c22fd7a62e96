#include "platform/gtk/GtkInput.h"

#include <memory>
#include <string>

#include "platform/gtk/GtkKeys.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gui/Input.h"
#include "platform/gui/Messages.h"

namespace {

// Typed text, as characters.
void InjectText(const std::string& utf8) {
  glong count = 0;
  gunichar2* units = g_utf8_to_utf16(utf8.c_str(), -1, nullptr, &count, nullptr);
  for (glong i = 0; units && i < count; ++i) {
    const auto unit = static_cast<WCHAR>(units[i]);
    ForwardInput([unit] { InjectChar(unit); });
  }
  g_free(units);
}

// What the input method commits while it looks at one key (GTK thread only).
struct KeyCommit {
  bool filtering = false;
  std::string text;  // UTF-8
};
KeyCommit g_keyCommit;

void Committed(GtkIMContext*, gchar* text, gpointer) {
  if (g_keyCommit.filtering) g_keyCommit.text += text;
  else InjectText(text);
}

// Screen points from the event's window-relative point and the origin of
// the window it names, which holds for synthetic events too. That window
// may be a widget's inside ours (a web page passes on what it leaves), so
// not always the toplevel's.
POINT Screen(GtkWidget* widget, GdkWindow* window, double x, double y) {
  int left = 0;
  int top = 0;
  gdk_window_get_origin(window ? window : gtk_widget_get_window(widget), &left, &top);
  return {left + static_cast<LONG>(x), top + static_cast<LONG>(y)};
}

gboolean Button(GtkWidget* widget, GdkEventButton* e, gpointer) {
  if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;  // we make our own double clicks
  const bool down = e->type == GDK_BUTTON_PRESS;
  UINT message = 0;
  switch (e->button) {
    case 1: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case 2: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    case 3: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    default: return TRUE;
  }
  const POINT pt = Screen(widget, e->window, e->x, e->y);
  // An event the toolkit made itself may carry no time.
  const auto time = e->time != GDK_CURRENT_TIME ? std::optional<DWORD>(e->time) : std::nullopt;
  ForwardInput([message, pt, time] { InjectMouse(message, pt, 0, time); });
  return TRUE;
}

gboolean Motion(GtkWidget* widget, GdkEventMotion* e, gpointer) {
  const POINT pt = Screen(widget, e->window, e->x, e->y);
  ForwardInput([pt] { InjectMouse(WM_MOUSEMOVE, pt); });
  return TRUE;
}

gboolean Left(GtkWidget*, GdkEventCrossing* e, gpointer) {
  if (e->mode != GDK_CROSSING_NORMAL) return FALSE;
  const POINT pt{static_cast<LONG>(e->x_root), static_cast<LONG>(e->y_root)};
  ForwardInput([pt] { InjectPointerLeft(pt); });
  return FALSE;
}

gboolean Scroll(GtkWidget* widget, GdkEventScroll* e, gpointer) {
  int delta = 0;
  if (e->direction == GDK_SCROLL_UP) delta = WHEEL_DELTA;
  else if (e->direction == GDK_SCROLL_DOWN) delta = -WHEEL_DELTA;
  else if (e->direction == GDK_SCROLL_SMOOTH) delta = static_cast<int>(-e->delta_y * WHEEL_DELTA);
  const POINT pt = Screen(widget, e->window, e->x, e->y);
  if (delta) ForwardInput([pt, delta] { InjectMouse(WM_MOUSEWHEEL, pt, delta); });
  return TRUE;
}

// The mark of a key's copy handed on to a widget after our windows left it
// (send_event, which is 0 or 1 for what the X server gives): the widget
// hands it back to the window when the page does not want it either.
constexpr gint8 kHandedOn = 0x51;

// A key's copy on its way to the widget that had the toolkit's focus; both
// go on the GTK thread.
class HandedKey {
 public:
  HandedKey(GtkWidget* widget, const GdkEventKey* e)
      : m_widget(GTK_WIDGET(g_object_ref(widget))), m_event(gdk_event_copy(reinterpret_cast<const GdkEvent*>(e))) {
    m_event->key.send_event = kHandedOn;
  }
  ~HandedKey() {
    RunOnGtk([widget = m_widget, event = m_event] {
      gdk_event_free(event);
      g_object_unref(widget);
    });
  }
  HandedKey(const HandedKey&) = delete;
  HandedKey& operator=(const HandedKey&) = delete;

  // GTK thread only.
  void Deliver() const {
    if (gtk_widget_get_realized(m_widget)) gtk_widget_event(m_widget, m_event);
  }

 private:
  GtkWidget* m_widget;
  GdkEvent* m_event;
};

// A widget of ours inside the window (a web page) has the toolkit's focus:
// the key goes to our windows first, and what they leave goes to the widget
// as it came, so that the widget's own input method reads it. A key handed
// back, or put back by an input method (which marks it with bit 25, as ibus
// and fcitx do), has been through our windows already; a key without a
// virtual key never goes there. Those take the toolkit's own way.
gboolean KeyForWidget(GtkWidget* widget, GdkEventKey* e) {
  const UINT vk = VirtualKeyOf(e->keyval);
  if (!vk || e->send_event == kHandedOn || (e->state & GDK_MODIFIER_RESERVED_25_MASK)) return FALSE;
  auto key = std::make_shared<HandedKey>(widget, e);
  UnhandledKey onward = [key] { RunOnGtk([key] { key->Deliver(); }); };
  ForwardInput([message = e->type == GDK_KEY_PRESS ? WM_KEYDOWN : WM_KEYUP, vk, onward] {
    InjectKey(message, vk, onward);
  });
  return TRUE;
}

// Keys go through the input method. One that only gives its own character
// is a plain key, whose character comes from the key message as on Windows;
// what the input method makes of the others arrives as text.
gboolean Key(GtkWidget* window, GdkEventKey* e, gpointer im) {
  if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window))) return KeyForWidget(focus, e);
  g_keyCommit = {true, {}};
  const bool taken = gtk_im_context_filter_keypress(GTK_IM_CONTEXT(im), e);
  const std::string text = std::move(g_keyCommit.text);
  g_keyCommit = {};
  const UINT vk = VirtualKeyOf(e->keyval);
  const bool press = e->type == GDK_KEY_PRESS;
  gchar own[8] = {};
  if (const gunichar ch = gdk_keyval_to_unicode(e->keyval)) g_unichar_to_utf8(ch, own);
  const bool plain = !taken || (!text.empty() && text == own);
  // Releases and the shift keys always pass, so that the keyboard state stays true.
  const bool modifier = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL;
  if (vk && (plain || !press || modifier))
    ForwardInput([message = press ? WM_KEYDOWN : WM_KEYUP, vk] { InjectKey(message, vk); });
  if (!plain) InjectText(text);
  return TRUE;
}

}  // namespace

void ConnectInput(GtkWidget* window, GtkIMContext* im) {
  gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_KEY_RELEASE_MASK);
  // We draw no composition: the input method shows it in its own window.
  gtk_im_context_set_use_preedit(im, FALSE);
  g_signal_connect(im, "commit", G_CALLBACK(Committed), nullptr);
  g_signal_connect(window, "button-press-event", G_CALLBACK(Button), nullptr);
  g_signal_connect(window, "button-release-event", G_CALLBACK(Button), nullptr);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(Motion), nullptr);
  g_signal_connect(window, "leave-notify-event", G_CALLBACK(Left), nullptr);
  g_signal_connect(window, "scroll-event", G_CALLBACK(Scroll), nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(Key), im);
  g_signal_connect(window, "key-release-event", G_CALLBACK(Key), im);
}
