#pragma once
// The global record blocks the file service hands out directly, named by a
// key of the server list's "File" section: a 20-byte head (int32 record
// count, then four int32 values), then the records. Two blocks are read:
// the price-limit states of the stocks ("security_limite_rec", 16-byte
// records) and the fund growth figures ("Fund_Inc_data", 20-byte records).
// All integers little-endian; codes are 8-bit text.
//
// A block whose count is not positive, whose body is empty, or whose count
// and length disagree is refused whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Data {

#pragma pack(push, 1)

struct RecordBlockHead {
  int32_t count;
  int32_t values[4];
};

struct PriceLimitRecord {
  char code[12];  // zero-terminated within the 12 bytes
  int32_t state;
};

struct FundGrowthRecord {
  char code[12];  // bytes 0 to 10; byte 11 is taken as the terminator
  int32_t valueA;
  int32_t valueB;
};

// What the fund growth figures are handed out as.
struct FundGrowthEntry {
  int32_t securityId;  // -1 when the code is not registered
  int32_t valueA;
  int32_t valueB;
};

#pragma pack(pop)

static_assert(sizeof(RecordBlockHead) == 20);
static_assert(sizeof(PriceLimitRecord) == 16 && offsetof(PriceLimitRecord, state) == 12);
static_assert(sizeof(FundGrowthRecord) == 20 && offsetof(FundGrowthRecord, valueA) == 12 &&
              offsetof(FundGrowthRecord, valueB) == 16);
static_assert(sizeof(FundGrowthEntry) == 12);

inline constexpr char16_t kPriceLimitKey[] = u"security_limite_rec";
inline constexpr char16_t kFundGrowthKey[] = u"Fund_Inc_data";

// Splits a reply into its head and body: false for a reply of 20 bytes or
// less or a count below 1.
bool SplitRecordBlock(const uint8_t* reply, size_t length, RecordBlockHead& head, std::vector<uint8_t>& body);
// Downloads the block the key names (30 s at most) and splits it; false when
// the key has no address or the download fails.
bool DownloadRecordBlock(const CString& key, RecordBlockHead& head, std::vector<uint8_t>& body);

// Stores each record's state in its security (when the map holds it); false,
// with the line "涨跌停数据错误[len=%d,count=%d,size=%d]", when count x 16
// is not the body's length, and without the code registry.
bool ApplyPriceLimits(const RecordBlockHead& head, const std::vector<uint8_t>& body);
// Downloads and applies the price-limit block.
bool LoadPriceLimitStates();

// The entries of a fund growth block, in record order; empty, with the line
// "基金涨幅数据错误[len=%d,count=%d,size=%d]", when count x 20 is not the
// body's length, and without the code registry.
std::vector<FundGrowthEntry> ReadFundGrowth(const RecordBlockHead& head, const std::vector<uint8_t>& body);
// Downloads the fund growth block: `count` entries, head values 1 and 3 in
// `value1` and `value2`. Null on any failure; the caller frees with delete[].
FundGrowthEntry* LoadFundGrowth(int& count, int& value1, int& value2);

}  // namespace Qn::Data
