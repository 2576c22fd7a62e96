#pragma once
// The records of the intraday mission feeds as the file service writes
// them, little-endian: a convertible bond's valuation (12 bytes: security id,
// float floor value, float parity), an info mine (324 bytes: security id,
// date, a word not interpreted, item id, 8 bytes not interpreted, a CP936
// title of 300 bytes), an information item (116 bytes: 8 bytes not
// interpreted, target id, target kind, 100 bytes not interpreted), and the
// 20-byte head of an incremental feed (set id, record count, version, 0,
// payload length).
#include <cstdint>
#include <string>

namespace Qn::Services {

inline constexpr size_t kMissionHeadSize = 20;
inline constexpr size_t kBondValueSize = 12;
inline constexpr size_t kInfoMineSize = 324;
inline constexpr size_t kInfoItemSize = 116;

struct BondValue {
  int32_t securityId;
  float floorValue;
  float parity;
};

struct InfoMine {
  int32_t securityId;
  int32_t date;  // yyyymmdd
  int32_t itemId;
  std::string title;  // UTF-8, written in CP936
};

struct InfoItem {
  int32_t targetId;
  int32_t targetKind;  // 1 a security, 2 to 4 an industry, 4 with id 0 every security
};

std::string EncodeBondValue(const BondValue& value);
std::string EncodeInfoMine(const InfoMine& mine);
std::string EncodeInfoItem(const InfoItem& item);
// The head words and the payload after them.
std::string EncodeMissionPacket(int32_t setId, int32_t count, int32_t version, const std::string& payload);

}  // namespace Qn::Services
