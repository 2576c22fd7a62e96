// Injected input: hit testing, the push button, capture, activation,
// double clicks, keys and characters.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using InputTest = GuiTest;

// Input is routed when it arrives, so each event is handled before the next.
void Mouse(UINT message, POINT pt) {
  InjectMouse(message, pt);
  Pump();
}

void PressAndRelease(POINT pt) {
  Mouse(WM_LBUTTONDOWN, pt);
  Mouse(WM_LBUTTONUP, pt);
}

TEST_F(InputTest, AButtonClickNotifiesItsParent) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 300, 200});
  HWND button = CreateWindowEx(0, u"Button", u"取消", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, parent,
                               reinterpret_cast<HMENU>(1028), nullptr, nullptr);
  Pump();
  const struct {
    POINT down;
    POINT up;
    bool clicked;
  } cases[] = {{{150, 120}, {150, 120}, true},   // pressed and released on it
               {{150, 120}, {250, 180}, false},  // released elsewhere
               {{250, 180}, {150, 120}, false}}; // pressed elsewhere
  for (const auto& c : cases) {
    Log().clear();
    Mouse(WM_LBUTTONDOWN, c.down);
    Mouse(WM_MOUSEMOVE, c.up);
    Mouse(WM_LBUTTONUP, c.up);
    const auto commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), c.clicked ? 1u : 0u);
    if (c.clicked) {
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1028, BN_CLICKED));
      EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
    }
  }
  EXPECT_EQ(GetCapture(), nullptr);
  // A disabled button takes no clicks.
  EnableWindow(button, FALSE);
  Log().clear();
  PressAndRelease({150, 120});
  EXPECT_TRUE(Only({WM_COMMAND}).empty());
}

TEST_F(InputTest, ButtonsDrawTheirFaceAndText) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  HWND button = CreateWindowEx(0, u"Button", u"取消", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, parent, nullptr,
                               nullptr, nullptr);
  Pump();
  const Image image = CaptureClient(button);
  EXPECT_EQ(image.At(5, 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(image.At(79, 23), GetSysColor(COLOR_3DDKSHADOW));
  int ink = 0;
  for (int y = 4; y < 20; ++y)
    for (int x = 20; x < 60; ++x) ink += image.At(x, y) != GetSysColor(COLOR_BTNFACE);
  EXPECT_GT(ink, 10);
}

TEST_F(InputTest, CaptureTakesTheMouseWhereverItIs) {
  Window a(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window b(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  Pump();
  SetCapture(a);
  Log().clear();
  InjectMouse(WM_MOUSEMOVE, {250, 50});
  Pump();
  const auto moves = Only({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, static_cast<HWND>(a));
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 250);  // client coordinates of a
  Log().clear();
  ReleaseCapture();
  const auto changed = Only({WM_CAPTURECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, static_cast<HWND>(a));
}

TEST_F(InputTest, ClickingAnInactiveWindowActivatesItUnlessItDeclines) {
  Window a(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window b(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(b));
  PressAndRelease({50, 50});
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(a));
  EXPECT_EQ(GetFocus(), static_cast<HWND>(a));
  SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_MOUSEACTIVATE) return false;
    *result = MA_NOACTIVATEANDEAT;
    return true;
  });
  Log().clear();
  PressAndRelease({250, 50});
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(a));
  EXPECT_TRUE(Only({WM_LBUTTONDOWN}).empty());
  EXPECT_EQ(Only({WM_LBUTTONUP}).size(), 1u);
}

TEST_F(InputTest, SecondClickSoonAfterIsADoubleClick) {
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0});
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  const struct {
    uint64_t wait;
    POINT at;
    UINT expected;
  } cases[] = {{0, {10, 10}, WM_LBUTTONDOWN},  {100, {11, 10}, WM_LBUTTONDBLCLK},
               {100, {10, 10}, WM_LBUTTONDOWN}, {600, {10, 10}, WM_LBUTTONDOWN},
               {100, {30, 30}, WM_LBUTTONDOWN}};
  for (const auto& c : cases) {
    clock.Advance(c.wait);
    Log().clear();
    PressAndRelease(c.at);
    const auto downs = Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].message, c.expected) << c.wait;
  }
}

