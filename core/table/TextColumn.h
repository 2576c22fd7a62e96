#pragma once
// The text column: each row holds the id of its text in the column's pool,
// so that a text repeated over millions of rows is stored once. Included by
// TypeColumn.h; the interface is that of every TypeColumn.
#include <algorithm>
#include <vector>

#include "core/base/HugePageAllocator.h"
#include "core/table/Column.h"
#include "core/table/TextPool.h"

namespace Qn::Core {

template <class T>
class TypeColumn;

template <>
class TypeColumn<CString> final : public Column {
 public:
  explicit TypeColumn(uint32_t n = 0) : m_ids(n, TextPool::kEmpty) {}

  // The reference lasts while a row holds the text.
  using ValueRef = const CString&;
  ValueRef GetValue(uint32_t row) const { return m_pool.Text(m_ids[row]); }
  void SetValue(uint32_t row, const CString& value) { Replace(row, m_pool.Hold(value)); }
  void SetValue(uint32_t row, CString&& value) { Replace(row, m_pool.Hold(std::move(value))); }

  void Resize(uint32_t n) override;
  uint32_t Size() const override { return static_cast<uint32_t>(m_ids.size()); }

  void SortIndex(std::vector<uint32_t>& order, bool ascending) const override;
  void PartialSortIndex(std::vector<uint32_t>& order, uint32_t first, uint32_t last,
                        bool ascending) const override;
  int32_t Compare(uint32_t i, uint32_t j, bool ascending) const override;
  void StableSortIndex(std::vector<uint32_t>& order, bool ascending, const Ties& ties) const override;

  void Swap(uint32_t i, uint32_t j) override { std::swap(m_ids[i], m_ids[j]); }
  void Gather(const uint32_t* rows, uint32_t count) override;
  void ReadBinary(uint32_t row, std::istream& in) override;
  void WriteBinary(uint32_t row, std::ostream& out) const override;

  Column* Clone() const override { return new TypeColumn(*this); }
  Column* SubClone(uint32_t first, uint32_t last) const override;
  Column* CloneRows(const uint32_t* rows, uint32_t count) const override;
  bool CopyRowsFrom(const Column& source, const uint32_t* from, const uint32_t* to, uint32_t count) override;

  void Find(const void* value, std::vector<uint32_t>& rows) const override;
  void Truncate(uint32_t n) override;

 private:
  void Replace(uint32_t row, uint32_t id) {
    m_pool.Release(m_ids[row]);
    m_ids[row] = id;
  }
  template <class It>
  void SortRange(It first, It last, bool ascending) const;

  HugePageVector<uint32_t> m_ids;
  TextPool m_pool;
};

}  // namespace Qn::Core
