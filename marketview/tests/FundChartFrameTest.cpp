// The fund chart frame: where its caption strip, chart and right-hand panels
// go at the sizes the layout's edges meet (no width or height, a height under
// the caption strip, an odd height), its picture, the caption question to its
// parent, and the funds it follows through WM_SHOW_SECURITY with "User.ini"
// rewritten, over the served demo universe.
#include "marketview/frame/FundChartFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/tests/ProcessFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/panels/BaseInfoWnd.h"
#include "marketview/panels/HQInfoWnd.h"
#include "platform/base/PrivateProfile.h"
#include "platform/gui/backend/Headless.h"
#include "profile/SystemPath.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace chartframetest {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);

class FrameProbe : public FundChartFrame {
 public:
  using FundChartFrame::FundChartFrame;
  using FundChartFrame::m_basePanel;
  using FundChartFrame::m_baseRect;
  using FundChartFrame::m_captionRect;
  using FundChartFrame::m_chart;
  using FundChartFrame::m_chartRect;
  using FundChartFrame::m_quotePanel;
  using FundChartFrame::m_quoteRect;
};

// The child frame's stand-in: a top-level window that keeps the captions asked for.
class CaptionHost : public CWnd {
 public:
  std::vector<WPARAM> captions;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SET_FRAME_CAPTION) {
      captions.push_back(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A child window's rectangle in its parent's client coordinates.
CRect PlaceOf(const CWnd& child) {
  CRect box;
  ::GetWindowRect(child.m_hWnd, &box);
  ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&box), 2);
  return box;
}

// The frame inside a host of 1000 x 700 whose client it is moved about in.
class FundChartFrameGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, u"基金净值图", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr));
    ASSERT_TRUE(frame.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(),
                             &host, FundChartFrame::kFrameId));
  }
  void TearDown() override {
    host.DestroyWindow();
    pumptest::Pump();
  }
  void Size(int width, int height) {
    frame.MoveWindow(0, 0, width, height);
    pumptest::Pump();
  }

  CaptionHost host;
  FrameProbe frame{0};
};

TEST_F(FundChartFrameGeometryTest, CreationMakesTheThreeChildrenAndAsksForTheCaption) {
  EXPECT_EQ(host.captions, std::vector<WPARAM>{kFundChartCommand});
  EXPECT_EQ(::GetDlgItem(frame.m_hWnd, FundChartFrame::kChartId), frame.m_chart->m_hWnd);
  EXPECT_EQ(::GetDlgItem(frame.m_hWnd, FundChartFrame::kBasePanelId), frame.m_basePanel->m_hWnd);
  EXPECT_EQ(::GetDlgItem(frame.m_hWnd, FundChartFrame::kQuotePanelId), frame.m_quotePanel->m_hWnd);
  EXPECT_EQ(frame.m_chart->GetFundId(), 0) << "no fund: the children stay empty";
  EXPECT_EQ(frame.m_quotePanel->GetFundId(), 0);
}

