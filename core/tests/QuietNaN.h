#pragma once
// The quiet NaN that the column and cell tests store, find and render.
#include <limits>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
