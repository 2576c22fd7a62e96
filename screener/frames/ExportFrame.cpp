/*
 * Hands CalcFrame the function that makes its work window; the rest is inherited.
 */
#include "screener/frames/ExportFrame.h"

#include "screener/export/Calc_ExportWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(ExportFrame, CalcFrame)

ExportFrame::ExportFrame() : CalcFrame(&CalcFrame::MakeWork<Calc_ExportWnd>) {}

}  // namespace Qn::Screener
