#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"

#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"

namespace Qn::AM::UI {

CQnAMWnd_HoldInfo::CQnAMWnd_HoldInfo() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_HoldInfoData>()) {}

LRESULT CQnAMWnd_HoldInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (OpenTradeDialog(message, true)) return 0;
  return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI
