// The paint cycle: invalidation, erasing, WM_PAINT, the frame, clipping of
// children and siblings.
#include "GuiTestSupport.h"

#include <functional>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

// The tests work through two shared records: they put a colour in `fills` and pump, and the
// handler set in SetUp paints the window and adds an entry to `painted`. Neither is emptied
// between steps, so a test that counts paints clears `painted` after the paint caused by showing
// its windows.
class PaintTest : public GuiTest {
 protected:
  struct Painted {
    HWND hwnd;
    RECT rcPaint;
    BOOL fErase;
  };
  std::vector<Painted> painted;
  // A window without an entry here is not filled, so it keeps what its class brush left.
  std::map<HWND, COLORREF> fills;

  // Windows paint themselves with their colour from `fills` and note what they painted.
  void SetUp() override {
    GuiTest::SetUp();
    // The handler answers WM_PAINT itself and returns true; every other message returns false and
    // takes its usual course.
    SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT ps;
      // BeginPaint validates the window, and without it WM_PAINT would come again without end. It
      // also sends the erase, so fErase read afterwards tells whether erasing is still left to the
      // painter.
      HDC hdc = BeginPaint(hwnd, &ps);
      painted.push_back({hwnd, ps.rcPaint, ps.fErase});
      if (fills.count(hwnd)) {
        HBRUSH brush = CreateSolidBrush(fills[hwnd]);
        RECT all;
        GetClientRect(hwnd, &all);
        // The fill always covers the whole client area. How much of it shows is decided by the
        // clipping of the paint DC, which PaintingIsClippedToTheUpdateRegion relies on.
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
      }
      EndPaint(hwnd, &ps);
      *result = 0;
      return true;
    });
  }
};

TEST_F(PaintTest, ShowingPaintsFrameThenBackgroundThenClient) {
  Window w(WS_POPUP | WS_BORDER | WS_VISIBLE, {10, 10, 110, 60});
  Pump();
  std::vector<UINT> order;
  for (const Received& r : Only({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT})) order.push_back(r.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  // The captured image includes the frame, so (0, 0) is a border pixel and (50, 25) is inside the
  // client area.
  const Image image = CaptureWindow(w);
  EXPECT_EQ(image.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(image.At(50, 25), GetSysColor(COLOR_WINDOW));  // the class brush erased it
}

TEST_F(PaintTest, InvalidationsGatherIntoOnePaint) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  // The paint due from showing the window is taken first, so each case counts only its own.
  Pump();
  const struct {
    std::vector<RECT> invalid;
    BOOL erase;
    bool validate;
    size_t paints;
    RECT box;
  } cases[] = {
      {{{10, 10, 20, 20}}, FALSE, false, 1, {10, 10, 20, 20}},
      {{{10, 10, 20, 20}, {50, 60, 70, 80}}, TRUE, false, 1, {10, 10, 70, 80}},
      {{{90, 90, 200, 200}}, FALSE, false, 1, {90, 90, 100, 100}},
      {{{10, 10, 20, 20}}, TRUE, true, 0, {}},
      {{{200, 200, 300, 300}}, FALSE, false, 0, {}},
  };
  for (const auto& c : cases) {
    painted.clear();
    // Several rectangles give one paint whose box encloses them: (10, 10, 20, 20) and (50, 60, 70,
    // 80) make (10, 10, 70, 80). A box is cut to the client area, so 200 becomes 100, and a
    // rectangle wholly outside makes no paint due.
    for (const RECT& r : c.invalid) InvalidateRect(w, &r, c.erase);
    if (c.validate) ValidateRect(w, nullptr);
    Pump();
    ASSERT_EQ(painted.size(), c.paints);
    if (!c.paints) continue;
    EXPECT_TRUE(EqualRect(&painted[0].rcPaint, &c.box));
    EXPECT_FALSE(painted[0].fErase);  // the class brush erased it in BeginPaint
  }
}

TEST_F(PaintTest, EraseIsLeftToThePainterWhenTheBackgroundIsNotErased) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Pump();
  painted.clear();
  SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // An answer of 0 says the background was not erased, so BeginPaint must hand the duty on by
    // leaving fErase set.
    if (message == WM_ERASEBKGND) {
      *result = 0;
      return true;
    }
    if (message != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    painted.push_back({hwnd, ps.rcPaint, ps.fErase});
    EndPaint(hwnd, &ps);
    return true;
  });
  InvalidateRect(w, nullptr, TRUE);
  Pump();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_TRUE(painted[0].fErase);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenDue) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Pump();
  painted.clear();
  // Nothing is invalid yet, so no WM_PAINT may be sent.
  UpdateWindow(w);
  EXPECT_TRUE(painted.empty());
  InvalidateRect(w, nullptr, FALSE);
  // No Pump follows: UpdateWindow has to send the paint itself, before it returns, and leave none
  // in the queue for the peek below.
  UpdateWindow(w);
  EXPECT_EQ(painted.size(), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintTest, HiddenWindowsWaitUntilShown) {
  Window w(WS_POPUP, {0, 0, 50, 50});
  // The invalid area of a hidden window must be neither painted nor lost; the single paint comes
  // once the window is shown.
  InvalidateRect(w, nullptr, TRUE);
  Pump();
  EXPECT_TRUE(painted.empty());
  ShowWindow(w, SW_SHOWNA);
  Pump();
  EXPECT_EQ(painted.size(), 1u);
}

