// End to end on an X display: a modal input box shown over a window of ours
// and closed by an Enter typed on the display.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/controls/InputWnd.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

void TypeEnter(GtkWidget* shown) {
  OnGtk([&] {
    GdkWindow* window = gtk_widget_get_window(shown);
    gdk_window_focus(window, GDK_CURRENT_TIME);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_Return, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
    gdk_test_simulate_key(window, 5, 5, GDK_KEY_Return, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
  });
}

TEST(DialogGtkTest, AModalInputBoxEndsWithEnterTypedOnTheDisplay) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  dialogtest::OwnerWnd owner(CRect(200, 150, 600, 450));
  ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(200, 150) != nullptr; }));

  // The box runs its loop on this thread; the person types from another once it shows.
  std::atomic<HWND> box = nullptr;
  std::atomic<bool> ended = false;
  bool ownerDisabled = false;
  dialogtest::DialogScript script({[&](HWND shown) {
    ownerDisabled = !owner.IsWindowEnabled();
    box = shown;
  }});
  std::thread person([&] {
    for (int i = 0; i < 1000 && !ended; ++i) {
      if (HWND shown = box.load(); shown && i % 50 == 0) {
        RECT r;
        ::GetWindowRect(shown, &r);
        if (GtkWidget* window = ToolkitWindowAt(r.left, r.top)) TypeEnter(window);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Never leave the loop running: a box still up after ten seconds is closed.
    if (!ended && box.load()) ::PostMessage(box.load(), WM_CLOSE, 0, 0);
  });
  CString value = u"回车确认";
  const bool ok = InputWnd::InputString(value, u"输入", &owner);
  ended = true;
  person.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, CString(u"回车确认"));
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

}  // namespace
