// The buttons of the default caption: which windows have which, where they
// are, how they look, and what a press and release on them sends.
#include "GuiTestSupport.h"

#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/WindowStyles.h"

namespace guitest {
namespace {

// Records the system commands and carries none of them out.
class CaptionButtonsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
      *result = 0;
      return message == WM_SYSCOMMAND;
    });
  }
  static std::vector<WPARAM> Commands() {
    std::vector<WPARAM> commands;
    for (const Received& r : Only({WM_SYSCOMMAND})) commands.push_back(r.wParam & 0xFFF0);
    return commands;
  }
};

// A 300 x 200 overlapped window at (100, 100): frame 4, caption rows 4..25;
// buttons 20 x 18 at rows 6..23: close 374..393, maximise 352..371, minimise 332..351.
constexpr RECT kFrame = {100, 100, 400, 300};
constexpr POINT kClose = {384, 115};
constexpr POINT kMax = {362, 115};
constexpr POINT kMin = {342, 115};
constexpr POINT kCaption = {200, 115};

TEST_F(CaptionButtonsTest, TheStyleDecidesWhichButtonsACaptionHas) {
  Window frame(WS_OVERLAPPEDWINDOW, kFrame);
  // Dialog frame 3, caption rows 3..24, close 275..294 x 105..122.
  Window dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU, {100, 400, 300, 500});
  Window plain(WS_POPUP | WS_CAPTION, {400, 400, 600, 500});
  Window maxOnly(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, {700, 400, 900, 500});
  // Small caption rows 3..20, close 16 x 14 at 679..694 x 105..118.
  Window tool(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {500, 100, 700, 200}, nullptr,
              WS_EX_TOOLWINDOW);
  const struct {
    HWND hwnd;
    POINT pt;
    int hit;
  } cases[] = {
      {frame, kClose, HTCLOSE},       {frame, kMax, HTMAXBUTTON},     {frame, kMin, HTMINBUTTON},
      {frame, {373, 115}, HTCAPTION},  // the gap before the close button
      {frame, {394, 115}, HTCAPTION},  {frame, {384, 105}, HTCAPTION}, {frame, {384, 124}, HTCAPTION},
      {frame, {331, 115}, HTCAPTION},  {frame, kCaption, HTCAPTION},   {frame, {384, 101}, HTTOPRIGHT},
      {dialog, {285, 413}, HTCLOSE},   {dialog, {263, 413}, HTCAPTION}, {plain, {585, 413}, HTCAPTION},
      {maxOnly, {863, 413}, HTMAXBUTTON}, {maxOnly, {843, 413}, HTMINBUTTON},
      {tool, {686, 111}, HTCLOSE},     {tool, {670, 111}, HTCAPTION},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0, MAKEPOINTLPARAM(c.pt.x, c.pt.y)), c.hit)
        << c.pt.x << "," << c.pt.y;
}

TEST_F(CaptionButtonsTest, ButtonsAreDrawnOnTheCaptionAndShowThePressAndTheZoom) {
  Window plain(WS_POPUP | WS_CAPTION | WS_VISIBLE, {500, 100, 800, 300});
  Window w(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
  Pump();
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  // Window coordinates of the buttons' rectangles and a point of each glyph.
  const auto region = [](const Image& shot, int left) {
    std::vector<COLORREF> pixels;
    for (int y = 6; y < 24; ++y)
      for (int x = left; x < left + 20; ++x) pixels.push_back(shot.At(x, y));
    return pixels;
  };
  const Image before = CaptureWindow(w);
  for (int left : {274, 252, 232}) {
    EXPECT_NE(before.At(left + 10, 15), caption) << left;
    EXPECT_NE(region(before, left), std::vector<COLORREF>(20 * 18, before.At(left + 10, 8))) << left;
  }
  EXPECT_EQ(before.At(230, 15), caption);
  EXPECT_EQ(CaptureWindow(plain).At(284, 15), GetSysColor(COLOR_INACTIVECAPTION));
  // Held down the close button is drawn pushed; released elsewhere it comes back.
  InjectMouse(WM_LBUTTONDOWN, kClose);
  Pump();
  EXPECT_NE(region(CaptureWindow(w), 274), region(before, 274));
  InjectMouse(WM_MOUSEMOVE, kCaption);
  Pump();
  EXPECT_EQ(region(CaptureWindow(w), 274), region(before, 274));
  InjectMouse(WM_LBUTTONUP, kCaption);
  Pump();
  EXPECT_EQ(region(CaptureWindow(w), 274), region(before, 274));
  // Zoomed, the maximise button shows "restore".
  ShowWindow(w, SW_MAXIMIZE);
  Pump();
  RECT zoomed;
  GetWindowRect(w, &zoomed);
  const Image after = CaptureWindow(w);
  const int maxLeft = (zoomed.right - zoomed.left) - 4 - 2 - 20 - 2 - 20;
  EXPECT_NE(region(after, maxLeft), region(before, 252));
  EXPECT_TRUE(Commands().empty());
}

// A point of a spot of an overlapped window's caption, wherever the window is.
enum Spot { kOnClose, kOnMax, kOnMin, kOnCaption, kOutside };
POINT SpotOf(HWND hwnd, Spot spot) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int close = r.right - 4 - 2 - 10;
  switch (spot) {
    case kOnClose: return {close, r.top + 15};
    case kOnMax: return {close - 22, r.top + 15};
    case kOnMin: return {close - 42, r.top + 15};
    case kOnCaption: return {r.left + 100, r.top + 15};
    case kOutside: break;
  }
  return {r.right + 50, r.bottom + 50};
}

