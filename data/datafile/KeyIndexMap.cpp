/*
 * Build fills exactly one of two forms, the sorted key column or the hash map, and IndexOf tells
 * them apart by whether the column is empty.
 */
#include "data/datafile/KeyIndexMap.h"

#include <algorithm>
#include <utility>

namespace Qn::Data {

void KeyIndexMap::Build(std::vector<int32_t> keys, bool lastWins) {
  Clear();
  m_lastWins = lastWins;
  if (std::is_sorted(keys.begin(), keys.end())) {
    m_keys = std::move(keys);
    return;
  }
  m_keyToIndex.reserve(keys.size());
  for (int32_t i = 0; i < static_cast<int32_t>(keys.size()); ++i) {
    const auto [entry, added] = m_keyToIndex.try_emplace(keys[i], i);
    if (!added && lastWins)
      entry->second = i;
  }
}

void KeyIndexMap::Clear() {
  m_keys.clear();
  m_keys.shrink_to_fit();
  m_keyToIndex.clear();
}

int32_t KeyIndexMap::IndexOf(int32_t key) const {
  if (m_keys.empty()) {
    const auto found = m_keyToIndex.find(key);
    return found == m_keyToIndex.end() ? -1 : found->second;
  }
  const auto [first, last] = std::equal_range(m_keys.begin(), m_keys.end(), key);
  if (first == last)
    return -1;
  // With keys 5, 7, 7, 9, key 7 spans positions 1 up to but not including 3: the first-wins answer
  // is 1, the last-wins answer is 3 - 1 = 2.
  return static_cast<int32_t>((m_lastWins ? last - 1 : first) - m_keys.begin());
}

}  // namespace Qn::Data
