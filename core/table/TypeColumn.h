/*
 * Stores one value per row in a vector and leaves reading, writing, ordering and equality to the
 * element type's traits. Sorting moves no values: it arranges a list of row indexes, which Gather
 * can then apply to the column. SortIndex and PartialSortIndex go through SortRows, while
 * StableSortIndex asks the caller's ties about equal values. The text specialisation uses SortRows
 * too, so it is included after the template.
 */
#pragma once
// A column of one element type holding one value per stored row. Texts have
// a column of their own, over a pool of distinct texts (TextColumn.h).
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/HugePageAllocator.h"
#include "core/table/Column.h"
#include "core/table/ElementTraits.h"

namespace Qn::Core {

// std::sort of row indexes, but a range already in strict order stays and
// one in strict reverse order is turned round: without ties that is the only
// order a sort can give, and pages often sort rows that came in date order.
template <class It, class Less>
void SortRows(It first, It last, Less less) {
  // Each scan stops at the first neighbours out of strict order. Rows with values {3, 5, 9} stay,
  // {9, 5, 3} are reversed and {3, 5, 5} go to std::sort; an empty or single-row range returns at
  // once.
  if (std::adjacent_find(first, last, [&](uint32_t a, uint32_t b) { return !less(a, b); }) == last) return;
  if (std::adjacent_find(first, last, [&](uint32_t a, uint32_t b) { return !less(b, a); }) == last)
    return std::reverse(first, last);
  std::sort(first, last, less);
}

template <class T>
class TypeColumn final : public Column {
  using Traits = ElementTraits<T>;

 public:
  explicit TypeColumn(uint32_t n = 0) : m_data(n, T()) {}

  // vector<bool> has no element to refer to, so its values come by copy.
  using ValueRef = std::conditional_t<std::is_same_v<T, bool>, bool, const T&>;
  ValueRef GetValue(uint32_t row) const { return m_data[row]; }
  void SetValue(uint32_t row, const T& value) { m_data[row] = value; }
  void SetValue(uint32_t row, T&& value) { m_data[row] = std::move(value); }

  void Resize(uint32_t n) override {
    ReserveToGrow(m_data, n);
    m_data.resize(n, T());
  }
  uint32_t Size() const override { return static_cast<uint32_t>(m_data.size()); }

  void SortIndex(std::vector<uint32_t>& order, bool ascending) const override {
    SortRange(order.begin(), order.end(), ascending);
  }

  void PartialSortIndex(std::vector<uint32_t>& order, uint32_t first, uint32_t last,
                        bool ascending) const override {
    // The last position is inclusive: first 2 and last 5 sort four entries.
    SortRange(order.begin() + first, order.begin() + last + 1, ascending);
  }

  int32_t Compare(uint32_t i, uint32_t j, bool ascending) const override {
    // The sign is the reverse of the usual comparison: 1 means row i comes first, so 3 against 7
    // gives 1 ascending and -1 descending.
    const int32_t way = ascending ? 1 : -1;
    if (Traits::Less(m_data[i], m_data[j])) return way;
    if (Traits::Less(m_data[j], m_data[i])) return -way;
    return 0;
  }

  void StableSortIndex(std::vector<uint32_t>& order, bool ascending, const Ties& ties) const override {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
      if (Traits::Less(m_data[i], m_data[j])) return ascending;
      if (Traits::Less(m_data[j], m_data[i])) return !ascending;
      // Ties use the sign of Compare, positive for i first; rows that the ties leave equal keep
      // the order they had.
      return ties(i, j) > 0;
    });
  }

  void Swap(uint32_t i, uint32_t j) override {
    // A bool vector hands out temporary proxies, which std::swap cannot take by reference.
    if constexpr (std::is_same_v<T, bool>)
      Values::swap(m_data[i], m_data[j]);
    else
      std::swap(m_data[i], m_data[j]);
  }

  void Gather(const uint32_t* rows, uint32_t count) override {
    Values arranged;
    arranged.reserve(count);
    // Values are moved out, so a row listed twice could find its value already gone: the rows must
    // be distinct and in range.
    for (uint32_t k = 0; k < count; ++k) arranged.push_back(std::move(m_data[rows[k]]));
    m_data.swap(arranged);
  }

  void ReadBinary(uint32_t row, std::istream& in) override {
    T value{};
    Traits::Read(in, value);
    m_data[row] = value;
  }
  void WriteBinary(uint32_t row, std::ostream& out) const override { Traits::Write(out, m_data[row]); }

  Column* Clone() const override { return new TypeColumn(*this); }

  Column* SubClone(uint32_t first, uint32_t last) const override {
    // Both ends are inclusive, so rows 2 to 4 give three values; a reversed range or one past the
    // end gives nullptr.
    if (last >= m_data.size() || last < first) return nullptr;
    auto* copy = new TypeColumn(0);
    copy->m_data.assign(m_data.begin() + first, m_data.begin() + last + 1);
    return copy;
  }

  Column* CloneRows(const uint32_t* rows, uint32_t count) const override {
    auto* copy = new TypeColumn(0);
    copy->m_data.reserve(count);
    // A row past the end gives a default value, so the copy still has count rows.
    for (uint32_t k = 0; k < count; ++k) copy->m_data.push_back(rows[k] < m_data.size() ? m_data[rows[k]] : T());
    return copy;
  }

  bool CopyRowsFrom(const Column& source, const uint32_t* from, const uint32_t* to, uint32_t count) override {
    const auto* typed = dynamic_cast<const TypeColumn*>(&source);
    if (!typed) return false;
    // Pairs are copied in order, so within one column later pairs see earlier writes: from {0, 1}
    // to {1, 2} puts row 0's value in both targets.
    for (uint32_t k = 0; k < count; ++k) m_data[to[k]] = typed->m_data[from[k]];
    return true;
  }

  void Find(const void* value, std::vector<uint32_t>& rows) const override {
    const T& wanted = *static_cast<const T*>(value);
    const size_t count =
        std::count_if(m_data.begin(), m_data.end(), [&](const T& v) { return Traits::Equal(v, wanted); });
    if (count == 0) return;
    rows.reserve(rows.size() + count);
    for (size_t i = 0; i < m_data.size(); ++i)
      if (Traits::Equal(m_data[i], wanted)) rows.push_back(static_cast<uint32_t>(i));
  }

  // The minimum keeps a larger n from growing the column.
  void Truncate(uint32_t n) override { m_data.resize(std::min<size_t>(n, m_data.size())); }

 private:
  template <class It>
  void SortRange(It first, It last, bool ascending) const {
    if (ascending)
      SortRows(first, last, [this](uint32_t a, uint32_t b) { return Traits::SortLess(m_data[a], m_data[b]); });
    else
      SortRows(first, last, [this](uint32_t a, uint32_t b) { return Traits::SortLess(m_data[b], m_data[a]); });
  }

  using Values = HugePageVector<T>;
  Values m_data;
};

}  // namespace Qn::Core

// The text column specialises the template before anything instantiates it.
#include "core/table/TextColumn.h"

namespace Qn::Core {

#define QN_EXTERN_TYPE_COLUMN(T) extern template class TypeColumn<T>;
// Code that includes this header does not instantiate the members of the listed types itself, so
// the program needs one explicit instantiation of each.
QN_FOR_EACH_ELEMENT_TYPE(QN_EXTERN_TYPE_COLUMN)
#undef QN_EXTERN_TYPE_COLUMN

}  // namespace Qn::Core
