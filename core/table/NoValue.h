#pragma once
// The no-value sentinels that data readers store for a missing figure, and
// the text every cell rendering shows for them.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/base/COleDateTime.h"
#include "platform/base/Types.h"

namespace Qn::Core {

// The common empty-cell text.
inline constexpr const char16_t* EMPTY_TEXT = u"--";

inline constexpr WCHAR NOVALUE_CHAR = u'-';
inline constexpr uint8_t NOVALUE_BYTE = 0xFF;
inline constexpr int16_t NOVALUE_INT2 = INT16_MIN;
inline constexpr uint16_t NOVALUE_UINT2 = 0xFFFF;
inline constexpr int32_t NOVALUE_INT4 = INT32_MIN;
inline constexpr uint32_t NOVALUE_UINT4 = 0xFFFFFFFFu;
inline constexpr int64_t NOVALUE_INT8 = INT64_MIN;
inline constexpr uint64_t NOVALUE_UINT8 = UINT64_MAX;
inline constexpr float NOVALUE_FLOAT = -FLT_MAX;
inline constexpr double NOVALUE_DOUBLE = -DBL_MAX;

// The no-value date-time is the null one, as a NULL field reads: the zero
// date-time is a real date (1899-12-30). Any date-time that is not valid
// prints as an empty cell.
inline COleDateTime NoValueDateTime() {
  COleDateTime value;
  value.SetStatus(COleDateTime::null);
  return value;
}

// Floating-point sentinels are matched with a tolerance of 0.1; only the
// sentinel itself lies that close, NaN and infinities never do.
inline bool IsNoValue(float v) { return std::fabs(v - NOVALUE_FLOAT) < 0.1f; }
inline bool IsNoValue(double v) { return std::fabs(v - NOVALUE_DOUBLE) < 0.1; }

// Whether a figure has no number to show: the sentinel, or a NaN or an
// infinity, which arithmetic or a reader gives where there is no figure.
inline bool IsNoFigure(float v) { return !std::isfinite(v) || IsNoValue(v); }
inline bool IsNoFigure(double v) { return !std::isfinite(v) || IsNoValue(v); }

}  // namespace Qn::Core
