#pragma once
// The position maps of the file engine: key text -> key index record for the
// keyed and full-data fills, and the maps of the data engine's direct modes,
// which no file provides yet (their builders answer null).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "driver/tables/PieceFile.h"

namespace Qn::Core {

// Each distinct key text (its parts, each followed by "-") to the position
// of the first record that has it, in code-unit order.
using Unique_Pos_Map = std::map<CString, tag_Pos_Info>;

// Keyed by one value; a lookup answers the equal key's position or the
// no-position value.
template <class Key>
class OrderedPosMap : public std::map<Key, tag_Pos_Info> {
 public:
  tag_Pos_Info Find(const Key& key) const {
    auto it = this->find(key);
    return it == this->end() ? tag_Pos_Info{} : it->second;
  }
};

using ID_Pos_Map = OrderedPosMap<int32_t>;
using ID_and_Date_Pos_Map = OrderedPosMap<std::pair<int32_t, int32_t>>;
using ID_and_DateTime_Pos_Map = OrderedPosMap<std::pair<int32_t, CString>>;

// Keys of N int32 sorted ascending (field by field), beside a map from a
// key's index to its position; a lookup finds the exact key by binary search.
template <size_t N>
class SortedKeyPosMap {
 public:
  using Key = std::array<int32_t, N>;

  tag_Pos_Info Find(const Key& key) const {
    auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it == keys.end() || *it != key) return {};
    auto pos = positions.find(static_cast<int32_t>(it - keys.begin()));
    return pos == positions.end() ? tag_Pos_Info{} : pos->second;
  }
  bool empty() const { return keys.empty(); }

  std::map<int32_t, tag_Pos_Info> positions;
  std::vector<Key> keys;  // ascending
};

using ID_Begin_End_Pos_Map = SortedKeyPosMap<3>;
using Four_Param_Info = std::array<int32_t, 4>;
using Four_Param_Map = SortedKeyPosMap<4>;

}  // namespace Qn::Core
