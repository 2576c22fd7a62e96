/*
 * Encodes two blocks of fixed-size records, one of price limits for the stocks and one of growth
 * estimates for the funds, and writes them below the data folder. The records are first collected,
 * then encoded one after another, and put behind a head that carries their number.
 */
#include "services/DemoRecordBlocks.h"

#include <filesystem>

#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

// Cutting at 11 characters before padding to 12 leaves at least one closing zero byte. A
// six-character code is followed by six zeros.
std::string CodeText(const std::string& code) {
  std::string text = code.substr(0, 11);
  text.resize(12, '\0');
  return text;
}

}  // namespace

// The count is written as given and not compared with the length of `records`; the caller keeps
// them in agreement.
std::string EncodeRecordBlock(int32_t count, const std::array<int32_t, 4>& values, const std::string& records) {
  std::string block;
  AppendLittleEndian(block, count);
  for (const int32_t value : values)
    AppendLittleEndian(block, value);
  return block + records;
}

std::string EncodePriceLimit(const PriceLimit& record) {
  std::string bytes = CodeText(record.code);
  AppendLittleEndian(bytes, record.state);
  return bytes;
}

std::string EncodeFundGrowth(const FundGrowth& record) {
  std::string bytes = CodeText(record.code);
  AppendLittleEndian(bytes, record.valueA);
  AppendLittleEndian(bytes, record.valueB);
  return bytes;
}

std::vector<PriceLimit> DemoPriceLimits(const DemoUniverse& universe) {
  std::vector<PriceLimit> limits;
  // The states run through 0, 1 and 2 by id; 1000002 gets 0.
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security))
      limits.push_back({security.code, security.id % 3});
  return limits;
}

std::vector<FundGrowth> DemoFundGrowth(const DemoUniverse& universe) {
  // Taking the id modulo 60 keeps the seconds valid. Fund 2000001 gets 143021 and a growth of (3 -
  // 3) * 25 = 0; the growth ranges from -75 to 75.
  std::vector<FundGrowth> growth;
  // An estimate at 14:30 plus a few seconds, its growth in units of the head's scale.
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      growth.push_back({security.code, 143000 + security.id % 60, (security.id % 7 - 3) * 25});
  return growth;
}

bool WriteDemoRecordBlocks(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string limits, growth;
  // Kept as lists because the heads need the record counts, not just the encoded bytes.
  const std::vector<PriceLimit> limitRecords = DemoPriceLimits(universe);
  const std::vector<FundGrowth> growthRecords = DemoFundGrowth(universe);
  for (const PriceLimit& record : limitRecords)
    limits += EncodePriceLimit(record);
  for (const FundGrowth& record : growthRecords)
    growth += EncodeFundGrowth(record);
  const std::filesystem::path folder(dataFolder);
  // The empty braces give the price limits four zero head values. A failure here skips the growth
  // file.
  if (!WriteWholeFile(folder / kPriceLimitBlockFile,
                      EncodeRecordBlock(static_cast<int32_t>(limitRecords.size()), {}, limits)) ||
      !WriteWholeFile(folder / kFundGrowthBlockFile,
                      EncodeRecordBlock(static_cast<int32_t>(growthRecords.size()), kFundGrowthHeadValues, growth))) {
    error = "cannot write the global record blocks into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
