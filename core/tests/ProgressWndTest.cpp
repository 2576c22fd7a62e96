// The progress window: item ids, what it paints, the auto-hide check, the
// cancel button, the display states, and the queue draining.
#include "core/ui/ProgressWnd.h"

#include <gtest/gtest.h>

#include "core/tests/WindowTestSupport.h"
#include "core/ui/CoreResource.h"
#include "core/ui/ProgressFrame.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinApp.h"

namespace Qn::Core {
namespace {

using test::Pump;

// Runs the window on a simulated clock and compares its pixels with a picture drawn here. The
// clock is declared before the window so that it exists when the window is built and outlives it.
class ProgressWndTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  ProgressWnd wnd;

  CRect Client() const {
    CRect r;
    ::GetClientRect(wnd.m_hWnd, &r);
    return r;
  }
  // The inner bar, inside its one-pixel frame.
  CRect InnerBar() const {
    // One pixel inside the frame that Expected draws: its left edge 25 becomes 26, and its bottom
    // edge 50 above the client's bottom becomes 49 below the frame's top offset.
    const CRect c = Client();
    return CRect(c.left + 26, c.bottom - 49, c.right - 11, c.bottom - 31);
  }
  Image Shown() const { return CaptureClient(wnd.m_hWnd); }
  // What the window shows for one item, drawn the expected way.
  Image Expected(const CString& text, double fraction, bool bold, COLORREF color) const {
    const CRect c = Client();
    // Draws on the panel bitmap in layers: text, frame, grey fill, then the percentage on top.
    // Changing the order would let the fill cover the label.
    return test::Render(c.Size(), IDB_PROGRESS_PANEL, [&](CDC& dc) {
      CFont font;
      CreateProgressFont(font, bold);
      CFont* old = dc.SelectObject(&font);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(color);
      CRect textRect(c.left + 15, c.top + 8, c.right - 10, c.top + 24);
      dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_PATH_ELLIPSIS);
      // The font has to leave the device context before the local CFont is destroyed at the end of
      // the lambda.
      dc.SelectObject(old);
      // From this fraction on an item counts as complete and has text but no bar.
      if (fraction >= 0.99999) return;
      CBrush black(RGB(0, 0, 0));
      CRect bar(c.left + 25, c.bottom - 50, c.right - 10, c.bottom - 30);
      dc.FrameRect(&bar, &black);
      bar.DeflateRect(1, 1);
      dc.FillSolidRect(bar.left, bar.top, FilledWidth(bar, fraction), bar.Height(), RGB(183, 183, 183));
      CFont boldFont;
      CreateProgressFont(boldFont, true);
      DrawPercent(dc, bar, fraction, boldFont, color);
    });
  }
  HWND CancelButton() const { return ::GetDlgItem(wnd.m_hWnd, 1028); }
  POINT CancelButtonCentre() const {
    CRect r;
    ::GetWindowRect(CancelButton(), &r);
    return r.CenterPoint();
  }
};

TEST_F(ProgressWndTest, WindowIsAHiddenLayeredPopupOfThePanelsSize) {
  ASSERT_TRUE(::IsWindow(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsWindowVisible());
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 357);
  EXPECT_EQ(r.Height(), 113);
  EXPECT_EQ(wnd.GetWindowTextString(), u"青禾投资分析系统");
  EXPECT_EQ(wnd.GetExStyle() & WS_EX_LAYERED, WS_EX_LAYERED);
  // Masking with the expected bits makes the check fail if one is missing but lets other style
  // bits be.
  EXPECT_EQ(wnd.GetStyle() & (WS_POPUP | WS_THICKFRAME | WS_CLIPSIBLINGS), WS_POPUP | WS_THICKFRAME | WS_CLIPSIBLINGS);
  EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_EQ(::GetWindowTextString(CancelButton()), u"取消");
}

