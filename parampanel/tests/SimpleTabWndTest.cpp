/*
 * Checks a tab strip's widths, hit testing and current tab, and the small masked images of the
 * picker. The strip tests share a 200 by 27 strip in a popup host; tabs are added first, since
 * their text widths decide where hits and clicks land. Mouse input is injected at screen positions
 * and takes effect only when the queue is pumped, so the current tab is read after that. The image
 * test needs neither window and draws into a memory bitmap.
 */
#include "parampanel/picker/SimpleTabWnd.h"

#include <gtest/gtest.h>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/picker/PickerBitmaps.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CImageList.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// Measures with the font the expected widths are based on. The saver is destroyed before the
// device context, so the old font is back before the context is released.
int TextWidth(const CString& text) {
  CClientDC dc(nullptr);
  DcStateSaver saver(&dc);
  dc.SelectObject(CalcGDI::Font());
  return dc.GetTextExtent(text).cx;
}

class SimpleTabWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"标签", WS_POPUP | WS_VISIBLE, 100, 100, 300, 60, nullptr, nullptr);
    tabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 27), &host, 4096);
  }
  void TearDown() override {
    host.DestroyWindow();
    pumptest::Pump();
  }

  CWnd host;
  SimpleTabWnd tabs;
};

TEST_F(SimpleTabWndTest, WidthsFollowTheTextWithAFloorOf40) {
  const CString narrow = u"甲";
  const CString wide = u"可选指标可选指标";
  // The two texts must lie on either side of 40, or only one of the width rules would be tried.
  ASSERT_LT(TextWidth(narrow), 40);
  ASSERT_GE(TextWidth(wide), 40);
  EXPECT_EQ(tabs.AddTab(narrow), 0);
  EXPECT_EQ(tabs.AddTab(wide), 1);
  EXPECT_EQ(tabs.GetTabWidth(0), 40);
  EXPECT_EQ(tabs.GetTabWidth(1), TextWidth(wide) + 14);
  EXPECT_EQ(tabs.GetTabWidth(2), 0);
}

TEST_F(SimpleTabWndTest, HitTestsWalkTheTabsFromLeftPlusFour) {
  EXPECT_EQ(tabs.HitTest(CPoint(10, 10)), -1);  // no tabs yet
  tabs.AddTab(u"甲");                            // 4 to 44
  tabs.AddTab(u"可选指标可选指标可选指标可选指标");  // from 44, cut at the right edge 200
  // Tabs include their left edge but not their right: with the first from 4 to 44, x 43 hits tab 0
  // and x 44 tab 1.
  const struct {
    CPoint point;
    int tab;
  } cases[] = {
      {{3, 10}, -1},   // left of the first tab
      {{4, 10}, 0},    {{43, 10}, 0}, {{44, 10}, 1}, {{199, 26}, 1},
      {{20, 1}, -1},   // above the hit area
      {{200, 10}, -1},  // right of the strip
  };
  for (const auto& c : cases) EXPECT_EQ(tabs.HitTest(c.point), c.tab) << c.point.x << "," << c.point.y;
}

TEST_F(SimpleTabWndTest, ClicksAndSettingsChooseTheCurrentTab) {
  tabs.AddTab(u"可选指标");
  EXPECT_EQ(tabs.GetCurTab(), -1);
  tabs.SetCurTab(0);
  EXPECT_EQ(tabs.GetCurTab(), 0);
  // An index past the last tab clears the choice, so the click below has to change -1 to 0.
  tabs.SetCurTab(5);
  EXPECT_EQ(tabs.GetCurTab(), -1);
  CRect strip;
  tabs.GetWindowRect(&strip);
  InjectMouse(WM_LBUTTONDOWN, {strip.left + 10, strip.top + 10});
  InjectMouse(WM_LBUTTONUP, {strip.left + 10, strip.top + 10});
  pumptest::Pump();
  EXPECT_EQ(tabs.GetCurTab(), 0);
  InjectMouse(WM_LBUTTONDOWN, {strip.left + 150, strip.top + 10});  // beside the tab
  InjectMouse(WM_LBUTTONUP, {strip.left + 150, strip.top + 10});
  pumptest::Pump();
  EXPECT_EQ(tabs.GetCurTab(), -1);
}

TEST(PickerBitmapsTest, ThreeMaskedImagesOfSixteenPixels) {
  CImageList images;
  ASSERT_TRUE(CreatePickerImageList(images));
  EXPECT_EQ(images.GetImageCount(), 3);
  // The mask colour stays out: a corner of each image shows what lies below.
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap canvas;
  canvas.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* old = dc.SelectObject(&canvas);
  for (int image = 0; image < 3; ++image) {
    // Refilled for each image, so nothing of the previous one remains under the transparent
    // pixels.
    dc.FillSolidRect(0, 0, 16, 16, RGB(1, 2, 3));
    images.Draw(&dc, image, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 2, 3)) << image;
    EXPECT_NE(dc.GetPixel(8, 8), RGB(1, 2, 3)) << image;
  }
  // The canvas is destroyed before the device context, and a bitmap can't be deleted while still
  // selected.
  dc.SelectObject(old);
}

}  // namespace
