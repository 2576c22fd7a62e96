/*
 * Passes CalcFrame the maker of its work window and inherits the rest.
 */
#include "screener/frames/FilterFrame.h"

#include "screener/filter/Calc_FilterWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(FilterFrame, CalcFrame)

FilterFrame::FilterFrame() : CalcFrame(&CalcFrame::MakeWork<Calc_FilterWnd>) {}

}  // namespace Qn::Screener
