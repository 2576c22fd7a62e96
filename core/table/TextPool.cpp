/*
 * Stores distinct texts under small ids, with a count of holders per id and a hash table from text
 * to id. HoldText finds or adds a text and counts it; Release and Recount pass ids that no row
 * holds to Drop, which unindexes the text and queues its id for reuse. Texts, counts and hashes
 * run parallel by id. Id 0, the empty text, stays out of the table.
 */
#include "core/table/TextPool.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string_view>

namespace Qn::Core {

TextPool::TextPool() : m_texts(1), m_counts(1, 0), m_hashes(1, 0) {}

uint32_t TextPool::Hold(const CString& text) { return HoldText(text); }
uint32_t TextPool::Hold(CString&& text) { return HoldText(std::move(text)); }

template <class Value>
uint32_t TextPool::HoldText(Value&& text) {
  if (text.IsEmpty()) return kEmpty;
  if (m_last != kEmpty && m_texts[m_last] == text) {
    ++m_counts[m_last];
    return m_last;
  }
  // Keeps the table at most half full, so a probe always meets an empty slot: with 16 slots, the
  // ninth text needs 18 and doubles them. This comes before SlotOf, whose result a rebuild would
  // make stale.
  if (2 * (m_indexed + 1) > m_slots.size()) GrowSlots();
  const uint32_t hash = HashOf(text);
  const size_t slot = SlotOf(text, hash);
  uint32_t id = m_slots[slot];
  if (id != 0) {
    --id;
    ++m_counts[id];
  } else {
    if (m_free.empty()) {
      id = static_cast<uint32_t>(m_texts.size());
      m_texts.emplace_back(std::forward<Value>(text));
      m_counts.push_back(1);
      m_hashes.push_back(hash);
    } else {
      id = m_free.back();
      m_free.pop_back();
      m_texts[id] = std::forward<Value>(text);
      m_counts[id] = 1;
      m_hashes[id] = hash;
    }
    m_slots[slot] = id + 1;
    ++m_indexed;
  }
  m_last = id;
  return id;
}

void TextPool::Release(uint32_t id) {
  if (id != kEmpty && --m_counts[id] == 0) Drop(id);
}

void TextPool::Recount(const uint32_t* ids, size_t count) {
  for (uint32_t& held : m_counts)
    if (held != kFreed) held = 0;
  // The ids must be live ones. Ids {3, 3, 5} leave counts of 2 and 1, and the other texts are
  // dropped.
  for (size_t k = 0; k < count; ++k) ++m_counts[ids[k]];
  for (uint32_t id = 1; id < m_counts.size(); ++id)
    if (m_counts[id] == 0) Drop(id);
}

uint32_t TextPool::Find(const CString& text) const {
  if (text.IsEmpty()) return kEmpty;
  // SlotOf needs at least one slot to form its mask.
  if (m_slots.empty()) return kAbsent;
  const uint32_t slot = m_slots[SlotOf(text, HashOf(text))];
  return slot != 0 ? slot - 1 : kAbsent;
}

std::vector<uint32_t> TextPool::Ranks() const {
  std::vector<uint32_t> held;
  held.reserve(Size());
  for (uint32_t id = 0; id < m_counts.size(); ++id)
    if (m_counts[id] != kFreed) held.push_back(id);
  std::sort(held.begin(), held.end(), [this](uint32_t a, uint32_t b) { return m_texts[a] < m_texts[b]; });
  std::vector<uint32_t> ranks(m_texts.size(), 0);
  // With "pear" as id 1 and "apple" as id 2, the ranks by id are {0, 2, 1}.
  for (uint32_t rank = 0; rank < held.size(); ++rank) ranks[held[rank]] = rank;
  return ranks;
}

uint32_t TextPool::HashOf(const CString& text) {
  return static_cast<uint32_t>(std::hash<std::u16string_view>()(text.View()));
}

size_t TextPool::SlotOf(const CString& text, uint32_t hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t slot = m_slots[i];
    if (slot == 0 || (m_hashes[slot - 1] == hash && m_texts[slot - 1] == text)) return i;
  }
}

void TextPool::GrowSlots() {
  m_slots.assign(std::max<size_t>(16, m_slots.size() * 2), 0);
  const size_t mask = m_slots.size() - 1;
  // The stored hashes place each id again; the texts are distinct, so none needs comparing.
  for (uint32_t id = 1; id < m_counts.size(); ++id) {
    if (m_counts[id] == kFreed) continue;
    size_t i = m_hashes[id] & mask;
    while (m_slots[i] != 0) i = (i + 1) & mask;
    m_slots[i] = id + 1;
  }
}

void TextPool::Unindex(uint32_t id) {
  const size_t mask = m_slots.size() - 1;
  size_t hole = m_hashes[id] & mask;
  while (m_slots[hole] != id + 1) hole = (hole + 1) & mask;
  // Later slots of the probe run move back into the hole, unless their own
  // start lies between the hole and them.
  for (size_t j = (hole + 1) & mask; m_slots[j] != 0; j = (j + 1) & mask) {
    const size_t home = m_hashes[m_slots[j] - 1] & mask;
    // Both distances wrap round the table. With the hole at 3, an entry in slot 5 moves if its
    // start is 3 (2 >= 2) but stays if it is 4 (1 < 2), since a probe from 4 does not cross the
    // hole.
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      m_slots[hole] = m_slots[j];
      hole = j;
    }
  }
  m_slots[hole] = 0;
  --m_indexed;
}

void TextPool::Drop(uint32_t id) {
  Unindex(id);
  // Destroyed and made again, so that a long text gives its memory back.
  std::destroy_at(&m_texts[id]);
  std::construct_at(&m_texts[id]);
  m_counts[id] = kFreed;
  m_free.push_back(id);
  if (m_last == id) m_last = kEmpty;
}

}  // namespace Qn::Core
