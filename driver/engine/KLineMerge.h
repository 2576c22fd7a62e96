#pragma once
// The answer to a K-line file request merged with the local day file, in
// memory: the whole file it carries, or the local file with the bars it
// carries appended. Saving is the service's business.
#include <cstddef>
#include <cstdint>

#include "driver/engine/FileHeads.h"
#include "driver/engine/UpdateIndex.h"
#include "driver/mem/MemSlice.h"

namespace Qn::Drive::Engine {

enum class KLineMerge { Failed, WholeFile, Appended };

// A day file of 48-byte bars whose head counts exactly its bars. Any other
// file counts as absent, so a bar is never read from the middle of another.
bool IsDayFile(const uint8_t* data, size_t length);

// `local` is a day file (IsDayFile) or empty; `entry` is the security's
// index entry, null when the index does not list it. A whole file must be a
// day file. Appended bytes must be whole bars and need a local file; the
// head then counts them, and takes the entry's version once the file has
// the entry's size (else it would be fetched and appended again and again).
// `merged` never shares bytes that `local` holds. Failures are logged with
// the security id; `merged` is then empty.
KLineMerge MergeKLineAnswer(int32_t securityId, const Mem::MemSlice& local, const Mem::MemSlice& body,
                            const KLineIndexEntry* entry, Mem::MemSlice& merged);

}  // namespace Qn::Drive::Engine
