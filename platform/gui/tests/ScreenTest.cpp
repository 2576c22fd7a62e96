// The virtual screen: monitors and work areas, composition of layered
// windows, and PNG output.
#include "GuiTestSupport.h"

#include <cstdio>
#include <filesystem>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

class ScreenTest : public GuiTest {
 protected:
  void TearDown() override {
    SetHeadlessMonitors(DefaultHeadlessMonitors());
    GuiTest::TearDown();
  }
  static void Fill(HWND hwnd, COLORREF color) {
    HDC hdc = GetWindowDC(hwnd);
    HBRUSH brush = CreateSolidBrush(color);
    const RECT all = {0, 0, 10000, 10000};
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
  }
};

TEST_F(ScreenTest, DefaultScreenAndWorkArea) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  const RECT expected = {0, 0, 1920, 1040};
  EXPECT_TRUE(EqualRect(&work, &expected));
}

TEST_F(ScreenTest, TheScreenHasADeviceContextOfItsOwn) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
  EXPECT_EQ(WindowFromDC(screen), GetDesktopWindow());
  RECT box;
  GetClipBox(screen, &box);
  const RECT all = {0, 0, 1920, 1080};
  EXPECT_TRUE(EqualRect(&box, &all));
  SetPixel(screen, 1919, 1079, RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(screen, 1919, 1079), RGB(9, 8, 7));
  ReleaseDC(nullptr, screen);
}

// A virtual screen past the surface limit has no desktop surface, and its
// screen DC dereferenced the missing surface: it now draws on nothing, and
// a part of the screen within the limit still draws.
TEST_F(ScreenTest, AScreenPastTheSurfaceLimitDrawsOnlyWithinIt) {
  SetHeadlessMonitors({{{0, 0, 16385, 16384}, {0, 0, 16385, 16384}}});  // one column past the limit
  HDC screen = GetDC(nullptr);
  SetPixel(screen, 5, 5, RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(screen, 5, 5), CLR_INVALID);
  ReleaseDC(nullptr, screen);

  HDC clipped = GetDC(nullptr);
  HRGN part = CreateRectRgn(0, 0, 16, 16);
  SelectClipRgn(clipped, part);
  DeleteObject(part);
  SetPixel(clipped, 5, 5, RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(clipped, 5, 5), RGB(9, 8, 7));
  ReleaseDC(nullptr, clipped);
}

TEST_F(ScreenTest, WindowsFindTheirMonitor) {
  SetHeadlessMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}}});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
  Window right(WS_POPUP, {2000, 100, 2400, 400});
  Window straddling(WS_POPUP, {1800, 100, 2100, 200});  // more of it on the second monitor
  Window off(WS_POPUP, {5000, 5000, 5100, 5100});
  const struct {
    HWND hwnd;
    DWORD flags;
    bool primary;
    bool found;
  } cases[] = {{right, MONITOR_DEFAULTTONULL, false, true},
               {straddling, MONITOR_DEFAULTTONULL, false, true},
               {off, MONITOR_DEFAULTTONULL, false, false},
               {off, MONITOR_DEFAULTTOPRIMARY, true, true},
               {off, MONITOR_DEFAULTTONEAREST, false, true}};
  for (const auto& c : cases) {
    HMONITOR m = MonitorFromWindow(c.hwnd, c.flags);
    ASSERT_EQ(m != nullptr, c.found);
    if (!m) continue;
    MONITORINFO info{sizeof info, {}, {}, 0};
    GetMonitorInfo(m, &info);
    EXPECT_EQ((info.dwFlags & MONITORINFOF_PRIMARY) != 0, c.primary);
  }
  EXPECT_EQ(GetMonitorWorkArea(right).top, 30);
}

TEST_F(ScreenTest, ThePrimaryMonitorNeedNotComeFirst) {
  SetHeadlessMonitors({{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1000}}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  const struct {
    const char* name;
    HMONITOR monitor;
    bool primary;
    const char16_t* device;
  } cases[] = {{"first listed", MonitorFromPoint({-5, 5}, MONITOR_DEFAULTTONULL), false, u"\\\\.\\DISPLAY1"},
               {"primary", MonitorFromPoint({5000, 5}, MONITOR_DEFAULTTOPRIMARY), true, u"\\\\.\\DISPLAY2"}};
  for (const auto& c : cases) {
    MONITORINFOEX info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(c.monitor, &info)) << c.name;
    EXPECT_EQ((info.dwFlags & MONITORINFOF_PRIMARY) != 0, c.primary) << c.name;
    EXPECT_EQ(std::u16string(info.szDevice), c.device) << c.name;
  }
  MONITORINFO plain{sizeof plain, {}, {}, 0};
  EXPECT_TRUE(GetMonitorInfo(MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL), &plain));  // no room for a name
}

