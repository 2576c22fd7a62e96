/*
 * Turns feed records and the head of an incremental feed into bytes by appending fields in their
 * order on the wire, so the order of the calls is the layout. Words not interpreted are written as
 * zeros to keep the later fields at their offsets.
 */
#include "services/MissionFeedRecords.h"

#include <bit>

#include "services/LittleEndian.h"
#include "services/RecordFields.h"

namespace Qn::Services {

std::string EncodeBondValue(const BondValue& value) {
  std::string bytes;
  AppendLittleEndian(bytes, value.securityId);
  AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value.floorValue));
  AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value.parity));
  return bytes;
}

std::string EncodeInfoMine(const InfoMine& mine) {
  std::string bytes;
  AppendLittleEndian(bytes, mine.securityId);
  AppendLittleEndian(bytes, mine.date);
  AppendZeros(bytes, 4);
  AppendLittleEndian(bytes, mine.itemId);
  AppendZeros(bytes, 8);
  AppendText(bytes, mine.title, 300);
  return bytes;
}

std::string EncodeInfoItem(const InfoItem& item) {
  std::string bytes;
  AppendZeros(bytes, 8);
  AppendLittleEndian(bytes, item.targetId);
  AppendLittleEndian(bytes, item.targetKind);
  AppendZeros(bytes, 100);
  return bytes;
}

// The count is written as given and not compared with the payload; the length is taken from the
// payload itself and lands at offset 16, after four 4-byte words.
std::string EncodeMissionPacket(int32_t setId, int32_t count, int32_t version, const std::string& payload) {
  std::string bytes;
  AppendLittleEndian(bytes, setId);
  AppendLittleEndian(bytes, count);
  AppendLittleEndian(bytes, version);
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, static_cast<int32_t>(payload.size()));
  return bytes + payload;
}

}  // namespace Qn::Services
