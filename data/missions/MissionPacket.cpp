#include "data/missions/MissionPacket.h"

#include <cstring>
#include <string_view>

#include "data/status/DataStatus.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

std::optional<MissionPacketHead> ReadMissionPacketHead(std::span<const uint8_t> body) {
  MissionPacketHead head{};
  if (body.size() < sizeof head)
    return std::nullopt;
  std::memcpy(&head, body.data(), sizeof head);
  if (head.payloadLength < 0 || body.size() != sizeof head + static_cast<size_t>(head.payloadLength))
    return std::nullopt;
  return head;
}

CString InfoMineTitle(const SecurityCookies& item) {
  const std::string_view bytes(item.title, strnlen(item.title, sizeof item.title));
  const CString text = FromAnsi(bytes);
  CString title;
  for (const char16_t ch : text.Str())
    if (ch >= u' ' && ch != u'\x7f')
      title.AppendChar(ch);
  title.TrimRight(u' ');
  return title;
}

std::vector<int32_t> SplitMissionList(const CString& list) {
  std::vector<int32_t> missions;
  CString item;
  for (const char16_t ch : list.Str()) {
    if (ch != u',') {
      item.AppendChar(ch);
      continue;
    }
    missions.push_back(DataStatus::IniNumber(item));
    item.Empty();
  }
  if (!item.IsEmpty())
    missions.push_back(DataStatus::IniNumber(item));
  return missions;
}

}  // namespace Qn::Data
