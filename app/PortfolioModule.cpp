/*
 * Routes the portfolio commands to OpenPortfolio, which wraps the portfolio library's frame in a
 * child frame of the terminal. The login comes first, then the outer window, then the inner one,
 * since each needs the one before. The module singleton holds the inner frame's info window from
 * the end of that sequence until the child frame receives WM_DESTROY.
 */
#include "app/PortfolioModule.h"

#include <memory>

#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/frame/AMFrame.h"

namespace Qn::App {

// The range is written down on both sides; a change to one alone stops the build instead of
// routing commands that the portfolio frame numbers differently.
static_assert(kFirstPortfolioCommand == AM::UI::AMFrame::kFirstCommand);
static_assert(kLastPortfolioCommand == AM::UI::AMFrame::kLastCommand);

namespace portfoliomodule {

class PortfolioChild : public ChildFrame {
 public:
  PortfolioChild() : ChildFrame(kFirstPortfolioCommand, kLastPortfolioCommand) {}

  std::unique_ptr<AM::UI::AMFrame> frame;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The strip is no totals window once the frame's window starts to go.
    if (message == WM_DESTROY) Portfolio::CQnAMModule::GetInstance()->SetAssetTotalInfoWnd(nullptr);
    return ChildFrame::WindowProc(message, wParam, lParam);
  }
};

}  // namespace portfoliomodule

void JoinPortfolio(MainFrame& frame) {
  for (UINT command = kFirstPortfolioCommand; command <= kLastPortfolioCommand; ++command)
    frame.Route(command, [&frame, command] { OpenPortfolio(frame, command); });
}

ChildFrame* OpenPortfolio(MainFrame& frame, UINT command) {
  Portfolio::CQnAMModule* module = Portfolio::CQnAMModule::GetInstance();
  if (!module->UserInitLogin()) return nullptr;
  auto child = std::make_unique<portfoliomodule::PortfolioChild>();
  if (!child->Create(u"", &frame)) {
    Logger::GetInstance()->Error(u"资产组合窗口创建失败");
    return nullptr;
  }
  // From here the window's end frees the object, so the unique_ptr lets go and a later failure
  // must call DestroyWindow, not delete.
  child->DeleteWithWindow();
  portfoliomodule::PortfolioChild* open = child.release();
  open->frame = std::make_unique<AM::UI::AMFrame>();
  if (!open->frame->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), open, kPortfolioFrameId)) {
    Logger::GetInstance()->Error(u"资产组合窗口创建失败");
    open->DestroyWindow();
    return nullptr;
  }
  module->SetAssetTotalInfoWnd(open->frame->GetInfoWnd());
  open->SetView(open->frame->m_hWnd);
  // Posted, so the page is chosen from the message loop, after the caller has the finished child
  // frame.
  open->frame->PostMessage(WM_FORWARD_SUBCOMMAND, command, 0);
  return open;
}

}  // namespace Qn::App
