// The pop-up web windows: size kinds, centring, styles, keys that must not
// close them, and modeless windows that go when closed.
#include "platform/mfc/tests/DialogScript.h"
#include "widgets/web/ModalessIEWnd.h"
#include "WebViewFixture.h"

namespace {

using namespace webtest;

// Opens the pop-up window in its modal and modeless forms and checks what is left on the screen.
// The modal ShowURL runs until its window closes, so a DialogScript step reads the open window
// into locals and posts WM_CLOSE, and the expectations on those locals follow the call. The
// modeless call returns with its window open, and the windows are then found as visible ones owned
// by main.
struct PopIEWndTest : WebViewFixture {};

TEST_F(PopIEWndTest, SizeKindsGiveTheClientAreaCentredOnTheMainWindow) {
  const struct {
    int kind;
    SIZE client;
  } rows[] = {{1, {750, 420}}, {2, {850, 600}}, {3, {1000, 600}}, {7, {640, 480}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    SIZE client{};
    POINT centre{};
    DWORD style = 0;
    dialogtest::DialogScript script({[&](HWND dialog) {
      client = ClientSize(dialog);
      centre = Centre(dialog);
      style = static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_STYLE));
      ::PostMessage(dialog, WM_CLOSE, 0, 0);
    }});
    PopIEWnd::ShowURL(PageUrl("/web/page.htm"), u"page", row.kind, false, true);
    EXPECT_EQ(client.cx, row.client.cx);
    EXPECT_EQ(client.cy, row.client.cy);
    // Centre halves with integer division and an odd difference in size cannot be split evenly,
    // hence the tolerance of one pixel.
    EXPECT_NEAR(centre.x, Centre(main.m_hWnd).x, 1);
    EXPECT_NEAR(centre.y, Centre(main.m_hWnd).y, 1);
    EXPECT_EQ(style & PopIEWnd::kResizableStyle, 0u);
  }
}

TEST_F(PopIEWndTest, EnterAndEscapeGoToThePageAndLeaveTheWindowOpen) {
  bool openAfterKeys = false;
  CString navigated;
  dialogtest::DialogScript script({[](HWND) { dialogtest::Press(VK_RETURN); },
                                   [](HWND) { dialogtest::Press(VK_ESCAPE); },
                                   [&](HWND dialog) {
                                     // This step runs after both key presses, so a window that
                                     // either key had closed could not be seen as visible here.
                                     openAfterKeys = ::IsWindowVisible(dialog);
                                     navigated = EngineOf(::GetDlgItem(dialog, PopIEWnd::kWebControlId))->Url();
                                     ::PostMessage(dialog, WM_CLOSE, 0, 0);
                                   }});
  PopIEWnd::ShowURL(PageUrl("/web/page.htm"), u"page", 1, true, true);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(navigated, PageUrl("/web/page.htm"));
}

// Closed modeless windows used to stay hidden with their running pages until the main window went.
TEST_F(PopIEWndTest, EachModelessCallOpensAWindowAndClosingOneDestroysIt) {
  ModalessIEWnd::ShowURL(PageUrl("/web/page.htm"), u"one", 1, false, true);
  ModalessIEWnd::ShowURL(PageUrl("/web/page.htm"), u"two", CRect(0, 0, 320, 240), true, false);
  Pump();
  auto windows = OwnedWindows(main.m_hWnd);
  ASSERT_EQ(windows.size(), 2u);
  // EnumWindows does not promise the order of creation, so the two windows are told apart by
  // caption.
  HWND one = GetWindowTextString(windows[0]) == u"one" ? windows[0] : windows[1];
  HWND two = one == windows[0] ? windows[1] : windows[0];
  EXPECT_FALSE(EngineOf(::GetDlgItem(two, PopIEWnd::kWebControlId))->ScrollBars());
  ::SendMessage(one, WM_CLOSE, 0, 0);
  // SendMessage returns after the close has been handled, so the window must be gone without a
  // Pump.
  EXPECT_FALSE(::IsWindow(one));
  EXPECT_TRUE(::IsWindowVisible(two));
  ::SendMessage(two, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(::IsWindow(two));
}

}  // namespace
