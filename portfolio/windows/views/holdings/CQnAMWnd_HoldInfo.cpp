#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"

#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/PortfolioTexts.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"

namespace Qn::AM::UI {

namespace holdinfo {

struct TradeCommand {
  UINT message;
  const WCHAR* text;
};
constexpr TradeCommand kTradeCommands[] = {
    {WM_AM_BUY, u"买入基金"},           {WM_AM_SELL, u"卖出基金"},          {WM_AM_FUND_SUBSCRIBE, u"认购基金"},
    {WM_AM_FUND_PURCHASE, u"申购基金"}, {WM_AM_FUND_REDEEM, u"赎回基金"},
};

}  // namespace holdinfo

CQnAMWnd_HoldInfo::CQnAMWnd_HoldInfo() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_HoldInfoData>()) {}

LRESULT CQnAMWnd_HoldInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& command : holdinfo::kTradeCommands) {
    if (command.message != message) continue;
    // The trade entry dialogs come later; until then the command is logged.
    Portfolio::CQnAMModule::ReportMsg(FormatString(kDialogNotProvidedFormat, command.text).GetString(),
                                      Portfolio::kReportLog);
    return 0;
  }
  return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI
