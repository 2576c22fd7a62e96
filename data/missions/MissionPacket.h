#pragma once
// Reading the bodies of the mission feeds. A body is outside input: every
// rule here refuses it whole rather than take part of it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/missions/MissionRecords.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// The head of an incremental feed's body; none unless the body holds the
// 20-byte head and exactly the payload length it announces (not negative).
std::optional<MissionPacketHead> ReadMissionPacketHead(std::span<const uint8_t> body);

// Whether a payload of that many bytes is whole records of the size.
inline bool IsWholeRecords(int64_t payloadLength, int64_t recordSize) {
  return payloadLength >= 0 && recordSize > 0 && payloadLength % recordSize == 0;
}

// The title of an info mine as "data_mines.ini" keeps it: the 8-bit text up
// to its first zero, without control characters (so that it cannot start a
// key or a section of the file) and without trailing spaces.
CString InfoMineTitle(const SecurityCookies& item);

// The mission numbers of a mission list with its spaces removed: every comma
// ends an item (an empty one is mission 0) and so does the end of the text,
// while a comma at the very end adds none. An item that is no number, or one
// beyond the 32-bit range, is mission 0.
std::vector<int32_t> SplitMissionList(const CString& list);

}  // namespace Qn::Data
