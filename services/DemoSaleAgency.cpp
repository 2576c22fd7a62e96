/*
 * Assigns sales agencies to the first four funds of the universe and writes the pairs as a file of
 * two-integer records.
 */
#include "services/DemoSaleAgency.h"

#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

std::vector<std::pair<int32_t, int32_t>> DemoSaleAgencies(const DemoUniverse& universe) {
  // The first funds: every other one sold by both agencies, the rest by the first.
  std::vector<std::pair<int32_t, int32_t>> records;
  int funds = 0;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security) || funds == 4) continue;
    records.emplace_back(security.id, kDemoSaleAgencies[0]);
    // The counter is tested before it advances, so funds 0 and 2 get a second record and funds 1
    // and 3 do not. Four funds thus make six records, with those of a fund side by side.
    if (funds++ % 2 == 0) records.emplace_back(security.id, kDemoSaleAgencies[1]);
  }
  return records;
}

bool WriteDemoSaleAgencies(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string body;
  for (const auto& [fund, agency] : DemoSaleAgencies(universe)) {
    AppendLittleEndian<int32_t>(body, fund);
    AppendLittleEndian<int32_t>(body, agency);
  }
  if (WriteExFile(dataFolder, kBigFileFolder, kSaleAgencyFileId, kBigFileFolder, body)) return true;
  error = "cannot write the sales agencies into " + dataFolder;
  return false;
}

}  // namespace Qn::Services
