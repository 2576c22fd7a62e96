/*
 * Keeps a column of texts as one pool id per row, and sorts, searches, copies and streams its rows
 * through those ids. A row that takes a new text holds it in the pool before giving up its old id,
 * and a row that goes away gives up its id too, so the pool's counts match the rows. Ids belong to
 * one pool: a copy into another column holds the text again there.
 */
#include <algorithm>

#include "core/table/ElementTraits.h"
#include "core/table/TypeColumn.h"

namespace Qn::Core {

using TextColumn = TypeColumn<CString>;

void TextColumn::Resize(uint32_t n) {
  // Shrinking goes through Truncate, which releases the ids of the lost rows. New rows get the
  // empty text, which is not counted, so nothing is held for them.
  if (n < m_ids.size()) return Truncate(n);
  ReserveToGrow(m_ids, n);
  m_ids.resize(n, TextPool::kEmpty);
}

// Calls sort with the order of two rows' texts: many rows compare the
// texts' ranks, found once, rather than the texts themselves.
template <class Sort>
static void WithTextOrder(const HugePageVector<uint32_t>& ids, const TextPool& pool, size_t rows, Sort&& sort) {
  // With 1,000,000 rows over 3,000 texts, sorting the 3,000 once leaves only integer comparisons;
  // 10 rows over the same pool compare their texts directly.
  if (rows > pool.Size()) {
    const std::vector<uint32_t> ranks = pool.Ranks();
    sort([&](uint32_t a, uint32_t b) { return ranks[ids[a]] < ranks[ids[b]]; });
  } else {
    sort([&](uint32_t a, uint32_t b) { return pool.Text(ids[a]) < pool.Text(ids[b]); });
  }
}

template <class It>
void TextColumn::SortRange(It first, It last, bool ascending) const {
  WithTextOrder(m_ids, m_pool, size_t(last - first), [&](auto less) {
    // Descending swaps the arguments instead of negating: !less would be true for equal texts, and
    // std::sort needs a strict order.
    if (ascending)
      SortRows(first, last, less);
    else
      SortRows(first, last, [&](uint32_t a, uint32_t b) { return less(b, a); });
  });
}

void TextColumn::SortIndex(std::vector<uint32_t>& order, bool ascending) const {
  SortRange(order.begin(), order.end(), ascending);
}

void TextColumn::PartialSortIndex(std::vector<uint32_t>& order, uint32_t first, uint32_t last,
                                  bool ascending) const {
  SortRange(order.begin() + first, order.begin() + last + 1, ascending);
}

int32_t TextColumn::Compare(uint32_t i, uint32_t j, bool ascending) const {
  if (m_ids[i] == m_ids[j]) return 0;
  // The pool holds each text once, so different ids mean different texts and one comparison
  // settles it. 1 means row i comes first: "a" against "b" gives 1 ascending and -1 descending.
  return (GetValue(i) < GetValue(j)) == ascending ? 1 : -1;
}

void TextColumn::StableSortIndex(std::vector<uint32_t>& order, bool ascending, const Ties& ties) const {
  WithTextOrder(m_ids, m_pool, order.size(), [&](auto less) {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
      if (less(i, j)) return ascending;
      if (less(j, i)) return !ascending;
      return ties(i, j) > 0;
    });
  });
}

void TextColumn::Gather(const uint32_t* rows, uint32_t count) {
  HugePageVector<uint32_t> ids;
  ids.reserve(count);
  for (uint32_t k = 0; k < count; ++k) ids.push_back(m_ids[rows[k]]);
  // The rows are distinct: as many as before is a reordering, which
  // leaves every text held as often.
  const bool dropsRows = count < m_ids.size();
  m_ids.swap(ids);
  if (dropsRows) m_pool.Recount(m_ids.data(), m_ids.size());
}

void TextColumn::ReadBinary(uint32_t row, std::istream& in) {
  CString value;
  ElementTraits<CString>::Read(in, value);
  SetValue(row, std::move(value));
}

void TextColumn::WriteBinary(uint32_t row, std::ostream& out) const {
  ElementTraits<CString>::Write(out, GetValue(row));
}

Column* TextColumn::SubClone(uint32_t first, uint32_t last) const {
  if (last >= m_ids.size() || last < first) return nullptr;
  auto* copy = new TypeColumn(last - first + 1);
  // The copy's new rows hold the uncounted empty text, so their ids are overwritten without a
  // release.
  for (uint32_t k = 0; k < copy->Size(); ++k) copy->m_ids[k] = copy->m_pool.Hold(GetValue(first + k));
  return copy;
}

Column* TextColumn::CloneRows(const uint32_t* rows, uint32_t count) const {
  auto* copy = new TypeColumn(count);
  for (uint32_t k = 0; k < count; ++k)
    if (rows[k] < m_ids.size()) copy->m_ids[k] = copy->m_pool.Hold(GetValue(rows[k]));
  return copy;
}

bool TextColumn::CopyRowsFrom(const Column& source, const uint32_t* from, const uint32_t* to, uint32_t count) {
  const auto* typed = dynamic_cast<const TypeColumn*>(&source);
  if (!typed) return false;
  for (uint32_t k = 0; k < count; ++k) {
    if (typed == this) {
      const uint32_t id = m_ids[from[k]];
      // Held before Replace releases the target's id: if a row is copied onto itself and alone
      // holds its text, releasing first would drop the text.
      m_pool.Hold(id);
      Replace(to[k], id);
    } else {
      Replace(to[k], m_pool.Hold(typed->GetValue(from[k])));
    }
  }
  return true;
}

void TextColumn::Find(const void* value, std::vector<uint32_t>& rows) const {
  const uint32_t id = m_pool.Find(*static_cast<const CString*>(value));
  if (id == TextPool::kAbsent) return;
  const size_t count = std::count(m_ids.begin(), m_ids.end(), id);
  // The pool finds the empty text even when no row holds it.
  if (count == 0) return;
  rows.reserve(rows.size() + count);
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) rows.push_back(static_cast<uint32_t>(i));
}

void TextColumn::Truncate(uint32_t n) {
  if (n >= m_ids.size()) return;
  for (size_t row = n; row < m_ids.size(); ++row) m_pool.Release(m_ids[row]);
  m_ids.resize(n);
}

}  // namespace Qn::Core
