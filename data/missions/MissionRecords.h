#pragma once
// What the mission feeds carry: the 20-byte head of an incremental feed
// (data type 80000004), the 324-byte info-mine record, and the 12-byte
// convertible-bond valuation record; the information record is InfoData.
// All little-endian and packed.
#include <cstddef>
#include <cstdint>

#include "data/dictionary/InfoData.h"
#include "data/records/MarketRecords.h"

namespace Qn::Data {

#pragma pack(push, 1)
struct MissionPacketHead {
  // Word 0 names the data set and word 2 is its version: a change of either
  // starts the target afresh. Words 1 and 3 are not interpreted.
  int32_t words[4];
  int32_t payloadLength;  // bytes after the head
};

// One information alert about a security: the security and the item as the
// security keeps it.
struct InfoMineRecord {
  int32_t securityId;
  SecurityCookies item;  // date at 4, item id at 12, title at 24
};

// A convertible bond's floor value and conversion parity.
struct BondValuation {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;
  float floorValue;
  float parity;
};
#pragma pack(pop)

static_assert(sizeof(MissionPacketHead) == 20 && offsetof(MissionPacketHead, payloadLength) == 16);
static_assert(sizeof(SecurityCookies) == 320);
static_assert(sizeof(InfoMineRecord) == 324 && offsetof(InfoMineRecord, item) + offsetof(SecurityCookies, date) == 4 &&
              offsetof(InfoMineRecord, item) + offsetof(SecurityCookies, itemId) == 12 &&
              offsetof(InfoMineRecord, item) + offsetof(SecurityCookies, title) == 24);
static_assert(sizeof(BondValuation) == 12);

// The mission feed types (data_type of "data_mission.ini").
inline constexpr int32_t kMissionFeedNone1 = 80000001;
inline constexpr int32_t kMissionFeedBonds = 80000002;
inline constexpr int32_t kMissionFeedNone3 = 80000003;
inline constexpr int32_t kMissionFeedIncremental = 80000004;

}  // namespace Qn::Data
