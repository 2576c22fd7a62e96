#include "screener/frames/FilterFrame.h"

#include "screener/frames/CalcWorkWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(FilterFrame, CalcFrame)

FilterFrame::FilterFrame() : CalcFrame(&CalcFrame::MakeWork<CalcWorkWnd>) {}

}  // namespace Qn::Screener
