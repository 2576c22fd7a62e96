// The holdings panel's tab control passes its resizes and repaints on to its
// parent, which lays out and backs the charts over the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Paint.h"
#include "portfolio/windows/frame/CQnAMWnd_TabCtrl.h"

namespace Qn::AM::UI::PortfolioTabCtrlTest {
namespace {

// Notes the resizes and repaints it is sent; a repaint notes whether the tab
// control still waited for its own painting then.
class PanelWnd : public CWnd {
 public:
  PanelWnd() { CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  std::vector<std::string> heard;
  CWnd* tabs = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE)
      heard.push_back("size " + std::to_string(wParam) + " " + std::to_string(lParam));
    if (message == WM_PAINT && tabs)
      heard.push_back(::GetUpdateRect(tabs->m_hWnd, nullptr, FALSE) ? "paint before the tabs" : "paint");
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(PortfolioTabCtrlTest, ResizesAndRepaintsReachTheParent) {
  PanelWnd panel;
  CQnAMWnd_TabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &panel, 110));
  tabs.InsertItem(0, u"资产变化");
  panel.tabs = &tabs;
  panel.heard.clear();

  tabs.MoveWindow(0, 0, 300, 200, FALSE);
  EXPECT_EQ(panel.heard, (std::vector<std::string>{"size 0 0"}));  // SIZE_RESTORED, no size
  panel.heard.clear();
  tabs.Invalidate(FALSE);
  tabs.UpdateWindow();
  EXPECT_EQ(panel.heard, (std::vector<std::string>{"paint"}));
  tabs.DestroyWindow();
  panel.DestroyWindow();
}

}  // namespace
}  // namespace Qn::AM::UI::PortfolioTabCtrlTest
