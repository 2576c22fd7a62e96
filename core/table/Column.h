#pragma once
// The abstract column of a table: the values of one column at stored rows.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

namespace Qn::Core {

class Column {
 public:
  virtual ~Column() = default;

  virtual void Resize(uint32_t n) = 0;
  virtual uint32_t Size() const = 0;
  // Reorders the stored rows listed in order by their values.
  virtual void SortIndex(std::vector<uint32_t>& order, bool ascending) const = 0;
  // 1 when row i goes first in the requested direction, -1 when row j does,
  // 0 when neither value is before the other.
  virtual int32_t Compare(uint32_t i, uint32_t j, bool ascending) const = 0;
  // A stable sort of the stored rows listed in order, this column's key
  // first in Compare's order; rows that key leaves level go by ties, which
  // answers as Compare does. The key is compared with its type known, so
  // only the rows it cannot tell apart cost a call.
  using Ties = std::function<int32_t(uint32_t i, uint32_t j)>;
  virtual void StableSortIndex(std::vector<uint32_t>& order, bool ascending, const Ties& ties) const = 0;
  virtual void Swap(uint32_t i, uint32_t j) = 0;
  // Row k takes the value of stored row rows[k] and the column keeps count
  // rows. The rows must be distinct stored rows of the column: each value
  // moves once, so a row listed twice would lose its value.
  virtual void Gather(const uint32_t* rows, uint32_t count) = 0;
  virtual void ReadBinary(uint32_t row, std::istream& in) = 0;
  virtual void WriteBinary(uint32_t row, std::ostream& out) const = 0;
  // The copies below are new columns owned by the caller.
  virtual Column* Clone() const = 0;
  // Rows first to last inclusive, or null for a bad range.
  virtual Column* SubClone(uint32_t first, uint32_t last) const = 0;
  // Appends the stored rows whose value equals *value (of the element type).
  virtual void Find(const void* value, std::vector<uint32_t>& rows) const = 0;
  virtual void Truncate(uint32_t n) = 0;
  virtual void PartialSortIndex(std::vector<uint32_t>& order, uint32_t first, uint32_t last,
                                bool ascending) const = 0;
  // A copy whose row k holds the value of stored row rows[k]; lets a table
  // put borrowed data in order without touching the lender's column.
  virtual Column* CloneRows(const uint32_t* rows, uint32_t count) const = 0;
  // Stored row to[k] takes the value of the source's stored row from[k]:
  // true when the source holds this column's element type row by row;
  // otherwise false with nothing copied.
  virtual bool CopyRowsFrom(const Column& source, const uint32_t* from, const uint32_t* to, uint32_t count) = 0;
};

}  // namespace Qn::Core
