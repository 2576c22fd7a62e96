#pragma once
// AMFrame: the window a host places in its child frame to show the
// portfolio: the information strip (55 pixels) above the work window. The
// host forwards its commands 11601 to 11605 as WM_FORWARD_SUBCOMMAND, which
// select the pages 3001 to 3005; the frame answers each with
// WM_SET_FRAME_CAPTION to its parent. When its window goes, the portfolio
// user is logged out and the ledger connection closed.
#include <memory>

#include "platform/mfc/CWnd.h"

namespace Qn::AM::UI {

class AMInfoWnd;
class AMWorkWnd;

class AMFrame : public CWnd {
  DECLARE_DYNAMIC(AMFrame)

 public:
  static constexpr UINT kInfoWndId = 4097;
  static constexpr UINT kWorkWndId = 4098;
  static constexpr int kInfoHeight = 55;
  // The host commands and the first page they select.
  static constexpr UINT kFirstCommand = 11601;
  static constexpr UINT kLastCommand = 11605;

  AMFrame();
  ~AMFrame() override;

  // The information strip, for the module's totals window.
  CWnd* GetInfoWnd() const;
  // The current page's view when it has a window, else null.
  CWnd* GetCurRightWnd() const;
  AMWorkWnd& GetWorkWnd() const { return *m_work; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreateChildren();
  void OnSize();
  void OnDestroy();

  // Declared so that the work window is deleted before the strip.
  std::unique_ptr<AMInfoWnd> m_info;
  std::unique_ptr<AMWorkWnd> m_work;
};

}  // namespace Qn::AM::UI
