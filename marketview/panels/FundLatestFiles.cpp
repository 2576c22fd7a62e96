/*
 * Turns two shared binary files into maps keyed by fund id and answers lookups from them. A Find
 * call parses its file the first time, by way of ReadSharedFile and the matching Parse function,
 * and later calls go straight to the kept map. The Parse functions hold no state and work on any
 * bytes given to them. The pointers handed out point into the maps, so they hold only until
 * ForgetFundLatestFiles drops both.
 */
#include "marketview/panels/FundLatestFiles.h"

#include <cfloat>
#include <optional>
#include <string>

#include "data/records/FieldText.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/RecordBytes.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace latestfiles {

// The text follows the id (4 bytes), two floats (8) and a double (8), hence 20; its 10 bytes end
// the 30-byte record.
constexpr size_t kRiskLevelOffset = 20;
constexpr size_t kRiskLevelBytes = 10;

// Zero passes through as a real figure; only values below it become the no-value.
double NavOrNoValue(float value) { return value < 0 ? kNoValue : static_cast<double>(value); }

// -FLT_MAX marks a yield the service has not got.
double YieldOrNoValue(float value) { return value == -FLT_MAX ? kNoValue : static_cast<double>(value); }

// An empty optional means not read yet, which differs from a map without entries: a file that gave
// no records is not opened again at each lookup.
struct Maps {
  std::optional<LatestNavMap> latestNav;
  std::optional<MoneyYieldMap> moneyYield;
};

// Built on first use, freed when the process ends.
Maps& TheMaps() {
  static Maps maps;
  return maps;
}

std::string ReadSharedFile(int32_t id) {
  std::string bytes;
  ReadWholeFile(AskExFilePath(kSharedFileKind, id), bytes);
  return bytes;
}

}  // namespace latestfiles

LatestNavMap ParseLatestNavFile(std::string_view bytes) {
  LatestNavMap map;
  const size_t records = WholeRecordCount(bytes, kLatestNavRecordSize);
  map.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    // Record 2 starts at 20 + 2 * 30 = 80. The fields are read by byte offset, since the packed
    // records leave the double at offset 12.
    const size_t at = kExFileHeadSize + i * kLatestNavRecordSize;
    const auto fundId = ReadRecordField<int32_t>(bytes, at);
    // Tested before map[fundId], which would otherwise hand back the first record's entry to be
    // overwritten.
    if (map.count(fundId))
      continue;
    LatestNav& nav = map[fundId];
    nav.fundId = fundId;
    nav.unitNav = latestfiles::NavOrNoValue(ReadRecordField<float>(bytes, at + 4));
    nav.accumulatedNav = latestfiles::NavOrNoValue(ReadRecordField<float>(bytes, at + 8));
    nav.shares = ReadRecordField<double>(bytes, at + 12);
    nav.riskLevel =
        Qn::Data::FieldText(bytes.data() + at + latestfiles::kRiskLevelOffset, latestfiles::kRiskLevelBytes);
  }
  return map;
}

MoneyYieldMap ParseMoneyYieldFile(std::string_view bytes) {
  MoneyYieldMap map;
  const size_t records = WholeRecordCount(bytes, kMoneyYieldRecordSize);
  map.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const size_t at = kExFileHeadSize + i * kMoneyYieldRecordSize;
    const auto fundId = ReadRecordField<int32_t>(bytes, at);
    // try_emplace leaves an existing entry alone, so the first record of a fund wins here too. The
    // id and four floats fill the 20 bytes.
    map.try_emplace(fundId, MoneyYield{fundId, latestfiles::YieldOrNoValue(ReadRecordField<float>(bytes, at + 4)),
                                       latestfiles::YieldOrNoValue(ReadRecordField<float>(bytes, at + 8)),
                                       latestfiles::YieldOrNoValue(ReadRecordField<float>(bytes, at + 12)),
                                       latestfiles::YieldOrNoValue(ReadRecordField<float>(bytes, at + 16))});
  }
  return map;
}

const LatestNav* FindLatestNav(int32_t fundId) {
  auto& map = latestfiles::TheMaps().latestNav;
  if (!map)
    map = ParseLatestNavFile(latestfiles::ReadSharedFile(kLatestNavFileId));
  // Looked up with find, not [], so an unknown fund adds no entry and gives null.
  const auto found = map->find(fundId);
  return found == map->end() ? nullptr : &found->second;
}

const MoneyYield* FindMoneyYield(int32_t fundId) {
  auto& map = latestfiles::TheMaps().moneyYield;
  if (!map)
    map = ParseMoneyYieldFile(latestfiles::ReadSharedFile(kMoneyYieldFileId));
  const auto found = map->find(fundId);
  return found == map->end() ? nullptr : &found->second;
}

void ForgetFundLatestFiles() {
  // Destroys the entries, so pointers from earlier Find calls must not be used after this.
  latestfiles::TheMaps().latestNav.reset();
  latestfiles::TheMaps().moneyYield.reset();
}

}  // namespace Qn::MarketView
