// CBitmapButton on the headless backend: the image each state shows, what
// LoadBitmaps reports and keeps, sizing to the image, and clicks reaching
// the parent as WM_COMMAND.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MfcTestSupport.h"
#include "platform/gui/Input.h"
#include "platform/gui/Resource.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CBitmapButton.h"
#include "platform/mfc/CDC.h"

namespace bitmapbuttontest {

constexpr UINT kNormalId = 61001;
constexpr UINT kPressedId = 61002;
constexpr UINT kDisabledId = 61003;
constexpr UINT kOtherNormalId = 61004;
// RegisterImages leaves this id out, so that loading it has to fail.
constexpr UINT kMissingId = 61099;
constexpr UINT kButtonId = 5380;
// Smaller than the 80 by 21 button, so that SizeToContent makes a visible change.
constexpr int kImageWidth = 30;
constexpr int kImageHeight = 12;

// The four colours differ from each other, from the black corner pixel and from the marker RGB(1,
// 1, 1), so one sampled pixel tells which image was drawn.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kPressed = RGB(0, 160, 0);
constexpr COLORREF kDisabled = RGB(0, 0, 220);
constexpr COLORREF kOther = RGB(250, 200, 0);

// A plain image of one colour with a black pixel in its top left corner, so
// that a copy from the wrong origin shows.
template <COLORREF kColor>
HBITMAP Solid() {
  // The colour is a template argument because the resource registry is given a plain function,
  // which has no other way to know it.
  CBitmap bitmap;
  bitmap.CreateBitmap(kImageWidth, kImageHeight, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, kImageWidth, kImageHeight, kColor);
  dc.SetPixel(0, 0, RGB(0, 0, 0));
  dc.SelectObject(old);
  // Detach keeps the CBitmap's destructor from deleting the bitmap; the caller now owns the
  // handle.
  return static_cast<HBITMAP>(bitmap.Detach());
}

void RegisterImages() {
  // SetUp runs before each test, but the static's initializer runs once in the process, so no id
  // is registered twice.
  static const bool registered = [] {
    HINSTANCE module = RegisterResourceModule("BitmapButtonTest");
    RegisterBitmapResource(module, kNormalId, &Solid<kNormal>);
    RegisterBitmapResource(module, kPressedId, &Solid<kPressed>);
    RegisterBitmapResource(module, kDisabledId, &Solid<kDisabled>);
    RegisterBitmapResource(module, kOtherNormalId, &Solid<kOther>);
    return true;
  }();
  (void)registered;
}

class CommandRecorder : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before the base class sees it, so the list holds each command whatever the base
    // does with it.
    if (message == WM_COMMAND) commands.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class BitmapButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImages();
    // A popup without a frame has its client area start at its own corner, so the button's corner
    // lies at (110, 110) on the screen.
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    ASSERT_TRUE(
        button.Create(u"删除一列", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 31), &parent, kButtonId));
    Pump();
  }
  void TearDown() override {
    // Takes the child button's window down too, while both C++ objects still exist.
    parent.DestroyWindow();
    Pump();
  }
  COLORREF Shown() {
    // Invalidate and UpdateWindow paint at once, without a pump. The sampled point is (15, 6),
    // inside the image and away from its black corner.
    button.Invalidate();
    button.UpdateWindow();
    return CaptureClient(button.m_hWnd).At(kImageWidth / 2, kImageHeight / 2);
  }
  // The button's client point in screen coordinates.
  CPoint Screen(int x, int y) const {
    CPoint pt(x, y);
    button.ClientToScreen(&pt);
    return pt;
  }

  CommandRecorder parent;
  CBitmapButton button;
};