TEST_F(ScreenTest, MaximisedWindowsFillTheWorkArea) {
  Window w(WS_OVERLAPPEDWINDOW, {100, 100, 300, 300});
  ShowWindow(w, SW_SHOWMAXIMIZED);
  RECT r;
  GetWindowRect(w, &r);
  const RECT work = {0, 0, 1920, 1040};
  EXPECT_TRUE(EqualRect(&r, &work));
  EXPECT_TRUE(IsZoomed(w));
  const auto sizes = Only({WM_SIZE});
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
  ShowWindow(w, SW_RESTORE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 300);
}

TEST_F(ScreenTest, LayeredWindowsBlendIntoTheScreen) {
  Window under(WS_POPUP | WS_VISIBLE, {0, 0, 40, 40});
  Window over(WS_POPUP | WS_VISIBLE, {10, 10, 30, 30}, nullptr, WS_EX_LAYERED);
  Pump();
  Fill(under, RGB(0, 0, 200));
  Fill(over, RGB(200, 0, 0));
  const struct {
    DWORD flags;
    BYTE alpha;
    COLORREF key;
    COLORREF expected;
  } cases[] = {
      {LWA_ALPHA, 255, 0, RGB(200, 0, 0)},
      {LWA_ALPHA, 128, 0, RGB(100, 0, 100)},
      {LWA_ALPHA, 0, 0, RGB(0, 0, 200)},
      {LWA_COLORKEY, 255, RGB(200, 0, 0), RGB(0, 0, 200)},
      {LWA_COLORKEY, 255, RGB(1, 1, 1), RGB(200, 0, 0)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetLayeredWindowAttributes(over, c.key, c.alpha, c.flags));
    EXPECT_EQ(CaptureScreen().At(20, 20), c.expected) << c.flags << " " << int(c.alpha);
    EXPECT_EQ(CaptureScreen().At(5, 5), RGB(0, 0, 200));
  }
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(over, nullptr, &alpha, &flags);
  EXPECT_EQ(flags, LWA_COLORKEY);
  EXPECT_FALSE(SetLayeredWindowAttributes(under, 0, 128, LWA_ALPHA));  // not layered
}

TEST_F(ScreenTest, ZOrderDecidesWhatTheScreenShows) {
  Window a(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20});
  Window b(WS_POPUP | WS_VISIBLE, {10, 10, 30, 30});
  Window topmost(WS_POPUP, {15, 15, 16, 16}, nullptr, WS_EX_TOPMOST);
  ShowWindow(topmost, SW_SHOWNA);
  Pump();
  Fill(a, RGB(1, 0, 0));
  Fill(b, RGB(2, 0, 0));
  Fill(topmost, RGB(3, 0, 0));
  EXPECT_EQ(CaptureScreen().At(12, 12), RGB(2, 0, 0));
  BringWindowToTop(a);
  EXPECT_EQ(CaptureScreen().At(12, 12), RGB(1, 0, 0));
  EXPECT_EQ(CaptureScreen().At(15, 15), RGB(3, 0, 0));  // topmost stays above
  EXPECT_EQ(GetTopWindow(nullptr), static_cast<HWND>(topmost));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(CaptureScreen().At(12, 12), RGB(2, 0, 0));
}

TEST_F(ScreenTest, WritesWindowsAsPng) {
  Window w(WS_POPUP | WS_VISIBLE | WS_BORDER, {0, 0, 30, 20});
  Pump();
  const std::string path = (std::filesystem::temp_directory_path() / "qn_window_test.png").string();
  ASSERT_TRUE(WriteWindowPng(w, path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, f), 8u);
  std::fclose(f);
  std::filesystem::remove(path);
  EXPECT_EQ(signature[1], 'P');
  EXPECT_EQ(signature[2], 'N');
  EXPECT_EQ(signature[3], 'G');
}

}  // namespace
}  // namespace guitest
