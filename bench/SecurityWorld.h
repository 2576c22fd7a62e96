#pragma once
// The program folder of the data layer's benchmarks: the demo's System files
// with a base-info file of generated securities (ids from `firstId`, codes
// from `firstCode` with `suffix`, one type or two alternating) and the two
// reference indices, and only the base-info and custom-index slots switched
// on (the other slots load through the data engine, which the start does not
// need). QN_HOME and the log point into it. WriteUniverseWorld takes the
// securities from a generated universe instead.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/io/CLog.h"
#include "platform/base/PathConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemPath.h"
#include "services/BaseInfoFiles.h"
#include "services/DataFormats.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoUniverse.h"
#include "services/FileStore.h"

inline constexpr int32_t kWorldFirstId = 1'000'001;

// The six half years the fund growth service answers for in the NAV benchmarks.
inline const std::set<std::pair<int, int>> kHalfYears = {{20211231, 20220630}, {20220630, 20221230},
                                                         {20221230, 20230630}, {20230630, 20231229},
                                                         {20231229, 20240628}, {20240628, 20241231}};

struct WorldSecurities {
  int32_t count;
  std::string suffix;
  int32_t firstId = kWorldFirstId;
  int32_t typeId = 0x10;
  int32_t alternateTypeId = 0;  // when set, the type of every second security
  std::string name = "Security";
  int32_t firstCode = 600000;
  int32_t firstInstitutionId = 0;  // 0: the securities name no company
  bool ownEntity = false;          // each security is its own entity (as funds are)
  bool demoStocks = false;         // the demo universe's stocks are listed too
};

// The demo's System files with a base-info file of the records and the two
// reference indices; the markets of `bourses` load the base-info and custom-index slots.
inline void WriteWorldFiles(const TempFolder& folder, std::string records, const std::set<int32_t>& bourses) {
  namespace fs = std::filesystem;
  setenv("QN_HOME", folder.Linux("").c_str(), 1);
  Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"bench.log"));
  const std::string demo = folder.Linux("demo");
  std::string error;
  if (!Qn::Services::WriteDemoUniverse(Qn::Services::MakeDemoUniverse(), demo, error))
    std::abort();
  const fs::path system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
  for (const auto& entry : fs::directory_iterator(demo))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), system / entry.path().filename(), fs::copy_options::overwrite_existing);
  for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
    records += Qn::Services::EncodeBaseInfoRecord(
        {.id = index, .name = "Index", .typeId = 0xF0, .marketId = 40030116, .code = std::to_string(index)});
  Qn::Services::WriteWholeFile(system / Qn::Services::kBaseInfoFile, Qn::Services::EncodeExFileHead({}) + records);
  std::vector<Qn::Services::MarketLoadSwitches> switches;
  for (const int32_t bourse : bourses)
    switches.push_back({bourse, {}, {1, 7}});
  Qn::Services::WriteWholeFile(system / Qn::Services::kDataLoadIniFile, Qn::Services::EncodeDataLoadIni(switches));
}

inline void WriteSecurityWorld(const TempFolder& folder, const WorldSecurities& world) {
  std::string records;
  for (int32_t i = 0; i < world.count; ++i)
    records += Qn::Services::EncodeBaseInfoRecord({.id = world.firstId + i,
                                                   .security1Id = world.ownEntity ? world.firstId + i : 0,
                                                   .institutionId = world.firstInstitutionId
                                                                        ? world.firstInstitutionId + i
                                                                        : 0,
                                                   .name = world.name + " " + std::to_string(i),
                                                   .typeId = world.alternateTypeId && i % 2 ? world.alternateTypeId
                                                                                            : world.typeId,
                                                   .marketId = 40030116,
                                                   .code = std::to_string(world.firstCode + i) + world.suffix});
  if (world.demoStocks)
    for (const Qn::Services::BaseInfoRecord& record : Qn::Services::DemoBaseInfo(Qn::Services::MakeDemoUniverse()))
      if (record.id >= 1'000'001 && record.id < Qn::Services::kReusedCodeSecurityId)
        records += Qn::Services::EncodeBaseInfoRecord(record);
  WriteWorldFiles(folder, std::move(records), {40030116});
}

// The securities of a generated universe (Qn::Services::DemoUniverseSize)
// that `keep` takes, under their demo names, codes and markets.
inline void WriteUniverseWorld(const TempFolder& folder, const Qn::Services::DemoUniverse& universe,
                               bool (*keep)(const Qn::Services::DemoSecurity&)) {
  std::set<int32_t> kept;
  for (const Qn::Services::DemoSecurity& security : universe.securities)
    if (keep(security))
      kept.insert(security.id);
  std::string records;
  std::set<int32_t> bourses = {40030116};
  for (const Qn::Services::BaseInfoRecord& record : Qn::Services::DemoBaseInfo(universe))
    if (kept.count(record.id)) {
      records += Qn::Services::EncodeBaseInfoRecord(record);
      bourses.insert(record.marketId);
    }
  WriteWorldFiles(folder, std::move(records), bourses);
}
