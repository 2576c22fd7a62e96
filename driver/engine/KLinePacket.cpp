#include "driver/engine/KLinePacket.h"

#include <cstring>

#include "driver/io/CLog.h"
#include "driver/io/CZipWrapper.h"

namespace Qn::Drive::Engine {

namespace {

using IO::CLog;

// zlib's deflate never packs more than 1032 bytes into one byte of stream,
// so a larger announced length is refused before anything is allocated.
constexpr uint64_t kZlibMaxRatio = 1032;

}  // namespace

bool ReadKLinePacketHead(const uint8_t* body, size_t length, KLinePacketHead& head) {
  if (!body || length < sizeof head)
    return false;
  KLinePacketHead read;
  std::memcpy(&read, body, sizeof read);
  if (read.totalLength < 0 || static_cast<uint64_t>(read.totalLength) != length)
    return false;
  head = read;
  return true;
}

bool CheckKLinePacket(const uint8_t* body, size_t length) {
  KLinePacketHead head;
  return ReadKLinePacketHead(body, length, head);
}

bool UnpackKLinePacket(const Mem::MemSlice& packet, Mem::MemSlice& data) {
  data.Dispose();
  KLinePacketHead head;
  if (!ReadKLinePacketHead(packet.DataPtr(), packet.Size(), head))
    return false;
  if (head.compression != kKLineZlib) {
    if (packet.Size() > sizeof head) {
      data = packet;
      data.Seek(sizeof head, 2);
    }
    return true;
  }
  constexpr size_t kStreamStart = sizeof head + sizeof(int32_t);
  int32_t unpackedLength = -1;  // refused when the packet is too short to hold it
  if (packet.Size() >= kStreamStart)
    std::memcpy(&unpackedLength, packet.DataPtr() + sizeof head, sizeof unpackedLength);
  const uint64_t streamLength = packet.Size() >= kStreamStart ? packet.Size() - kStreamStart : 0;
  if (unpackedLength < 0 || uint64_t(unpackedLength) > streamLength * kZlibMaxRatio) {
    CLog::Write(u"fail to unzip kline-data.");
    return false;
  }
  Mem::MemSlice unpacked;
  uint8_t none = 0;  // zlib still needs somewhere to write when nothing is announced
  if (unpackedLength > 0) {
    unpacked.New(static_cast<unsigned>(unpackedLength));
    if (unpacked.IsEmpty()) {
      CLog::Write(u"fail to alloc mem before unpacket kline-data.");
      return false;
    }
  }
  unsigned length = static_cast<unsigned>(unpackedLength);
  uint8_t* into = unpackedLength > 0 ? unpacked.DataPtr() : &none;
  const uint8_t* stream = packet.DataPtr() + kStreamStart;
  if (!IO::Zip::CZipWrapper::MemUnZip(into, length, stream, static_cast<unsigned>(streamLength)) ||
      length != static_cast<unsigned>(unpackedLength)) {
    CLog::Write(u"fail to unzip kline-data.");
    return false;
  }
  data = unpacked;
  return true;
}

}  // namespace Qn::Drive::Engine
