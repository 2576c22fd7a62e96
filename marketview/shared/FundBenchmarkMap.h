#pragma once
// Which security is a fund's performance benchmark: the code table file
// kind 30118, id 68, of (fund id, benchmark id) pairs.
#include <cstdint>
#include <map>
#include <string_view>

namespace Qn::MarketView {

inline constexpr int32_t kCodeTableKind = 30118;
inline constexpr int32_t kBenchmarkTableId = 68;

// The pairs after the 20-byte head, the first pair of a fund winning; empty
// for a file of odd length.
std::map<int32_t, int32_t> ParseBenchmarkFile(std::string_view bytes);
// From the process-wide map, built on first use; 0 when the fund has none.
int32_t GetFundBenchmarkId(int32_t fundId);

}  // namespace Qn::MarketView
