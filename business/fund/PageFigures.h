#pragma once
// The figures the fund list pages compute from record values: differences
// between two report periods and shares of a base. A figure that arithmetic
// cannot give (an operand without a value, a base not above 0) is the
// no-value double, never inf or NaN. A text cell with nothing to show holds
// "--" where a page says so.
#include "core/table/NoValue.h"
#include "platform/base/CString.h"

namespace Qn::Business {

// a − b; no value when either has none.
inline double PeriodChange(double a, double b) {
  return Core::IsNoValue(a) || Core::IsNoValue(b) ? Core::NOVALUE_DOUBLE : a - b;
}

// value / base × 100; no value when either has none or the base is not above 0.
inline double SharePercent(double value, double base) {
  if (Core::IsNoValue(value) || Core::IsNoValue(base) || !(base > 0))
    return Core::NOVALUE_DOUBLE;
  return value / base * 100;
}

// The percentages of the holding statistics: SharePercent, and on a fund's
// own row no value unless above 0, on a summary row no value below 0.
inline double FundRowPercent(double value, double base) {
  const double percent = SharePercent(value, base);
  return percent > 0 ? percent : Core::NOVALUE_DOUBLE;
}
inline double SummaryRowPercent(double value, double base) {
  const double percent = SharePercent(value, base);
  return percent < 0 ? Core::NOVALUE_DOUBLE : percent;
}

// The text, or "--" when it is empty.
inline CString OrDashes(const CString& text) { return text.IsEmpty() ? CString(Core::EMPTY_TEXT) : text; }

}  // namespace Qn::Business
