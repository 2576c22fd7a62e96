#pragma once
// The holdings page (item 3003, the page the portfolio opens with): the
// holdings table and the trade commands for the focused holding.
#include "portfolio/windows/views/CQnAMNormalWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_HoldInfo : public CQnAMNormalWnd {
 public:
  CQnAMWnd_HoldInfo();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace Qn::AM::UI
