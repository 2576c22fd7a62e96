#pragma once
// Encoders of the System folder's start-up files as the data services ship
// them: the 401-byte base-info record of "007_BasicInfoNew.dat" (a file
// with the 20-byte ex-file head), the 15-byte custom-index record of
// "IndexSearch.dat" (no head) and "data_load.ini", the per-market load
// switches, in UTF-16LE with the mark FF FE. Little-endian; texts in CP936,
// cut to their field; well-formed bytes only.
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr size_t kBaseInfoRecordSize = 401;
inline constexpr size_t kCustomIndexRecordSize = 15;

// Offsets: id 0, security1 id 4, institution id 8, name 12 (100 bytes),
// sub-kind mark 112, status 116 (one byte), type id 117, market id 121,
// code 125 (20 bytes), then 256 zero bytes.
struct BaseInfoRecord {
  int32_t id = 0;
  int32_t security1Id = 0;
  int32_t institutionId = 0;
  std::string name;  // UTF-8
  int32_t subKindMark = 0;
  uint8_t status = 0;  // 0 normal, 1 not yet listed, 2 long halt, 3 stopped
  int32_t typeId = 0;
  int32_t marketId = 0;
  std::string code;
};
std::string EncodeBaseInfoRecord(const BaseInfoRecord& record);

// Id (4000000 + the index number) at 0, the short name in 11 bytes at 4.
struct CustomIndexRecord {
  int32_t id = 0;
  std::string name;  // UTF-8
};
std::string EncodeCustomIndexRecord(const CustomIndexRecord& record);

// The switches of one market: the per-security kinds (0 to 68) and the
// global kinds (0 to 15) it may load.
struct MarketLoadSwitches {
  int32_t marketId = 0;
  std::vector<int32_t> securityKinds;
  std::vector<int32_t> globalKinds;
};
// [market_list] with mlcount and ml1.., then per market its section with
// "security_data_load_k" and "global_data_load_k" = "1" for kind k - 1 on and
// "0" for every other key of the 69 and 16.
std::string EncodeDataLoadIni(const std::vector<MarketLoadSwitches>& markets);

}  // namespace Qn::Services
