#include "driver/engine/UpdatePacket.h"

#include <cstring>

namespace Qn::Drive::Engine {

namespace {

// The head when the body is at least a head long and totalLength is its length.
bool ReadHead(const uint8_t* body, size_t length, UpdatePacketHead& head) {
  if (!body || length < sizeof head)
    return false;
  std::memcpy(&head, body, sizeof head);
  return head.totalLength >= 0 && static_cast<uint64_t>(head.totalLength) == length;
}

}  // namespace

bool CheckUpdatePacket(const uint8_t* body, size_t length) {
  UpdatePacketHead head;
  return ReadHead(body, length, head) &&
         (head.flags == 0 || head.flags == PACKET_APPEND || head.flags == PACKET_ZIP);
}

bool CheckTableUpdatePacket(const uint8_t* body, size_t length) {
  UpdatePacketHead head;
  if (!ReadHead(body, length, head))
    return false;
  int32_t mark;
  std::memcpy(&mark, body + offsetof(UpdatePacketHead, flags), sizeof mark);
  return mark == 0 || mark == PACKET_APPEND || mark == kTablePacketZip;
}

uint8_t PacketFlags(const uint8_t* body) { return body[offsetof(UpdatePacketHead, flags)]; }

bool IsAppendPacket(const uint8_t* body) { return (PacketFlags(body) & 0x0F) != 0; }

Mem::MemSlice PacketPayload(const Mem::MemSlice& packet) {
  Mem::MemSlice payload(packet);
  payload.Seek(sizeof(UpdatePacketHead), 2);
  return payload;
}

}  // namespace Qn::Drive::Engine
