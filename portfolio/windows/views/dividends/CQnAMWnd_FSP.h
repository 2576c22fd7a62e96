#pragma once
// The dividends and rights page (item 3004): read-only, its menu offers only
// 刷新 and 重新计算.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalWnd.h"
#include "portfolio/windows/views/dividends/CQnAMWnd_FSPData.h"

namespace Qn::AM::UI {

class CQnAMWnd_FSP : public CQnAMNormalWnd {
 public:
  CQnAMWnd_FSP() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_FSPData>()) {}
};

}  // namespace Qn::AM::UI
