#pragma once
// How long a polling loop waits before its next step after failed steps in
// a row: its period, doubled for each failure up to kRetryCapMs, so that a
// service that is down is asked less and less often; a success gives the
// period again. A period above the cap is never shortened.
#include <cstdint>

namespace Qn::Drive::Threading {

inline constexpr int64_t kRetryCapMs = 60'000;

// The wait after `failures` failed steps in a row (none: the period itself).
int64_t RetryDelayMs(int64_t periodMs, int32_t failures);

}  // namespace Qn::Drive::Threading
