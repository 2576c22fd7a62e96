#pragma once
// The distinct texts of a text column, each stored once however many rows
// hold it. Tables of millions of rows repeat a few thousand names and codes,
// and a text cell of its own costs 32 bytes before its characters.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Core {

class TextPool {
 public:
  // The empty text: every pool has it, and rows holding it are not counted.
  static constexpr uint32_t kEmpty = 0;
  static constexpr uint32_t kAbsent = UINT32_MAX;

  TextPool();

  // A text stays where it is while any row holds it.
  const CString& Text(uint32_t id) const { return m_texts[id]; }

  // The id of the text, held by one more row.
  uint32_t Hold(const CString& text);
  uint32_t Hold(CString&& text);
  void Hold(uint32_t id) {
    if (id != kEmpty) ++m_counts[id];
  }
  // One row less holds the id; a text no row holds is dropped and its id
  // given to a later text.
  void Release(uint32_t id);
  // Counts the ids of the rows again and drops the texts none of them hold.
  void Recount(const uint32_t* ids, size_t count);

  // The id of the text, or kAbsent when no row holds it.
  uint32_t Find(const CString& text) const;
  // Texts held, the empty one included.
  size_t Size() const { return m_texts.size() - m_free.size(); }
  // Each id's place in the text order (ordinal, as the column sorts), for
  // sorting many rows by integer; dropped ids have none that matters.
  std::vector<uint32_t> Ranks() const;

 private:
  static constexpr uint32_t kFreed = UINT32_MAX;  // the count of a dropped id

  template <class Value>
  uint32_t HoldText(Value&& text);
  static uint32_t HashOf(const CString& text);
  // The slot of the text, or the empty slot where it would go.
  size_t SlotOf(const CString& text, uint32_t hash) const;
  void GrowSlots();
  void Unindex(uint32_t id);
  void Drop(uint32_t id);

  std::deque<CString> m_texts;   // by id: a deque, so texts never move
  std::vector<uint32_t> m_counts;  // rows holding each id, or kFreed
  std::vector<uint32_t> m_hashes;
  std::vector<uint32_t> m_free;
  // Open addressing with linear probing: id + 1 per slot, 0 when empty.
  std::vector<uint32_t> m_slots;
  size_t m_indexed = 0;
  uint32_t m_last = kEmpty;  // rows often repeat the text just held
};

}  // namespace Qn::Core
