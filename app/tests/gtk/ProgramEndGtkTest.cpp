// The program ends as its close does, with the logout, however it is asked
// to on the desktop: its main window's X window destroyed by another client,
// or Ctrl+C while the close question is up, once or twice.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/EndSignals.h"
#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gtk/GtkWebView.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

// Last: the X headers' macros reach only this file's own code.
#include <gdk/gdkx.h>

namespace {

class DemoApp : public Qn::App::VantorApp {
 protected:
  bool AskLogon(Qn::App::LogonInput& input, const CString&) override {
    input.user = u"demo";
    input.password = u"demo";
    return true;
  }
};

// Polls from a thread of the test's own, ten seconds at most.
bool Within10Seconds(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

// The toolkit's dialogs shown (the close question).
std::vector<GtkWidget*> ShownDialogs() {
  std::vector<GtkWidget*> shown;
  CallOnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) shown.push_back(GTK_WIDGET(l->data));
    g_list_free(all);
  });
  return shown;
}

// The quits a test left in the thread's queue would end the next program at once.
void DropLeftQuits() {
  MSG left;
  while (::PeekMessage(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

class ProgramEndGtkTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    SetMessageBoxHook(nullptr);  // the toolkit's own box asks
    DropLeftQuits();
  }
  void TearDown() override {
    DropLeftQuits();
    apptest::AppTest::TearDown();
  }
};

// Another client destroys the main window's X window (not the window
// manager's close, which asks): the program ends as a close answered with
// yes, through its loop's end and its exit, with the logout. It once kept
// waiting in its loop with no window. A program that does not end by itself
// is ended with another status, so that the test fails instead of waiting.
TEST_F(ProgramEndGtkTest, TheMainWindowDestroyedByAnotherClientEndsTheProgramAsItsClose) {
  DemoApp app;
  ASSERT_TRUE(app.InitInstance());
  const HWND frame = app.Frame()->m_hWnd;
  Window shown = None;
  CallOnGtk([&] {
    if (GtkWidget* window = ToolkitWindowOf(frame)) shown = GDK_WINDOW_XID(gtk_widget_get_window(window));
  });
  ASSERT_NE(shown, static_cast<Window>(None));
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, shown);
  XCloseDisplay(other);
  constexpr int kStillRunning = 99;
  std::thread watch([frame, program = ::GetCurrentThreadId()] {
    if (!Within10Seconds([frame] { return !::IsWindow(frame); }))
      ::PostThreadMessage(program, WM_QUIT, kStillRunning, 0);
  });
  EXPECT_EQ(app.Run(), 0);
  watch.join();
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
  EXPECT_EQ(app.Frame(), nullptr);
}

// Ctrl+C while the close question waits for its answer ends the program at
// once, with the signal's status and the logout, the question unanswered.
// It once took effect only after the answer, and a second Ctrl+C ended the
// process without the logout.
TEST_F(ProgramEndGtkTest, CtrlCWhileTheCloseQuestionIsUpEndsTheProgramWithTheLogout) {
  for (const int signals : {1, 2}) {
    SCOPED_TRACE(std::to_string(signals) + " Ctrl+C");
    const size_t logoutsBefore = server->Auth().LoggedOut().size();
    bool endedUnanswered = false;
    {
      DemoApp app;
      ASSERT_TRUE(app.InitInstance());
      const Qn::App::EndSignals endSignals;
      std::thread user([&] {
        if (!Within10Seconds([] { return !ShownDialogs().empty(); })) return;
        for (int i = 0; i < signals; ++i) raise(SIGINT);
        endedUnanswered = Within10Seconds([] { return ShownDialogs().empty(); });
        // A question the signal left up is answered no, so that the test ends.
        for (GtkWidget* dialog : ShownDialogs())
          CallOnGtk([dialog] { gtk_dialog_response(GTK_DIALOG(dialog), IDNO); });
      });
      app.Frame()->PostMessage(WM_CLOSE);
      EXPECT_EQ(app.Run(), 128 + SIGINT);
      user.join();
    }
    EXPECT_TRUE(endedUnanswered);
    EXPECT_EQ(server->Auth().LoggedOut().size(), logoutsBefore + 1);
    DropLeftQuits();
  }
}

}  // namespace
