#include "screener/frames/ExportFrame.h"

#include "screener/frames/CalcWorkWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(ExportFrame, CalcFrame)

ExportFrame::ExportFrame() : CalcFrame(&CalcFrame::MakeWork<CalcWorkWnd>) {}

}  // namespace Qn::Screener
