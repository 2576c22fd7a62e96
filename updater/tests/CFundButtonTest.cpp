/*
 * Drives a CFundButton on a visible popup dialog with injected mouse and key input and checks it
 * from outside. The fixture creates an ordinary bordered button, lets m_button take it over and
 * pumps the messages, so a test starts with a control that has settled. Clicks are read from
 * g_commands, where the dialog's procedure keeps the WM_COMMAND messages it gets; states are read
 * from the colour of the top left pixel. Injected input needs a Pump before its effect is checked.
 */
#include "updater/ui/CFundButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Input.h"
#include "platform/mfc/tests/MfcTestSupport.h"

namespace Qn::Updater {
namespace fundbuttontest {

constexpr UINT kButtonId = 1001;
// The dialog stands at (100, 100) without a frame; the button covers (120, 120)-(200, 150) of the screen.
constexpr POINT kOnButton = {160, 135};
// Right of the button's edge at x = 200 but still over the dialog, which reaches to x = 300.
constexpr POINT kBesideButton = {250, 135};

struct Command {
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Command> g_commands;

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.push_back({wParam, lParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LPCTSTR DialogClass() {
  // The static runs the registration once in the process; a second RegisterClassEx of the same
  // name would fail.
  static const bool registered = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DialogProc;
    wc.lpszClassName = u"QnFundButtonTestDialog";
    return RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
  return u"QnFundButtonTestDialog";
}

// Reaches the state the button keeps for itself.
class InspectedFundButton : public CFundButton {
 public:
  void ShowFlags(UINT flags) {
    m_flags = flags;
    Invalidate();
    // Paints at once instead of at the next WM_PAINT from the queue, so OutlinePixel reads the new
    // state without a Pump.
    UpdateWindow();
  }
  HWND ToolTip() const { return m_toolTip; }
};

class FundButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    m_dialog = CreateWindowEx(0, DialogClass(), u"dialog", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    // The border is there for the takeover to remove. For a child window the menu argument carries
    // the control's id, by which SubclassDlgItem finds it.
    CreateWindowEx(0, u"Button", u"更新", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 20, 80, 30, m_dialog,
                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(kButtonId)), nullptr, nullptr);
    ASSERT_TRUE(m_button.SubclassDlgItem(kButtonId, CWnd::FromHandle(m_dialog)));
    Pump();
  }
  void TearDown() override {
    DestroyWindow(m_dialog);
    Pump();
  }

  COLORREF OutlinePixel() const {
    HDC dc = GetDC(m_button);
    const COLORREF c = GetPixel(dc, 0, 0);
    ReleaseDC(m_button, dc);
    return c;
  }
  static void Mouse(UINT message, POINT pt) {
    InjectMouse(message, pt);
    Pump();
  }

  HWND m_dialog = nullptr;
  InspectedFundButton m_button;
};

TEST_F(FundButtonTest, TakesOverTheControlAsABorderlessOwnerDrawnButtonWithATooltip) {
  EXPECT_EQ(m_button.GetStyle() & (WS_BORDER | BS_TYPEMASK), BS_OWNERDRAW);
  RECT client;
  m_button.GetClientRect(&client);
  // The whole 80 pixels: a border of one pixel on both sides would leave 78.
  EXPECT_EQ(client.right, 80);
  // Read before the button goes, since the handle must still be known when the test asks whether
  // its window ended with the button.
  const HWND tip = m_button.ToolTip();
  ASSERT_TRUE(IsWindow(tip));
  m_button.DestroyWindow();
  EXPECT_FALSE(IsWindow(tip));
}

TEST_F(FundButtonTest, OutlineShowsTheStateThatWins) {
  const struct {
    UINT flags;
    bool enabled;
    COLORREF outline;
    const char* what;
  } cases[] = {
      {0, true, RGB(100, 100, 100), "normal"},
      {CFundButton::kFocus, true, RGB(126, 180, 234), "focus"},
      {CFundButton::kHover | CFundButton::kFocus, true, RGB(130, 130, 130), "hover over focus"},
      {CFundButton::kPressed | CFundButton::kHover | CFundButton::kFocus, true, RGB(80, 80, 80), "pressed over hover"},
      {CFundButton::kPressed | CFundButton::kHover, false, RGB(150, 150, 150), "disabled over pressed"},
      {0, false, RGB(150, 150, 150), "disabled"},
  };
  for (const auto& c : cases) {
    m_button.EnableWindow(c.enabled);
    m_button.ShowFlags(c.flags);
    EXPECT_EQ(OutlinePixel(), c.outline) << c.what;
  }
}

TEST_F(FundButtonTest, ClicksOnlyWhenReleasedOverTheButton) {
  const struct {
    std::vector<POINT> moves;  // while the mouse button is down; the release is at the last point
    size_t commands;
    const char* what;
  } cases[] = {
      {{kOnButton}, 1, "released on it"},
      {{kBesideButton}, 0, "moved off and released"},
      {{kBesideButton, kOnButton}, 1, "moved off and back"},
  };
  // Second row: pressed at (160, 135), moved to (250, 135) and released there, which ends the
  // capture but sends no command.
  for (const auto& c : cases) {
    g_commands.clear();
    Mouse(WM_LBUTTONDOWN, kOnButton);
    EXPECT_EQ(GetCapture(), m_button.m_hWnd) << c.what;
    for (const POINT& pt : c.moves) Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONUP, c.moves.back());
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
    ASSERT_EQ(g_commands.size(), c.commands) << c.what;
    if (c.commands == 0) continue;
    EXPECT_EQ(g_commands[0].wParam, MAKEWPARAM(kButtonId, BN_CLICKED)) << c.what;
    EXPECT_EQ(g_commands[0].lParam, reinterpret_cast<LPARAM>(m_button.m_hWnd)) << c.what;
  }
}

TEST_F(FundButtonTest, SpaceKeyDoesNotClickAndTheFocusStillShows) {
  m_button.SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), m_button.m_hWnd);
  // An ordinary button would click when the space key is released.
  InjectKey(WM_KEYDOWN, VK_SPACE);
  InjectKey(WM_KEYUP, VK_SPACE);
  Pump();
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(OutlinePixel(), RGB(126, 180, 234));
}

}  // namespace fundbuttontest
}  // namespace Qn::Updater
