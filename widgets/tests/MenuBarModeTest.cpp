// The menu bar's menu mode on the headless screen: no tool tip over an open
// menu, the open menu following the mouse, clicks elsewhere closing it, and
// the keyboard.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "MenuTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Rect.h"
#include "widgets/menu/MenuBar.h"

namespace {

using menutest::Note;

// A frame whose keyboard menu is the bar, as the main window's; it counts
// the presses that reach it.
class KeyMenuFrame : public CWnd {
 public:
  explicit KeyMenuFrame(const CRect& rect) {
    CreateEx(0, MenuWndBase::WindowClass(), nullptr, WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(),
             rect.Height(), nullptr, nullptr);
  }
  MenuBar* bar = nullptr;
  int presses = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && bar) {
      bar->OnKeyMenu(static_cast<char16_t>(lParam));
      return 0;
    }
    if (message == WM_LBUTTONDOWN) ++presses;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ModeBar : public MenuBar {
 public:
  PopMenuWnd* Drop() const { return m_drop.get(); }
  bool DropOpen() const { return m_drop && m_drop->IsWindowVisible(); }
  CRect ItemRect(int i) const {
    CRect r;
    _GetItemRect(i, r);
    ClientToScreen(&r);
    return r;
  }
};

// 文件(&F): 打开(&O) 11, 最近(&R) > {甲 21, 乙 22}, a separator, 退出(&X) 13
// 编辑(&E): 复制 31, 粘贴 32 (disabled), 全选 33
// 帮助 (no mnemonic, as the model's texts): 关于 41
// 刷新(&S): a command of its own, 51
struct ModeMenu {
  MenuNode root{MenuNodeData()};
  MenuNode* file = root.AddChild(MenuNodeData(u"文件(&F)", u"文件", 0));
  MenuNode* edit = root.AddChild(MenuNodeData(u"编辑(&E)", u"编辑", 0));
  MenuNode* help = root.AddChild(MenuNodeData(u"帮助", u"帮助", 0));
  MenuNode* refresh = root.AddChild(MenuNodeData(u"刷新(&S)", u"刷新", 51));
  ModeMenu() {
    file->AddChild(MenuNodeData(u"打开(&O)", 11));
    MenuNode* recent = file->AddChild(MenuNodeData(u"最近(&R)", 0));
    recent->AddChild(MenuNodeData(u"甲", 21));
    recent->AddChild(MenuNodeData(u"乙", 22));
    file->AddChild(MenuNodeData())->GetItem().SetSeparator(true);
    file->AddChild(MenuNodeData(u"退出(&X)", 13));
    edit->AddChild(MenuNodeData(u"复制", 31));
    edit->AddChild(MenuNodeData(u"粘贴", 32))->GetItem().SetEnable(false);
    edit->AddChild(MenuNodeData(u"全选", 33));
    help->AddChild(MenuNodeData(u"关于", 41));
  }
};

// Every message, offered first to the windows' PreTranslateMessage as the
// program's message loop does (the bar's tool tip sees the mouse there).
void PumpAsTheLoop() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The shown tool tips' rectangles.
std::vector<CRect> ShownTips() {
  std::vector<CRect> tips;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) -> BOOL {
        char16_t name[32] = {};
        GetClassName(hwnd, name, 32);
        if (std::u16string(name) == u"tooltips_class32" && IsWindowVisible(hwnd)) {
          CRect r;
          GetWindowRect(hwnd, &r);
          reinterpret_cast<std::vector<CRect>*>(found)->push_back(r);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  return tips;
}

void PressMenuKey(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
  menutest::Pump();
}

// Keys by name, separated by spaces: Alt, F10, Left, Right, Up, Down, Enter,
// Esc, a letter, or Alt+letter.
void TypeKeys(const std::string& keys) {
  std::istringstream words(keys);
  std::string key;
  while (words >> key) {
    static const std::pair<const char*, UINT> kNamed[] = {{"Alt", VK_MENU},  {"F10", VK_F10},     {"Left", VK_LEFT},
                                                          {"Right", VK_RIGHT}, {"Up", VK_UP},       {"Down", VK_DOWN},
                                                          {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}};
    UINT vk = 0;
    for (const auto& [name, code] : kNamed)
      if (key == name) vk = code;
    if (vk) {
      PressMenuKey(vk);
    } else if (key.rfind("Alt+", 0) == 0) {
      InjectKey(WM_KEYDOWN, VK_MENU);
      PressMenuKey(static_cast<UINT>(key[4]));
      InjectKey(WM_KEYUP, VK_MENU);
      menutest::Pump();
    } else {
      PressMenuKey(static_cast<UINT>(key[0]));
    }
  }
}

class MenuBarModeTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  menutest::RecorderWnd other{CRect(1000, 100, 1200, 300)};
  KeyMenuFrame frame{CRect(100, 100, 900, 700)};
  menutest::RecorderWnd target{CRect(600, 500, 650, 550), &frame};
  ModeMenu menu;
  ModeBar bar;

  void SetUp() override {
    ASSERT_TRUE(bar.Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                           CRect(0, 0, 600, 30), &frame, 4099));
    bar.AssignMenu(&menu.root);
    bar.SetCommandTarget(&target);
    frame.bar = &bar;
    menutest::Pump();
    bar.UpdateWindow();
    ::SetActiveWindow(frame.m_hWnd);
    ::SetFocus(frame.m_hWnd);
  }
  void TearDown() override { frame.bar = nullptr; }

