#pragma once
// Row selections by key that the statistics build their tables with. The
// target has the source's columns and no rows; the listed columns are
// copied to the same column indexes of the target.
#include <cstdint>
#include <set>
#include <vector>

#include "core/table/Table.h"

namespace Qn::Core {

// Appends the source's rows (layout indexes) to the target, copying the
// listed columns.
void CopyRows(const Table& source, Table& target, const uint32_t* columns, uint32_t count,
              const std::vector<uint32_t>& rows);

// One target row per source row whose key is in the set: keys in set order,
// each key's rows in stored order. Nothing when the key column does not
// hold the key type.
void SelectRowsInSet(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns, uint32_t count,
                     const std::set<int32_t>& keys);
void SelectRowsInSet(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns, uint32_t count,
                     const std::set<uint8_t>& keys);

// As SelectRowsInSet with the keys in vector order; a key listed twice
// gives its rows twice.
void SelectRowsInVector(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns,
                        uint32_t count, const std::vector<int32_t>& keys);
void SelectRowsInVector(uint32_t keyCol, const Table& source, Table& target, const uint32_t* columns,
                        uint32_t count, const std::vector<CString>& keys);

// Sorts the source ascending by the key column and arranges it (it stays
// sorted), then copies the rows whose key lies from low (exclusive unless
// inclusive) to high (inclusive).
void SelectRowsInRange(uint32_t keyCol, Table& source, Table& target, const uint32_t* columns, uint32_t count,
                       int32_t low, int32_t high, bool inclusive);
void SelectRowsInRange(uint32_t keyCol, Table& source, Table& target, const uint32_t* columns, uint32_t count,
                       int64_t low, int64_t high, bool inclusive);

// Appends the rows whose cell equals the value, in stored-row order.
void FindRowsOfValue(std::vector<uint32_t>& rows, const Table& table, uint32_t col, int32_t value);
void FindRowsOfValue(std::vector<uint32_t>& rows, const Table& table, uint32_t col, int64_t value);

}  // namespace Qn::Core
