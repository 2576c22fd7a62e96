#pragma once
// The pages of the portfolio's work window, by navigation item id.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalWnd.h"

namespace Qn::AM::UI {

// A page object for 3001 to 3006 (cash records, trade records, holdings,
// dividends and rights, cash interest, NAV analysis), its grid set to the
// page's kind; null for any other id. The caller creates its window.
std::unique_ptr<CQnAMNormalWnd> MakePortfolioPage(int pageId);

}  // namespace Qn::AM::UI
