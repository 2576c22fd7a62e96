#pragma once
// Constants the statistics share for their figures: the no-value double, the
// margin within which a figure counts as 0, and the divisors that show
// amounts and share counts in ten thousands (万) and hundred millions (亿).
#include "core/table/NoValue.h"

namespace Qn::Business {

inline constexpr double kNone = Core::NOVALUE_DOUBLE;
inline constexpr double kTiny = 0.000001;
inline constexpr double kTenThousand = 10000;
inline constexpr double kHundredMillion = 100000000;

}  // namespace Qn::Business