// A drained queue remembers that nothing was due; each way a window becomes
// due afterwards must still reach it.
TEST_F(PaintTest, WindowsBecomingDueAfterADrainedQueueArePainted) {
  const struct {
    const char* name;
    UINT message;
    std::function<HWND(HWND top, HWND hiddenParent, HWND child)> act;  // answers the window due
  } cases[] = {
      {"invalidated", WM_PAINT, [](HWND top, HWND, HWND) { InvalidateRect(top, nullptr, FALSE); return top; }},
      {"internal paint", WM_PAINT,
       [](HWND top, HWND, HWND) {
         // The rectangle is empty, so no area becomes invalid, and the paint is due through
         // RDW_INTERNALPAINT alone.
         const RECT none{};
         RedrawWindow(top, &none, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT);
         return top;
       }},
      {"frame changed", WM_NCPAINT,
       [](HWND top, HWND, HWND) {
         // The other flags hold position, size and order as they are, so the frame change is the
         // only reason for a WM_NCPAINT.
         SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
         return top;
       }},
      {"parent shown by style", WM_PAINT,
       [](HWND, HWND hiddenParent, HWND child) {
         // Setting WS_VISIBLE through the style bypasses ShowWindow, yet the child left invalid
         // under this parent now becomes visible and due.
         SetWindowLongPtr(hiddenParent, GWL_STYLE, GetWindowLongPtr(hiddenParent, GWL_STYLE) | WS_VISIBLE);
         return child;
       }},
      {"moved under a shown parent", WM_PAINT,
       [](HWND top, HWND, HWND child) {
         // The child has WS_VISIBLE all along and was hidden only by its parent, so the new parent
         // alone makes it due.
         SetParent(child, top);
         return child;
       }},
  };
  for (const auto& c : cases) {
    Window top(WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 100, 100});
    Window hiddenParent(WS_POPUP, {0, 0, 60, 60});
    Window child(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, hiddenParent);
    Pump();
    InvalidateRect(child, nullptr, FALSE);
    Pump();  // nothing visible is due: the queue is drained twice over
    Log().clear();
    const HWND due = c.act(top, hiddenParent, child);
    Pump();
    bool reached = false;
    // Other windows may be painted in the same pump, so the test looks for the due window among
    // the receivers and does not compare the list.
    for (const Received& r : Only({c.message})) reached = reached || r.hwnd == due;
    EXPECT_TRUE(reached) << c.name;
  }
}

TEST_F(PaintTest, PaintingIsClippedToTheUpdateRegion) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 60, 60});
  fills[w] = RGB(255, 0, 0);
  Pump();
  // The colour changes between two paints that both fill the whole client area. Only the invalid
  // square from 10 to 20 may turn blue, so (30, 30) keeps the red of the first paint.
  fills[w] = RGB(0, 0, 255);
  const RECT r = {10, 10, 20, 20};
  InvalidateRect(w, &r, FALSE);
  Pump();
  const Image image = CaptureClient(w);
  EXPECT_EQ(image.At(15, 15), RGB(0, 0, 255));
  EXPECT_EQ(image.At(30, 30), RGB(255, 0, 0));
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipThemWhenAsked) {
  for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
    Window parent(WS_POPUP | WS_VISIBLE | clip, {0, 0, 100, 100});
    Window child(WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, parent);
    fills[parent] = RGB(255, 0, 0);
    fills[child] = RGB(0, 255, 0);
    painted.clear();
    Pump();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].hwnd, static_cast<HWND>(parent));
    EXPECT_EQ(painted[1].hwnd, static_cast<HWND>(child));
    // Drawing on the parent afterwards covers the child only without WS_CLIPCHILDREN.
    HDC hdc = GetDC(parent);
    const RECT all = {0, 0, 100, 100};
    // This is drawn outside the paint cycle and nothing is pumped before the capture, so the child
    // gets no chance to paint itself back. At (40, 40) the black shows unless the parent's DC left
    // the child out.
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(parent, hdc);
    const Image image = CaptureClient(parent);
    EXPECT_EQ(image.At(40, 40), clip ? RGB(0, 255, 0) : RGB(0, 0, 0)) << clip;
    EXPECT_EQ(image.At(5, 5), RGB(0, 0, 0));
  }
}

