#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"

#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PendingDialogs.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"

namespace Qn::AM::UI {

namespace holdinfo {

constexpr UINT kTradeCommands[] = {WM_AM_BUY, WM_AM_SELL, WM_AM_FUND_SUBSCRIBE, WM_AM_FUND_PURCHASE, WM_AM_FUND_REDEEM};

}  // namespace holdinfo

CQnAMWnd_HoldInfo::CQnAMWnd_HoldInfo() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_HoldInfoData>()) {}

LRESULT CQnAMWnd_HoldInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LogPendingDialogCommand(message, holdinfo::kTradeCommands)) return 0;
  return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI
