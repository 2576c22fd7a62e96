#pragma once
// The global record blocks the file service hands out directly, as files of
// the data folder under "globaldata/" that the server list's "File" keys
// "security_limite_rec" and "Fund_Inc_data" name: a 20-byte head {int32
// count, four int32 values}, then the records. Price limits are 16-byte
// records {12 bytes of code text, zero-padded; int32 state}, one per stock;
// fund growth figures 20-byte records {12 bytes of code text; int32 a; int32
// b}, one per fund.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kPriceLimitBlockFile[] = "globaldata/security_limite_rec.dat";
inline constexpr char kFundGrowthBlockFile[] = "globaldata/Fund_Inc_data.dat";

struct PriceLimit {
  std::string code;  // 8-bit, at most 11 characters
  int32_t state = 0;
};
struct FundGrowth {
  std::string code;  // 8-bit, at most 11 characters
  int32_t valueA = 0;
  int32_t valueB = 0;
};

// A head counting `count` records, then the records' bytes as given (a test
// may make them disagree).
std::string EncodeRecordBlock(int32_t count, const std::array<int32_t, 4>& values, const std::string& records);
std::string EncodePriceLimit(const PriceLimit& record);
std::string EncodeFundGrowth(const FundGrowth& record);

// Per stock and per fund of the universe, in its order.
std::vector<PriceLimit> DemoPriceLimits(const DemoUniverse& universe);
std::vector<FundGrowth> DemoFundGrowth(const DemoUniverse& universe);
// The head values of the fund growth block: the date of the estimates,
// then the scale of their growth in the third value.
inline constexpr std::array<int32_t, 4> kFundGrowthHeadValues = {20241231, 7, 10000, 30};

bool WriteDemoRecordBlocks(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
