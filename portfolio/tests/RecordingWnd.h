#pragma once
// A top-level window on the headless screen that records the messages the
// portfolio windows send or post to it (the grid commands, row selection,
// totals and the main program's messages), and runs a test step when it is
// posted kRunStep, so that a step can run inside a menu's tracking loop.
#include <functional>
#include <tuple>
#include <vector>

#include "app/MainMessages.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CWnd.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/CAdapterTab_AM.h"

namespace Qn::AM::Testing {

using Notice = std::tuple<UINT, WPARAM, LPARAM>;

class RecordingWnd : public CWnd {
 public:
  static constexpr UINT kRunStep = WM_APP + 31;

  explicit RecordingWnd(const CRect& rect = CRect(0, 0, 640, 480)) {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(), nullptr,
             nullptr);
  }
  std::vector<Notice> notices;
  std::function<void()> step;

  static bool Recorded(UINT message) {
    return (message >= UI::kFirstGridCommand && message <= UI::kLastGridCommand) ||
           message == UI::WM_AM_ROW_SELECTED || message == UI::WM_AM_UPDATE_TOTALS ||
           message == Qn::App::WM_MAIN_ACTIVITY_HINT || message == Qn::App::WM_SHOW_SECURITY;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRunStep) {
      if (step) step();
      return 0;
    }
    if (Recorded(message)) notices.emplace_back(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

inline void PumpMessages() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

}  // namespace Qn::AM::Testing
