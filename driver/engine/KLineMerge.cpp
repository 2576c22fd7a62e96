#include "driver/engine/KLineMerge.h"

#include <cstring>

#include "driver/engine/KLinePacket.h"
#include "driver/io/CLog.h"

namespace Qn::Drive::Engine {

namespace {

using IO::CLog;

KLineMerge AppendBars(int32_t securityId, const Mem::MemSlice& local, const Mem::MemSlice& bars,
                      const KLineIndexEntry* entry, Mem::MemSlice& merged) {
  if (local.IsEmpty()) {
    CLog::Write(u"local kline-data(%ld) should not be empty.", securityId);
    return KLineMerge::Failed;
  }
  // Only whole bars are appended, or every later bar would be read askew.
  if (bars.Size() % kKLineBarSize != 0) {
    CLog::Write(u"fail to unpacket kline-packet(%ld).", securityId);
    return KLineMerge::Failed;
  }
  blk_KLine_File_Header head;
  std::memcpy(&head, local.DataPtr(), sizeof head);
  const uint64_t length = uint64_t{local.Size()} + bars.Size();
  const int64_t count = int64_t{head.recordCount} + bars.Size() / kKLineBarSize;
  if (length <= UINT32_MAX && count <= INT32_MAX)
    merged.New(static_cast<unsigned>(length));
  if (merged.IsEmpty()) {
    CLog::Write(u"fail to alloc mem (%u) for seq-trans kline-data(%ld).", static_cast<unsigned>(length), securityId);
    return KLineMerge::Failed;
  }
  head.recordCount = static_cast<int32_t>(count);
  if (entry && int64_t{entry->size} == static_cast<int64_t>(length))
    head.version = entry->version;
  std::memcpy(merged.DataPtr(), &head, sizeof head);
  std::memcpy(merged.DataPtr() + sizeof head, local.DataPtr() + sizeof head, local.Size() - sizeof head);
  if (bars.Size() > 0)
    std::memcpy(merged.DataPtr() + local.Size(), bars.DataPtr(), bars.Size());
  return KLineMerge::Appended;
}

}  // namespace

bool IsDayFile(const uint8_t* data, size_t length) {
  blk_KLine_File_Header head;
  return ReadKLineFileHead(data, length, head) && head.recordSize == kKLineBarSize;
}

KLineMerge MergeKLineAnswer(int32_t securityId, const Mem::MemSlice& local, const Mem::MemSlice& body,
                            const KLineIndexEntry* entry, Mem::MemSlice& merged) {
  merged.Dispose();
  KLinePacketHead packet;
  if (!ReadKLinePacketHead(body.DataPtr(), body.Size(), packet)) {
    CLog::Write(u"fail to parse kline-packet(%ld).", securityId);
    return KLineMerge::Failed;
  }
  Mem::MemSlice unpacked;
  if (!UnpackKLinePacket(body, unpacked)) {
    CLog::Write(u"fail to unpacket kline-packet(%ld).", securityId);
    return KLineMerge::Failed;
  }
  if (packet.mode != kKLineWholeFile)
    return AppendBars(securityId, local, unpacked, entry, merged);
  // A whole file that would count as absent is refused rather than saved.
  if (!IsDayFile(unpacked.DataPtr(), unpacked.Size())) {
    CLog::Write(u"fail to unpacket kline-packet(%ld).", securityId);
    return KLineMerge::Failed;
  }
  merged = unpacked;
  return KLineMerge::WholeFile;
}

}  // namespace Qn::Drive::Engine
