#pragma once
// The special values and ranges of security ids and the bourse (market) ids.
#include <climits>
#include <cstdint>

namespace Qn::Data {

inline constexpr int32_t kNoSecurity = INT_MIN;

inline constexpr int32_t kBourseShangHai = 40030116;
inline constexpr int32_t kBourseShenZhen = 40030115;
inline constexpr int32_t kBourseHongKong = 40030057;
inline constexpr int32_t kBourseQingHe = 40039999;  // the system's own market

// Inclusive ranges of the numbering.
inline constexpr int32_t kFirstFundId = 2000001, kLastFundId = 3000000;
inline constexpr int32_t kFirstBondId = 3000001, kLastBondId = 4000000;
inline constexpr int32_t kFirstIndexId = 4000001, kLastIndexId = 5000000;
inline constexpr int32_t kFirstCustomIndexId = 4998600, kLastCustomIndexId = 4998999;

// The two reference indices, one of each exchange: their calendars stand for the markets'.
inline constexpr int32_t kReferenceIndices[] = {4000208, 4000001};

// The type id every custom index has: an index of the mainland market.
inline constexpr int32_t kCustomIndexTypeId = 0xF0;

constexpr bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }
constexpr bool IsCustomIndexId(int32_t id) { return InRange(id, kFirstCustomIndexId, kLastCustomIndexId); }

}  // namespace Qn::Data