TEST_F(FundChartFrameGeometryTest, LayoutAtAnOddHeightAndUnderTheCaptionStrip) {
  const struct {
    int width, height;
    CRect caption, chart, chartWindow, quote, base;
  } rows[] = {
      // From T = 0 at height 101: quote rows 0-50 (bottom 51), base from row 51.
      {800, 101, {0, 0, 800, 30}, {0, 30, 540, 101}, {0, 31, 540, 100}, {540, 0, 800, 51}, {540, 51, 800, 101}},
      {800, 100, {0, 0, 800, 30}, {0, 30, 540, 100}, {0, 31, 540, 99}, {540, 0, 800, 50}, {540, 51, 800, 100}},
      // Under 30 pixels the caption and the chart's top are the client's bottom.
      {800, 20, {0, 0, 800, 20}, {0, 20, 540, 20}, {}, {540, 0, 800, 10}, {540, 11, 800, 20}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
    Size(row.width, row.height);
    EXPECT_EQ(frame.m_captionRect, row.caption);
    EXPECT_EQ(frame.m_chartRect, row.chart);
    EXPECT_EQ(frame.m_quoteRect, row.quote);
    EXPECT_EQ(frame.m_baseRect, row.base);
    EXPECT_EQ(PlaceOf(*frame.m_quotePanel), row.quote);
    EXPECT_EQ(PlaceOf(*frame.m_basePanel), row.base);
    if (!row.chartWindow.IsRectEmpty()) {
      EXPECT_EQ(PlaceOf(*frame.m_chart), row.chartWindow) << "one pixel in at the top and the bottom";
    }
  }
}

TEST_F(FundChartFrameGeometryTest, NoWidthOrNoHeightLeavesEveryChildWhereItWas) {
  Size(800, 101);
  const CRect chart = PlaceOf(*frame.m_chart);
  const CRect quote = PlaceOf(*frame.m_quotePanel);
  const CRect base = PlaceOf(*frame.m_basePanel);
  for (const CSize size : {CSize(0, 101), CSize(800, 0), CSize(0, 0)}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    Size(size.cx, size.cy);
    EXPECT_EQ(PlaceOf(*frame.m_chart), chart);
    EXPECT_EQ(PlaceOf(*frame.m_quotePanel), quote);
    EXPECT_EQ(PlaceOf(*frame.m_basePanel), base);
    EXPECT_EQ(frame.m_quoteRect, quote);
  }
}

TEST_F(FundChartFrameGeometryTest, TheCaptionStripIsBlackOverADarkRedLineAndHasNoButtons) {
  Size(800, 300);
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumptest::Pump();
  const Image shot = CaptureClient(host.m_hWnd);
  for (const int x : {0, 70, 300, 539}) {
    SCOPED_TRACE(x);
    for (int y = 0; y < 30; ++y) ASSERT_EQ(shot.At(x, y), kBlack) << y;
    EXPECT_EQ(shot.At(x, 30), kDarkRed) << "the line under the caption";
    EXPECT_EQ(shot.At(x, 299), kDarkRed) << "the client's last row";
  }
  for (const POINT point : {POINT{75, 15}, POINT{10, 2}})
    EXPECT_EQ(frame._PointIn(point), -1);
}

// The frame over the started data layer, its fund the demo's first.
class FundChartFrameFundTest : public StartedDataLayerTest {
 protected:
  static constexpr int32_t kFirstFund = 2000001;
  static constexpr int32_t kOtherFund = 2000002;
  static constexpr int32_t kStock = 1000001;

  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    RememberProcessFile(SettingsFile());
    RememberProcessFile(Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini");
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, u"基金净值图", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr));
  }
  void TearDown() override {
    host.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }
  static CString SettingsFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"; }
  static int SavedFund() {
    return static_cast<int>(::GetPrivateProfileInt(u"FundChart", u"CurrentFundId", -1, SettingsFile()));
  }
  void Open(FrameProbe& frame) {
    ASSERT_TRUE(frame.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1000, 700), &host,
                             FundChartFrame::kFrameId));
  }
  // The fund of the frame, the chart, the base panel and the quote panel.
  static std::vector<int32_t> Funds(const FrameProbe& frame) {
    return {frame.GetFundId(), frame.m_chart->GetFundId(), frame.m_basePanel->GetFundId(),
            frame.m_quotePanel->GetFundId()};
  }
  // What each holds once the fund is handed to all three: the base panel
  // keeps the fund's master.
  static std::vector<int32_t> Handed(int32_t fund) {
    BaseInfoWnd base;
    base.SetFundId(fund);
    return {fund, fund, base.GetFundId(), fund};
  }

  CaptionHost host;
};

TEST_F(FundChartFrameFundTest, OnlyAFundIsFollowedAndEachChangeIsWrittenAtOnce) {
  FrameProbe frame(kFirstFund);
  ASSERT_NO_FATAL_FAILURE(Open(frame));
  EXPECT_EQ(Funds(frame), Handed(kFirstFund));
  EXPECT_EQ(SavedFund(), -1) << "showing the first fund writes nothing";

  for (const WPARAM ignored : {WPARAM{kStock}, WPARAM{0}, WPARAM{2999999}}) {
    SCOPED_TRACE(ignored);
    frame.SendMessage(WM_SHOW_SECURITY, ignored, 0);
    EXPECT_EQ(Funds(frame), Handed(kFirstFund));
    EXPECT_EQ(SavedFund(), -1);
  }

  frame.SendMessage(WM_SHOW_SECURITY, kOtherFund, 0);
  EXPECT_EQ(Funds(frame), Handed(kOtherFund));
  EXPECT_EQ(SavedFund(), kOtherFund);
  EXPECT_FALSE(frame.m_chart->GetSeries().empty()) << "the chart loaded the new fund";
}

TEST_F(FundChartFrameFundTest, TheCurrentFundIsReadBackWithTheDefaultWithoutTheFile) {
  FrameProbe frame(0);
  frame.LoadCurrentFund();
  EXPECT_EQ(frame.GetFundId(), FundChartFrame::kDefaultFundId);
  frame.SaveCurrentFund();
  EXPECT_EQ(SavedFund(), FundChartFrame::kDefaultFundId);

  ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000003", SettingsFile()));
  frame.LoadCurrentFund();
  EXPECT_EQ(frame.GetFundId(), 2000003);

  FrameProbe empty(0);
  ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000005", SettingsFile()));
  empty.SaveCurrentFund();
  EXPECT_EQ(SavedFund(), 2000005) << "a frame without a fund writes nothing";
}

}  // namespace chartframetest
}  // namespace Qn::MarketView
