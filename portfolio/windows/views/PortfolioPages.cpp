#include "portfolio/windows/views/PortfolioPages.h"

#include "portfolio/windows/views/cash/CQnAMWnd_Fund.h"
#include "portfolio/windows/views/dividends/CQnAMWnd_FSP.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"
#include "portfolio/windows/views/interest/CQnAMWnd_RelatedInfo.h"
#include "portfolio/windows/views/trades/CQnAMWnd_Trade.h"

namespace Qn::AM::UI {

namespace portfoliopages {

// The grid kind of each page, 3001 onwards.
constexpr int kPageGridKinds[] = {
    CQnAMGridWnd::kCashRecords,        CQnAMGridWnd::kTradeRecords, CQnAMGridWnd::kHoldings,
    CQnAMGridWnd::kDividendsAndRights, CQnAMGridWnd::kInterestInfo, CQnAMGridWnd::kNavAnalysis,
};
constexpr int kFirstPageId = 3001;
constexpr int kCashPageId = 3001;
constexpr int kTradesPageId = 3002;
constexpr int kHoldingsPageId = 3003;
constexpr int kDividendsPageId = 3004;
constexpr int kInterestPageId = 3005;

}  // namespace portfoliopages

std::unique_ptr<CQnAMNormalWnd> MakePortfolioPage(int pageId) {
  using namespace portfoliopages;
  const int index = pageId - kFirstPageId;
  if (index < 0 || index >= static_cast<int>(std::size(kPageGridKinds))) return nullptr;
  switch (pageId) {
    case kCashPageId: return std::make_unique<CQnAMWnd_Fund>();
    case kTradesPageId: return std::make_unique<CQnAMWnd_Trade>();
    case kHoldingsPageId: return std::make_unique<CQnAMWnd_HoldInfo>();
    case kDividendsPageId: return std::make_unique<CQnAMWnd_FSP>();
    case kInterestPageId: return std::make_unique<CQnAMWnd_RelatedInfo>();
    default: break;
  }
  auto dataWnd = std::make_unique<CQnAMNormalDataWnd>();
  dataWnd->GetGrid().SetPageKind(kPageGridKinds[index]);
  return std::make_unique<CQnAMNormalWnd>(std::move(dataWnd));
}

}  // namespace Qn::AM::UI