// Presses that carry the device's time count by it, however late the
// program reads them: quick clicks read far apart stay a double click, slow
// ones read together stay two clicks. Without it the reading time counts.
TEST_F(InputTest, PressesCarryingTheDevicesTimeCountByIt) {
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0});
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  const struct {
    uint64_t wait;
    std::optional<DWORD> deviceTime;
    UINT expected;
  } cases[] = {{0, 1000, WM_LBUTTONDOWN},         {800, 1100, WM_LBUTTONDBLCLK},
               {0, 5000, WM_LBUTTONDOWN},         {0, 5600, WM_LBUTTONDOWN},
               {0, 0xFFFFFF00, WM_LBUTTONDOWN},  {0, 0x00000010, WM_LBUTTONDBLCLK},
               {0, 7000, WM_LBUTTONDOWN},         {100, std::nullopt, WM_LBUTTONDBLCLK}};
  for (const auto& c : cases) {
    clock.Advance(c.wait);
    Log().clear();
    InjectMouse(WM_LBUTTONDOWN, {10, 10}, 0, c.deviceTime);
    Pump();
    Mouse(WM_LBUTTONUP, {10, 10});
    const auto downs = Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].message, c.expected) << c.wait << " " << c.deviceTime.value_or(0);
  }
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateToCharacters) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, w);
  Pump();
  SetFocus(child);
  Log().clear();
  InjectKey(WM_KEYDOWN, VK_SHIFT);
  InjectKey(WM_KEYDOWN, 'A');
  InjectKey(WM_KEYUP, 'A');
  InjectKey(WM_KEYUP, VK_SHIFT);
  InjectKey(WM_KEYDOWN, '5');
  InjectChar(u'基');
  // The punctuation keys, plain and shifted.
  InjectKey(WM_KEYDOWN, VK_OEM_PERIOD);
  InjectKey(WM_KEYUP, VK_OEM_PERIOD);
  InjectKey(WM_KEYDOWN, VK_SHIFT);
  InjectKey(WM_KEYDOWN, VK_OEM_MINUS);
  InjectKey(WM_KEYUP, VK_OEM_MINUS);
  InjectKey(WM_KEYUP, VK_SHIFT);
  // With Ctrl a letter types its control character, a digit nothing.
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  InjectKey(WM_KEYDOWN, 'C');
  InjectKey(WM_KEYUP, 'C');
  InjectKey(WM_KEYDOWN, '7');
  InjectKey(WM_KEYUP, '7');
  InjectKey(WM_KEYUP, VK_CONTROL);
  Pump();
  const auto chars = Only({WM_CHAR});
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_EQ(chars[5].wParam, 3u) << "Ctrl+C";
  EXPECT_EQ(chars[0].wParam, u'A');
  EXPECT_EQ(chars[1].wParam, u'5');
  EXPECT_EQ(chars[2].wParam, u'基');
  EXPECT_EQ(chars[3].wParam, u'.');
  EXPECT_EQ(chars[4].wParam, u'_');
  for (const auto& r : Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR})) EXPECT_EQ(r.hwnd, static_cast<HWND>(child));
  // The thread's key state moves with the input it has taken, the live one at once.
  InjectKey(WM_KEYUP, '5');
  EXPECT_NE(GetKeyState('5') & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState('5') & 0x8000, 0);
  Pump();
  EXPECT_EQ(GetKeyState('5') & 0x8000, 0);
}

TEST_F(InputTest, AKeyGoesToTheFocusOfWhenItIsTakenNotOfWhenItCame) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window first(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, w);
  Window second(WS_CHILD | WS_VISIBLE, {50, 0, 100, 50}, w);
  Pump();
  SetFocus(first);
  // Typed while the program was busy moving the focus, before it took the keys.
  InjectKey(WM_KEYDOWN, VK_ESCAPE);
  InjectChar(u'b');
  SetFocus(second);
  Log().clear();
  Pump();
  const auto keys = Only({WM_KEYDOWN, WM_CHAR});
  ASSERT_EQ(keys.size(), 3u) << "Escape, its character and b";
  for (const auto& r : keys) EXPECT_EQ(r.hwnd, static_cast<HWND>(second));
}

// A key from a widget of the backend's own (a web page) goes back there once
// when its window leaves it to the default handling; the window may take it
// instead, and with no window to take it the key goes back at once.
TEST_F(InputTest, AKeyFromABackendsWidgetGoesBackUnlessAWindowTakesIt) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  SetFocus(w);
  // The window takes the press of T, and leaves the press of D to the default handling twice.
  SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_KEYDOWN || (wParam != 'T' && wParam != 'D')) return false;
    if (wParam == 'D') {
      DefWindowProc(hwnd, message, wParam, lParam);
      DefWindowProc(hwnd, message, wParam, lParam);
    }
    *result = 0;
    return true;
  });
  std::vector<std::pair<UINT, UINT>> back;
  const auto onward = [&](UINT message, UINT vk) {
    InjectKey(message, vk, [&back, message, vk] { back.emplace_back(message, vk); });
  };
  onward(WM_KEYDOWN, 'A');
  onward(WM_KEYDOWN, 'T');
  onward(WM_KEYUP, 'T');
  onward(WM_KEYDOWN, 'D');
  Pump();
  EXPECT_EQ(back, (std::vector<std::pair<UINT, UINT>>{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'T'}, {WM_KEYDOWN, 'D'}}));
  back.clear();
  SetActiveWindow(nullptr);
  onward(WM_KEYDOWN, 'B');
  EXPECT_EQ(back, (std::vector<std::pair<UINT, UINT>>{{WM_KEYDOWN, 'B'}}));
}

TEST_F(InputTest, FocusMessagesAndDisablingTakeTheFocusAway) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, w);
  Pump();
  Log().clear();
  EXPECT_EQ(SetFocus(child), static_cast<HWND>(w));
  const auto focus = Only({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].hwnd, static_cast<HWND>(w));
  EXPECT_EQ(focus[1].hwnd, static_cast<HWND>(child));
  EnableWindow(child, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(child));
}

TEST_F(InputTest, HidingTheFocusGivesTheFocusBackToTheParent) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, w);
  Window other(WS_CHILD | WS_VISIBLE, {50, 0, 50, 50}, w);
  SetFocus(child);
  Pump();
  Log().clear();
  ShowWindow(other, SW_HIDE);
  EXPECT_EQ(GetFocus(), static_cast<HWND>(child)) << "another window hidden";
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(GetFocus(), static_cast<HWND>(w));
  const auto focus = Only({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].hwnd, static_cast<HWND>(child));
  EXPECT_EQ(focus[1].hwnd, static_cast<HWND>(w));
}

TEST_F(InputTest, TheDesktopMovesTheActivationInTheWindowsThread) {
  Window a(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window b(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, a);
  SetActiveWindow(a);
  SetFocus(child);
  Pump();
  Log().clear();
  InjectActivation(nullptr);  // another application took the keyboard
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(a));  // not before the thread looks for messages
  Pump();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  const auto lost = Only({WM_KILLFOCUS, WM_ACTIVATE});
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].hwnd, static_cast<HWND>(a));  // deactivated first, then the focus goes
  EXPECT_EQ(LOWORD(lost[0].wParam), WA_INACTIVE);
  EXPECT_EQ(lost[1].hwnd, static_cast<HWND>(child));

  InjectActivation(b);  // the user came back to another of our windows
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(b));
  EXPECT_EQ(GetForegroundWindow(), static_cast<HWND>(b));
  EnableWindow(a, FALSE);
  InjectActivation(a);  // a disabled window is not activated
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(b));
  // Reports the backend finds overtaken by one of the program's own
  // activations, when the thread gets to them, change nothing.
  EnableWindow(a, TRUE);
  InjectActivation(a, [] { return false; });
  InjectActivation(nullptr, [] { return false; });
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(b));
}

// Another client destroyed a top-level window's own window on the desktop:
// ours goes in its own thread, as DestroyWindow has it.
TEST_F(InputTest, AWindowTheDesktopDestroyedIsDestroyedInItsThread) {
  const Window stays(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND gone = CreateWindowEx(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  InjectDestroyed(gone);
  EXPECT_TRUE(IsWindow(gone));  // not before the thread looks for messages
  Pump();
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_TRUE(IsWindow(stays));
}

}  // namespace
}  // namespace guitest
