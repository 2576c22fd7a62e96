#pragma once
// ExportFrame: the indicator export frame (command 10353): extracts a table of indicator
// values for the chosen samples. Its layout and relays are CalcFrame's;
// its work window is Calc_ExportWnd.
#include "screener/frames/CalcFrame.h"

namespace Qn::Screener {

class ExportFrame : public CalcFrame {
  DECLARE_DYNAMIC(ExportFrame)

 public:
  ExportFrame();
};

}  // namespace Qn::Screener
