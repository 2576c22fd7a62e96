#include "app/FundChartModule.h"

#include <memory>

#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "marketview/frame/FundChartFrame.h"

namespace Qn::App {

static_assert(kFundChartCommand == MarketView::kFundChartCommand);
// The chart and the main frame speak the same messages.
static_assert(WM_SHOW_SECURITY == MarketView::WM_SHOW_SECURITY);
static_assert(WM_SET_FRAME_CAPTION == MarketView::WM_SET_FRAME_CAPTION);

namespace {

class FundChartChild : public ChildFrame {
 public:
  FundChartChild() : ChildFrame(kFundChartCommand, kFundChartCommand, Securities::kFollowed) {}

  std::unique_ptr<MarketView::FundChartFrame> chart;
};

}  // namespace

void JoinFundChart(MainFrame& frame) {
  frame.Route(kFundChartCommand, [&frame] { OpenFundChart(frame); });
}

ChildFrame* OpenFundChart(MainFrame& frame) {
  auto child = std::make_unique<FundChartChild>();
  if (!child->Create(u"", &frame)) {
    Logger::GetInstance()->Error(u"基金净值图窗口创建失败");
    return nullptr;
  }
  child->DeleteWithWindow();
  FundChartChild* open = child.release();
  // The chart starts on the fund the user last showed.
  open->chart = std::make_unique<MarketView::FundChartFrame>(0);
  open->chart->LoadCurrentFund();
  if (!open->chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), open,
                           MarketView::FundChartFrame::kFrameId)) {
    Logger::GetInstance()->Error(u"基金净值图窗口创建失败");
    open->DestroyWindow();
    return nullptr;
  }
  open->SetView(open->chart->m_hWnd);
  return open;
}

}  // namespace Qn::App
