// The security registry at start-up: loading a base-info file of 60,000
// records (with its head, CP936 names) into global slot 1 and building the
// registry from it, the securities layer absent, as the boot window waits
// for it. Goal: under 150 ms for load and build. Then 100,000 code lookups
// in mixed case over the built registry.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "driver/io/CLog.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/BaseInfoFiles.h"
#include "services/DataFormats.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kRecords = 60'000;
constexpr int kLookups = 100'000;

std::string CodeOf(int32_t i) {
  char code[16];
  std::snprintf(code, sizeof code, "%06d.%s", i, i % 2 ? "SH" : "SZ");
  return code;
}

// The file, written once, and the switches that let slot 1 exist.
struct World {
  World() {
    setenv("QN_HOME", folder.Linux("").c_str(), 1);
    Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"bench.log"));
    std::string file = Qn::Services::EncodeExFileHead({});
    for (int32_t i = 0; i < kRecords; ++i)
      file += Qn::Services::EncodeBaseInfoRecord({1000001 + i, 5000001 + i, 6000001 + i % 900,
                                                  "基金证券" + std::to_string(i), 0, 0, 0x10, 40030116, CodeOf(i)});
    folder.WriteFile("007_BasicInfoNew.dat", file);
    folder.WriteFile("System/data_load.ini",
                     Qn::Services::EncodeDataLoadIni({{kGlobalDataMarket, {}, {1}}}));
    DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
  }
  TempFolder folder;
};

const World& TheWorld() {
  static const World world;
  return world;
}

// A fresh slot loaded from the file and a registry built over it.
bool LoadAndBuild(SecurityCodeMap& map) {
  if (!CreateGlobalDataFile(tag_GlobalData_type{1}))
    return false;
  auto* file = GetGlobalDataFile<1>();
  return file->Load(TheWorld().folder.Windows(u"007_BasicInfoNew.dat"), true) && file->count == kRecords &&
         map.Build();
}

void BM_LoadAndBuild(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    auto map = std::make_unique<SecurityCodeMap>();
    if (!LoadAndBuild(*map))
      state.SkipWithError("the base information did not load");
    // Freeing the registry and the slot is the data layer's end, not its start.
    state.PauseTiming();
    map.reset();
    DeleteGlobalDataFiles();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond);

void BM_GetIdByCode(benchmark::State& state) {
  SecurityCodeMap map;
  if (!LoadAndBuild(map))
    state.SkipWithError("the base information did not load");
  // Every third code lower-cased, every third with a lower-case suffix only; one in ten unknown.
  std::vector<CString> codes;
  for (int i = 0; i < kLookups; ++i) {
    std::string code = CodeOf(i * 7 % (kRecords + kRecords / 10));
    for (size_t c = i % 3 == 0 ? 0 : 7; i % 3 != 2 && c < code.size(); ++c)
      code[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(code[c])));
    codes.push_back(FromUtf8(code));
  }
  for (auto _ : state) {
    int found = 0;
    for (const CString& code : codes)
      found += map.GetIdByCode(code) > 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_GetIdByCode)->Unit(benchmark::kMillisecond);

}  // namespace
