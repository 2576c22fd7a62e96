// End to end on an X display: a message box is a modal toolkit dialog over
// its owner with the caption, text, icon and buttons of its kind; it takes
// the keyboard, answers the keys the X server delivers (Return for the
// default button, Escape, a button's letter), keeps clicks from our other
// windows and disables its owner while it is up. A test's hook answers
// instead of it. While it is up, the owner's thread goes on handling its
// messages.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Timer.h"
#include "platform/gui/Window.h"

namespace {

using namespace gtktest;

const bool g_boxBackendSelected = (setenv("QN_BACKEND", "gtk", 1), RegisterGtkBackend(), true);

std::atomic<int> g_boxTestClicks{0};
std::atomic<int> g_boxTestTimers{0};
constexpr UINT kBoxTestAsk = WM_APP + 1;

LRESULT CALLBACK BoxTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) ++g_boxTestClicks;
  if (message == WM_TIMER) ++g_boxTestTimers;
  if (message == kBoxTestAsk) return 42;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The message box on the screen: a visible toolkit dialog; null while there is none.
GtkWidget* ShownBox() {
  GtkWidget* found = nullptr;
  OnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
    g_list_free(all);
  });
  return found;
}

// Waits on the user's thread, ten seconds at most, for the box to be up
// with the keyboard's focus. A box that never gets there is closed, so that
// the test fails instead of waiting for ever.
GtkWidget* WaitForFocusedBox() {
  GtkWidget* box = nullptr;
  for (int i = 0; i < 1000; ++i) {
    box = ShownBox();
    if (box && HasFocus(box)) return box;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (box) OnGtk([box] { gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT); });
  return nullptr;
}

// What the user saw of the box.
struct SeenBox {
  std::string title;
  std::vector<std::string> texts;  // the labels, the buttons' among them
  std::string icon;
  bool modal = false;
  bool focused = false;
  GtkWindow* over = nullptr;  // transient for
  int centreX = 0;
  int centreY = 0;
};

void CollectLabels(GtkWidget* widget, SeenBox& seen) {
  if (GTK_IS_LABEL(widget)) seen.texts.push_back(gtk_label_get_label(GTK_LABEL(widget)));
  if (GTK_IS_IMAGE(widget)) {
    const gchar* name = nullptr;
    gtk_image_get_icon_name(GTK_IMAGE(widget), &name, nullptr);
    if (name) seen.icon = name;
  }
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) { CollectLabels(child, *static_cast<SeenBox*>(data)); },
        &seen);
}

SeenBox Look(GtkWidget* box) {
  SeenBox seen;
  OnGtk([&] {
    GtkWindow* window = GTK_WINDOW(box);
    seen.title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
    seen.modal = gtk_window_get_modal(window);
    seen.focused = gtk_window_is_active(window);
    seen.over = gtk_window_get_transient_for(window);
    GdkRectangle frame;  // with a window manager's decorations
    gdk_window_get_frame_extents(gtk_widget_get_window(box), &frame);
    seen.centreX = frame.x + frame.width / 2;
    seen.centreY = frame.y + frame.height / 2;
    CollectLabels(box, seen);
  });
  return seen;
}

class GtkMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(GetBackend().Name(), "gtk");
    static const bool registered = [] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = BoxTestProc;
      wc.lpszClassName = u"QnBoxTest";
      return RegisterClassEx(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner = CreateWindowEx(0, u"QnBoxTest", u"", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr,
                           nullptr, nullptr);
    other = CreateWindowEx(0, u"QnBoxTest", u"", WS_POPUP | WS_VISIBLE, 900, 100, 200, 200, nullptr, nullptr,
                           nullptr, nullptr);
    SetActiveWindow(owner);
    ASSERT_TRUE(PumpUntil([this] { return ToolkitWindowAt(100, 100) && ToolkitWindowAt(900, 100); }));
    g_boxTestClicks = 0;
  }
  void TearDown() override {
    DestroyWindow(other);
    DestroyWindow(owner);
    EXPECT_TRUE(PumpUntil([] { return ToolkitWindowAt(100, 100) == nullptr && ShownBox() == nullptr; }));
  }
  HWND owner = nullptr;
  HWND other = nullptr;
};

