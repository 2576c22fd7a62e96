#pragma once
// The fund chart frame: the window the main program puts into its child
// frame for the fund chart command. It holds the NAV chart on the left and a
// right-hand column of 260 pixels with the quote panel above the
// basic-information panel, hands the fund on show to all three, follows the
// funds other windows show (WM_SHOW_SECURITY) and remembers the last one in
// the user's "User.ini" [FundChart] CurrentFundId.
//
// The main program creates the window (WS_CHILD, an empty rectangle, its
// child frame as parent, id 4097); the three children are created on
// WM_CREATE and laid out on every WM_SIZE once all three exist.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace Qn::MarketView {

class FundKChartWnd;
class BaseInfoWnd;
class HQInfoWnd;

// Sent to the parent on creation with wParam = kFundChartCommand, lParam 0:
// the parent takes its caption from the command's menu text.
inline constexpr UINT WM_SET_FRAME_CAPTION = 1832;
// Received from the main program: show the security whose id is in wParam.
inline constexpr UINT WM_SHOW_SECURITY = 1027;
// Posted to the main window by a caption button: wParam the command, lParam the fund.
inline constexpr UINT WM_OPEN_COMMAND_FOR_SECURITY = 1926;
// The main program's fund chart command.
inline constexpr UINT kFundChartCommand = 12019;

class FundChartFrame : public CWnd {
  DECLARE_DYNAMIC(FundChartFrame)

 public:
  static constexpr UINT kChartId = 16385;
  static constexpr UINT kBasePanelId = 16386;
  static constexpr UINT kQuotePanelId = 16387;
  // The id the main program gives the frame inside its child frame.
  static constexpr UINT kFrameId = 4097;
  static constexpr int kCaptionHeight = 30;
  static constexpr int kColumnWidth = 260;
  // The fund of a user who never chose one.
  static constexpr int32_t kDefaultFundId = 2000084;
  static constexpr COLORREF kLineColor = RGB(128, 0, 0);

  // The fund to show first (0 or below: none until WM_SHOW_SECURITY); the
  // child objects are made now, their windows on WM_CREATE.
  explicit FundChartFrame(int32_t fundId);
  ~FundChartFrame() override;

  // "User.ini" [FundChart] CurrentFundId of the user's folder, the fund
  // the user last showed; kDefaultFundId when the file or key is missing.
  static int32_t ReadCurrentFund();
  // The fund id becomes ReadCurrentFund().
  void LoadCurrentFund() { m_fundId = ReadCurrentFund(); }
  // Writes the fund id there; nothing while it is 0.
  void SaveCurrentFund();
  // The index of the first caption button holding the client point, -1 for none.
  int _PointIn(POINT point) const;

  int32_t GetFundId() const { return m_fundId; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnCreateChildren();
  void OnSize();
  void OnPaint();
  void OnLButtonDown(POINT point);
  void OnShowSecurity(WPARAM securityId);

  std::unique_ptr<FundKChartWnd> m_chart;
  std::unique_ptr<BaseInfoWnd> m_basePanel;
  std::unique_ptr<HQInfoWnd> m_quotePanel;
  int32_t m_fundId = 0;
  CRect m_captionRect;
  CRect m_chartRect;
  CRect m_quoteRect;
  CRect m_baseRect;
  // Module commands shown as caption buttons; nothing fills the list, so the
  // caption strip stays empty and its clicks post nothing.
  std::vector<int32_t> m_captionCommands;
  std::vector<CRect> m_captionButtons;
};

}  // namespace Qn::MarketView
