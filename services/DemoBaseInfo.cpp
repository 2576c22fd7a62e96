/*
 * Derives the start-up records from the demo universe and writes them as three files.
 * WriteDemoBaseInfo drives it: it collects the records of the other functions, encodes them in
 * memory and only then starts writing. A security's class, issuer and entity follow from its kind
 * and id range, so the id ranges must stay in step with these functions.
 */
#include "services/DemoBaseInfo.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "services/DataFormats.h"
#include "services/DemoFundRecords.h"
#include "services/FileStore.h"

namespace Qn::Services {

namespace {

const char* ClassName(const DemoSecurity& security) {
  if (IsStock(security))
    return "演示股份";
  if (IsFund(security))
    return "演示基金";
  // The id alone does not tell a bond; this test holds only because stocks and funds have already
  // returned.
  if (security.id < 4000001)
    return "演示债券";
  return "演示指数";
}

// The issuer: a stock's or bond's company, a fund's manager; indices have none.
int32_t InstitutionOf(const DemoSecurity& security) {
  if (IsFund(security))
    return 6000101;
  return security.id < 4000001 ? DemoCompanyOf(security.id) : 0;
}

}  // namespace

// A fund gives its entity, or its own id when that is 0. Of the others, ids below 4000001 keep
// their last six digits: 1000001 gives 5000001. Higher ids give 0.
int32_t Security1Of(const DemoSecurity& security) {
  if (IsFund(security))
    return security.entity ? security.entity : security.id;
  return security.id < 4000001 ? 5000000 + security.id % 1000000 : 0;
}

std::vector<BaseInfoRecord> DemoBaseInfo(const DemoUniverse& universe) {
  std::vector<BaseInfoRecord> records;
  for (const DemoSecurity& security : universe.securities)
    records.push_back({security.id, Security1Of(security), InstitutionOf(security),
                       ClassName(security) + std::to_string(security.id % 1000), 0, 0, security.securityTypeId,
                       security.bourseId, security.code});
  const auto firstStock = std::find_if(universe.securities.begin(), universe.securities.end(),
                                       [](const DemoSecurity& security) { return IsStock(security); });
  // This stock lends its type and exchange to both extra records and its code to the first, so the
  // universe must hold at least one stock.
  const DemoSecurity& reused = *firstStock;
  records.push_back({kReusedCodeSecurityId, Security1Of(reused), InstitutionOf(reused), "演示退市", 0, 3,
                     reused.securityTypeId, reused.bourseId, reused.code});
  records.push_back({kBlankCodeSecurityId, 5000999, 6000999, "演示待上市", 0, 1, reused.securityTypeId,
                     reused.bourseId, "  "});
  return records;
}

std::vector<CustomIndexRecord> DemoCustomIndices() {
  return {{4998601, "自编成长"}, {4998602, "自编价值"}, {4998603, "ABC自编指数"}};
}

std::vector<MarketLoadSwitches> DemoLoadSwitches() {
  std::vector<int32_t> securityKinds;
  // Kinds 0 to 68 without 30 and 32, which leaves 67.
  for (int32_t kind = 0; kind < 69; ++kind)
    if (std::find(std::begin(kKindsWithoutRecords), std::end(kKindsWithoutRecords), kind) ==
        std::end(kKindsWithoutRecords))
      securityKinds.push_back(kind);
  const std::vector<int32_t> globalKinds(std::begin(kGlobalSlotKinds), std::end(kGlobalSlotKinds));
  return {{kShanghaiBourse, securityKinds, globalKinds}, {kShenzhenBourse, securityKinds, globalKinds}};
}

bool WriteDemoBaseInfo(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  // Only this file starts with a head, here with all stamps 0; the custom indices are bare
  // records.
  std::string baseInfo = EncodeExFileHead({});
  for (const BaseInfoRecord& record : DemoBaseInfo(universe))
    baseInfo += EncodeBaseInfoRecord(record);
  std::string indices;
  for (const CustomIndexRecord& record : DemoCustomIndices())
    indices += EncodeCustomIndexRecord(record);
  const std::filesystem::path folder(dataFolder);
  // The files are written in this order and the first failure stops the rest; those written before
  // it stay in the folder.
  if (!WriteWholeFile(folder / kBaseInfoFile, baseInfo) || !WriteWholeFile(folder / kCustomIndexFile, indices) ||
      !WriteWholeFile(folder / kDataLoadIniFile, EncodeDataLoadIni(DemoLoadSwitches()))) {
    error = "cannot write the base information, custom indices or load switches into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
