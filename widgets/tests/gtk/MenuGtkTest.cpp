// End to end on an X display: a native pop-up menu and an owner-drawn one,
// each shown over a window of ours and an item picked with the mouse.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/controls/PopupMenu.h"
#include "platform/gui/Window.h"
#include "widgets/menu/PopMenuWnd.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// Records the commands and closings it is posted.
class OwnerWnd : public CWnd {
 public:
  OwnerWnd() {
    CreateEx(0, MenuWndBase::WindowClass(), u"", WS_POPUP | WS_VISIBLE, 200, 150, 300, 200, nullptr, nullptr);
  }
  std::vector<std::pair<UINT, WPARAM>> notes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_MENU_CLOSED) notes.emplace_back(message, wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MenuGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(GetBackend().Name(), "gtk");
    ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(200, 150) != nullptr; }));
  }
  OwnerWnd owner;
};

TEST_F(MenuGtkTest, ANativePopupMenuPicksAnItemWithTheMouse) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 31, u"第一项");
  AppendMenu(menu, MF_STRING, 32, u"第二项");
  // The loop runs on this thread; the click comes from another once the menu shows.
  std::atomic<bool> clicked = false;
  std::thread user([&] {
    for (int i = 0; i < 1000 && !clicked; ++i) {
      if (GtkWidget* shown = ToolkitWindowAt(300, 200)) {
        int height = 0;
        OnGtk([&] { height = gdk_window_get_height(gtk_widget_get_window(shown)); });
        Click(shown, 30, height * 3 / 4);  // the second of two rows
        clicked = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner.m_hWnd, nullptr);
  clicked = true;
  user.join();
  EXPECT_EQ(chosen, 32);
  DestroyMenu(menu);
}

TEST_F(MenuGtkTest, AnOwnerDrawnPopupPostsTheChosenCommand) {
  MenuNode root{MenuNodeData()};
  root.AddChild(MenuNodeData(u"复制", 41));
  root.AddChild(MenuNodeData(u"粘贴", 42));
  PopMenuWnd pop(&owner);
  ASSERT_TRUE(pop.CreatePopup());
  pop.AssignMenu(&root);
  pop.Popup(CRect(600, 300, 660, 320), 0);
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(600, 319)) != nullptr; }));
  Click(shown, 100, 1 + 24 + 12);
  ASSERT_TRUE(PumpUntil([&] { return owner.notes.size() >= 2; }));
  EXPECT_EQ(owner.notes[0], std::make_pair(static_cast<UINT>(WM_MENU_CLOSED), WPARAM{0}));
  EXPECT_EQ(owner.notes[1], std::make_pair(static_cast<UINT>(WM_COMMAND), WPARAM{42}));
  EXPECT_FALSE(pop.IsWindowVisible());
}

}  // namespace
