// The default frame: client areas by style, hit testing, the caption's
// active and inactive colours, and frames a window defines itself.
#include "GuiTestSupport.h"

#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using NonClientTest = GuiTest;

// The rows can be read as sums: a caption adds 22 above the frame's own edge (3 + 22 = 25, 4 + 22
// = 26), and a scroll bar takes 17 (200 - 17 = 183). WS_EX_LEFTSCROLLBAR moves the vertical bar,
// so the left edge becomes 17 and the right edge stays at 200.
TEST_F(NonClientTest, ClientAreaFollowsTheStyles) {
  const struct {
    DWORD style;
    DWORD exStyle;
    RECT client;  // in window coordinates, for a 200 x 100 window
  } cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {WS_POPUP | WS_THICKFRAME, 0, {4, 4, 196, 96}},
      {WS_POPUP | WS_CAPTION, 0, {3, 25, 197, 97}},
      {WS_OVERLAPPEDWINDOW, 0, {4, 26, 196, 96}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
      {WS_POPUP, WS_EX_STATICEDGE, {1, 1, 199, 99}},
      {WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 197, 97}},
      {WS_POPUP | WS_VSCROLL, 0, {0, 0, 183, 100}},
      {WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_LEFTSCROLLBAR, {17, 0, 200, 83}},
  };
  for (const auto& c : cases) {
    Window w(c.style, {50, 50, 250, 150}, nullptr, c.exStyle);
    RECT client;
    GetClientRect(w, &client);
    POINT origin = {0, 0};
    ClientToScreen(w, &origin);
    // Taking off the window's corner at (50, 50) turns screen coordinates into window ones. For
    // the popup with a caption the client origin is (53, 75) on the screen, which gives (3, 25);
    // its client size of 194 by 72 then gives 197 and 97.
    const RECT got = {origin.x - 50, origin.y - 50, origin.x - 50 + client.right, origin.y - 50 + client.bottom};
    EXPECT_TRUE(EqualRect(&got, &c.client)) << std::hex << c.style << " " << c.exStyle << std::dec << ": " << got.left
                                            << "," << got.top << "," << got.right << "," << got.bottom;
    RECT adjusted = {0, 0, 200 - (c.client.left + 200 - c.client.right), 0};
    (void)adjusted;
  }
}

TEST_F(NonClientTest, AdjustWindowRectIsTheInverse) {
  for (DWORD style : {WS_POPUP | WS_BORDER, WS_OVERLAPPEDWINDOW, WS_POPUP | WS_CAPTION}) {
    // This is the client area wanted, 200 by 100. AdjustWindowRectEx grows it outwards by the
    // frame, and a window made with the result must get exactly that client size back.
    RECT r = {100, 100, 300, 200};
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_CLIENTEDGE);
    Window w(style, r, nullptr, WS_EX_CLIENTEDGE);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
  }
}

TEST_F(NonClientTest, HitTestingNamesThePartsOfTheFrame) {
  // The frame is 4 wide, the caption lies below it from y 104 to 126, and the scroll bar is the 17
  // columns left of the right edge, 279 to 296. So x 290 hits the bar and x 298 the border.
  Window w(WS_OVERLAPPEDWINDOW | WS_VSCROLL, {100, 100, 300, 200});
  // A plain border cannot be dragged to resize, so its edge answers HTBORDER and not HTLEFT.
  Window bordered(WS_POPUP | WS_BORDER, {400, 100, 500, 200});
  // Its bars start at x 579 and y 379. The point (590, 390) is past both, in the corner where they
  // meet, and answers HTGROWBOX.
  Window scrolled(WS_POPUP | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL, {400, 300, 600, 400});
  const struct {
    HWND hwnd;
    POINT pt;
    int hit;
  } cases[] = {
      {w, {50, 50}, HTNOWHERE},       {w, {150, 160}, HTCLIENT},       {w, {150, 110}, HTCAPTION},
      {w, {101, 160}, HTLEFT},        {w, {298, 160}, HTRIGHT},        {w, {150, 101}, HTTOP},
      {w, {150, 198}, HTBOTTOM},      {w, {101, 101}, HTTOPLEFT},      {w, {299, 199}, HTBOTTOMRIGHT},
      {w, {290, 160}, HTVSCROLL},     {bordered, {400, 150}, HTBORDER}, {bordered, {450, 150}, HTCLIENT},
      {scrolled, {590, 350}, HTVSCROLL}, {scrolled, {450, 390}, HTHSCROLL}, {scrolled, {590, 390}, HTGROWBOX},
  };
  // WM_NCHITTEST takes a screen point and is sent straight to the window, so even (50, 50),
  // outside the window, gets an answer.
  for (const auto& c : cases)
    EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0, MAKEPOINTLPARAM(c.pt.x, c.pt.y)), c.hit)
        << c.pt.x << "," << c.pt.y;
}

TEST_F(NonClientTest, CaptionShowsWhetherTheWindowIsActive) {
  Window first(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
  Window second(WS_OVERLAPPEDWINDOW, {300, 0, 500, 100});
  Pump();
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(first));
  // Window coordinates are used here: y 10 lies in the caption, which runs from 4 to 26 below the
  // frame.
  EXPECT_EQ(CaptureWindow(first).At(100, 10), GetSysColor(COLOR_ACTIVECAPTION));
  Log().clear();
  ShowWindow(second, SW_SHOW);
  Pump();
  // The window losing activation is told first, with wParam FALSE, and then the one gaining it.
  // Both captions must be repainted as a result, not just the new window's.
  const auto activations = Only({WM_NCACTIVATE});
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].hwnd, static_cast<HWND>(first));
  EXPECT_EQ(activations[0].wParam, FALSE);
  EXPECT_EQ(activations[1].hwnd, static_cast<HWND>(second));
  EXPECT_EQ(CaptureWindow(first).At(100, 10), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(CaptureWindow(second).At(100, 10), GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(NonClientTest, AWindowMayDefineItsOwnFrame) {
  SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NCCALCSIZE) {
      // With wParam set, lParam points to a structure whose first rectangle is the proposed
      // window; otherwise it points to the rectangle itself. Either way the rectangle is changed
      // in place into the client area, so the top 10 rows become frame and 90 of the 100 remain.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      r->top += 10;
      *result = 0;
      return true;
    }
    // The whole window claims not to be client area, whatever the geometry above says.
    if (message == WM_NCHITTEST) {
      *result = HTNOWHERE;
      return true;
    }
    return false;
  });
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 90);
  Pump();
  Log().clear();
  // The point (50, 50) is inside the client rectangle, but the hit-test answer decides the kind of
  // message, so the clicks arrive as non-client ones.
  InjectMouse(WM_LBUTTONDOWN, {50, 50});
  InjectMouse(WM_LBUTTONUP, {50, 50});
  Pump();
  EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_EQ(Only({WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}).size(), 2u);
}

}  // namespace
}  // namespace guitest
