#pragma once
// The no-value sentinel and the small formatting functions that the chart,
// its panels, the yield chart and the overlay chooser share.
#include <cfloat>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::MarketView {

// Every value read by the module that is missing holds this.
inline constexpr double kNoValue = -DBL_MAX;

bool IsNearZero(double value);  // |x| < 0.0001
bool IsNoValue(double value);   // |x + DBL_MAX| < 0.0001

CString FormatShortDate(int32_t date);        // 20240305: "24-03-05"
CString FormatSlashDate(int32_t date);        // 20240305: "2024/03/05"
CString FormatDateWithWeekday(int32_t date);  // 20240305: "2024-03-05 [二]"
// "-" for the sentinel and for a figure arithmetic cannot give (NaN, an
// infinity), else the value in the printf format.
CString FormatValue(const CString& format, double value);
// "%.3f亿" above 1e8, "%.3f万" above 1e4, else "%.0f".
CString FormatShareCount(double value);

}  // namespace Qn::MarketView
