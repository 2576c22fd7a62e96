#pragma once
// The key map of a data file: key to record index, holding for each key only
// the index that wins among duplicates (the first, or the last with
// `lastWins`).
//
// Data files are sorted by their key, so when the keys never descend the map
// is the key column itself: a lookup is a binary search for the first or the
// last record of the key, and building costs one copy of the keys. Keys out
// of order fill a hash map instead. Both forms answer alike.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Qn::Data {

class KeyIndexMap {
 public:
  // Replaces the maps with those of the keys, given in record order.
  void Build(std::vector<int32_t> keys, bool lastWins);
  void Clear();
  bool Empty() const { return m_keys.empty() && m_keyToIndex.empty(); }

  // The winning index of the key; -1 when the key is absent.
  int32_t IndexOf(int32_t key) const;

 private:
  bool m_lastWins = false;
  std::vector<int32_t> m_keys;  // ascending keys, one per record
  std::unordered_map<int32_t, int32_t> m_keyToIndex;
};

}  // namespace Qn::Data