TEST_F(ProgressWndTest, AddItemKeepsFreeIdsAndReplacesUsedOnes) {
  const struct {
    unsigned id;
    // The rows build on each other, since the ids stay in the same window. The second 1 becomes 2,
    // and the second 5 becomes 8, one above the highest id 7, although 3 is free.
    unsigned used;
  } cases[] = {{1, 1}, {1, 2}, {7, 7}, {5, 5}, {5, 8}};
  for (const auto& c : cases) EXPECT_EQ(wnd.AddItem(c.id, u"统计", 0), c.used) << c.id;
}

TEST_F(ProgressWndTest, ShowsTheFirstIncompleteItem) {
  wnd.AddItem(1, u"完成的一项", 1.0);
  wnd.AddItem(2, u"计算基金收益", 0.3);
  wnd.Show(0);
  EXPECT_TRUE(wnd.IsWindowVisible());
  const CRect c = Client();
  const Image expected = Expected(u"计算基金收益", 0.3, false, ::GetSysColor(COLOR_WINDOWTEXT));
  // The comparison stops at the lower edge of the bar's frame and leaves out the 30 rows beneath
  // it.
  EXPECT_EQ(test::Differences(Shown(), expected, CRect(0, 0, c.right, c.bottom - 30)), 0);
}

TEST_F(ProgressWndTest, BarFillAndLabelFollowTheFraction) {
  const struct {
    double fraction;
    COLORREF text;
  } cases[] = {{0.426, ::GetSysColor(COLOR_WINDOWTEXT)}, {0.5, ::GetSysColor(COLOR_WINDOWTEXT)},
               {0.0, RGB(96, 96, 96)},                   {0.00001, RGB(96, 96, 96)}};
  const unsigned id = wnd.AddItem(1, u"计算", 0);
  wnd.Show(0);
  for (const auto& c : cases) {
    // Setting the fraction is not enough for the picture; the timer message after it brings the
    // repaint.
    wnd.SetPercent(id, c.fraction);
    wnd.SendMessage(WM_TIMER, 12);  // the repaint tick shows the change
    Pump();
    const CRect inner = InnerBar();
    const Image shown = Shown();
    // Rounds down: a bar 300 pixels wide at 0.426 has 127 grey columns, not 128.
    const int filled = static_cast<int>(inner.Width() * c.fraction);
    // With nothing filled, the column at filled - 1 would lie on the frame to the left of the bar.
    if (filled > 0) {
      EXPECT_EQ(shown.At(inner.left + filled - 1, inner.top), RGB(183, 183, 183)) << c.fraction;
    }
    // The first column past the fill must not be grey, so the two probes pin the edge to one
    // pixel.
    EXPECT_NE(shown.At(inner.left + filled, inner.top), RGB(183, 183, 183)) << c.fraction;
    const Image expected = Expected(u"计算", c.fraction, false, c.text);
    // The added pixel takes in the right and bottom lines of the frame, as a rectangle's own right
    // and bottom are exclusive.
    EXPECT_EQ(test::Differences(shown, expected, CRect(0, 0, inner.right + 1, inner.bottom + 1)), 0) << c.fraction;
  }
}

TEST_F(ProgressWndTest, CompleteItemsShowBoldTextWithoutABar) {
  // Between the two limits: above 0.99999, so bold and without a bar, but below 1.0, so still
  // drawn.
  const unsigned id = wnd.AddItem(1, u"统计完成", 0.999995);
  wnd.Show(0);
  const CRect c = Client();
  EXPECT_EQ(test::Differences(Shown(), Expected(u"统计完成", 0.999995, true, ::GetSysColor(COLOR_WINDOWTEXT)),
                              CRect(0, 0, c.right, c.bottom - 31)),
            0);
  // At 1.0 or more nothing of the item is drawn.
  wnd.SetPercent(id, 1.0);
  wnd.SendMessage(WM_TIMER, 12);
  Pump();
  // The bare panel, with no text or bar.
  const Image empty = test::Render(c.Size(), IDB_PROGRESS_PANEL, [](CDC&) {});
  EXPECT_EQ(test::Differences(Shown(), empty, CRect(0, 0, c.right, c.bottom - 31)), 0);
}

