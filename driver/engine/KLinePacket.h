#pragma once
// The packet every answer of the K-line service carries: an 8-byte head,
// then either the data itself or, with compression 2, the length of the
// data and a zlib stream of it. The data is a whole day file (mode 1) or
// bars to append (any other mode).
#include <cstddef>
#include <cstdint>

#include "driver/mem/MemSlice.h"

namespace Qn::Drive::Engine {

#pragma pack(push, 1)

struct KLinePacketHead {
  int32_t totalLength;  // of the whole packet
  uint8_t unused1;
  uint8_t compression;  // kKLineZlib: zlib stream after unpackedLength
  uint8_t mode;         // kKLineWholeFile, or bars to append
  uint8_t unused2;
};

#pragma pack(pop)

static_assert(sizeof(KLinePacketHead) == 8);
static_assert(offsetof(KLinePacketHead, compression) == 5);
static_assert(offsetof(KLinePacketHead, mode) == 6);

constexpr uint8_t kKLineZlib = 2;
constexpr uint8_t kKLineWholeFile = 1;

// At least a head, and totalLength equal to the body length.
bool CheckKLinePacket(const uint8_t* body, size_t length);
// The head of a packet that passes the check; false for any other.
bool ReadKLinePacketHead(const uint8_t* body, size_t length, KLinePacketHead& head);

// The data of a checked packet: the bytes after the head, or the zlib stream
// decompressed into exactly unpackedLength bytes of the buffer pool. A
// negative unpackedLength, a length no zlib stream of that size can give, a
// stream that does not decompress or that gives fewer bytes fail ("fail to
// unzip kline-data."), and so does a pool without room ("fail to alloc mem
// before unpacket kline-data."). Empty data is an empty slice.
bool UnpackKLinePacket(const Mem::MemSlice& packet, Mem::MemSlice& data);

}  // namespace Qn::Drive::Engine