TEST_F(CaptionButtonsTest, AClickOnAButtonSendsItsCommand) {
  const struct {
    const char* name;
    bool zoomed;
    std::vector<Spot> path;  // press, moves, release
    std::vector<WPARAM> commands;
  } cases[] = {
      {"close", false, {kOnClose, kOnClose}, {SC_CLOSE}},
      {"minimise", false, {kOnMin, kOnMin}, {SC_MINIMIZE}},
      {"maximise", false, {kOnMax, kOnMax}, {SC_MAXIMIZE}},
      {"restore", true, {kOnMax, kOnMax}, {SC_RESTORE}},
      {"released on the caption", false, {kOnClose, kOnCaption}, {}},
      {"released on the next button", false, {kOnMax, kOnClose}, {}},
      {"released outside the window", false, {kOnClose, kOutside, kOutside}, {}},
      {"out and back", false, {kOnClose, kOnCaption, kOnClose}, {SC_CLOSE}},
  };
  for (const auto& c : cases) {
    Window w(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
    if (c.zoomed) ShowWindow(w, SW_MAXIMIZE);
    Pump();
    Log().clear();
    InjectMouse(WM_MOUSEMOVE, SpotOf(w, c.path.front()));
    InjectMouse(WM_LBUTTONDOWN, SpotOf(w, c.path.front()));
    Pump();
    for (size_t i = 1; i < c.path.size(); ++i) {
      InjectMouse(WM_MOUSEMOVE, SpotOf(w, c.path[i]));
      Pump();
    }
    InjectMouse(WM_LBUTTONUP, SpotOf(w, c.path.back()));
    Pump();
    EXPECT_EQ(Commands(), c.commands) << c.name;
    // The press is over: the window's own mouse input comes again.
    Log().clear();
    InjectMouse(WM_MOUSEMOVE, {250, 200});
    Pump();
    EXPECT_EQ(Only({WM_MOUSEMOVE}).size(), 1u) << c.name;
  }
}

TEST_F(CaptionButtonsTest, AClickWhoseReleaseCameBeforeThePressWasSeenCounts) {
  Window w(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
  Pump();
  for (POINT release : {kClose, kCaption}) {
    Log().clear();
    InjectMouse(WM_LBUTTONDOWN, kClose);
    InjectMouse(WM_LBUTTONUP, release);
    Pump();
    EXPECT_EQ(Commands(), release.x == kClose.x ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{});
  }
  // A release on the button after a press elsewhere is no click.
  Log().clear();
  InjectMouse(WM_LBUTTONDOWN, {250, 200});
  InjectMouse(WM_LBUTTONUP, kClose);
  Pump();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CaptionButtonsTest, AGreyedButtonDoesNothing) {
  Window w(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_VISIBLE, {700, 400, 900, 500});
  Pump();
  Log().clear();
  InjectMouse(WM_LBUTTONDOWN, {843, 413});
  Pump();
  InjectMouse(WM_LBUTTONUP, {843, 413});
  Pump();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CaptionButtonsTest, ADoubleClickOnTheCaptionMaximisesAndRestores) {
  Window fixed(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {100, 400, 300, 500});
  Window w(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
  SetHandler(nullptr);  // the commands are carried out
  Pump();
  const auto doubleClick = [](POINT pt) {
    for (int i = 0; i < 2; ++i) {
      InjectMouse(WM_LBUTTONDOWN, pt);
      Pump();
      InjectMouse(WM_LBUTTONUP, pt);
      Pump();
    }
  };
  doubleClick({200, 413});
  EXPECT_FALSE(IsZoomed(fixed));
  RECT r;
  GetWindowRect(fixed, &r);
  EXPECT_EQ(r.bottom - r.top, 100);
  doubleClick(SpotOf(w, kOnCaption));
  EXPECT_TRUE(IsZoomed(w));
  doubleClick(SpotOf(w, kOnCaption));
  EXPECT_FALSE(IsZoomed(w));
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, kFrame.left);
  EXPECT_EQ(r.right, kFrame.right);
}

TEST_F(CaptionButtonsTest, AWindowMinimisedFromMaximisedComesBackMaximised) {
  Window w(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
  SetHandler(nullptr);
  ShowWindow(w, SW_MAXIMIZE);
  RECT zoomed;
  GetWindowRect(w, &zoomed);
  // The minimise button, then the desktop's restore (its task bar).
  InjectMouse(WM_LBUTTONDOWN, SpotOf(w, kOnMin));
  Pump();
  InjectMouse(WM_LBUTTONUP, SpotOf(w, kOnMin));
  Pump();
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  PostMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_TRUE(IsZoomed(w));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_TRUE(EqualRect(&r, &zoomed));
  // Restored from there, it has its normal place again.
  SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  GetWindowRect(w, &r);
  EXPECT_TRUE(EqualRect(&r, &kFrame));
  EXPECT_FALSE(IsZoomed(w));
}

}  // namespace
}  // namespace guitest
