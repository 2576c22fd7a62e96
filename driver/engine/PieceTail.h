#pragma once
// A tail of records the table-update service sends for a piece file that
// has the beginning of the new content.
#include <cstddef>
#include <cstdint>

#include "driver/engine/UpdateIndex.h"
#include "platform/base/CString.h"

namespace Qn::Drive::Engine {

// Extends a copy of the piece file by the tail: the tail must be whole
// records, the record count grows by them and the stamps at 0, 16 and 20
// become the entry's e4, e0 and e1. The copy replaces the file only when it
// is a valid piece file; otherwise false and the file stays as it was, so
// it neither fails every reader nor is extended again at its next check.
bool AppendPieceTail(const CString& path, const uint8_t* tail, size_t tailSize, const TableIndexEntry& entry);

}  // namespace Qn::Drive::Engine
