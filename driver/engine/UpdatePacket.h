#pragma once
// The update packet every answer of the ex-file, XML, intraday-history and
// table-update services carries: a 12-byte head, then the payload (the whole
// file plain, a zip archive holding it, or a tail to append). A packet is
// checked before anything of it is used; one that fails is never written.
#include <cstddef>
#include <cstdint>

#include "driver/mem/MemSlice.h"

namespace Qn::Drive::Engine {

#pragma pack(push, 1)

struct UpdatePacketHead {
  int32_t totalLength;  // of the whole packet, head included
  int32_t reserved;
  uint8_t flags;        // PACKET_ZIP, PACKET_APPEND or 0 (plain whole file)
  uint8_t unused[3];    // zero; the table-update service reads offsets 8-11 as one int32
};

#pragma pack(pop)

static_assert(sizeof(UpdatePacketHead) == 12);
static_assert(offsetof(UpdatePacketHead, flags) == 8);

constexpr uint8_t PACKET_APPEND = 0x01;
constexpr uint8_t PACKET_ZIP = 0x20;
// The table-update service's zip mark: the int32 at offset 8.
constexpr int32_t kTablePacketZip = 32;

// The common check: at least a head, totalLength equal to the body length,
// flags 0x00, 0x01 or 0x20 (zip and append together, or any other bit, is
// refused).
bool CheckUpdatePacket(const uint8_t* body, size_t length);
// The table-update service's check: the same length rules, and the int32 at
// offset 8 is 0, 1 or 32.
bool CheckTableUpdatePacket(const uint8_t* body, size_t length);

// For checked packets only.
uint8_t PacketFlags(const uint8_t* body);
// The payload is a tail to append (flags & 0x0F not 0).
bool IsAppendPacket(const uint8_t* body);
// The payload of a checked packet held in a slice: a slice sharing its buffer.
Mem::MemSlice PacketPayload(const Mem::MemSlice& packet);

}  // namespace Qn::Drive::Engine
