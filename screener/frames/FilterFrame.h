#pragma once
// FilterFrame: the screening frame (command 10354): keeps the samples that satisfy
// a combination of indicator conditions. Its layout and relays are CalcFrame's;
// its work window is Calc_FilterWnd.
#include "screener/frames/CalcFrame.h"

namespace Qn::Screener {

class FilterFrame : public CalcFrame {
  DECLARE_DYNAMIC(FilterFrame)

 public:
  FilterFrame();
};

}  // namespace Qn::Screener
