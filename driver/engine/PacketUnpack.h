#pragma once
// The steps that turn a checked update packet into a local file. Every file
// is written beside its target and renamed over it only when complete, so a
// file that is there is always whole; an archive is extracted the same way.
// Failures are logged (short English texts) and give false; the content,
// when asked for, is a slice of the shared buffer pool.

#include "driver/mem/MemSlice.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

// The common step (ex-file, XML and intraday-history services), for a packet
// that passed CheckUpdatePacket. A zipped payload is extracted to target
// straight from the packet, its .zip path (none makes it fail) naming it in
// the log; a plain one is written to target. With content, the caller gets
// the file's bytes: read back from target for a zipped packet, the payload
// itself for a plain one, which then succeeds even when its write failed. An
// empty packet fails without a log line.
bool UnpackUpdatePacket(const Mem::MemSlice& packet, const WCHAR* target, const WCHAR* zipPath,
                        Mem::MemSlice* content);

// The table-update service's step, for a packet that passed
// CheckTableUpdatePacket. The target's folders are made when missing; a
// zipped payload (mark 32) is written to zipPath and extracted to target,
// and the .zip stays. With content the step succeeds with the payload (plain)
// or the target read back (zipped; empty when it cannot be read). An empty
// packet or payload fails without a log line.
bool UnpackTableUpdatePacket(const Mem::MemSlice& packet, const WCHAR* target, const WCHAR* zipPath,
                             Mem::MemSlice* content);

}  // namespace Qn::Drive::Engine
