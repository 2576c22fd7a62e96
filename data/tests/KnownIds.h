#pragma once
// Ids the data tests ask about: the markets, the demo's first stock and the
// first custom indices.
#include <cstdint>

inline constexpr int32_t kShanghai = 40030116;
inline constexpr int32_t kShenzhen = 40030115;
inline constexpr int32_t kStock = 1000001;
inline constexpr int32_t kCustomIndex = 4998600;
inline constexpr int32_t kSecondCustomIndex = 4998601;
inline constexpr int32_t kThirdCustomIndex = 4998602;
