// The start-up progress window: one instance, its picture, immediate
// repainting, the inverted bar and its item rules.
#include "core/ui/StartInitPregressWnd.h"

#include <gtest/gtest.h>

#include "core/tests/WindowTestSupport.h"
#include "core/ui/CoreResource.h"
#include "core/ui/ProgressFrame.h"
#include "platform/gui/SystemMetrics.h"

namespace Qn::Core {
namespace {

using test::Pump;

// Incremented by CountPaints. It is a global because a window procedure is a plain function and
// cannot capture test state.
int g_paints = 0;
WNDPROC g_original = nullptr;

// Counts each WM_PAINT and then forwards every message to the replaced procedure. The forwarding
// matters: a paint request that is never handled leaves the area invalid, and Windows would keep
// sending it.
LRESULT CountPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++g_paints;
  return ::CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

class StartInitPregressWndTest : public ::testing::Test {
 protected:
  StartInitPregressWnd* wnd = StartInitPregressWnd::GetInstance();

  void SetUp() override {
    // All tests share the single instance, so items and visibility left by an earlier test are
    // cleared before the next one starts.
    StartInitPregressWnd::Terminate();
    Pump();
  }
  CRect Client() const {
    CRect r;
    ::GetClientRect(wnd->m_hWnd, &r);
    return r;
  }
  // The inner bar, inside its two sunken rings.
  CRect InnerBar() const {
    const CRect c = Client();
    // The bar's outer rectangle is inset by 250 and 10 pixels and spans 44 to 24 above the bottom;
    // two one-pixel rings on each side give 252, 12, 42 and 26.
    return CRect(c.left + 252, c.bottom - 42, c.right - 12, c.bottom - 26);
  }
  // Draws the reference image for one item on top of the start picture, so tests can compare
  // pixels with the real window. The drawing order has to match the window's.
  Image Expected(const CString& text, double fraction, bool bold) const {
    const CRect c = Client();
    return test::Render(c.Size(), IDB_START_PICTURE, [&](CDC& dc) {
      CFont font;
      CreateProgressFont(font, bold);
      CFont* old = dc.SelectObject(&font);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(RGB(253, 205, 10));
      CRect textRect(c.left + 250, c.bottom - 60, c.right - 10, c.bottom - 44);
      dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_PATH_ELLIPSIS);
      dc.SelectObject(old);
      if (fraction >= 0.99999) return;
      CRect bar(c.left + 250, c.bottom - 44, c.right - 10, c.bottom - 24);
      // BF_ADJUST shrinks bar to the area inside the edge, so the fill, the filled width and the
      // label below all use the inner rectangle.
      dc.DrawEdge(&bar, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      dc.FillSolidRect(&bar, RGB(240, 240, 240));
      const CRect filled(bar.left, bar.top, bar.left + FilledWidth(bar, fraction), bar.bottom);
      dc.FillSolidRect(&filled, RGB(192, 208, 208));
      CFont boldFont;
      CreateProgressFont(boldFont, true);
      DrawPercent(dc, bar, fraction, boldFont, RGB(0, 0, 0));
      // Inverting comes last so that it covers the label too: the fill (192, 208, 208) becomes
      // (63, 47, 47), and black label pixels above it become white.
      dc.InvertRect(&filled);
    });
  }
};

TEST_F(StartInitPregressWndTest, OneInstanceWithOneWindow) {
  EXPECT_EQ(StartInitPregressWnd::GetInstance(), wnd);
  HWND hwnd = wnd->m_hWnd;
  EXPECT_EQ(StartInitPregressWnd::GetInstance()->m_hWnd, hwnd);
  CRect r;
  wnd->GetWindowRect(&r);
  EXPECT_EQ(r.Size(), CSize(555, 355));
  EXPECT_FALSE(wnd->IsWindowVisible());
  // A destroyed window is made again by the next call.
  wnd->DestroyWindow();
  EXPECT_TRUE(::IsWindow(StartInitPregressWnd::GetInstance()->m_hWnd));
}

TEST_F(StartInitPregressWndTest, UpdatesRepaintOnlyKnownItems) {
  wnd->Show(0);
  Pump();
  // The counter goes in after Show and Pump, so paints caused by showing the window are not
  // counted.
  g_original = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(wnd->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints)));
  g_paints = 0;
  // No item exists yet, so ids 1 and 3 are both unknown and must not cause a repaint.
  wnd->SetText(1, u"无项目");
  wnd->SetPercent(3, 0.5);
  EXPECT_EQ(g_paints, 0);
  const unsigned id = wnd->AddItem(1, u"下载数据", 0.1);
  EXPECT_EQ(g_paints, 1);
  wnd->SetPercent(id, 0.2);  // at once, without the queue
  EXPECT_EQ(g_paints, 2);
  ::SetWindowLongPtr(wnd->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
}

TEST_F(StartInitPregressWndTest, HalfABarIsFilledAndItsLabelInverted) {
  wnd->AddItem(1, u"正在加载证券数据", 0.5);
  wnd->Show(0);
  const Image shown = CaptureClient(wnd->m_hWnd);
  const CRect inner = InnerBar();
  const int half = inner.Width() / 2;
  // Sampled near the corner, away from the centred label: left is inverted fill, right is plain
  // background.
  EXPECT_EQ(shown.At(inner.left + 2, inner.top + 1), RGB(255 - 192, 255 - 208, 255 - 208));
  EXPECT_EQ(shown.At(inner.right - 3, inner.top + 1), RGB(240, 240, 240));
  EXPECT_EQ(shown.At(inner.left - 2, inner.top - 2), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(shown.At(inner.left - 1, inner.top - 1), ::GetSysColor(COLOR_3DDKSHADOW));
  // The last filled column at one half, which pins the rounding of the filled width.
  EXPECT_EQ(shown.At(inner.left + half - 1, inner.bottom - 1), RGB(63, 47, 47));
  const CRect c = Client();
  EXPECT_EQ(test::Differences(shown, Expected(u"正在加载证券数据", 0.5, false), CRect(240, c.bottom - 60, c.right, c.bottom - 24)),
            0);
}

TEST_F(StartInitPregressWndTest, CompleteItemsAreBoldOrNotDrawn) {
  // 0.999995 lies above the 0.99999 limit in Expected, so the text is bold and has no bar. At
  // exactly 1.0 the text goes as well and only the picture remains.
  const unsigned id = wnd->AddItem(1, u"加载完成", 0.999995);
  wnd->Show(0);
  const CRect c = Client();
  const CRect area(240, c.bottom - 60, c.right, c.bottom - 24);
  EXPECT_EQ(test::Differences(CaptureClient(wnd->m_hWnd), Expected(u"加载完成", 0.999995, true), area), 0);
  wnd->SetPercent(id, 1.0);
  const Image picture = test::Render(c.Size(), IDB_START_PICTURE, [](CDC&) {});
  EXPECT_EQ(test::Differences(CaptureClient(wnd->m_hWnd), picture, area), 0);
}

TEST_F(StartInitPregressWndTest, TerminateFreesTheIdsButKeepsTheLastOne) {
  EXPECT_EQ(wnd->AddItem(1, u"一", 0.1), 1u);
  EXPECT_EQ(wnd->AddItem(1, u"二", 0.1), 2u);
  wnd->Show(0);
  StartInitPregressWnd::Terminate();
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(wnd->AddItem(1, u"三", 0.1), 1u);  // free again
  EXPECT_EQ(wnd->AddItem(1, u"四", 0.1), 3u);  // the last id was kept
}

TEST_F(StartInitPregressWndTest, TimersHideAndRepaint) {
  const unsigned id = wnd->AddItem(1, u"登录", 0.3);
  wnd->Show(500);
  // The timer message is sent directly, so the test need not wait. With the item at 0.3 the window
  // stays; once it reaches 1.0 the same message hides it.
  wnd->SendMessage(WM_TIMER, 11);
  EXPECT_TRUE(wnd->IsWindowVisible());
  wnd->SetPercent(id, 1.0);
  wnd->SendMessage(WM_TIMER, 11);
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(wnd->SendMessage(WM_USER + 3), 1);
  EXPECT_EQ(wnd->SendMessage(WM_NCHITTEST, 0, MAKEPOINTLPARAM(700, 400)), HTNOWHERE);
}

}  // namespace
}  // namespace Qn::Core
