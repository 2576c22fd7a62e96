// End to end on an X display, over the demo universe's data layer served in
// this process: the fund chart of a demo fund shows in a window of the GTK
// backend, and what the X server shows is the headless golden picture of the
// same chart (within the golden pictures' tolerance). The screenshot is also
// left in /tmp/fund_chart_xvfb.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/securities/DataLayer.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/tests/ChartPaintSupport.h"
#include "marketview/tests/GoldenPicture.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"

namespace {

const bool g_fundChartGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr int kLeft = 100;
constexpr int kTop = 100;

class FundKChartGtkTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
  }
};

TEST_F(FundKChartGtkTest, TheScreenShowsTheHeadlessPictureOfTheChart) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  // The pointer stays off the chart, as in the headless picture.
  gtktest::PointerOnServer(1270, 790);
  charttest::PaintedChart chart;
  ASSERT_TRUE(chart.CreateEx(0, nullptr, u"基金走势", WS_POPUP | WS_VISIBLE, kLeft, kTop, charttest::kGoldenWidth,
                             charttest::kGoldenHeight, nullptr, nullptr));
  chart.SetFund(charttest::kGoldenFund);
  ASSERT_GT(chart.GetPointCount(), 80);
  charttest::PointAtThirdOfPlot(chart);
  chart.Invalidate(FALSE);

  const RECT area = {kLeft, kTop, kLeft + charttest::kGoldenWidth, kTop + charttest::kGoldenHeight};
  Image shot;
  const auto showing = [&] {
    const std::vector<std::uint32_t> pixels = gtktest::ScreenPixels(area);
    if (pixels.size() != static_cast<size_t>(charttest::kGoldenWidth) * charttest::kGoldenHeight) return false;
    shot.width = charttest::kGoldenWidth;
    shot.height = charttest::kGoldenHeight;
    shot.pixels.clear();
    for (const std::uint32_t p : pixels) shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    // Drawn once the right edge's border shows.
    return shot.At(charttest::kGoldenWidth - 1, charttest::kGoldenHeight / 2) == charttest::kFrame;
  };
  ASSERT_TRUE(gtktest::PumpUntil(showing));
  WritePng(shot, "/tmp/fund_chart_xvfb.png");

  Image headless;
  ASSERT_TRUE(golden::ReadPng(golden::Path(charttest::kGoldenFundAlone), headless));
  EXPECT_TRUE(golden::SamePicture(headless, shot));
  chart.DestroyWindow();
}

}  // namespace
