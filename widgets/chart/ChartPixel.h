#pragma once
// Pixel positions from chart arithmetic: a value that is not finite or does
// not fit an int has no position and is not drawn.
#include <cmath>
#include <limits>

inline bool ChartPixel(double value, int* pixel) {
  const double truncated = std::trunc(value);
  if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
      truncated > std::numeric_limits<int>::max())
    return false;
  *pixel = static_cast<int>(truncated);
  return true;
}