TEST_F(BitmapButtonTest, EachStateShowsItsImageOrTheNormalOne) {
  const struct {
    const char* name;
    UINT pressedId;
    UINT disabledId;
    bool pushed;
    bool enabled;
    COLORREF shown;
  } cases[] = {
      {"normal", kPressedId, kDisabledId, false, true, kNormal},
      {"pressed", kPressedId, kDisabledId, true, true, kPressed},
      {"disabled", kPressedId, kDisabledId, false, false, kDisabled},
      {"no pressed image", 0, kDisabledId, true, true, kNormal},
      {"no disabled image", kPressedId, 0, false, false, kNormal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same button is loaded again for each case, so an id of 0 must also drop the image left
    // by the case before. Leaving out an optional image still counts as success.
    EXPECT_TRUE(button.LoadBitmaps(kNormalId, c.pressedId, c.disabledId));
    button.EnableWindow(c.enabled);
    button.SetState(c.pushed);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(CaptureClient(button.m_hWnd).At(0, 0), RGB(0, 0, 0)) << "copied from the image's origin";
    // Back to released and enabled, so that the next case starts from the same state.
    button.SetState(FALSE);
    button.EnableWindow(TRUE);
  }
}

TEST_F(BitmapButtonTest, FocusShowsTheNormalImageWithoutAMark) {
  ASSERT_TRUE(button.LoadBitmaps(kNormalId, kPressedId, kDisabledId));
  button.SetFocus();
  ASSERT_EQ(::GetFocus(), button.m_hWnd);
  // Called only to force a repaint now that the button has the focus; the capture below does the
  // checking.
  Shown();
  const Image image = CaptureClient(button.m_hWnd);
  // A focus mark would run a few pixels inside the edge.
  for (int x = 1; x < kImageWidth; ++x) EXPECT_EQ(image.At(x, 3), kNormal) << x;
  for (int y = 1; y < kImageHeight; ++y) EXPECT_EQ(image.At(3, y), kNormal) << y;
}

TEST_F(BitmapButtonTest, LoadBitmapsReportsMissingImagesAndKeepsTheOthers) {
  const struct {
    const char* name;
    UINT normal, pressed, disabled;
    BOOL result;
    COLORREF shownNormal;  // RGB(1, 1, 1): nothing drawn over the first image
  } cases[] = {
      {"all found", kNormalId, kPressedId, kDisabledId, TRUE, kNormal},
      {"a missing pressed image", kOtherNormalId, kMissingId, kDisabledId, FALSE, kOther},
      {"a missing disabled image", kNormalId, kPressedId, kMissingId, FALSE, kNormal},
      {"a missing normal image", kMissingId, kPressedId, kDisabledId, FALSE, RGB(1, 1, 1)},
      {"no normal image", 0, kPressedId, kDisabledId, FALSE, RGB(1, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Paint the button's surface with a marker colour first.
    HDC dc = ::GetDC(button.m_hWnd);
    // The whole client area: the button was made from (10, 10) to (90, 31).
    CRect all(0, 0, 80, 21);
    CDC::FromHandle(dc)->FillSolidRect(&all, RGB(1, 1, 1));
    ::ReleaseDC(button.m_hWnd, dc);
    EXPECT_EQ(button.LoadBitmaps(c.normal, c.pressed, c.disabled), c.result);
    // Without a normal image the marker must survive the repaint, which also shows that the image
    // of the earlier case is gone and that the background is not erased.
    EXPECT_EQ(Shown(), c.shownNormal);
  }
  // Found images of a failed load still serve.
  EXPECT_FALSE(button.LoadBitmaps(kNormalId, kMissingId, kDisabledId));
  button.EnableWindow(FALSE);
  EXPECT_EQ(Shown(), kDisabled);
}

TEST_F(BitmapButtonTest, SizeToContentTakesTheNormalImagesSizeInPlace) {
  button.SizeToContent();
  CRect rect;
  button.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(10, 10, 90, 31)) << "nothing without an image";
  ASSERT_TRUE(button.LoadBitmaps(kNormalId));
  button.SizeToContent();
  button.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  // The corner stays at (10, 10) and only the size changes, which gives (10, 10, 40, 22).
  EXPECT_EQ(rect, CRect(10, 10, 10 + kImageWidth, 10 + kImageHeight));
}

TEST_F(BitmapButtonTest, AClickReachesTheParentAndHoldingShowsThePressedImage) {
  ASSERT_TRUE(button.LoadBitmaps(kNormalId, kPressedId, kDisabledId));
  const CPoint at = Screen(5, 5);
  ::InjectMouse(WM_MOUSEMOVE, at);
  ::InjectMouse(WM_LBUTTONDOWN, at);
  Pump();
  // The pressed look comes from real mouse input here, not from SetState.
  EXPECT_EQ(Shown(), kPressed);
  EXPECT_TRUE(parent.commands.empty()) << "no click before the release";
  ::InjectMouse(WM_LBUTTONUP, at);
  Pump();
  EXPECT_EQ(Shown(), kNormal);
  // The low word of wParam is the button's id and the high word the notification. Comparing whole
  // lists also proves that the click came exactly once.
  const std::vector<std::pair<WPARAM, LPARAM>> click{
      {MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd)}};
  EXPECT_EQ(parent.commands, click);

  // A disabled button takes no click.
  parent.commands.clear();
  button.EnableWindow(FALSE);
  const CPoint later = Screen(20, 8);
  ::InjectMouse(WM_MOUSEMOVE, later);
  ::InjectMouse(WM_LBUTTONDOWN, later);
  ::InjectMouse(WM_LBUTTONUP, later);
  Pump();
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(Shown(), kDisabled);
}

}  // namespace bitmapbuttontest
