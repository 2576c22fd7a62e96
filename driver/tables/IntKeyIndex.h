#pragma once
// The positions of a key index file whose key parts are all ints that fit an
// int32, kept as ints: what Unique_Pos_Map answers, without a text
// per key (a table of millions of rows builds its text map in seconds and
// gigabytes).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "driver/tables/PieceFile.h"

namespace Qn::Core {

class IntKeyIndex {
 public:
  using Key = std::array<int32_t, IntKeyRecord::kMaxParts>;

  // Null unless the table's key index file opens and its keys are ints; a
  // file that cannot be read throws as CQnPieceFile::Open does.
  static std::unique_ptr<IntKeyIndex> Build(int tableId);
  // Build's index kept for the next call (for the last few tables asked
  // for), built again once the key index file is another one: another path,
  // inode, length, time or head. Null as Build; a null is not kept.
  static std::shared_ptr<const IntKeyIndex> Current(int tableId);
  // From the records in file order; a key's first record keeps it.
  IntKeyIndex(IntKeyRecords records, size_t parts);

  size_t Parts() const { return m_parts; }
  // Each distinct key's position, in the code-unit order of the key texts
  // (each part's decimal text followed by "-"), as the text map iterates.
  PositionList InTextOrder() const;
  // The same for the keys whose first part is one of `firsts` alone.
  PositionList InTextOrder(std::vector<int32_t> firsts) const;
  // The position of the key (unused parts 0); the no-position value when absent.
  tag_Pos_Info Find(const Key& parts) const;

 private:
  // Appends the keys of m_keys[first, last), which share their parts before
  // `part`, in text order.
  void AppendInTextOrder(size_t first, size_t last, size_t part, PositionList& positions) const;

  IntKeyRecords m_keys;  // distinct keys ascending by value
  size_t m_parts;
};

}  // namespace Qn::Core
