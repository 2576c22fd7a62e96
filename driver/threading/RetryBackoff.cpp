#include "driver/threading/RetryBackoff.h"

#include <algorithm>

namespace Qn::Drive::Threading {

int64_t RetryDelayMs(int64_t periodMs, int32_t failures) {
  int64_t delay = periodMs;
  for (int32_t i = 0; i < failures && delay > 0 && delay < kRetryCapMs; ++i)
    delay *= 2;
  return failures > 0 ? std::max(periodMs, std::min(delay, kRetryCapMs)) : periodMs;
}

}  // namespace Qn::Drive::Threading
