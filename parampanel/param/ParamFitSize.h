#pragma once
// Fit sizes add widths and row counts read from scripts; a sum beyond 32
// bits stays at the limit instead of overflowing.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/base/Types.h"

inline LONG ParamFitSum(int64_t sum) { return static_cast<LONG>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)); }