TEST_F(GtkMessageBoxTest, TheBoxTakesTheKeyboardAndAnswersTheKeyPressed) {
  const struct {
    UINT type;
    const char* icon;
    std::vector<KeySym> keys;
    int answer;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, "dialog-question", {XK_Return}, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "dialog-question", {XK_Return}, IDNO},
      {MB_YESNO | MB_ICONQUESTION, "dialog-question", {XK_Escape}, IDNO},
      {MB_YESNOCANCEL | MB_ICONWARNING, "dialog-warning", {XK_n}, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, "", {XK_y}, IDYES},
      {MB_OKCANCEL | MB_ICONERROR, "dialog-error", {XK_Escape}, IDCANCEL},
      {MB_OK | MB_ICONINFORMATION, "dialog-information", {XK_Escape}, IDOK},
      {MB_RETRYCANCEL, "", {XK_Return}, IDRETRY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SeenBox seen;
    bool ownerDisabled = false;
    std::thread user([&] {
      GtkWidget* box = WaitForFocusedBox();
      if (!box) return;
      seen = Look(box);
      ownerDisabled = !IsWindowEnabled(owner);
      ClickOnServer(1000, 200);  // on our other window: the box keeps it
      // A window manager may hold the click a moment before it lets it go on.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PressChordOnServer(c.keys);
    });
    const int answer = MessageBox(owner, u"第一行\r\n第二行", u"青禾", c.type);
    user.join();
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(seen.focused);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, "青禾");
    EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), "第一行\n第二行"), seen.texts.end());
    const int buttons = static_cast<int>(MessageBoxButtons(c.type).size());
    EXPECT_EQ(static_cast<int>(seen.texts.size()), buttons + 1) << "the text and one label a button";
    EXPECT_EQ(seen.icon, c.icon);
    GtkWidget* ownerWindow = ToolkitWindowAt(100, 100);
    EXPECT_EQ(seen.over, GTK_WINDOW(ownerWindow));
    // Over the owner's centre; a window manager adds its title bar below the toolkit's place.
    EXPECT_NEAR(seen.centreX, 400, 2);
    EXPECT_NEAR(seen.centreY, 300, 24);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(PumpUntil([] { return ShownBox() == nullptr; }));
    int rounds = 0;
    PumpUntil([&rounds] { return ++rounds > 30; });  // a click let through would have come by now
    EXPECT_EQ(g_boxTestClicks, 0);
  }
}

TEST_F(GtkMessageBoxTest, TheLabelsAreChineseAndABoxWithoutOwnerStandsAlone) {
  std::vector<std::string> labels;
  GtkWindow* over = reinterpret_cast<GtkWindow*>(1);
  std::thread user([&] {
    GtkWidget* box = WaitForFocusedBox();
    if (!box) return;
    const SeenBox seen = Look(box);
    labels = seen.texts;
    over = seen.over;
    PressChordOnServer({XK_Escape});
  });
  EXPECT_EQ(MessageBox(nullptr, u"正文", nullptr, MB_ABORTRETRYIGNORE), IDABORT);
  user.join();
  EXPECT_EQ(labels, (std::vector<std::string>{"正文", "中止", "重试", "忽略"}));
  EXPECT_EQ(over, nullptr);
}

// While the box waits for the user, the owner's thread still runs its
// timers and answers what other threads send it, as under Windows.
TEST_F(GtkMessageBoxTest, TheOwnersThreadHandlesItsMessagesWhileTheBoxIsUp) {
  SetTimer(owner, 1, 20, nullptr);
  auto answered = std::make_shared<std::atomic<LRESULT>>(0);
  int timersWhileUp = 0;
  LRESULT answeredWhileUp = 0;
  std::thread user([&] {
    if (!WaitForFocusedBox()) return;
    const int timersBefore = g_boxTestTimers;
    // Sent from a thread of its own: a thread that is not answered is not kept waiting for ever here.
    std::thread([answered, owner = owner] { *answered = SendMessage(owner, kBoxTestAsk, 0, 0); }).detach();
    for (int i = 0; i < 500 && (*answered == 0 || g_boxTestTimers == timersBefore); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    timersWhileUp = g_boxTestTimers - timersBefore;
    answeredWhileUp = *answered;
    PressChordOnServer({XK_Escape});
  });
  EXPECT_EQ(MessageBox(owner, u"正文", nullptr, MB_OK), IDOK);
  user.join();
  KillTimer(owner, 1);
  EXPECT_EQ(answeredWhileUp, 42) << "the sent message waited for the box to close";
  EXPECT_TRUE(PumpUntil([&] { return *answered != 0; }));
  EXPECT_GT(timersWhileUp, 0);
}

TEST_F(GtkMessageBoxTest, ATestsHookAnswersAndNoBoxIsShown) {
  bool shown = false;
  SetMessageBoxHook([&](HWND, const CString&, const CString&, UINT) {
    shown = ShownBox() != nullptr;
    return IDNO;
  });
  EXPECT_EQ(MessageBox(owner, u"正文", nullptr, MB_YESNO), IDNO);
  SetMessageBoxHook(nullptr);
  EXPECT_FALSE(shown);
  EXPECT_EQ(ShownBox(), nullptr);
}

}  // namespace
