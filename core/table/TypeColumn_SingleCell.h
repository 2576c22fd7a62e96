#pragma once
// A column that holds one value standing for every row, with a nominal
// row count.
#include <algorithm>
#include <vector>

#include "core/table/Column.h"
#include "core/table/ElementTraits.h"

namespace Qn::Core {

template <class T>
class TypeColumn_SingleCell final : public Column {
  using Traits = ElementTraits<T>;

 public:
  explicit TypeColumn_SingleCell(uint32_t n = 1) : m_value(), m_count(n) {}

  const T& GetValue() const { return m_value; }
  void SetValue(const T& value) { m_value = value; }

  void Resize(uint32_t n) override { m_count = n; }
  uint32_t Size() const override { return m_count; }

  void SortIndex(std::vector<uint32_t>&, bool) const override {}
  void PartialSortIndex(std::vector<uint32_t>&, uint32_t, uint32_t, bool) const override {}
  int32_t Compare(uint32_t, uint32_t, bool) const override { return 0; }
  // Every row holds the one value: the ties decide alone.
  void StableSortIndex(std::vector<uint32_t>& order, bool, const Ties& ties) const override {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) { return ties(i, j) > 0; });
  }
  void Swap(uint32_t, uint32_t) override {}
  // The one value stays unless no row is left.
  void Gather(const uint32_t*, uint32_t count) override { Truncate(count); }

  void ReadBinary(uint32_t, std::istream& in) override { Traits::Read(in, m_value); }
  void WriteBinary(uint32_t, std::ostream& out) const override { Traits::Write(out, m_value); }

  Column* Clone() const override { return new TypeColumn_SingleCell(*this); }
  Column* SubClone(uint32_t, uint32_t) const override { return Clone(); }
  Column* CloneRows(const uint32_t*, uint32_t count) const override {
    auto* copy = new TypeColumn_SingleCell(*this);
    copy->m_count = count;
    return copy;
  }

  // One value stands for every row: copies go cell by cell.
  bool CopyRowsFrom(const Column&, const uint32_t*, const uint32_t*, uint32_t) override { return false; }

  void Find(const void* value, std::vector<uint32_t>& rows) const override {
    if (Traits::Equal(m_value, *static_cast<const T*>(value))) rows.push_back(0);
  }

  // Truncating to nothing forgets the value; the nominal count stays.
  void Truncate(uint32_t n) override {
    if (n == 0) m_value = T();
  }

 private:
  T m_value;
  uint32_t m_count;
};

#define QN_EXTERN_SINGLE_CELL(T) extern template class TypeColumn_SingleCell<T>;
QN_FOR_EACH_ELEMENT_TYPE(QN_EXTERN_SINGLE_CELL)
#undef QN_EXTERN_SINGLE_CELL

}  // namespace Qn::Core
