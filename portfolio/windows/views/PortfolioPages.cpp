/*
 * Maps a navigation item id to a newly made page object of the matching class. The caller owns the
 * result, and its window does not come into being here.
 */
#include "portfolio/windows/views/PortfolioPages.h"

#include "portfolio/windows/views/cash/CQnAMWnd_Fund.h"
#include "portfolio/windows/views/dividends/CQnAMWnd_FSP.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"
#include "portfolio/windows/views/interest/CQnAMWnd_RelatedInfo.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysis.h"
#include "portfolio/windows/views/trades/CQnAMWnd_Trade.h"

namespace Qn::AM::UI {

namespace portfoliopages {

constexpr int kCashPageId = 3001;
constexpr int kTradesPageId = 3002;
constexpr int kHoldingsPageId = 3003;
constexpr int kDividendsPageId = 3004;
constexpr int kInterestPageId = 3005;
constexpr int kNavPageId = 3006;

}  // namespace portfoliopages

// Each call makes a fresh object, which also raises the live page count, so a page that is made
// and dropped can close the ledger connection when it was the only one. A new page needs both an
// id constant and a case here; without the case its id yields null.
std::unique_ptr<CQnAMNormalWnd> MakePortfolioPage(int pageId) {
  using namespace portfoliopages;
  switch (pageId) {
    case kCashPageId: return std::make_unique<CQnAMWnd_Fund>();
    case kTradesPageId: return std::make_unique<CQnAMWnd_Trade>();
    case kHoldingsPageId: return std::make_unique<CQnAMWnd_HoldInfo>();
    case kDividendsPageId: return std::make_unique<CQnAMWnd_FSP>();
    case kInterestPageId: return std::make_unique<CQnAMWnd_RelatedInfo>();
    case kNavPageId: return std::make_unique<CQnAMWnd_NAVAnalysis>();
    default: return nullptr;
  }
}

}  // namespace Qn::AM::UI