  // Opens the item's drop-down with a click.
  void OpenByClick(int item) {
    menutest::Click(bar.ItemRect(item).CenterPoint());
    ASSERT_TRUE(bar.DropOpen());
    target.notes.clear();
  }
};

TEST_F(MenuBarModeTest, NoToolTipCoversAnOpenMenu) {
  // The tip shows after the pointer rests; the menu opens before or after that.
  for (const bool tipFirst : {false, true}) {
    const CRect item = bar.ItemRect(2);
    InjectMouse(WM_MOUSEMOVE, item.CenterPoint());
    PumpAsTheLoop();
    if (tipFirst) {
      clock.Advance(600);
      PumpAsTheLoop();
      ASSERT_EQ(ShownTips().size(), 1u);
    }
    InjectMouse(WM_LBUTTONDOWN, item.CenterPoint());
    InjectMouse(WM_LBUTTONUP, item.CenterPoint());
    PumpAsTheLoop();
    ASSERT_TRUE(bar.DropOpen()) << tipFirst;
    clock.Advance(600);
    PumpAsTheLoop();
    CRect drop;
    bar.Drop()->GetWindowRect(&drop);
    for (const CRect& tip : ShownTips()) {
      CRect overlap;
      EXPECT_FALSE(overlap.IntersectRect(&tip, &drop)) << tipFirst;
    }
    // Closed again, the bar's tips come back.
    InjectMouse(WM_LBUTTONDOWN, {500, 400});
    PumpAsTheLoop();
    EXPECT_FALSE(bar.DropOpen());
    InjectMouse(WM_MOUSEMOVE, {500, 400});
    PumpAsTheLoop();
  }
  InjectMouse(WM_MOUSEMOVE, bar.ItemRect(1).CenterPoint());
  PumpAsTheLoop();
  clock.Advance(600);
  PumpAsTheLoop();
  EXPECT_EQ(ShownTips().size(), 1u);
}

TEST_F(MenuBarModeTest, TheOpenMenuFollowsTheMouseToAnotherItem) {
  OpenByClick(0);
  const HWND first = bar.Drop()->m_hWnd;
  CRect old;
  bar.Drop()->GetWindowRect(&old);
  menutest::MoveTo(bar.ItemRect(1).CenterPoint());
  ASSERT_TRUE(bar.DropOpen());
  EXPECT_EQ(bar.Drop()->GetMenuRoot(), menu.edit);
  EXPECT_EQ(bar.GetCurrentItem(), 1);
  EXPECT_FALSE(::IsWindow(first) && ::IsWindowVisible(first));
  CRect now;
  bar.Drop()->GetWindowRect(&now);
  ASSERT_LT(now.left, old.right);
  ASSERT_GT(now.left, old.left + 4);
  // Where only the old menu was, the frame shows again; the bar draws the old item plain.
  bar.UpdateWindow();
  frame.UpdateWindow();
  const Image screen = CaptureScreen();
  const COLORREF body = RGB(249, 248, 247);
  EXPECT_NE(screen.At(old.left + 2, old.top + 30), body);
  EXPECT_EQ(screen.At(now.left + 150, now.top + 30), body);
  const Image shot = CaptureClient(bar);
  CRect oldItem = bar.ItemRect(0);
  bar.ScreenToClient(&oldItem);
  CRect newItem = bar.ItemRect(1);
  bar.ScreenToClient(&newItem);
  EXPECT_NE(shot.At(oldItem.left, oldItem.top + 5), RGB(102, 102, 102));
  EXPECT_EQ(shot.At(newItem.left, newItem.top + 5), RGB(102, 102, 102));
  // A leaf on the bar closes the menu; the mode stays until a click or a key ends it.
  menutest::MoveTo(bar.ItemRect(3).CenterPoint());
  EXPECT_FALSE(bar.DropOpen());
  EXPECT_EQ(bar.GetCurrentItem(), 3);
  EXPECT_TRUE(target.notes.empty());
}

TEST_F(MenuBarModeTest, AClickOutsideTheMenusClosesThemAndRunsNothing) {
  const POINT kOpenItem = {-1, -1};  // the open item again
  const POINT kElsewhere = {0, 0};   // the desktop takes the activation instead
  const struct {
    const char* name;
    POINT click;
    bool focusBack;
  } cases[] = {
      {"on the frame", {500, 400}, true},
      {"on a child of the frame", {625, 525}, true},
      {"on another window of ours", {1100, 200}, true},
      {"on the bar beside its items", {650, 115}, true},
      {"on the open item again", kOpenItem, true},
      {"outside the program", kElsewhere, false},
  };
  for (const auto& c : cases) {
    OpenByClick(0);
    frame.presses = 0;
    if (c.click.x == kElsewhere.x && c.click.y == kElsewhere.y) {
      InjectActivation(nullptr);
    } else {
      const POINT at = c.click.x == kOpenItem.x ? bar.ItemRect(0).CenterPoint() : c.click;
      InjectMouse(WM_MOUSEMOVE, at);
      InjectMouse(WM_LBUTTONDOWN, at);
      InjectMouse(WM_LBUTTONUP, at);
    }
    menutest::Pump();
    EXPECT_FALSE(bar.DropOpen()) << c.name;
    EXPECT_FALSE(bar.InMenuMode()) << c.name;
    EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    EXPECT_TRUE(target.notes.empty()) << c.name;
    EXPECT_EQ(frame.presses, 0) << c.name;  // the closing click goes no further
    if (c.focusBack) EXPECT_EQ(::GetFocus(), frame.m_hWnd) << c.name;
    ::SetActiveWindow(frame.m_hWnd);
    ::SetFocus(frame.m_hWnd);
  }
  // The next click on the frame is the frame's again.
  menutest::Click({500, 400});
  EXPECT_EQ(frame.presses, 1);
}

TEST_F(MenuBarModeTest, TheMouseWorksTheOpenMenuAndItsCascade) {
  OpenByClick(0);
  CRect drop;
  bar.Drop()->GetWindowRect(&drop);
  // Resting on "最近" opens its cascade; a click there runs 乙.
  menutest::MoveTo({drop.left + 100, drop.top + 1 + 24 + 12});
  CRect cascade;
  PopMenuWnd* inner = bar.Drop()->PopupAt({drop.right + 50, drop.top + 1 + 24 + 24 + 12});
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner, bar.Drop());
  inner->GetWindowRect(&cascade);
  menutest::Click({cascade.left + 100, cascade.top + 1 + 24 + 12});
  EXPECT_EQ(target.notes, (std::vector<Note>{{WM_COMMAND, 22}}));
  EXPECT_FALSE(bar.DropOpen());
  EXPECT_FALSE(bar.InMenuMode());
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);
}

TEST_F(MenuBarModeTest, TheKeyboardReachesEveryItem) {
  const struct {
    const char* keys;
    int current;            // the bar's selected item
    MenuNode* ModeMenu::*open;  // the drop-down's menu; null for none
    int openCurrent;        // its current item
    std::vector<Note> commands;
  } cases[] = {
      {"Alt", 0, nullptr, -1, {}},
      {"F10", 0, nullptr, -1, {}},
      {"Alt Right Right", 2, nullptr, -1, {}},
      {"Alt Right Right Right Right", 0, nullptr, -1, {}},
      {"Alt Left", 3, nullptr, -1, {}},
      {"Alt Down", 0, &ModeMenu::file, 0, {}},
      {"Alt Enter", 0, &ModeMenu::file, 0, {}},
      {"Alt Down Down Down", 0, &ModeMenu::file, 3, {}},
      {"Alt Down Down Down Down", 0, &ModeMenu::file, 0, {}},
      {"Alt Down Up", 0, &ModeMenu::file, 3, {}},
      {"Alt Right Down Down", 1, &ModeMenu::edit, 2, {}},
      {"Alt Right Down Left", 0, &ModeMenu::file, 0, {}},
      {"Alt Down Right", 1, &ModeMenu::edit, 0, {}},
      {"Alt Down Esc", 0, nullptr, -1, {}},
      {"Alt Down Enter", -1, nullptr, -1, {{WM_COMMAND, 11}}},
      {"Alt Down Down Right Enter", -1, nullptr, -1, {{WM_COMMAND, 21}}},
      {"Alt Down Down Right Down Enter", -1, nullptr, -1, {{WM_COMMAND, 22}}},
      {"Alt Down Down Right Left Up Enter", -1, nullptr, -1, {{WM_COMMAND, 11}}},
      {"Alt Down Down Right Esc Up Enter", -1, nullptr, -1, {{WM_COMMAND, 11}}},
      {"Alt Right Right Right Enter", -1, nullptr, -1, {{WM_COMMAND, 51}}},
      {"Alt Right Right Right Down", 3, nullptr, -1, {}},
      {"Alt+F", 0, &ModeMenu::file, 0, {}},
      {"Alt+E", 1, &ModeMenu::edit, 0, {}},
      {"Alt+S", -1, nullptr, -1, {{WM_COMMAND, 51}}},
      {"Alt+F X", -1, nullptr, -1, {{WM_COMMAND, 13}}},
      {"Alt+F R", 0, &ModeMenu::file, 1, {}},
      {"Alt+F R Enter", -1, nullptr, -1, {{WM_COMMAND, 21}}},
      {"Alt E", 1, &ModeMenu::edit, 0, {}},
      {"Alt+Q", -1, nullptr, -1, {}},
      {"Alt Alt", -1, nullptr, -1, {}},
      {"F10 F10", -1, nullptr, -1, {}},
      {"Alt Esc", -1, nullptr, -1, {}},
      {"Alt Down Esc Esc", -1, nullptr, -1, {}},
  };
  for (const auto& c : cases) {
    ::SetFocus(frame.m_hWnd);
    target.notes.clear();
    TypeKeys(c.keys);
    const bool inMode = c.current >= 0;
    EXPECT_EQ(bar.InMenuMode(), inMode) << c.keys;
    EXPECT_EQ(bar.GetCurrentItem(), c.current) << c.keys;
    EXPECT_EQ(bar.DropOpen(), c.open != nullptr) << c.keys;
    if (c.open && bar.DropOpen()) {
      EXPECT_EQ(bar.Drop()->GetMenuRoot(), menu.*c.open) << c.keys;
      EXPECT_EQ(bar.Drop()->GetCurrentItem(), c.openCurrent) << c.keys;
    }
    EXPECT_EQ(target.notes, c.commands) << c.keys;
    // The keys go to the bar while it has the menu, and back afterwards.
    EXPECT_EQ(::GetFocus(), inMode ? bar.m_hWnd : frame.m_hWnd) << c.keys;
    if (inMode) TypeKeys("Esc Esc Esc");
    EXPECT_FALSE(bar.InMenuMode()) << c.keys;
  }
}

TEST_F(MenuBarModeTest, TheKeysComeFromWhereverTheFocusIsAndGoBackThere) {
  ::SetFocus(target.m_hWnd);
  TypeKeys("Alt+F");
  EXPECT_TRUE(bar.DropOpen());
  EXPECT_EQ(::GetFocus(), bar.m_hWnd);
  TypeKeys("Esc Esc");
  EXPECT_FALSE(bar.InMenuMode());
  EXPECT_EQ(::GetFocus(), target.m_hWnd);
  // A menu opened with the mouse takes the keys too.
  OpenByClick(1);
  TypeKeys("Down Down Enter");
  EXPECT_EQ(target.notes, (std::vector<Note>{{WM_COMMAND, 33}}));
  EXPECT_EQ(::GetFocus(), target.m_hWnd);
}

}  // namespace