TEST_F(ProgressWndTest, AutoHideWaitsForEveryItemToComplete) {
  const unsigned id = wnd.AddItem(1, u"计算", 0.2);
  wnd.Show(0);
  wnd.SetPercent(id, 1.0);
  clock.Advance(5000);
  Pump();
  EXPECT_TRUE(wnd.IsWindowVisible());  // Show(0) never hides by itself

  // The argument is the interval of the check in milliseconds. At 0.5 the first check passes
  // without effect; after the step to 1.0 the next one hides the window.
  wnd.Show(15);
  wnd.SetPercent(id, 0.5);
  clock.Advance(15);
  Pump();
  EXPECT_TRUE(wnd.IsWindowVisible());
  wnd.SetPercent(id, 1.0);
  clock.Advance(15);
  Pump();
  EXPECT_FALSE(wnd.IsWindowVisible());
  // Getting id 1 back shows that the old item is gone; were it still there, the new one would have
  // been given another id.
  EXPECT_EQ(wnd.AddItem(1, u"下一项", 0), 1u);  // the complete item went with the hiding
}

TEST_F(ProgressWndTest, CancelButtonCountsOnlyWhenEnabled) {
  const unsigned id = wnd.AddItem(1, u"计算", 0.1);
  wnd.Show(15);
  EXPECT_FALSE(::IsWindowEnabled(CancelButton()));
  // A disabled button ignores the click, so the cancel state must stay false.
  test::Click(CancelButtonCentre());
  EXPECT_FALSE(wnd.IsCanceled());

  wnd.EnableCancelButton(true);
  // Enabling is only a request until the window's timer runs, so time has to pass and the messages
  // be pumped first.
  clock.Advance(100);  // the repaint tick enables the button
  Pump();
  ASSERT_TRUE(::IsWindowEnabled(CancelButton()));
  // Clicked while the computation runs: its next update lets the click through.
  ::InjectMouse(WM_LBUTTONDOWN, CancelButtonCentre());
  // SetPercent also handles waiting messages. This call takes in the button press and the next one
  // the release, and only the release completes the click.
  wnd.SetPercent(id, 0.2);
  ::InjectMouse(WM_LBUTTONUP, CancelButtonCentre());
  wnd.SetPercent(id, 0.3);
  EXPECT_TRUE(wnd.IsCanceled());
  // Enabling the button again clears the earlier cancel, so a new computation does not start out
  // cancelled.
  wnd.EnableCancelButton(true);
  EXPECT_FALSE(wnd.IsCanceled());
}

TEST_F(ProgressWndTest, DisplayStatesMoveAndFadeTheWindow) {
  CRect large;
  wnd.GetWindowRect(&large);
  wnd.SetWndState(1);  // already large: nothing changes
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, large);

  // -1 switches to the other state: the first call shrinks the window, the second enlarges it
  // again.
  wnd.SetWndState(-1);
  wnd.GetWindowRect(&r);
  // A square of 40 pixels, 20 below the top and ending 40 short of the right edge of a screen 1920
  // wide: (1840, 20) to (1880, 60).
  EXPECT_EQ(r, CRect(1920 - 80, 20, 1920 - 40, 60));
  BYTE alpha = 0;
  ::GetLayeredWindowAttributes(wnd.m_hWnd, nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 128);
  EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOPMOST);

  wnd.SetWndState(-1);
  wnd.GetWindowRect(&r);
  // Coming back does not restore the first size of 357 by 113. The window is now 400 by 300,
  // centred in the 1920 by 1040 work area at (760, 370).
  EXPECT_EQ(r, CRect((1920 - 400) / 2, (1040 - 300) / 2, (1920 - 400) / 2 + 400, (1040 - 300) / 2 + 300));
  ::GetLayeredWindowAttributes(wnd.m_hWnd, nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 255);
  // The small state's topmost flag and half transparency both have to go again.
  EXPECT_FALSE(wnd.GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(ProgressWndTest, ShowCentresInTheWorkArea) {
  wnd.AddItem(1, u"计算", 0);
  wnd.Show(0);
  CRect r;
  wnd.GetWindowRect(&r);
  // Integer division drops the half pixel: 1563 / 2 gives 781, and the top is 927 / 2 = 463.
  EXPECT_EQ(r.left, (1920 - 357) / 2);
  EXPECT_EQ(r.top, (1040 - 113) / 2);
  EXPECT_EQ(::GetActiveWindow(), nullptr);  // shown without activation
}

TEST_F(ProgressWndTest, PrivateMessageClearsCompleteItems) {
  wnd.AddItem(1, u"完成", 1.0);
  wnd.Show(0);
  // The reply 1 marks the message as handled. The only item is complete, so clearing it empties
  // the window and hides it.
  EXPECT_EQ(wnd.SendMessage(WM_USER + 3), 1);
  EXPECT_FALSE(wnd.IsWindowVisible());  // nothing left
  EXPECT_EQ(wnd.AddItem(1, u"", 0), 1u);
}

TEST_F(ProgressWndTest, TheMouseGoesThroughTheWindowButNotTheButton) {
  wnd.AddItem(1, u"计算", 0.1);
  wnd.Show(0);
  CRect r;
  wnd.GetWindowRect(&r);
  // The hit test takes screen coordinates, hence the offset from the window rectangle and not from
  // the client area.
  EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKEPOINTLPARAM(r.left + 20, r.top + 20)), HTNOWHERE);
  EXPECT_EQ(::SendMessage(CancelButton(), WM_NCHITTEST, 0,
                          MAKEPOINTLPARAM(CancelButtonCentre().x, CancelButtonCentre().y)),
            HTCLIENT);
}

// While it lets messages through, the quit request stays for the real loop,
// thread messages reach the thread's handlers, and input for the thread's
// other windows is dropped.
class DrainingApp : public CWinApp {
 public:
  int threadMessages = 0;

 protected:
  void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrainingApp, CWinApp)
  ON_THREAD_MESSAGE(WM_APP + 9, &DrainingApp::OnThreadMessage)
END_MESSAGE_MAP()

class RecordingOwner : public CWnd {
 public:
  std::vector<UINT> received;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Records only these three, so that paints and activation do not upset the exact comparison
    // below. A WM_CLOSE would show that the quit request was turned into closing the owner.
    if (message == WM_LBUTTONDOWN || message == WM_CLOSE || message == WM_USER + 1) received.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ProgressWndTest, DrainingKeepsTheQuitRequestAndTheOwner) {
  DrainingApp app;
  RecordingOwner owner;
  owner.CreateEx(0, nullptr, u"主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  Pump();
  const unsigned id = wnd.AddItem(1, u"计算", 0.1);
  wnd.Show(0);

  ::InjectMouse(WM_LBUTTONDOWN, {200, 150});
  ::InjectMouse(WM_LBUTTONUP, {200, 150});
  owner.PostMessage(WM_USER + 1);
  ::PostThreadMessage(GetCurrentThreadId(), WM_APP + 9, 0, 0);
  ::PostQuitMessage(7);
  // This one update has to work through all that was queued above: the click, the private message,
  // the thread message and the quit request.
  wnd.SetPercent(id, 0.5);

  EXPECT_EQ(owner.received, std::vector<UINT>{WM_USER + 1});  // the click on the owner was dropped
  EXPECT_EQ(app.threadMessages, 1);
  MSG msg;
  // The request must still be in the queue with its exit code 7; had the update swallowed it, the
  // main loop would never end.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_TRUE(::IsWindow(owner.m_hWnd));
  // Destroyed by hand while the object is whole, so that its WindowProc override still receives
  // the last messages.
  owner.DestroyWindow();
}

}  // namespace
}  // namespace Qn::Core
