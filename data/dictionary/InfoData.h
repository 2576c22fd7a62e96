#pragma once
// An information record (116 bytes) of the intraday task, which the
// securities layer collects and each security filters by its target.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct InfoData {
  uint8_t leading[8];  // not interpreted
  // A security id, or an industry id of the maker's classification; 0 with
  // kind 4 means every security.
  int32_t targetId;
  // 1 a security; 2 or 3 an industry of the maker's classification; 4 that
  // industry, or every security when the target id is 0.
  int32_t targetKind;
  uint8_t trailing[100];  // not interpreted
};
#pragma pack(pop)

static_assert(sizeof(InfoData) == 116 && offsetof(InfoData, targetId) == 8 && offsetof(InfoData, targetKind) == 12);

}  // namespace Qn::Data
