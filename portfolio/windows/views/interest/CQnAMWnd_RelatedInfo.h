#pragma once
// The cash interest page (item 3005, 利息变化): how the account's idle cash
// earned interest.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalWnd.h"
#include "portfolio/windows/views/interest/CQnAMWnd_RelatedInfoData.h"

namespace Qn::AM::UI {

class CQnAMWnd_RelatedInfo : public CQnAMNormalWnd {
 public:
  CQnAMWnd_RelatedInfo() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_RelatedInfoData>()) {}
};

}  // namespace Qn::AM::UI
