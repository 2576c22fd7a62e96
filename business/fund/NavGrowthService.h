#pragma once
// The remote fund NAV growth service: one HTTP POST per question, to the URL
// under [File] "FundNavRaiseRate" of the user's server list (used whole).
//
// Request (little-endian int32, no padding): type 0, N, N fund ids, P, P
// period starts, P, P period ends; 16 + 4N + 8P bytes. Reply: int32 U, the
// length of the unpacked payload, then a zlib stream of it; the payload is
// N x P float32 growth rates (fractions), fund-major, -FLT_MAX for none.
//
// The post waits at most the time-out of "config.ini" [File]
// "FundNavRaiseRateTimeout" (seconds, 30 when missing or not above 0).
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Qn::Business {

using NavGrowthPeriods = std::set<std::pair<int, int>>;  // (start, end) yyyymmdd, ordered

inline constexpr int32_t kNavGrowthRequestType = 0;
inline constexpr int kNavGrowthDefaultTimeoutSeconds = 30;

std::vector<uint8_t> EncodeNavGrowthRequest(const std::vector<int>& funds, const NavGrowthPeriods& periods);

enum class NavGrowthReply {
  kDone,
  kEmpty,     // no body
  kShort,     // fewer than the 4 bytes of U
  kLength,    // U is not 4 x N x P
  kUnpacked,  // the stream does not unpack to exactly U bytes
};

// The N x P values of a reply; `values` is cleared first and filled only on kDone.
NavGrowthReply DecodeNavGrowthReply(const uint8_t* body, size_t size, size_t funds, size_t periods,
                                    std::vector<float>& values);

// The time-out of the post in milliseconds.
int NavGrowthTimeoutMs();

// Posts the request to the service and decodes its reply. False when the
// address is missing, the post fails or times out, or the reply is not kDone.
bool AskNavGrowth(const std::vector<int>& funds, const NavGrowthPeriods& periods, std::vector<float>& values);

}  // namespace Qn::Business
