#pragma once
// Status words that the update services answer for a file check (see
// ClientDataEngine.h).

namespace Qn::Drive::Engine {

// The data cannot be had from the service: final.
inline constexpr int kNotObtainable = -1;
// The download or the check failed: worth a retry.
inline constexpr int kRetry = -2;

}  // namespace Qn::Drive::Engine
