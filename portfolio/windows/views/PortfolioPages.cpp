#include "portfolio/windows/views/PortfolioPages.h"

#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"

namespace Qn::AM::UI {

namespace portfoliopages {

// The grid kind of each page, 3001 onwards.
constexpr int kPageGridKinds[] = {
    CQnAMGridWnd::kCashRecords,        CQnAMGridWnd::kTradeRecords, CQnAMGridWnd::kHoldings,
    CQnAMGridWnd::kDividendsAndRights, CQnAMGridWnd::kInterestInfo, CQnAMGridWnd::kNavAnalysis,
};
constexpr int kFirstPageId = 3001;
constexpr int kHoldingsPageId = 3003;

}  // namespace portfoliopages

std::unique_ptr<CQnAMNormalWnd> MakePortfolioPage(int pageId) {
  using namespace portfoliopages;
  const int index = pageId - kFirstPageId;
  if (index < 0 || index >= static_cast<int>(std::size(kPageGridKinds))) return nullptr;
  if (pageId == kHoldingsPageId) return std::make_unique<CQnAMWnd_HoldInfo>();
  auto dataWnd = std::make_unique<CQnAMNormalDataWnd>();
  dataWnd->GetGrid().SetPageKind(kPageGridKinds[index]);
  return std::make_unique<CQnAMNormalWnd>(std::move(dataWnd));
}

}  // namespace Qn::AM::UI