TEST_F(PaintTest, BlockTransfersOntoWindowsKeepToTheirClip) {
  Window parent(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, parent);
  fills[child] = RGB(0, 255, 0);
  Pump();
  HDC window = GetDC(parent);
  HDC memory = CreateCompatibleDC(window);
  // The copy starts at x 10 in the source and is 100 wide, so the bitmap must be 110 wide for
  // every column to have a source pixel.
  HBITMAP bitmap = CreateCompatibleBitmap(window, 110, 100);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all = {0, 0, 110, 100};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // One red pixel in the black marks the source offset: a copy that ignored it would put the red
  // at (10, 5).
  SetPixel(memory, 10, 5, RGB(255, 0, 0));
  BitBlt(window, 0, 0, 100, 100, memory, 10, 0, SRCCOPY);
  const Image image = CaptureClient(parent);
  EXPECT_EQ(image.At(0, 5), RGB(255, 0, 0));  // source (10, 5) lands at (0, 5)
  EXPECT_EQ(image.At(90, 90), RGB(0, 0, 0));
  EXPECT_EQ(image.At(40, 40), RGB(0, 255, 0));  // the child is clipped out
  // The bitmap is taken out of the DC first, because GDI does not delete a bitmap properly while
  // it is selected.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(parent, window);
}

TEST_F(PaintTest, SiblingsAboveAreKeptWhenAWindowClipsItsSiblings) {
  Window parent(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 100});
  // A child created first stays above the children created after it.
  Window upper(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {40, 40, 90, 90}, parent);
  Window lower(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {10, 10, 60, 60}, parent);
  fills[lower] = RGB(255, 0, 0);
  fills[upper] = RGB(0, 0, 255);
  Pump();
  // The two children overlap from (40, 40) to (60, 60). Only the lower one is painted again, and
  // with a fill of its whole area, so blue at (50, 50) shows that its sibling above was clipped
  // out.
  InvalidateRect(lower, nullptr, FALSE);
  Pump();
  const Image image = CaptureClient(parent);
  EXPECT_EQ(image.At(20, 20), RGB(255, 0, 0));
  EXPECT_EQ(image.At(50, 50), RGB(0, 0, 255));
}

TEST_F(PaintTest, RedrawWindowFlagsChooseWhatIsRedrawn) {
  Window parent(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 50, 50}, parent);
  Pump();
  const struct {
    UINT flags;
    std::vector<HWND> paints;
    size_t frames;
  } cases[] = {
      {RDW_INVALIDATE | RDW_UPDATENOW, {parent}, 0},
      {RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN, {parent, child}, 1},
      {RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, {parent}, 1},
      {RDW_INVALIDATE | RDW_VALIDATE | RDW_UPDATENOW, {}, 0},
  };
  for (const auto& c : cases) {
    painted.clear();
    Log().clear();
    // The parent clips its children, so its child is redrawn only when RDW_ALLCHILDREN asks for
    // it, and the one frame of that row is then the child's. RDW_FRAME adds the parent's own
    // frame. Invalidating and validating in one call leaves nothing to paint. RDW_UPDATENOW does
    // the painting before the call returns, so no pump is needed before the checks.
    RedrawWindow(parent, nullptr, nullptr, c.flags);
    std::vector<HWND> got;
    for (const Painted& p : painted) got.push_back(p.hwnd);
    EXPECT_EQ(got, c.paints) << std::hex << c.flags;
    EXPECT_EQ(Only({WM_NCPAINT}).size(), c.frames) << std::hex << c.flags;
    // Anything still due is drained so that it cannot count towards the next case.
    Pump();
  }
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncovers) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, parent);
  fills[parent] = RGB(255, 255, 0);
  fills[child] = RGB(0, 0, 255);
  Pump();
  // The child moves from the corner to (50, 50). The parent must then be painted where it stood,
  // making (5, 5) yellow, and the child must appear in its new place, making (55, 55) blue.
  MoveWindow(child, 50, 50, 20, 20, TRUE);
  Pump();
  const Image image = CaptureClient(parent);
  EXPECT_EQ(image.At(5, 5), RGB(255, 255, 0));
  EXPECT_EQ(image.At(55, 55), RGB(0, 0, 255));
}

}  // namespace
}  // namespace guitest
